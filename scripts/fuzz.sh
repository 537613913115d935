#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang under ASan + UBSan and runs each one.
#   scripts/fuzz.sh            about 20 s per target (the test suite's smoke run)
#   scripts/fuzz.sh 1800       a longer run: 30 minutes per target
# New inputs go to build/fuzz/corpus/<target>; a crash, leak, hang or sanitizer report leaves
# build/fuzz/artifacts/<target>-* and fails the run. Keep such an input as a regression case in
# tests/fuzz/regressions/<target>/ once the fault is mended.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-${GUNSIM_FUZZ_SECONDS:-20}}"
build="${GUNSIM_FUZZ_BUILD_DIR:-build/fuzz}"
targets=(ads_config ltv country_reply scenario)

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DGUNSIM_BUILD_FUZZ=ON \
  -DGUNSIM_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j2 --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# One target: its full time on a core of its own, its output in $build/<target>.log.
fuzz_one() {
  local t=$1
  "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -dict="tests/fuzz/dict/$t.dict" \
    -artifact_prefix="$build/artifacts/$t-" \
    "$build/corpus/$t" "tests/fuzz/corpus/$t" "tests/fuzz/regressions/$t" \
    >"$build/$t.log" 2>&1
}

# As many targets at once as there are cores for them (GUNSIM_FUZZ_JOBS, default 2).
jobs="${GUNSIM_FUZZ_JOBS:-2}"
status=0
for ((first = 0; first < ${#targets[@]}; first += jobs)); do
  batch=("${targets[@]:first:jobs}")
  pids=()
  for t in "${batch[@]}"; do
    mkdir -p "$build/corpus/$t" "$build/artifacts" "tests/fuzz/regressions/$t"
    echo "== fuzz $t (${seconds}s)"
    fuzz_one "$t" &
    pids+=($!)
  done
  for i in "${!batch[@]}"; do
    t=${batch[$i]}
    if ! wait "${pids[$i]}"; then
      tail -n 60 "$build/$t.log"
      echo "fuzz $t: FAILED (input in $build/artifacts/)" >&2
      status=1
    else
      echo "fuzz $t:"
      grep -E "stat::number_of_executed_units|Done" "$build/$t.log" | tail -n 2 || true
    fi
  done
done
exit "$status"
