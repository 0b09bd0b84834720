#!/usr/bin/env bash
# Kavilo.EXE under Wine with 20,000 entries: the browser answers while its thumbnails are made and Exit
# ends the program at once; without pictures every entry gets its placeholder, the last one too (one
# GDI object per entry would run out at 10,000).
#   large.sh KAVILO.EXE FIXTURES WINE.SH WINDOWCOMMAND.EXE
set -uo pipefail
exe=$1 fixtures=$2 wine=$3 windowCommand=$4
source "$(dirname "$0")/screen.sh"
n=20000

root=$work/Disc
mkdir -p "$root/Filme"
cp "$exe" "$root/Kavilo.EXE"
{ printf '[Videos]\r\n'; seq -f %05g 1 "$n" | awk '{printf "Clip%s=Filme\\Clip%s.kavitest\r\n", $1, $1}'
  # Thumbnails of their fixed size: fitted all onto the screen they would be a pixel wide.
  printf '[FormListView]\r\nThumpAutoSize=0\r\n'; } > "$root/Kavilo.INI"
# Every entry with a picture: links to one file cost no room.
for i in $(seq -f '%05g' 1 "$n"); do ln "$fixtures/big.jpg" "$root/Filme/Clip$i.jpg" 2>/dev/null || cp "$fixtures/big.jpg" "$root/Filme/Clip$i.jpg"; done
startScreen
titled() { # the window named so appears within $2 s
  for _ in $(seq 1 $(($2 * 4))); do [ -n "$(geometry "$1")" ] && { echo yes; return; }; sleep 0.25; done
  echo no
}

bash "$wine" "$root/Kavilo.EXE" &
player=$!
waitFor Control "236 642 552 116" 120
xdotool mousemove 650 705 click 1
check "the browser opens" yes "$(titled "Double click do run file :  Clip00001.kavitest" 60)"
# A loop that waits for the thumbnails would stay silent for minutes; a busy machine may delay an answer
# by seconds.
probe=$(winRun "$windowCommand" KaviloFormListView probe 20000 | tr -d '\r')
echo "probe while the thumbnails are made: $probe ms"
check "the browser answers" answered "${probe%% *}"
# Still making them: the last thumbnail is not there yet, so the keys and Exit meet the workers busy.
xdotool key End
check "the keys move the selection" yes "$(titled "Double click do run file :  Clip$n.kavitest" 10)"
start=$(date +%s%N)
xdotool mousemove 743 705 click 1
for _ in $(seq 1 40); do kill -0 "$player" 2>/dev/null || break; sleep 0.25; done
if kill -0 "$player" 2>/dev/null; then echo "FAIL Exit while the thumbnails are made"; fail=1; else
  echo "ok   Exit while the thumbnails are made: $(( ($(date +%s%N) - start) / 1000000 )) ms"; player=""; fi
stopWine; wait "$player" 2>/dev/null; player=""

# No pictures: the placeholders of all 20,000, down to the last.
rm -f "$root"/Filme/*.jpg
bash "$wine" "$root/Kavilo.EXE" &
player=$!
waitFor Control "236 642 552 116" 120
xdotool mousemove 650 705 click 1
check "the browser opens" yes "$(titled "Double click do run file :  Clip00001.kavitest" 60)"
xdotool key End
check "the last entry" yes "$(titled "Double click do run file :  Clip$n.kavitest" 10)"
# The workers reach the last entry when they reach it: a busy machine may take a minute.
drawn=no
for _ in $(seq 1 240); do
  read -r bx by bw bh <<< "$(geometry "Double click do run file :  Clip$n.kavitest")"
  drawn=$(hasColour "${bx:-0}" "${by:-0}" "${bw:-1}" "${bh:-1}" ffff00)
  [ "$drawn" = yes ] && break
  sleep 0.5
done
check "the last placeholder drawn" yes "$drawn"
exit $fail
