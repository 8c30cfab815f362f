#!/usr/bin/env bash
# Builds the page check (touch_demo.c with the game's page, web/shell.html) into OUT.
#   build.sh SDL2-PREFIX OUT
# SDL2-PREFIX holds include/SDL2 and lib/libSDL2.a built with Emscripten (the web
# dependency cache). SDL's sound on the web calls two helpers of the Emscripten runtime
# that a link leaves out unless it is asked to keep them.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
prefix="$1"
out="$2"
mkdir -p "$out/packed"
# A packed file big enough for the loading bar to move.
head -c 3000000 /dev/urandom >"$out/packed/blob.bin"
export NODE_PATH=/usr/share/nodejs
emcc -O2 "$here/touch_demo.c" -I"$prefix/include/SDL2" "$prefix/lib/libSDL2.a" \
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -lidbfs.js \
    -sEXPORTED_FUNCTIONS=_main,_counted -sMINIFY_HTML=0 \
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@"$root/web/runtime_helpers.json" \
    --shell-file "$root/web/shell.html" --preload-file "$out/packed@/packed" \
    -o "$out/snapjaw.html"
rm -rf "$out/packed"
