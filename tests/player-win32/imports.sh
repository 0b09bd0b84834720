#!/usr/bin/env bash
# The Windows programs import only libraries every Windows 10 has: nothing of ours, no MinGW runtime;
# and no function that takes text in the system's code page, besides those named here: the runtime's
# nameless events and its error texts (std::system_error, which std::thread brings), and the audio
# library's MCI, whose interface is in that code page.
#   imports.sh OBJDUMP PROGRAM...
set -uo pipefail
objdump=$1; shift
allowed=" kernel32.dll user32.dll gdi32.dll comctl32.dll comdlg32.dll shell32.dll shlwapi.dll advapi32.dll ole32.dll oleaut32.dll windowscodecs.dll winmm.dll msvcrt.dll "
textA=" CreateEventA CreateSemaphoreA OutputDebugStringA FormatMessageA mciSendStringA "
fail=0
for program in "$@"; do
  dlls=$("$objdump" -p "$program" | awk '/DLL Name:/{print tolower($3)}')
  [ -n "$dlls" ] || { echo "FAIL $program: no imports read"; fail=1; continue; }
  for dll in $dlls; do
    case "$allowed" in
      *" $dll "*) ;;
      *) echo "FAIL $(basename "$program") imports $dll"; fail=1 ;;
    esac
  done
  for f in $("$objdump" -p "$program" | awk 'NF == 3 && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/ && $3 ~ /[a-z]A$/ {print $3}'); do
    case "$textA" in
      *" $f "*) ;;
      *) echo "FAIL $(basename "$program") imports $f"; fail=1 ;;
    esac
  done
  echo "$(basename "$program"): $(echo $dlls)"
done
exit $fail
