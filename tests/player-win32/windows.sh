#!/usr/bin/env bash
# Kavilo.EXE under Wine on its own Xvfb server (1024 x 768, no window manager, so windows land where
# they are placed): the windows' places and sizes, a click in the list, Exit; the audio library's calls
# and Play through the file type's association, with stand-ins that record what they were given.
#   windows.sh KAVILO.EXE FIXTURES WINE.SH FAKE-SONVEK.DLL RECORDER.EXE
set -uo pipefail
exe=$1 fixtures=$2 wine=$3 fakeSonvek=$4 recorder=$5
work=$(mktemp -d)
disp=""
for n in $(seq 150 199); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then disp=":$n"; break; fi
done
xvfb=""; player=""
cleanup() {
  [ -n "$player" ] && kill "$player" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail=0
calls() { tr -d '\r' < "$work/calls.txt" 2>/dev/null | paste -sd'|'; }
check() { # what expected actual
  if [ "$2" = "$3" ]; then echo "ok   $1: $3"; else echo "FAIL $1: expected $2, got $3"; fail=1; fi
}
geometry() { # window name -> "X Y W H" of the first such window that is mapped
  local id
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    xwininfo -id "$id" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
    return
  done
}
waitFor() { # name expected-geometry: up to 60 s, the first start of a prefix is slow
  local g=""
  for _ in $(seq 1 240); do
    g=$(geometry "$1")
    [ "$g" = "$2" ] && break
    sleep 0.25
  done
  check "$1" "$2" "$g"
}

root=$work/Disc
mkdir -p "$root/Filme"
cp "$exe" "$root/Kavilo.EXE"
cp "$fixtures/big.jpg" "$root/Filme/Mit Bild.jpg"
printf '[Videos]\r\nMit Bild=Filme\\Mit Bild.avi\r\nOhne Bild=Filme\\Ohne Bild.avi\r\n[PictureOptions]\r\nWidth=704\r\n' \
  > "$root/Kavilo.INI"
Xvfb "$disp" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$disp
for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
bash "$wine" "$root/Kavilo.EXE" &
player=$!

# The panel at the foot of the screen; the picture 704 wide, centred above it.
waitFor Control "236 642 552 116"
waitFor Kavilo "160 57 704 528"
# The second entry has no picture: the placeholder, 640 x 480.
xdotool mousemove 300 681 click 1
waitFor Kavilo "192 81 640 480"
# Exit ends the program.
xdotool mousemove 743 705 click 1
for _ in $(seq 1 80); do kill -0 "$player" 2>/dev/null || break; sleep 0.25; done
if kill -0 "$player" 2>/dev/null; then echo "FAIL Exit: the player still runs"; fail=1; else echo "ok   Exit"; player=""; fi

# Second start: the audio plays from the start, Play launches the entry through its file type and stops
# the audio. The target's name holds blanks; it must reach the program as one argument.
winroot="Z:$(echo "$root" | tr / '\\')"
cp "$fakeSonvek" "$root/Sonvek.dll"
printf 'RIFF' > "$root/Musik.wav"
printf 'clip' > "$root/Filme/Mit Bild.kavitest"
printf '[Media]\r\nAutoPlayFile=Musik.wav\r\nTimeOut=7\r\n[Videos]\r\nMit Bild=Filme\\Mit Bild.kavitest\r\n' \
  > "$root/Kavilo.INI"
export KAVI_FAKE_SONVEK_LOG=$work/calls.txt KAVI_RECORD_FILE=$work/started.txt
winrecorder="Z:$(echo "$(realpath "$recorder")" | tr / '\\')"
WINEPREFIX=$KAVI_WINEPREFIX WINEDEBUG=-all /usr/lib/wine/wine64 reg add 'HKCR\.kavitest' /ve /d kavitest.file /f >/dev/null
WINEPREFIX=$KAVI_WINEPREFIX WINEDEBUG=-all /usr/lib/wine/wine64 reg add 'HKCR\kavitest.file\shell\open\command' /ve \
  /d "\"$winrecorder\" \"%1\"" /f >/dev/null
bash "$wine" "$root/Kavilo.EXE" &
player=$!
waitFor Control "236 642 552 116"
check "audio at start" "Init|PlayFile $winroot\\Musik.wav 7" "$(calls)"
xdotool mousemove 586 705 click 1
for _ in $(seq 1 80); do [ -s "$work/started.txt" ] && break; sleep 0.25; done
check "Play" "\"$winrecorder\" \"$winroot\\Filme\\Mit Bild.kavitest\"" "$(tr -d '\r' < "$work/started.txt" 2>/dev/null)"
check "audio after Play" "Init|PlayFile $winroot\\Musik.wav 7|CloseFile" "$(calls)"
exit $fail
