#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, and runs every test.
# KAVI_BUILD_DIR: build folder (default build); KAVI_SANITIZE=1 builds with AddressSanitizer and UBSan;
# KAVI_NO_SKIPS=1 makes a skipped test fail the run (CI sets it: a test that skips itself proves nothing).
set -euo pipefail
cd "$(dirname "$0")/.."
bash setup.sh
dir=${KAVI_BUILD_DIR:-build}
cmake -S . -B "$dir" -G Ninja -DKAVI_WERROR=ON -DKAVI_SANITIZE="${KAVI_SANITIZE:-0}"
cmake --build "$dir"
# A test skips itself where something it needs is missing; CI counts that as a failure.
no_skips() {
  if [ "${KAVI_NO_SKIPS:-0}" = 1 ] && grep -q '(Skipped)' "$1"; then
    echo "run-tests: skipped tests count as failures here (KAVI_NO_SKIPS=1):" >&2
    grep '(Skipped)' "$1" >&2
    exit 1
  fi
}
ctest --test-dir "$dir" --output-on-failure -j2 2>&1 | tee "$dir/ctest.log"
no_skips "$dir/ctest.log"
# The Windows build (build/win32, made by the main build) with its tests: the core again, and the
# Windows player, under Wine.
if [ "${KAVI_SANITIZE:-0}" = 0 ]; then
  cmake --build "$dir/win32"
  ctest --test-dir "$dir/win32" --output-on-failure 2>&1 | tee "$dir/ctest-win32.log"
  no_skips "$dir/ctest-win32.log"
fi
