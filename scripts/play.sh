#!/usr/bin/env bash
# Sets everything up, builds the game in release mode and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target snapjaw
exec build/release/src/app/snapjaw "$@"
