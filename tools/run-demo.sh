#!/usr/bin/env bash
# Installs what is missing, builds everything, fills a demo disc root with our demo material, builds
# the menu with the configurator and starts the player from it. Without a display the player runs under
# Xvfb and a screenshot is saved instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash setup.sh
# The same flags as run-tests.sh: the tests after the demo then compile nothing again.
cmake -S . -B build -G Ninja -DKAVI_WERROR=ON -DKAVI_SANITIZE=0
cmake --build build
disc=build/demo-disc
rm -rf "$disc"
build/tools/makedemo "$disc"
build/dist/Kavimaker --build "$disc" --fill-pictures --audio "$disc/Klang.wav"
if [ -n "${DISPLAY:-}" ]; then
  exec "$disc/Linux/kavilo"
fi
echo "No display: running the player under Xvfb."
tools/screenshot.sh build/demo-shots "$disc/Linux/kavilo"
echo "Screenshot: $(pwd)/build/demo-shots/screen.png"
