#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs them, two at a time.
#
#   tools/fuzz.sh [SECONDS] [TARGET...]      default: 1200 seconds each, every target
#
# New inputs go to build-fuzz/corpus/TARGET; crashes to build-fuzz/artifacts/. Afterwards merge what
# is new into fuzz/corpus/TARGET with: build-fuzz/fuzz/fuzz_TARGET -merge=1 fuzz/corpus/TARGET build-fuzz/corpus/TARGET
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-1200}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(ini menu picture info style)
bash setup.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKAVI_FUZZ=ON -DKAVI_TESTS=OFF
cmake --build build-fuzz --target $(printf 'fuzz_%s ' "${targets[@]}")
mkdir -p build-fuzz/artifacts
export ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen
run() {
  local t=$1
  mkdir -p "build-fuzz/corpus/$t"
  build-fuzz/fuzz/fuzz_"$t" "build-fuzz/corpus/$t" "fuzz/corpus/$t" "fuzz/regressions/$t" \
    -dict=fuzz/kavi.dict -max_total_time="$seconds" -rss_limit_mb=3072 -malloc_limit_mb=2048 -timeout=10 \
    -artifact_prefix="build-fuzz/artifacts/$t-" -print_final_stats=1 > "build-fuzz/fuzz-$t.log" 2>&1 || true
  echo "$t: $(grep -E '^stat::number_of_executed_units' "build-fuzz/fuzz-$t.log" || echo '?') $(ls build-fuzz/artifacts | grep -c "^$t-" || true) findings"
}
for ((i = 0; i < ${#targets[@]}; i += 2)); do
  run "${targets[$i]}" &
  if [ $((i + 1)) -lt ${#targets[@]} ]; then run "${targets[$((i + 1))]}" & fi
  wait
done
