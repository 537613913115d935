#!/usr/bin/env bash
# Checks the C++ files' format, builds the programs and benchmarks in the plain dev build (the -Werror check of the code as
# shipped) and builds and runs the whole test suite under AddressSanitizer +
# UndefinedBehaviorSanitizer; then a short libFuzzer run of each reader of outside input
# (scripts/fuzz.sh, clang with ASan + UBSan). The tests are not built or run a second time in
# the dev build: the asan run is the same tests with every check of the plain one and the
# sanitizers' on top.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh --tests
echo "== format"
./scripts/format-check.sh
echo "== dev (build)"
cmake --preset dev
cmake --build --preset dev -j2 --target gunsim_programs
echo "== asan"
cmake --preset asan
cmake --build --preset asan -j2
ctest --test-dir build/asan --output-on-failure -j2
./scripts/fuzz.sh
