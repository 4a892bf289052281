#!/usr/bin/env bash
# The game in the browser.
#
#   bash tools/web.sh                 build build/web/ (index.html, velmora.js, velmora.wasm, velmora.data)
#   bash tools/web.sh --serve [PORT]  build, then serve build/web/ on http://127.0.0.1:PORT/ (default 8080)
#   bash tools/web.sh --test          build, then play it in Chromium (tools/web/browser_test.cjs)
#   bash tools/web.sh --measure       build, then measure start-up, frame times and sizes (tools/web/measure.cjs)
#
# Everything comes from Debian: Emscripten and Chromium from the packages, the libraries' sources through
# `apt-get source` with a sources list and state of our own (the machine's apt configuration is left as it
# is), built once into a cache outside the clone ($VELMORA_WEB_CACHE, default ~/.cache/velmora-web) under a
# folder named for the library versions, so later builds only compile the game. playwright-core for the
# browser test comes from npm into the same cache.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${VELMORA_WEB_CACHE:-$HOME/.cache/velmora-web}"
jobs="${VELMORA_WEB_JOBS:-4}"            # the game
deps_jobs="${VELMORA_WEB_DEPS_JOBS:-6}"  # the libraries, once
out="$root/build/web"

mode=build
port=8080
case "${1:-}" in
  "") ;;
  --serve) mode=serve; port="${2:-8080}" ;;
  --test) mode=test ;;
  --measure) mode=measure ;;
  -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "web: unknown option \"$1\" (see --help)" >&2; exit 2 ;;
esac

say() { echo "web: $*" >&2; }
now() { date +%s; }
started=$(now)

# --- Debian packages -------------------------------------------------------------------------------------
need_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  say "installing ${missing[*]}"
  local sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
    { DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get update -qq &&
      DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; }
}

packages=(emscripten dpkg-dev xz-utils bzip2 cmake ninja-build python3 fonts-dejavu-core python3-fonttools)
[ "$mode" = test ] || [ "$mode" = measure ] && packages+=(chromium)
# Node may come from elsewhere on a developer's machine; Debian's is taken only when there is none.
command -v node >/dev/null || packages+=(nodejs)
if [ "$mode" = test ] || [ "$mode" = measure ]; then command -v npm >/dev/null || packages+=(npm); fi
need_packages "${packages[@]}"

# --- Emscripten's environment ----------------------------------------------------------------------------
# em++ runs its JavaScript tools with node, which finds acorn only in Debian's module folder. Debian's cache of
# system libraries is read-only and frozen; a copy of our own may add the variants this build asks for.
export NODE_PATH=/usr/share/nodejs
em_version="$(cat /usr/share/emscripten/emscripten-version.txt | tr -d '"\n ')"
export EM_CACHE="$cache/emcache-$em_version"
export EM_FROZEN_CACHE=
if [ ! -f "$EM_CACHE/.copied" ]; then
  say "copying Emscripten's library cache to $EM_CACHE"
  rm -rf "$EM_CACHE"
  mkdir -p "$cache"
  cp -a /usr/share/emscripten/cache "$EM_CACHE"
  touch "$EM_CACHE/.copied"
fi
# Every library is built with threads: the game decodes art and writes pictures on threads of its own.
em_flags="-O2 -pthread"

# --- The libraries' sources ------------------------------------------------------------------------------
# Source package names; the versions are the newest the archive can hand out (a version listed in the index
# but missing from the mirror is skipped for the next one).
sources=(zlib libpng1.6 libjpeg-turbo libzstd freetype libsdl2 libsdl2-ttf libsdl2-mixer nlohmann-json3)
# The shared part of fetching them (tools/debian_sources.sh) keeps its apt state in $cache/apt and the sources
# in $cache/sources.
source "$root/tools/debian_sources.sh"
debian_sources_init "$cache" web
versions_file="$debian_versions_file"

fetch_sources() { debian_sources_fetch "${sources[@]}" || exit 1; }

# The unpacked tree of source package $1 (Debian's patches applied).
unpack() {
  debian_sources_unpack "$1" "$work/$1"
  echo "$work/$1"
}

# Bump when the way the libraries are built changes, so the cache is rebuilt.
recipe=1

