#!/usr/bin/env bash
# Kavilo.EXE under Wine on a menu of 100,000 entries (in 100 folders, each video with its link picture
# "Name (1).jpg" for every tenth) until its main window has taken the size of the first picture (704
# wide: it is mapped earlier at a size of its own), beside bare_start.exe (reads the same menu file and
# shows the same picture in a plain window) in the same Wine: both started in turns, the time from the
# start to that window on the X server, medians and their ratio.
#   bench/win32-start.sh [KAVILO.EXE] [BARE_START.EXE]   (defaults: the main build's)
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$here/build/dist/Kavilo.EXE}
bare=${2:-$here/build/win32/bare_start.exe}
rounds=${KAVI_BENCH_ROUNDS:-7}
for f in "$exe" "$bare"; do [ -e "$f" ] || { echo "missing: $f (build the main project first)"; exit 2; }; done
export KAVI_WINEPREFIX=${KAVI_WINEPREFIX:-/tmp/kavi-bench-wineprefix}
source "$here/tests/player-win32/screen.sh"

base=${KAVI_BENCH_WIN32_START:-/tmp/kavi-bench-win32-start}
if [ ! -e "$base/.complete" ]; then
  mkdir -p "$base"
  python3 - "$base" <<'PY'
import os, sys
root = sys.argv[1]
lines = ["[Videos]"]
for i in range(100000):
    folder = "Filme/Ordner %d" % (i % 100)
    name = "Film Nummer %d" % i
    os.makedirs(os.path.join(root, folder), exist_ok=True)
    open(os.path.join(root, folder, name + ".avi"), "w").close()
    if i % 10 == 0:
        open(os.path.join(root, folder, name + " (1).jpg"), "w").close()
    lines.append("%s=%s\\%s.avi" % (name, folder.replace("/", "\\"), name))
lines += ["[PictureOptions]", "OriginalSize=0", "Width=704", ""]
open(os.path.join(root, "Kavilo.INI"), "w", newline="").write("\r\n".join(lines))
PY
  cp "$here/tests/player-win32/fixtures/big.jpg" "$base/Filme/Ordner 0/Film Nummer 0.jpg"
  touch "$base/.complete"
fi
cp "$exe" "$base/Kavilo.EXE"
cp "$bare" "$base/bare_start.exe"
startScreen
# One Wine server for every start, as a running desktop has.
WINEPREFIX=$KAVI_WINEPREFIX /usr/lib/wine/wineserver -p
winRun cmd /c exit >/dev/null 2>&1

# Milliseconds from the start of PROGRAM until a visible window named TITLE is WIDTH wide.
startTime() { # program title width
  local started pid now g
  started=$(date +%s%N)
  winRun "$1" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 3000); do
    g=$(geometry "$2")
    [ "$(echo "$g" | cut -d' ' -f3)" = "$3" ] && break
    sleep 0.01
  done
  now=$(date +%s%N)
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  # Until every window of it is gone, so that the next start finds none.
  for _ in $(seq 1 500); do
    [ -z "$(xdotool search --onlyvisible --name "^($2|Control)\$" 2>/dev/null)" ] && break
    sleep 0.01
  done
  echo $(( (now - started) / 1000000 ))
}
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

: > "$work/floor.txt"; : > "$work/work.txt"
for _ in $(seq 1 "$rounds"); do
  startTime "$base/bare_start.exe" KaviloFloor 704 >> "$work/floor.txt"
  startTime "$base/Kavilo.EXE" Kavilo 704 >> "$work/work.txt"
done
floor=$(median < "$work/floor.txt") player=$(median < "$work/work.txt")
echo "rounds: $rounds; milliseconds from the start to the window with the first picture"
echo "floor: bare_start.exe  median $floor  ($(tr '\n' ' ' < "$work/floor.txt"))"
echo "work:  Kavilo.EXE      median $player  ($(tr '\n' ' ' < "$work/work.txt"))"
awk -v a="$player" -v b="$floor" 'BEGIN { if (b > 0) printf "Kavilo.EXE / bare_start.exe = %.2f (goal <= 2)\n", a / b }'
stopWine
