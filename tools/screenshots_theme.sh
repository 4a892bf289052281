#!/usr/bin/env bash
# Screenshots of the contest's daily theme for the README, through the headless driver:
# docs/screenshots/{DressUpTheme,ContestFiveStars,ContestOneStar}.png.
# The clock picks the day's theme: 2027-01-12 is a "Garden party", 2027-01-07 a "Rainy day".
#
# Usage: tools/screenshots_theme.sh [BUILD_DIR]   (default build/release; built when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/screenshots_common.sh "${1:-build/release}"
shot() {  # name clock seed script...
  local name=$1 clock=$2 seed=$3
  shift 3
  rm -rf "$work/data" && mkdir -p "$work/data"
  printf '%s\n' "$@" "screenshot $out/$name.png" > "$work/script.txt"
  "$build/velmora" --headless --scene DressUp --script "$work/script.txt" --data-dir "$work/data" --seed "$seed" \
    --clock "$clock" --offline --log "$work/$name.log" > /dev/null
  echo "docs/screenshots/$name.png"
}
# The wardrobe's relays record a look (as its buttons do), then the way on leads to the contest.
look() {  # hair pompoms shirt pants socks shoes
  printf '%s\n' "wait 1" "call Canvas MenuManager ChangeActiveDress false" \
    "call Canvas MenuManager ChangeCurrentHair $1" "call Canvas MenuManager ChangeCurrentHeadWear $2" \
    "call Canvas MenuManager ChangeCurrentShirt $3" "call Canvas MenuManager ChangeCurrentPants $4" \
    "call Canvas MenuManager ChangeCurrentBag $5" "call Canvas MenuManager ChangeCurrentShoes $6" \
    "call Canvas MenuManager LoadSceneForward 4" "until-scene Contest" "wait 8"
}
shot DressUpTheme 2027-01-12T10:00:00 3 "wait 1.5"
# Copper hair, sky pompoms, the yellow hoodie, jeans, yellow dotty socks, rain boots: all for the rain.
mapfile -t rainy < <(look 5 5 4 0 4 5)
shot ContestFiveStars 2027-01-07T10:00:00 3 "${rainy[@]}"
# Only the rain boots fit the rain.
mapfile -t boots < <(look 0 0 0 1 0 5)
shot ContestOneStar 2027-01-07T10:00:00 5 "${boots[@]}"
