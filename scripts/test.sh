#!/usr/bin/env bash
# Sets everything up, builds every target with the address and undefined-behaviour
# sanitizers (warnings as errors), runs the whole test suite, then the step-cost check and
# the fuzz targets.
# Without a display the suite runs inside a virtual X server, so the window tests draw
# for real.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset asan -DSJ_WERROR=ON >/dev/null
cmake --build --preset asan
export SDL_AUDIODRIVER=dummy
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset asan "$@"
else
    ctest --preset asan "$@"
fi
# Then the cost of the largest level's frames, in instructions counted by callgrind on a
# release build, against bench/step_cost_baseline.txt: 20 % more fails. SJ_SKIP_STEP_COST=1
# leaves it out.
if [ "${SJ_SKIP_STEP_COST:-0}" != 1 ]; then
    scripts/step_cost_check.sh
fi
# Then the web build, checked against the native program and in a browser.
# SJ_SKIP_WEB=1 leaves it out.
if [ "${SJ_SKIP_WEB:-0}" != 1 ]; then
    scripts/web/ci.sh build/asan/src/app/snapjaw
fi
# Then every reader of files from outside is fuzzed for a bounded time (about half a
# minute per target, built with clang in build/fuzz). SJ_SKIP_FUZZ=1 leaves it out.
if [ "${SJ_SKIP_FUZZ:-0}" != 1 ]; then
    scripts/fuzz.sh
fi
