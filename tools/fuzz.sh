#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs them, two at a time.
#
#   tools/fuzz.sh [SECONDS] [TARGET...]      default: 3600 CPU seconds each, every target
#
# KAVI_FUZZ_TIMEOUT: seconds of the clock one input may take (default 10); raise it beside a heavy job,
# where a fuzzer at the lowest priority waits for the processor.
# SECONDS count the target's own CPU time, not the clock, so a run beside a build still fuzzes its
# full share; the fuzzers run at the lowest priority.
# New inputs go to build-fuzz/corpus/TARGET; crashes to build-fuzz/artifacts/. Afterwards merge what
# is new into fuzz/corpus/TARGET with: build-fuzz/fuzz/fuzz_TARGET -merge=1 fuzz/corpus/TARGET build-fuzz/corpus/TARGET
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-3600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(ini menu picture info style autorun names reopen isonames)
bash setup.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKAVI_FUZZ=ON -DKAVI_TESTS=OFF -DKAVI_WIN32=OFF
cmake --build build-fuzz --target $(printf 'fuzz_%s ' "${targets[@]}")
mkdir -p build-fuzz/artifacts
export ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen
# The targets that save files sync them to the medium; on a disk that is waiting, not fuzzing.
[ -d /dev/shm ] && export TMPDIR=${KAVI_FUZZ_TMPDIR:-/dev/shm}
cpu_seconds() { # user + system time of a running process, in seconds
  local f
  read -r -a f < "/proc/$1/stat" 2>/dev/null || { echo -1; return; }
  echo $(((f[13] + f[14]) / $(getconf CLK_TCK)))
}
run() {
  local t=$1 used=0 now stamp
  mkdir -p "build-fuzz/corpus/$t" build-fuzz/artifacts "fuzz/regressions/$t"
  # Only what this run writes counts as a finding; older artifacts stay for replaying.
  stamp=$(mktemp build-fuzz/.started-XXXXXX)
  nice -n 19 build-fuzz/fuzz/fuzz_"$t" "build-fuzz/corpus/$t" "fuzz/corpus/$t" "fuzz/regressions/$t" \
    -dict=fuzz/kavi.dict -max_total_time=$((seconds * 4)) -rss_limit_mb=3072 -malloc_limit_mb=2048 -timeout=${KAVI_FUZZ_TIMEOUT:-10} \
    -artifact_prefix="build-fuzz/artifacts/$t-" -print_final_stats=1 > "build-fuzz/fuzz-$t.log" 2>&1 &
  local pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    now=$(cpu_seconds "$pid")
    [ "$now" -ge 0 ] && used=$now
    [ "$used" -ge "$seconds" ] && kill -INT "$pid" 2>/dev/null
    sleep 5
  done
  wait "$pid" || true
  echo "$t: ${used} CPU s, $(grep -E '^stat::number_of_executed_units' "build-fuzz/fuzz-$t.log" || echo '?'), $(find build-fuzz/artifacts -name "$t-*" -newer "$stamp" | wc -l) new findings"
  rm -f "$stamp"
}
for ((i = 0; i < ${#targets[@]}; i += 2)); do
  run "${targets[$i]}" &
  if [ $((i + 1)) -lt ${#targets[@]} ]; then run "${targets[$((i + 1))]}" & fi
  wait
done
