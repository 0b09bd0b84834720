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
# The Windows build (build/win32, made by the main build) with its tests: the core again, and the
# Windows player, under Wine.
if [ "${KAVI_SANITIZE:-0}" = 0 ]; then
  cmake --build "$dir/win32"
  ctest --test-dir "$dir/win32" --output-on-failure
fi
