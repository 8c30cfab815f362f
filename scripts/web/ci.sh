#!/usr/bin/env bash
# The web part of CI (scripts/test.sh runs it after the native suite): builds the web
# target, plays every level's script under node against the native program, and plays
# the page in headless Chromium on a phone-sized screen.
#
#   scripts/web/ci.sh NATIVE_SNAPJAW
set -euo pipefail
cd "$(dirname "$0")/../.."
native="$1"
started=$SECONDS
scripts/web/build.sh
echo "web: built in $((SECONDS - started)) s ($(gzip -9c build/web/site/snapjaw.wasm | wc -c) bytes of wasm gzipped," \
     "$(gzip -9c build/web/site/snapjaw.data | wc -c) of data)"
scripts/web/test.sh "$native" build/web
# The browser test needs Debian's Chromium (it skips, 77, where none can be had).
if ! command -v chromium >/dev/null; then
    . scripts/web/toolchain.sh
    echo "web: installing chromium" >&2
    sj_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends chromium >&2 ||
        { sj_as_root apt-get update -qq && sj_as_root env DEBIAN_FRONTEND=noninteractive \
              apt-get install -y -q --no-install-recommends chromium >&2; } ||
        echo "web: chromium could not be installed" >&2
fi
status=0
python3 tests/web/web_play_test.py build/web/site || status=$?
if [ "$status" = 77 ]; then
    echo "web: the browser test was skipped (no chromium)"
elif [ "$status" != 0 ]; then
    exit "$status"
fi
echo "web: done in $((SECONDS - started)) s"
