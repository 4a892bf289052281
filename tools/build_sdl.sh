#!/usr/bin/env bash
# Builds the desktop game's SDL2 (tools/setup.sh runs it; a second run costs nothing).
#
# Debian's libSDL2 links the X11, Wayland, libdecor, PulseAudio and ALSA libraries directly, so every run maps
# them and the 45 libraries behind them, about 10 ms of the dynamic loader's time, although a headless run
# (tests, tools) only draws on SDL's software renderer. This builds the very same SDL, Debian's source
# package of the installed libsdl2-dev with its patches, with SDL's own CMake defaults for those back ends:
# each is opened with dlopen when a window or audio device is first opened. The library keeps Debian's
# soname, so SDL2_ttf and SDL2_mixer, opened later by the game, take the copy already loaded.
#
# It goes into $VELMORA_SDL_CACHE (default ~/.cache/velmora-sdl)/<version>-r<recipe>/, where CMakeLists.txt
# looks for it (cmake/Sdl.cmake); without it the game builds with the system's SDL. VELMORA_SDL_JOBS
# compilers at once (default: every core). When the source cannot be fetched or built, one line says so and
# the exit status is still 0: the game then builds as before.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${VELMORA_SDL_CACHE:-$HOME/.cache/velmora-sdl}"
jobs="${VELMORA_SDL_JOBS:-$(nproc)}"
# Bump when the way SDL is built changes, so the cache is rebuilt (cmake/Sdl.cmake reads this line).
recipe=1

version="$(dpkg-query -W -f='${source:Version}' libsdl2-dev 2>/dev/null || true)"
[ -n "$version" ] || { echo "sdl: libsdl2-dev is not installed; the game builds with the system's SDL"; exit 0; }
prefix="$cache/$version-r$recipe"
[ -f "$prefix/.complete" ] && exit 0

mkdir -p "$cache" 2>/dev/null || { echo "sdl: cannot create $cache; the game builds with the system's SDL"; exit 0; }
exec 9> "$cache/.lock"
flock 9  # another checkout's setup may be building the same one
[ -f "$prefix/.complete" ] && exit 0

log="$cache/build-$version-r$recipe.log"
work="$cache/work-$$"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "sdl: $1 (see $log); the game builds with the system's SDL"
  exit 0
}
started=$SECONDS
echo "sdl: building SDL2 $version with its window and sound back ends opened on demand, into $prefix"

source "$root/tools/debian_sources.sh"
debian_sources_init "$cache" sdl
{ debian_sources_fetch "libsdl2=$version" && debian_sources_unpack libsdl2 "$work/src"; } > "$log" 2>&1 ||
  fail "cannot fetch Debian's source of libsdl2 $version"

# Debian's compiler flags for this package (dpkg-buildflags with debian/rules' bindnow), without -g; its
# configure options translated to SDL's CMake, except that every back end's library is opened on demand (the
# *_SHARED options, on by default) and there is no static library, test library or rpath.
flags="-O2 -fstack-protector-strong -Wformat -Werror=format-security -Wdate-time -D_FORTIFY_SOURCE=2"
options=(
  -DCMAKE_BUILD_TYPE=None "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_SHARED_LINKER_FLAGS=-Wl,-z,relro -Wl,-z,now"
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib
  -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL_RPATH=OFF
  -DSDL_X11=ON -DSDL_X11_SHARED=ON -DSDL_WAYLAND=ON -DSDL_WAYLAND_SHARED=ON -DSDL_WAYLAND_LIBDECOR_SHARED=ON
  -DSDL_KMSDRM=ON -DSDL_KMSDRM_SHARED=ON -DSDL_PULSEAUDIO=ON -DSDL_PULSEAUDIO_SHARED=ON
  -DSDL_ALSA=ON -DSDL_ALSA_SHARED=ON -DSDL_PIPEWIRE=ON -DSDL_PIPEWIRE_SHARED=ON
  -DSDL_SNDIO=ON -DSDL_SNDIO_SHARED=ON -DSDL_LIBSAMPLERATE=ON -DSDL_LIBSAMPLERATE_SHARED=ON
  -DSDL_ARTS=OFF -DSDL_ESD=OFF -DSDL_NAS=OFF -DSDL_JACK=OFF -DSDL_FUSIONSOUND=OFF -DSDL_DIRECTFB=OFF
  -DSDL_RPI=OFF -DSDL_VIVANTE=OFF
  # Names the build in SDL_GetRevision(): tests/backends/loaded_libraries_test.cpp knows it by this.
  "-DSDL_VENDOR_INFO=Velmora, Debian $version, back ends on demand"
)
t0=$SECONDS
cmake -S "$work/src" -B "$work/build" -G Ninja -Wno-dev "${options[@]}" >> "$log" 2>&1 || fail "SDL's configure failed"
t1=$SECONDS
cmake --build "$work/build" -j "$jobs" >> "$log" 2>&1 || fail "SDL's build failed"
t2=$SECONDS
# Installed aside and moved in whole, so a half-installed SDL is never found.
DESTDIR="$work/stage" cmake --install "$work/build" >> "$log" 2>&1 || fail "SDL's install failed"
# A headless run must not link any back end's library: this is what the build is for.
needed="$(readelf -d "$work/stage$prefix/lib/libSDL2-2.0.so.0" | awk '/NEEDED/ {print $5}' | tr -d '[]' | tr '\n' ' ')"
case "$needed" in
  *X11* | *wayland* | *pulse* | *asound* | *decor* | *xkbcommon*) fail "the library links $needed" ;;
esac
rm -rf "$prefix"
mv "$work/stage$prefix" "$prefix"
touch "$prefix/.complete"
echo "sdl: ready in $((SECONDS - started)) s (configure $((t1 - t0)) s, build $((t2 - t1)) s with $jobs jobs)"
