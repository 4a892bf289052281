#!/usr/bin/env bash
# Takes a screenshot of every scene through the headless driver: docs/screenshots/<Scene>.png.
# Each scene starts on its own (--scene) and runs three seconds, past its opening curtain and animations.
#
# Usage: tools/screenshots.sh [BUILD_DIR]   (default build/release; configured and built when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))" --target velmora >/dev/null
out=docs/screenshots
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for file in content/scenes/*.json; do
  scene=$(basename "$file" .json)
  printf 'wait 3\nscreenshot %s/%s.png\n' "$PWD/$out" "$scene" > "$work/script.txt"
  if "$build/velmora" --headless --scene "$scene" --script "$work/script.txt" --data-dir "$work/data" --seed 1 \
       --clock 2026-06-01T10:00:00 --offline --log "$work/$scene.log" > /dev/null; then
    echo "$out/$scene.png"
  else
    echo "$scene: the driver failed (log: see below)" >&2
    tail -5 "$work/$scene.log" >&2 || true
  fi
done
