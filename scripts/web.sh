#!/usr/bin/env bash
# The game in a browser: installs what is missing, builds the web target and serves it on
# 127.0.0.1 (port 8080, or SJ_WEB_PORT). Open the address it prints.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web/build.sh
exec python3 scripts/web/serve.py build/web/site "${SJ_WEB_PORT:-8080}"
