#!/usr/bin/env bash
# Kavilo.EXE's thumbnail browser under Wine over 1,000 HD pictures (1920 x 1080 JPEGs), from the click
# that opens it until every thumbnail is made and drawn (the player writes that time where
# KAVI_BENCH_THUMBS points), beside bare_thumbs.exe: one thread decoding the same pictures with WIC at
# the same reduction, in the same Wine. Started in turns; medians and their ratio.
#   bench/win32-thumbs.sh [KAVILO.EXE] [BARE_THUMBS.EXE]   (defaults: the main build's)
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$here/build/dist/Kavilo.EXE}
bare=${2:-$here/build/win32/bare_thumbs.exe}
rounds=${KAVI_BENCH_ROUNDS:-3}
for f in "$exe" "$bare"; do [ -e "$f" ] || { echo "missing: $f (build the main project first)"; exit 2; }; done
for tool in convert xdotool; do command -v "$tool" >/dev/null || { echo "missing: $tool (run setup.sh)"; exit 2; }; done
export KAVI_WINEPREFIX=${KAVI_WINEPREFIX:-/tmp/kavi-bench-wineprefix}
export WINEDLLOVERRIDES=mscoree,mshtml=
mkdir -p "$KAVI_WINEPREFIX"
source "$here/tests/player-win32/screen.sh"

# Ten different pictures of plasma (detail like a photograph's), each under a hundred names.
base=${KAVI_BENCH_WIN32_THUMBS:-/tmp/kavi-bench-win32-thumbs}
if [ ! -e "$base/.complete" ]; then
  rm -rf "$base"
  mkdir -p "$base/Filme"
  for k in $(seq 0 9); do
    convert -seed "$((k + 1))" -size 1920x1080 plasma:fractal -quality 90 "$base/Filme/plasma$k.jpg" || exit 2
  done
  {
    printf '[Videos]\r\n'
    for i in $(seq -w 0 999); do
      printf 'Clip %s=Filme\\Clip%s.avi\r\n' "$i" "$i"
      : > "$base/Filme/Clip$i.avi"
      cp "$base/Filme/plasma$((10#$i % 10)).jpg" "$base/Filme/Clip$i.jpg"
      printf 'Z:%s\\Filme\\Clip%s.jpg\r\n' "${base//\//\\}" "$i" >> "$base/list.txt"
    done
  } > "$base/Kavilo.INI"
  rm -f "$base"/Filme/plasma*.jpg
  touch "$base/.complete"
fi
cp "$exe" "$base/Kavilo.EXE"
cp "$bare" "$base/bare_thumbs.exe"
winbase="Z:${base//\//\\}"
startScreen
WINEPREFIX=$KAVI_WINEPREFIX /usr/lib/wine/wineserver -p
winRun cmd /c exit >/dev/null 2>&1

lines() { [ -e "$1" ] && wc -l < "$1" || echo 0; }
# One opening of the browser: the player started, its panel's list button clicked, until it has
# written its time; then every window of it gone.
playerRun() {
  local before pid panel x y
  before=$(lines "$base/player.txt")
  KAVI_BENCH_THUMBS="$winbase\\player.txt" winRun "$base/Kavilo.EXE" >/dev/null 2>&1 &
  pid=$!
  panel=""
  for _ in $(seq 1 600); do panel=$(geometry Control); [ -n "$panel" ] && break; sleep 0.1; done
  [ -n "$panel" ] || { echo "no panel" >&2; return 1; }
  sleep 1
  read -r x y _ <<< "$panel"
  xdotool mousemove $((x + 414)) $((y + 63)) click 1
  for _ in $(seq 1 1200); do [ "$(lines "$base/player.txt")" -gt "$before" ] && break; sleep 0.1; done
  stopWine
  wait "$pid" 2>/dev/null
  for _ in $(seq 1 500); do
    [ -z "$(xdotool search --onlyvisible --name "^(Kavilo|Control)\$" 2>/dev/null)" ] && break
    sleep 0.01
  done
  [ "$(lines "$base/player.txt")" -gt "$before" ]
}
floorRun() { # width height
  winRun "$base/bare_thumbs.exe" "$1" "$2" "$winbase\\list.txt" "$winbase\\floor.txt" >/dev/null 2>&1
}
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

rm -f "$base/player.txt" "$base/floor.txt"
# A first opening, not counted: the pictures into the file cache, and the thumbnails' size for the floor.
playerRun || { echo "the browser gave no time"; exit 1; }
read -r _ w h < <(tr -d '\r' < "$base/player.txt")
rm -f "$base/player.txt"
for _ in $(seq 1 "$rounds"); do
  floorRun "$w" "$h" || { echo "bare_thumbs.exe failed"; exit 1; }
  playerRun || { echo "the browser gave no time"; exit 1; }
done
floor=$(cut -d' ' -f1 "$base/floor.txt" | tr -d '\r' | median)
player=$(cut -d' ' -f1 "$base/player.txt" | tr -d '\r' | median)
echo "rounds: $rounds; 1,000 pictures of 1920 x 1080 to thumbnails of $w x $h; $(nproc) cores"
echo "floor: bare_thumbs.exe (one thread)  median $floor ms  ($(cut -d' ' -f1 "$base/floor.txt" | tr '\n' ' '))"
echo "work:  Kavilo.EXE's browser          median $player ms  ($(cut -d' ' -f1 "$base/player.txt" | tr -d '\r' | tr '\n' ' '))"
awk -v a="$player" -v b="$floor" 'BEGIN { if (b > 0) printf "browser / one WIC thread = %.2f (goal <= 0.7)\n", a / b }'
stopWine
