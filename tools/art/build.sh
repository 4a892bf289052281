#!/usr/bin/env bash
# Regenerates Velmora's texture atlases from the vector sources.
#
#   tools/art/build.sh            # generators, rasterise, pack
#   tools/art/build.sh --no-gen   # skip the generator scripts
#
# 1. Runs every generator tools/art/*_art.py (they write SVGs under content/art/src).
# 2. Rasterises every content/art/src/<group>/<name>.svg at 1:1 with rsvg-convert,
#    in parallel, caching PNGs by the SVG's hash in build-art/art-cache.
# 3. Packs each group into pages content/art/atlas/<page>.vpk + <page>.json with
#    tools/atlas_pack (its CMake target, built in build-art/cmake when missing or stale); the
#    same pages as PNG pictures go to build-art/pages for looking at.
# The output depends only on the sources, so running it twice changes nothing.
set -euo pipefail
export LC_ALL=C
root="$(cd "$(dirname "$0")/../.." && pwd)"
src="$root/content/art/src"
atlas="$root/content/art/atlas"
work="$root/build-art"
cache="$work/art-cache"
jobs="$(nproc 2>/dev/null || echo 4)"
[ "$jobs" -gt 8 ] && jobs=8

gen=1
[ "${1:-}" = "--no-gen" ] && gen=0

command -v rsvg-convert >/dev/null || { echo "build.sh: rsvg-convert missing (apt-get install librsvg2-bin)" >&2; exit 1; }

if [ "$gen" = 1 ]; then
  for g in "$root"/tools/art/*_art.py; do
    [ -e "$g" ] || continue
    echo "build.sh: running $(basename "$g")"
    python3 "$g"
  done
fi

# The packer, built through its CMake target (which knows every source it needs) in a release build of
# its own; CMake rebuilds it when any of them changed.
packer_build="$work/cmake"
mkdir -p "$work" "$cache"
if [ ! -f "$packer_build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$packer_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF \
    -DVELMORA_BENCH=OFF >/dev/null
fi
cmake --build "$packer_build" --target atlas_pack -j "$jobs" >/dev/null
packer="$packer_build/tools/atlas_pack"

# Rasterise (cached by content hash and rasteriser version).
stage="$(mktemp -d "${TMPDIR:-/tmp}/velmora-art.XXXXXX")"
trap 'rm -rf "$stage"' EXIT
rver="$(rsvg-convert --version | tr -dc '0-9.')"
list="$stage/list.txt"
(cd "$src" && find . -mindepth 2 -name '*.svg' | sed 's|^\./||' | sort) > "$list"
count=$(wc -l < "$list")
echo "build.sh: rasterising $count sprites ($jobs jobs)"
export src stage cache rver
raster_one() {
  rel="$1"
  name="${rel%.svg}"
  key="$( { echo "$rver"; cat "$src/$rel"; } | sha1sum | cut -c1-40)"
  mkdir -p "$stage/$(dirname "$name")"
  if [ ! -s "$cache/$key.png" ]; then
    rsvg-convert "$src/$rel" -o "$cache/$key.png.tmp.$$" && mv "$cache/$key.png.tmp.$$" "$cache/$key.png"
  fi
  ln -s "$cache/$key.png" "$stage/$name.png"
}
export -f raster_one
tr '\n' '\0' < "$list" | xargs -0 -P "$jobs" -I{} bash -c 'raster_one "$1"' _ {}

mkdir -p "$atlas"
"$packer" "$stage" "$atlas" --max 2048 --pad 2 --png-dir "$work/pages"
du -sh "$atlas" | sed 's/^/build.sh: atlas size /'
