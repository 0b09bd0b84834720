#!/usr/bin/env bash
# The Windows programs import only libraries every Windows 10 has: nothing of ours, no MinGW runtime.
#   imports.sh OBJDUMP PROGRAM...
set -uo pipefail
objdump=$1; shift
allowed=" kernel32.dll user32.dll gdi32.dll comctl32.dll comdlg32.dll shell32.dll shlwapi.dll advapi32.dll ole32.dll oleaut32.dll windowscodecs.dll winmm.dll msvcrt.dll "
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
  echo "$(basename "$program"): $(echo $dlls)"
done
exit $fail
