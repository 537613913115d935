#!/usr/bin/env bash
# Builds gunsim and plays the demo scenario headless; prints a summary of the run.
# Usage: scripts/run-demo.sh [release|dev]
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-release}"
case "$preset" in
  release | dev) ;;
  *) echo "usage: $0 [release|dev]" >&2; exit 1 ;;
esac

./scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset" --target gunsim

build="build/$preset"
"$build/app/gunsim" run assets/demo.json --trace "$build/demo-trace.jsonl"
echo "Full trace: $build/demo-trace.jsonl"
