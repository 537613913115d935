#!/usr/bin/env bash
# Builds gunsim and runs it: in a window when a display is there, otherwise the demo scenario
# headless with a summary of the run.
# Usage: scripts/run-demo.sh [release|dev] (GUNSIM_HEADLESS=1 forces the headless demo)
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
if [[ -n "${GUNSIM_HEADLESS:-}" ]]; then
  echo "GUNSIM_HEADLESS is set: playing the demo scenario headless (gunsim run assets/demo.json)."
elif [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  echo "A display is there (${DISPLAY:-$WAYLAND_DISPLAY}): opening the game in a window (gunsim play)."
  # The window says so and ends at once with status 3 when it cannot open; then the headless
  # demo runs. Any other status is the session's own and is passed on.
  status=0
  "$build/app/gunsim" play || status=$?
  if [[ $status -ne 3 ]]; then exit "$status"; fi
  echo "No window could be opened; playing the demo scenario headless instead (gunsim run assets/demo.json)." >&2
else
  echo "No display (DISPLAY and WAYLAND_DISPLAY are unset): playing the demo scenario headless (gunsim run assets/demo.json)."
fi
"$build/app/gunsim" run assets/demo.json --trace "$build/demo-trace.jsonl"
echo "Full trace: $build/demo-trace.jsonl"
