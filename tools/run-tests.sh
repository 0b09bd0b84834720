#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, and runs every test.
# KAVI_BUILD_DIR: build folder (default build); KAVI_SANITIZE=1 builds with AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash setup.sh
dir=${KAVI_BUILD_DIR:-build}
cmake -S . -B "$dir" -G Ninja -DKAVI_WERROR=ON -DKAVI_SANITIZE="${KAVI_SANITIZE:-0}"
cmake --build "$dir"
ctest --test-dir "$dir" --output-on-failure -j2
# The Windows player and the core again as Windows programs (MinGW-w64), their tests under Wine.
if [ "${KAVI_SANITIZE:-0}" = 0 ]; then
  cmake -S player-win32 -B "$dir-win" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/MinGW.cmake" -DCMAKE_BUILD_TYPE=Release
  cmake --build "$dir-win"
  ctest --test-dir "$dir-win" --output-on-failure
fi
