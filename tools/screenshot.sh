#!/usr/bin/env bash
# Starts a program under its own Xvfb server (1024 x 768), waits until its windows are up, saves a PNG
# of the whole screen and of each top-level window, and stops what it started.
#
#   tools/screenshot.sh OUTDIR PROGRAM [ARGS...]
#
# SHOT_WAIT: seconds to wait for the first window (default 15); SHOT_SETTLE: seconds to let the windows
# paint before the pictures are taken (default 1.5); SHOT_SIZE: screen size (default 1024x768);
# SHOT_ACTIONS: xdotool arguments run before the pictures, e.g. "mousemove 700 700 click 1 sleep 1 key Return".
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 OUTDIR PROGRAM [ARGS...]" >&2
  exit 2
fi
out=$1; shift
mkdir -p "$out"
for tool in Xvfb xwininfo xdpyinfo import; do
  command -v "$tool" >/dev/null || { echo "screenshot: $tool is missing (run setup.sh)" >&2; exit 1; }
done

disp=""
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then disp=":$n"; break; fi
done
[ -n "$disp" ] || { echo "screenshot: no free display" >&2; exit 1; }

xvfb_pid=""; prog_pid=""
cleanup() {
  [ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null || true
  [ -n "$prog_pid" ] && wait "$prog_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# -noreset: a server resetting after its last client left refuses whoever connects meanwhile.
Xvfb "$disp" -screen 0 "${SHOT_SIZE:-1024x768}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
  xdpyinfo -display "$disp" >/dev/null 2>&1 && break
  sleep 0.1
done

DISPLAY=$disp QT_QPA_PLATFORM=xcb "$@" >"$out/program.log" 2>&1 &
prog_pid=$!

viewable_windows() {
  xwininfo -display "$disp" -root -children 2>/dev/null | awk '/^ +0x[0-9a-f]+ /{print $1}' | while read -r id; do
    if xwininfo -display "$disp" -id "$id" 2>/dev/null | grep -q "Map State: IsViewable"; then echo "$id"; fi
  done
}

deadline=$(( $(date +%s) + ${SHOT_WAIT:-15} ))
while [ -z "$(viewable_windows)" ]; do
  if ! kill -0 "$prog_pid" 2>/dev/null; then
    echo "screenshot: the program ended before it showed a window (see $out/program.log)" >&2
    exit 1
  fi
  if [ "$(date +%s)" -ge "$deadline" ]; then
    echo "screenshot: no window after ${SHOT_WAIT:-15} s" >&2
    exit 1
  fi
  sleep 0.2
done
sleep "${SHOT_SETTLE:-1.5}"
if [ -n "${SHOT_ACTIONS:-}" ]; then
  # shellcheck disable=SC2086
  DISPLAY=$disp xdotool ${SHOT_ACTIONS}
  sleep "${SHOT_SETTLE:-1.5}"
fi

import -display "$disp" -window root "$out/screen.png"
echo "$out/screen.png"
i=0
for id in $(viewable_windows); do
  i=$((i + 1))
  name=$(xwininfo -display "$disp" -id "$id" | sed -n 's/^xwininfo: Window id: [^ ]* "\(.*\)"$/\1/p' | tr -c 'A-Za-z0-9._-' '_' | cut -c1-40)
  file="$out/window-$i${name:+-$name}.png"
  import -display "$disp" -window "$id" "$file" 2>/dev/null && echo "$file"
done
