#!/bin/sh
# Builds the web side of the navigation comparison (tests/web/nav/web, with emscripten),
# runs the same dump natively and under node over every shipped navigation mesh, and
# compares the two outputs.
#
#   compare_nav_backends.sh NATIVE_DUMP WEB_BUILD_DIR
# Exits 77 (skipped) when emscripten or node is not installed.
set -eu
native=$1
build=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
for tool in emcmake emcc node npm python3 ninja; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "compare_nav_backends: $tool is not installed; the web build needs it" >&2
        exit 77
    fi
done
# Debian's emscripten finds its own JS modules only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
"$root/scripts/web/nav/install.sh"
if [ ! -f "$build/build.ninja" ]; then
    emcmake cmake -S "$here/web" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSJ_WERROR=ON >"$build.configure.log" 2>&1 ||
        { cat "$build.configure.log" >&2; exit 1; }
fi
cmake --build "$build" -j 4
"$native" "$root/content/navmesh" >"$build/native.txt"
node "$build/nav_backend_dump.js" "$root/content/navmesh" >"$build/web.txt"
python3 "$here/compare_nav_backends.py" "$build/native.txt" "$build/web.txt"
# Without its navigation library the web build stops before the game starts, and says why.
if SJ_NAV_LIBRARY="file://$build/no-such-folder" node "$build/nav_backend_dump.js" "$root/content/navmesh" \
        >"$build/missing.txt" 2>&1; then
    echo "compare: the web dump ran without its navigation library" >&2
    exit 1
fi
if ! grep -q "The navigation library could not be loaded from file://$build/no-such-folder" "$build/missing.txt"; then
    echo "compare: no clear message when the navigation library is missing; it said:" >&2
    cat "$build/missing.txt" >&2
    exit 1
fi
echo "compare: without its library the web build stops with a clear message"
