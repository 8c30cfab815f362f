#!/usr/bin/env bash
# Installs what the web build needs (once), builds its dependencies (once per machine,
# cached outside the clone) and builds the game for the web into build/web:
# build/web/site holds the page and everything it loads, build/web/src/app/snapjaw_node.js
# the same game for node (headless, used by the tests).
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh  # the native packages: the web build takes Detour's and other headers from them
# shellcheck source=toolchain.sh
source scripts/web/toolchain.sh
sj_web_toolchain_install
scripts/web/nav/install.sh
# Warnings fail the web build as they fail the native one in CI.
cmake --preset web -DSJ_WERROR=ON >/dev/null
cmake --build --preset web -j "${SJ_WEB_JOBS:-4}"
