#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, Bullet, Dear ImGui, zlib, libspng,
# libjpeg-turbo, tinyxml2, OpenSSL's libcrypto) from Debian's own source packages with Emscripten, once per
# machine, into a cache folder outside the clone. The folder's name is made from the
# source versions and the compiler's, so a new Debian release or toolchain builds afresh
# and an unchanged one is reused in a second.
#
# Prints the prefix (include/ and lib/) on its last line of standard output.
# Environment: SJ_WEB_DEPS_DIR overrides the cache root; SJ_WEB_DEPS_JOBS the parallelism.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
jobs="${SJ_WEB_DEPS_JOBS:-6}"
cache_root="${SJ_WEB_DEPS_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/snapjaw-web-deps}"
source_packages=(libsdl2 bullet imgui zlib libspng libjpeg-turbo tinyxml2 openssl)
# Raised whenever the build steps below change in a way that changes what they produce.
recipe=1

say() { echo "web deps: $*" >&2; }
fail() { echo "web deps: error: $*" >&2; exit 1; }

# shellcheck source=toolchain.sh
source "$here/toolchain.sh"
sj_web_toolchain_install

# Debian serves source packages once deb-src lines are in the apt sources.
src_list=/etc/apt/sources.list.d/snapjaw-deb-src.sources
if ! apt-cache showsrc --only-source libsdl2 2>/dev/null | grep -q '^Version:'; then
    say "adding Debian source lines ($src_list) and refreshing the package lists"
    codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
    sj_as_root tee "$src_list" >/dev/null <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    sj_as_root apt-get update -q >&2 || fail "apt-get update failed"
    apt-cache showsrc --only-source libsdl2 2>/dev/null | grep -q '^Version:' ||
        fail "Debian's source packages are still not listed after adding $src_list"
fi

source_version() {
    # (awk reads to the end: stopping early would break the pipe under pipefail)
    apt-cache showsrc --only-source "$1" | awk '/^Version:/ && !v {v = $2} END {print v}'
}
declare -A version
key_text="$(emcc --version 2>/dev/null | sed -n 1p) recipe $recipe"
for p in "${source_packages[@]}"; do
    version[$p]="$(source_version "$p")"
    [ -n "${version[$p]}" ] || fail "no source package '$p' is listed by apt"
    key_text+=" $p=${version[$p]}"
done
key="$(echo "$key_text" | sha256sum | cut -c1-16)"
prefix="$cache_root/$key"
if [ -f "$prefix/.complete" ]; then
    say "reusing $prefix"
    echo "$prefix"
    exit 0
fi

say "building into $prefix (${source_packages[*]})"
started=$SECONDS
work="$cache_root/work-$key"
# A failed or interrupted build keeps the fetched sources and the libraries finished so
# far (each marks itself done in the prefix); a retry goes on from the first unfinished.
mkdir -p "$work/src" "$prefix/include" "$prefix/lib"
log="$work/build.log"
: >"$log"
run() {  # a build step; its output goes to the log, which is shown when it fails
    if ! "$@" >>"$log" 2>&1; then
        tail -40 "$log" >&2
        fail "step failed: $* (whole log: $log)"
    fi
}

cd "$work/src"
for p in "${source_packages[@]}"; do
    [ -f "$work/src/.fetched-$p" ] && continue
    say "fetching the source of $p ${version[$p]}"
    run apt-get source -q --only-source "$p=${version[$p]}"
    touch "$work/src/.fetched-$p"
done
stage() {  # true when library $1 still has to be built
    if [ -f "$prefix/.built-$1" ]; then say "$1 already built"; return 1; fi
    say "$1${2:+ ($2)}"
    rm -rf "${b:?}$1"
    return 0
}
built() { touch "$prefix/.built-$1"; }
srcdir() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" -print -quit; }

export NODE_PATH=/usr/share/nodejs
flags="-O2"
b="$work/build-"  # build folders

if stage zlib; then
d="$(srcdir zlib)"; mkdir -p "${b}zlib"
for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
         inftrees trees uncompr zutil; do
    run emcc $flags -DZ_HAVE_UNISTD_H -c "$d/$c.c" -o "${b}zlib/$c.o"
