#!/usr/bin/env bash
# Sets everything up, builds every target with the address and undefined-behaviour
# sanitizers (warnings as errors) and runs the whole test suite. Without a display the
# suite runs inside a virtual X server, so the window tests draw for real.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset asan -DSJ_WERROR=ON >/dev/null
cmake --build --preset asan
export SDL_AUDIODRIVER=dummy
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    exec xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset asan "$@"
fi
exec ctest --preset asan "$@"
