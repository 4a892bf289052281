#!/usr/bin/env bash
# Takes a screenshot of every scene through the headless driver: docs/screenshots/<Scene>.png.
# Each scene starts on its own (--scene) and runs past its opening curtain and animations: three seconds,
# less for the scenes that move on by themselves (the intro, the splash, the loading transition), more for
# the contest, whose judges score before its leaderboard comes.
#
# Usage: tools/screenshots.sh [BUILD_DIR]   (default build/release; configured and built when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/screenshots_common.sh "${1:-build/release}"
for file in content/scenes/*.json; do
  scene=$(basename "$file" .json)
  case "$scene" in
    Intro) wait=1.2 ;;
    Splash) wait=0.75 ;;
    LoadingTransition) wait=0.6 ;;
    Contest) wait=7 ;;
    *) wait=3 ;;
  esac
  printf 'wait %s\nscene\nscreenshot %s/%s.png\n' "$wait" "$out" "$scene" > "$work/script.txt"
  if "$build/velmora" --headless --scene "$scene" --script "$work/script.txt" --data-dir "$work/data" --seed 1 \
       --clock 2026-06-01T10:00:00 --offline --log "$work/$scene.log" > "$work/out.txt"; then
    shown=$(sed -n 's/.*"scene": *"\([^"]*\)".*/\1/p' "$work/out.txt" | head -1)
    if [ "$shown" != "$scene" ]; then echo "$scene: the picture shows \"$shown\"" >&2; fi
    echo "$out/$scene.png"
  else
    echo "$scene: the driver failed (log: see below)" >&2
    tail -5 "$work/$scene.log" >&2 || true
  fi
done

# The wardrobe's tools and the closet: four looks saved on a fresh data folder, then the closet opened; the
# judges' cards for a third place (the seed that draws one).
closet="$work/closet"
{
  echo "wait 1.5"
  for i in 1 2 3 4; do
    echo "call Canvas/LookTools LookCloset SaveLook"; echo "frames 3"
    [ "$i" -lt 4 ] && { echo "call Canvas/LookTools LookTools RandomLook"; echo "wait 0.5"; }
  done
  echo "wait 2"; echo "screenshot $out/DressUpTools.png"
  echo "call Canvas/LookTools LookCloset OpenCloset"; echo "wait 1"; echo "screenshot $out/DressUpCloset.png"
} > "$work/closet.txt"
"$build/velmora" --headless --scene DressUp --script "$work/closet.txt" --data-dir "$closet" --seed 3 \
  --clock 2026-06-01T10:00:00 --offline --log "$work/closet.log" > /dev/null && echo "$out/DressUpCloset.png"
printf 'wait 7\nscreenshot %s/ContestThird.png\n' "$out" > "$work/third.txt"
"$build/velmora" --headless --scene Contest --script "$work/third.txt" --data-dir "$work/data" --seed 6 \
  --clock 2026-06-01T10:00:00 --offline --log "$work/third.log" > /dev/null && echo "$out/ContestThird.png"