done
run emar rcs "$prefix/lib/libz.a" "${b}zlib"/*.o
cp "$d/zlib.h" "$d/zconf.h" "$prefix/include/"
built zlib; fi

if stage libspng; then
d="$(srcdir libspng)"
run emcc $flags -I"$prefix/include" -c "$d/spng/spng.c" -o "${b}spng.o"
run emar rcs "$prefix/lib/libspng.a" "${b}spng.o"
cp "$d/spng/spng.h" "$prefix/include/"
built libspng; fi

if stage tinyxml2; then
d="$(srcdir tinyxml2)"
run em++ $flags -c "$d/tinyxml2.cpp" -o "${b}tinyxml2.o"
run emar rcs "$prefix/lib/libtinyxml2.a" "${b}tinyxml2.o"
cp "$d/tinyxml2.h" "$prefix/include/"
built tinyxml2; fi

if stage libjpeg-turbo; then
d="$(srcdir libjpeg-turbo)"
run emcmake cmake -S "$d" -B "${b}jpeg" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DSIZE_T=4 -DHAVE_SIZE_T=TRUE -DCMAKE_INSTALL_LIBDIR=lib
run cmake --build "${b}jpeg" -j "$jobs" --target jpeg-static
cp "${b}jpeg/libjpeg.a" "$prefix/lib/"
cp "$d/jpeglib.h" "$d/jmorecfg.h" "$d/jerror.h" "${b}jpeg/jconfig.h" "$prefix/include/"
built libjpeg-turbo; fi

if stage bullet; then
d="$(srcdir bullet)"
run emcmake cmake -S "$d" -B "${b}bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DCMAKE_INSTALL_LIBDIR=lib
run cmake --build "${b}bullet" -j "$jobs" --target LinearMath BulletCollision BulletDynamics BulletSoftBody
for l in LinearMath BulletCollision BulletDynamics BulletSoftBody; do
    cp "$(find "${b}bullet" -name "lib$l.a" -print -quit)" "$prefix/lib/"
done
mkdir -p "$prefix/include/bullet"
(cd "$d/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
built bullet; fi

if stage sdl2 "its configure step takes a few minutes"; then
d="$(srcdir libsdl2)"
run emcmake cmake -S "$d" -B "${b}sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF -DCMAKE_INSTALL_LIBDIR=lib
run cmake --build "${b}sdl2" -j "$jobs"
run cmake --install "${b}sdl2"
built sdl2; fi

if stage imgui "with the SDL2 and OpenGL ES 3 back ends"; then
d="$(srcdir imgui)"
mkdir -p "${b}imgui" "$prefix/include/imgui"
for c in imgui imgui_draw imgui_tables imgui_widgets imgui_demo backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
    [ -f "$d/$c.cpp" ] || continue
    run em++ $flags -DIMGUI_IMPL_OPENGL_ES3 -I"$d" -I"$prefix/include/SDL2" -c "$d/$c.cpp" \
        -o "${b}imgui/$(basename "$c").o"
done
run emar rcs "$prefix/lib/libimgui.a" "${b}imgui"/*.o
mkdir -p "$prefix/include/imgui/backends"
cp "$d"/*.h "$prefix/include/imgui/"
cp "$d"/backends/imgui_impl_sdl.h "$d"/backends/imgui_impl_opengl3*.h "$prefix/include/imgui/backends/"
built imgui; fi

if stage openssl "libcrypto only: the game uses its ciphers and digests"; then
d="$(srcdir openssl)"
cp -a "$d" "${b}openssl"
(
    cd "${b}openssl"
    # Plain C, no assembly, no threads, no sockets: what runs in a browser's one thread.
    run env CC=emcc AR=emar RANLIB=emranlib ./Configure linux-generic32 no-asm no-threads \
        no-shared no-dso no-engine no-sock no-tests no-afalgeng no-ui-console \
        -DOPENSSL_NO_SECURE_MEMORY --prefix="$prefix" --libdir=lib
    run make -j "$jobs" build_generated
    run make -j "$jobs" libcrypto.a
)
cp "${b}openssl/libcrypto.a" "$prefix/lib/"
cp -r "${b}openssl/include/openssl" "$prefix/include/"
built openssl; fi

# Header-only libraries come from the Debian packages the native build uses.
say "header-only libraries (nlohmann-json, glm, stb)"
for h in nlohmann glm stb; do
    [ -d "/usr/include/$h" ] || fail "/usr/include/$h is missing (run scripts/setup.sh first)"
    cp -r "/usr/include/$h" "$prefix/include/"
done

# The PNG writer of stb (screenshots); Debian's libstb holds its implementation.
if stage stb; then
mkdir -p "${b}stb"
printf '#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n' >"${b}stb/stb.c"
run emcc $flags -I"$prefix/include/stb" -c "${b}stb/stb.c" -o "${b}stb/stb.o"
run emar rcs "$prefix/lib/libstb.a" "${b}stb/stb.o"
built stb; fi

echo "$key_text" >"$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$work"
say "done in $((SECONDS - started)) s: $prefix"
echo "$prefix"
