#!/usr/bin/env bash
# Screenshots of the purse and the unlocks for the README, through the headless driver:
# docs/screenshots/{GiftCollected,LockedItem,UnlockPopUp,NotEnoughCoins,SixthDaySurprise,ContestPrize}.png.
# Each starts from a data folder of its own with the coins and times it needs.
#
# Usage: tools/screenshots_rewards.sh [BUILD_DIR]   (default build/release; built when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/screenshots_common.sh "${1:-build/release}"
shoes=Canvas/Wardrobe/Panels/CategoryShoes/Scroll
shot() {  # name scene prefs-json script...
  local name=$1 scene=$2 prefs=$3
  shift 3
  rm -rf "$work/data" && mkdir -p "$work/data"
  printf '%s\n' "$prefs" > "$work/data/prefs.json"
  printf '%s\n' "$@" "screenshot $out/$name.png" > "$work/script.txt"
  "$build/velmora" --headless --scene "$scene" --script "$work/script.txt" --data-dir "$work/data" --seed 3 \
    --clock 2026-06-02T10:00:00 --offline --log "$work/$name.log" > /dev/null
  echo "docs/screenshots/$name.png"
}
yesterday='"VremeQuit":{"string":"06/02/2026 09:00:00"}'
# The countdown ran out an hour ago; a tap on the timer collects the gift and the purse counts up.
shot GiftCollected Main "{$yesterday,\"Coins\":{\"int\":120},\"CounterTime\":{\"float\":-10},\"CounterStamp\":{\"string\":\"2026-06-02T09:00:00\"}}" \
  "wait 2" "tap GiftTimer" "wait 0.4"
shot LockedItem DressUp '{"Coins":{"int":420}}' \
  "wait 1" "tap Canvas/Wardrobe/Tabs/TabShoes" "wait 0.5" "drag $shoes -1400 0 0.4" "wait 1.5"
shot UnlockPopUp DressUp '{"Coins":{"int":420}}' \
  "wait 1" "tap Canvas/Wardrobe/Tabs/TabShoes" "wait 0.5" "drag $shoes -1400 0 0.4" "wait 1" \
  "tap $shoes/Items/Column08/Item16" "wait 0.6"
shot NotEnoughCoins DressUp '{"Coins":{"int":120}}' \
  "wait 1" "tap Canvas/Wardrobe/Tabs/TabShoes" "wait 0.5" "drag $shoes -1400 0 0.4" "wait 1" \
  "tap $shoes/Items/Column08/Item16" "wait 0.6" "tap Canvas/PopUpUnlock/AnimationHolder/Body/ButtonBuy" "wait 0.3"
shot SixthDaySurprise Main '{"LevelReward":{"int":5},"VremeQuit":{"string":"06/01/2026 10:00:00"}}' \
  "wait 1.4" "tap Day6/CloseButton" "wait 0.8"
shot ContestPrize Contest '{}' "wait 10"
