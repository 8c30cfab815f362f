# Shared by the web scripts: installs Emscripten (Debian's, which works offline with its
# frozen system-library cache) and what building the web dependencies needs.
sj_as_root() {
    if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

sj_web_toolchain_install() {
    # dpkg-dev fetches Debian's source packages; npm the navigation library (node's own
    # npm counts, whichever package brought it).
    local want=(emscripten dpkg-dev cmake ninja-build python3 gzip)
    local missing=()
    for p in "${want[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    command -v npm >/dev/null || missing+=(npm)
    if [ ${#missing[@]} -gt 0 ]; then
        echo "web: installing ${missing[*]}" >&2
        sj_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
            "${missing[@]}" >&2
    fi
    # Every emcc link loads node modules that Debian installs outside node's default path.
    export NODE_PATH=/usr/share/nodejs
}
