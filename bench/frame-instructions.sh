#!/usr/bin/env bash
# Instructions per steady frame of bench_gun_frame's frames, counted by callgrind: two runs
# that differ only in the number of frames counted for allocations, so the warm-up and the
# benchmark library's own work cancel out. Steadier than time on a shared machine.
#   bench/frame-instructions.sh [BUILD_DIR]   (a Release tree, default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
bench="${1:-build/release}/bench/bench_gun_frame"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

instructions() {  # FILTER FRAMES
  GUNSIM_COUNTED_FRAMES="$2" valgrind --tool=callgrind --callgrind-out-file="$out/$1.$2" \
    --toggle-collect='sim::SimEngine::runFrame()' "$bench" --benchmark_filter="$1" \
    --benchmark_min_time=0.000001 >/dev/null 2>&1
  awk '/^totals:/ {print $2}' "$out/$1.$2"
}

for filter in BM_GunScreenAutoFireFrame BM_GunScreenIdleFrame BM_EmptyHooksFrame; do
  few=$(instructions "$filter" 1000)
  many=$(instructions "$filter" 101000)
  echo "$filter: $(((many - few) / 100000)) instructions per frame"
done
