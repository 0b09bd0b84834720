# What the tests of Kavilo.EXE under Wine share: a scratch folder, an Xvfb server of their own without a
# window manager (so windows land where they are placed), and looking at windows and pixels.
# Sourced; the caller sets KAVI_WINEPREFIX and reads $fail at the end.
work=$(mktemp -d)
disp=""
for n in $(seq 150 199); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then disp=":$n"; break; fi
done
xvfb=""; player=""
# Ends every program of the prefix: killing wine.sh alone would leave the player running. -k returns
# before the server is gone, and a program started meanwhile connects to the dying server and dies
# with it, so this waits for the end.
stopWine() {
  WINEPREFIX=$KAVI_WINEPREFIX /usr/lib/wine/wineserver -k 2>/dev/null
  WINEPREFIX=$KAVI_WINEPREFIX timeout 60 /usr/lib/wine/wineserver -w 2>/dev/null
}
cleanup() {
  [ -n "$player" ] && stopWine
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail=0
check() { # what expected actual
  if [ "$2" = "$3" ]; then echo "ok   $1: $3"; else echo "FAIL $1: expected $2, got $3"; fail=1; fi
}
boxOf() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'; }
geometry() { # window name -> "X Y W H" of the first such window that is mapped
  local id
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    boxOf "$id"
    return
  done
}
pixel() { # x y -> RRGGBB of the screen
  import -window root "$work/screen.png" && convert "$work/screen.png" -format "%[hex:p{$1,$2}]" info: | cut -c1-6 |
    tr A-F a-f
}
near() { # RRGGBB RRGGBB -> yes when every channel differs by at most 12 (scaling and decoders round)
  local a=$1 b=$2 i d
  for i in 0 2 4; do
    d=$((16#${a:i:2} - 16#${b:i:2}))
    [ ${d#-} -le 12 ] || { echo "no ($b)"; return; }
  done
  echo yes
}
hasColour() { # x y w h RRGGBB -> yes when the region holds that colour
  # Through a file: grep -q would stop reading early and fail the pipe.
  import -window root "$work/screen.png" &&
    convert "$work/screen.png" -crop "$3x$4+$1+$2" -unique-colors txt:"$work/colours.txt" &&
    grep -qi "#$5" "$work/colours.txt" && echo yes || echo no
}
eventually() { # what expected seconds command...: asks until the answer is the expected one or time is up
  local what=$1 want=$2 secs=$3 got=""
  shift 3
  for _ in $(seq 1 $((secs * 2))); do
    got=$("$@")
    [ "$got" = "$want" ] && break
    sleep 0.5
  done
  check "$what" "$want" "$got"
}
waitFor() { # name expected-geometry [seconds]: up to 60 s by default, the first start of a prefix is slow
  local g=""
  for _ in $(seq 1 $((${3:-60} * 4))); do
    g=$(geometry "$1")
    [ "$g" = "$2" ] && break
    sleep 0.25
  done
  check "$1" "$2" "$g"
  [ "$g" = "$2" ] || shown
}
shown() { # what was on the screen and which Windows programs ran, after a failed wait
  local id
  for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    echo "     window \"$(xdotool getwindowname "$id")\": $(boxOf "$id")"
  done
  pgrep -a -f '\.exe|wineserver' | sed 's/^/     process /'
}
# A Windows helper run beside the player, in its Wine (wine.sh would end the player with its own run).
winRun() { WINEPREFIX=$KAVI_WINEPREFIX WINEDEBUG=-all /usr/lib/wine/wine64 "$@"; }
startScreen() { # on a screen of $SCREEN (WIDTHxHEIGHT), 1024x768 unless set
  # -noreset: by default the server resets when its last client leaves, and a program connecting
  # during that reset (the player while a probe of ours just ended) is refused.
  Xvfb "$disp" -screen 0 "${SCREEN:-1024x768}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=$disp
  for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}
