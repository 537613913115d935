#!/usr/bin/env bash
# Builds and runs the whole test suite twice: in the dev build and under
# AddressSanitizer + UndefinedBehaviorSanitizer; then a short libFuzzer run of each reader of
# outside input (scripts/fuzz.sh, clang with ASan + UBSan).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh --tests
for preset in dev asan; do
  echo "== $preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j2
  ctest --test-dir "build/$preset" --output-on-failure -j2
done
./scripts/fuzz.sh
