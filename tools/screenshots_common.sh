# Sourced by the tools/screenshots*.sh scripts: from the repository's root, builds the game in BUILD_DIR
# (configured as a release build when missing) and sets `build`, `out` (the screenshots' folder, made when
# missing) and `work` (a folder of scratch data folders, removed when the script ends).
#   . tools/screenshots_common.sh [BUILD_DIR] [OUT_DIR]
build=${1:-build/release}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))" --target velmora >/dev/null
out=$PWD/${2:-docs/screenshots}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
