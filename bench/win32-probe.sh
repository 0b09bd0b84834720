#!/usr/bin/env bash
# How quickly Kavilo.EXE under Wine answers its window while the browser makes the thumbnails of 20,000
# entries, beside how quickly it answers when it has nothing to do (the panel, before the browser): the
# same probe (a message sent with SendMessageTimeout, as Windows does to tell "Keine Rückmeldung"),
# the same Wine, the same menu. Prints both medians and maxima and the ratio of the medians.
#   bench/win32-probe.sh [KAVILO.EXE] [WINDOWCOMMAND.EXE]   (defaults: the main build's)
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$here/build/dist/Kavilo.EXE}
windowCommand=${2:-$here/build/win32/player_tests/windowcommand.exe}
probes=${KAVI_BENCH_PROBES:-15}
n=20000
for f in "$exe" "$windowCommand"; do [ -e "$f" ] || { echo "missing: $f (build the main project first)"; exit 2; }; done
export KAVI_WINEPREFIX=${KAVI_WINEPREFIX:-/tmp/kavi-bench-wineprefix}
source "$here/tests/player-win32/screen.sh"

root=$work/Disc
mkdir -p "$root/Filme"
cp "$exe" "$root/Kavilo.EXE"
{ printf '[Videos]\r\n'; seq -f %05g 1 "$n" | awk '{printf "Clip%s=Filme\\Clip%s.kavitest\r\n", $1, $1}'
  printf '[FormListView]\r\nThumpAutoSize=0\r\n'; } > "$root/Kavilo.INI"
for i in $(seq -f '%05g' 1 "$n"); do ln "$here/tests/player-win32/fixtures/big.jpg" "$root/Filme/Clip$i.jpg"; done
startScreen

# Milliseconds of each answer, one probe after another, into a file.
probeSeries() { # class file
  local i line
  : > "$2"
  for i in $(seq 1 "$probes"); do
    line=$(winRun "$windowCommand" "$1" probe 10000 | tr -d '\r')
    echo "${line#* }" >> "$2"
  done
}
median() { sort -n "$1" | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
maximum() { sort -n "$1" | tail -1; }

bash "$here/tools/wine.sh" "$root/Kavilo.EXE" &
player=$!
waitFor Control "236 642 552 116" 180 > /dev/null
sleep 2
probeSeries KaviloFormControl "$work/idle.txt"
xdotool mousemove 650 705 click 1
for _ in $(seq 1 240); do [ -n "$(geometry "Double click do run file :  Clip00001.kavitest")" ] && break; sleep 0.25; done
started=$(date +%s%N)
probeSeries KaviloFormListView "$work/busy.txt"
seconds=$(( ($(date +%s%N) - started) / 1000000000 ))
idle=$(median "$work/idle.txt") busy=$(median "$work/busy.txt")
echo "probes: $probes each; answers in ms"
echo "floor: the panel with nothing to do    median $idle  max $(maximum "$work/idle.txt")"
echo "work:  the browser making 20,000 thumbnails (the first $seconds s of it)  median $busy  max $(maximum "$work/busy.txt")"
awk -v a="$busy" -v b="$idle" 'BEGIN { if (b > 0) printf "ratio of the medians: %.2f\n", a / b }'
stopWine
wait "$player" 2>/dev/null
player=""
