#!/bin/sh
# Installs the web build's navigation library into scripts/web/nav/node_modules, at the
# versions package-lock.json pins; does nothing when they are already there.
set -eu
cd "$(dirname "$0")"
if ! command -v npm >/dev/null 2>&1; then
    echo "install.sh: npm is missing (Debian package npm)" >&2
    exit 1
fi
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund --loglevel=error
fi
