#!/bin/bash
# The Linux player's weight on a disc: `Kavimaker --build ROOT --iso FILE` on a root with one clip, then
# the 2 KB blocks the files under /Linux take in that image (as a burned disc holds them) and the bytes
# of the Linux folder in the root (as a stick holds it), each beside the 64 MB the folder had before.
#   bash bench/disc-weight.sh [BUILD_DIR]      (default: build)
set -euo pipefail
build=${1:-build}
maker="$build/dist/Kavimaker"
[ -x "$maker" ] || { echo "no $maker: build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/root/Filme"
head -c 200000 /dev/urandom >"$work/root/Filme/Clip.avi"
QT_QPA_PLATFORM=offscreen "$maker" --build "$work/root" --iso "$work/disc.iso" >"$work/build.log" 2>&1 ||
    { cat "$work/build.log" >&2; exit 1; }
# "File data lba:  xt , start , blocks , size , 'path'"
image=$(xorriso -indev "$work/disc.iso" -find /Linux -type f -exec report_lba -- 2>/dev/null |
    awk -F',' '/^File data lba:/ { blocks += $3 } END { printf "%d", blocks * 2048 }')
folder=$(du -sb "$work/root/Linux" | cut -f1)
floor=$((64 * 1024 * 1024))
awk -v i="$image" -v f="$folder" -v fl="$floor" 'BEGIN {
    printf "Linux/ in the image: %d bytes = %.3f x 64 MB (goal <= 0.5)\n", i, i / fl
    printf "Linux/ in the root:  %d bytes = %.3f x 64 MB\n", f, f / fl
}'