build_deps() {
  local s
  work="$deps.work"
  mkdir -p "$work" "$deps/include" "$deps/lib"
  local cm=(emcmake cmake -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps"
    -DCMAKE_FIND_ROOT_PATH="$deps" -DCMAKE_C_FLAGS="$em_flags" -DCMAKE_CXX_FLAGS="$em_flags"
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)
  cmbuild() { cmake --build "$1" -j "$deps_jobs" >/dev/null && cmake --install "$1" >/dev/null; }

  if [ ! -f "$deps/.done-zlib" ]; then
    say "zlib"
    # Debian's tree does not always carry zconf.h and its CMake list renames it; the sources are few, so they
    # are compiled as they stand.
    s="$(unpack zlib)"
    [ -f "$s/zconf.h" ] || cp "$s/zconf.h.in" "$s/zconf.h"
    (cd "$s" && for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
      inftrees trees uncompr zutil; do emcc $em_flags -DHAVE_UNISTD_H -c "$f.c" -o "$f.o"; done &&
      emar rcs "$deps/lib/libz.a" ./*.o && cp zlib.h zconf.h "$deps/include/")
    touch "$deps/.done-zlib"
  fi

  if [ ! -f "$deps/.done-libpng" ]; then
    say "libpng"
    s="$(unpack libpng1.6)"
    "${cm[@]}" -S "$s" -B "$work/png-build" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
      -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_LIBRARY="$deps/lib/libz.a" \
      -DZLIB_INCLUDE_DIR="$deps/include" -Dld-version-script=OFF >/dev/null
    cmbuild "$work/png-build"
    touch "$deps/.done-libpng"
  fi

  if [ ! -f "$deps/.done-libjpeg-turbo" ]; then
    say "libjpeg-turbo"
    # CMake cannot run a test program under Emscripten to learn the sizes of size_t and unsigned long.
    s="$(unpack libjpeg-turbo)"
    "${cm[@]}" -S "$s" -B "$work/jpeg-build" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
      -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DSIZE_T=4 -DUNSIGNED_LONG=4 >/dev/null
    cmbuild "$work/jpeg-build"
    touch "$deps/.done-libjpeg-turbo"
  fi

  if [ ! -f "$deps/.done-zstd" ]; then
    say "zstd"
    s="$(unpack libzstd)"
    "${cm[@]}" -S "$s/build/cmake" -B "$work/zstd-build" -DZSTD_MULTITHREAD_SUPPORT=OFF -DZSTD_BUILD_PROGRAMS=OFF \
      -DZSTD_BUILD_TESTS=OFF -DZSTD_BUILD_SHARED=OFF -DZSTD_BUILD_STATIC=ON -DZSTD_LEGACY_SUPPORT=OFF >/dev/null
    cmbuild "$work/zstd-build"
    touch "$deps/.done-zstd"
  fi

  if [ ! -f "$deps/.done-freetype" ]; then
    say "freetype"
    s="$(unpack freetype)"
    # With our zlib: without one FreeType compiles a copy of its own into its gzip reader, which then
    # clashes with the real one at the link.
    "${cm[@]}" -S "$s" -B "$work/freetype-build" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$deps/lib/libz.a" \
      -DZLIB_INCLUDE_DIR="$deps/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
      -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >/dev/null
    cmbuild "$work/freetype-build"
    touch "$deps/.done-freetype"
  fi

  if [ ! -f "$deps/.done-SDL2" ]; then
    say "SDL2"
    # SDL carries its own configuration for Emscripten (SDL_config_emscripten.h): its sources for the
    # browser are compiled as they stand, which takes about a minute, where its CMake checks (each one a
    # program linked by emcc) ran for over seven minutes without finishing. The folders: the core, and the Emscripten, pthread, Unix timer and dummy back ends.
    s="$(unpack libsdl2)"
    local dirs=(atomic audio audio/emscripten audio/dummy audio/disk cpuinfo dynapi events file
      filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten joystick/virtual loadso/dlopen
      locale locale/emscripten misc misc/emscripten power power/emscripten render render/opengles2
      render/software sensor sensor/dummy stdlib thread thread/pthread timer timer/unix video
      video/emscripten video/dummy video/yuv2rgb)
    local d srcs=("$s"/src/*.c)
    for d in "${dirs[@]}"; do srcs+=("$s/src/$d"/*.c); done
    mkdir -p "$work/sdl-obj"
    printf '%s\n' "${srcs[@]}" | xargs -P "$deps_jobs" -I{} sh -c \
      'o="$2/$(echo "$1" | sed "s|^$3/src/||; s|/|_|g").o"; emcc $4 -w -I"$3/include" -c "$1" -o "$o"' \
      _ {} "$work/sdl-obj" "$s" "$em_flags"
    emar rcs "$deps/lib/libSDL2.a" "$work"/sdl-obj/*.o
    mkdir -p "$deps/include/SDL2"
    cp "$s"/include/*.h "$deps/include/SDL2/"
    # What SDL_ttf's and SDL_mixer's CMake lists look for.
    mkdir -p "$deps/lib/cmake/SDL2"
    cat > "$deps/lib/cmake/SDL2/SDL2Config.cmake" <<CMAKE
  set(SDL2_FOUND TRUE)
  set(SDL2_VERSION $(awk -v p=libsdl2 '$1 == p {print $2}' "$versions_file" | sed 's/+.*//'))
  set(SDL2_INCLUDE_DIRS "$deps/include/SDL2")
  foreach(t SDL2::SDL2-static SDL2::SDL2)
    if(NOT TARGET \${t})
      add_library(\${t} STATIC IMPORTED)
      set_target_properties(\${t} PROPERTIES IMPORTED_LOCATION "$deps/lib/libSDL2.a"
        INTERFACE_INCLUDE_DIRECTORIES "$deps/include/SDL2;$deps/include")
    endif()
  endforeach()
CMAKE
    cat > "$deps/lib/cmake/SDL2/SDL2ConfigVersion.cmake" <<CMAKE
  set(PACKAGE_VERSION $(awk -v p=libsdl2 '$1 == p {print $2}' "$versions_file" | sed 's/+.*//'))
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
CMAKE
    touch "$deps/.done-SDL2"
  fi

  if [ ! -f "$deps/.done-SDL2_ttf" ]; then
    say "SDL2_ttf"
    s="$(unpack libsdl2-ttf)"
    "${cm[@]}" -S "$s" -B "$work/ttf-build" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
      -DFREETYPE_LIBRARY="$deps/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$deps/include/freetype2" \
      -DSDL2_DIR="$deps/lib/cmake/SDL2" >/dev/null
    cmbuild "$work/ttf-build"
    touch "$deps/.done-SDL2_ttf"
  fi

  if [ ! -f "$deps/.done-SDL2_mixer" ]; then
    say "SDL2_mixer"
    # The game's sounds are WAV files: every other decoder stays out.
    s="$(unpack libsdl2-mixer)"
    "${cm[@]}" -S "$s" -B "$work/mixer-build" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
      -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
      -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON \
      -DSDL2_DIR="$deps/lib/cmake/SDL2" >/dev/null
    cmbuild "$work/mixer-build"
    touch "$deps/.done-SDL2_mixer"
  fi

  if [ ! -f "$deps/.done-nlohmann-json" ]; then
    say "nlohmann json"
    s="$(unpack nlohmann-json3)"
    cp -r "$s/single_include/nlohmann" "$deps/include/"
    touch "$deps/.done-nlohmann-json"
  fi

  rm -rf "$work"
  touch "$deps/.complete"
}

deps_ready=
if [ -f "$versions_file" ]; then
  deps="$cache/deps-$(echo "$em_version recipe $recipe $(cat "$versions_file")" | sha256sum | cut -c1-16)"
  [ -f "$deps/.complete" ] && deps_ready=1
fi
if [ -z "$deps_ready" ]; then
  t0=$(now)
  fetch_sources
  deps="$cache/deps-$(echo "$em_version recipe $recipe $(cat "$versions_file")" | sha256sum | cut -c1-16)"
  if [ ! -f "$deps/.complete" ]; then
    say "building the libraries into $deps"
    build_deps
  fi
  say "libraries ready in $(($(now) - t0)) s"
fi

# --- The game --------------------------------------------------------------------------------------------
say "building the game"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
emcmake cmake -S "$root" -B "$root/build/web-obj" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
  -DVELMORA_WEB_DEPS="$deps" -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF -DVELMORA_WERROR=ON "${launcher[@]}" >/dev/null
cmake --build "$root/build/web-obj" -j "$jobs" --target velmora
python3 "$root/tools/web/packages.py" --pack "$root/content" "$out"
node "$root/tools/web/finish.cjs" "$root/tools/web" "$out"
say "built $out in $(($(now) - started)) s"

case "$mode" in
  serve)
    exec python3 "$root/tools/web/serve.py" "$out" "$port"
    ;;
  test|measure)
    npm_dir="$cache/npm"
    if [ ! -d "$npm_dir/node_modules/playwright-core" ]; then
      say "installing playwright-core from npm"
      mkdir -p "$npm_dir"
      (cd "$npm_dir" && npm install --no-audit --no-fund --silent --prefix "$npm_dir" playwright-core@1 >/dev/null)
    fi
    script="$root/tools/web/browser_test.cjs"
    [ "$mode" = measure ] && script="$root/tools/web/measure.cjs"
    NODE_PATH="$npm_dir/node_modules" VELMORA_WEB_DIR="$out" VELMORA_CHROMIUM=/usr/bin/chromium \
      node "$script"
    ;;
esac
