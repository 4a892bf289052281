#!/usr/bin/env bash
# Screenshots of Main, the wardrobe and the unlock pop-up (with too few coins, so its plural line shows)
# in four of the languages, for the README: docs/screenshots/lang/<code>_{Main,DressUp,UnlockPopUp}.png.
#
# Usage: tools/screenshots_lang.sh [BUILD_DIR]   (default build/release; built when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/screenshots_common.sh "${1:-build/release}" docs/screenshots/lang
shoes=Canvas/Wardrobe/Panels/CategoryShoes/Scroll
shot() {  # lang name scene script...
  local lang=$1 name=$2 scene=$3
  shift 3
  rm -rf "$work/data" && mkdir -p "$work/data"
  printf '%s\n' '{"Coins":{"int":120}}' > "$work/data/prefs.json"
  printf '%s\n' "$@" "screenshot $out/${lang}_$name.png" > "$work/script.txt"
  "$build/velmora" --headless --lang "$lang" --scene "$scene" --script "$work/script.txt" --data-dir "$work/data" \
    --seed 3 --clock 2026-06-02T10:00:00 --offline --log "$work/$name.log" > /dev/null
  echo "docs/screenshots/lang/${lang}_$name.png"
}
for lang in pt_BR de ru tr; do
  shot "$lang" Main Main "wait 3"
  shot "$lang" DressUp DressUp "wait 3"
  shot "$lang" UnlockPopUp DressUp \
    "wait 1" "tap Canvas/Wardrobe/Tabs/TabShoes" "wait 0.5" "drag $shoes -1400 0 0.4" "wait 1" \
    "tap $shoes/Items/Column08/Item16" "wait 0.6" "tap Canvas/PopUpUnlock/AnimationHolder/Body/ButtonBuy" "wait 0.3"
done
