#!/usr/bin/env bash
# Sets everything up, builds every target with the address and undefined-behaviour
# sanitizers (warnings as errors) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset asan -DSJ_WERROR=ON >/dev/null
cmake --build --preset asan
ctest --preset asan "$@"
