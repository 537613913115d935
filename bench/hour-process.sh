#!/usr/bin/env bash
# The one-hour scenario as a whole process: wall time and peak resident memory of
# `gunsim run assets/hour.json`, with the trace to a file and to /dev/null.
#   bench/hour-process.sh [BUILD_DIR]   (a Release tree, default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
gunsim="$build/app/gunsim"
trace="$(mktemp)"
trap 'rm -f "$trace"' EXIT
echo "cores: $(nproc --all) (this run may use $(nproc))"
for out in "$trace" /dev/null; do
  /usr/bin/time -f "trace to ${out/#$trace/a file}: %e s wall, peak RSS %M KiB" \
    "$gunsim" run assets/hour.json --trace "$out" --quiet 2>&1
done
echo "trace records: $(wc -l <"$trace" 2>/dev/null || echo 0)"
