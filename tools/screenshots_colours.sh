#!/usr/bin/env bash
# Screenshots of the items' colours for the README, through the headless driver:
# docs/screenshots/{DressUpColours,DressColours,YourLookColours,ClosetColours,PodiumColours,TryOn}.png.
#
# Usage: tools/screenshots_colours.sh [BUILD_DIR]   (default build/release; built when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/screenshots_common.sh "${1:-build/release}"
run() {  # data-folder script-lines...
  local data=$1
  shift
  mkdir -p "$data"
  printf '%s\n' "$@" > "$work/script.txt"
  "$build/velmora" --headless --scene DressUp --script "$work/script.txt" --data-dir "$data" --seed 3 \
    --clock 2027-01-12T10:00:00 --offline --log "$work/log.txt" > /dev/null
}
# Every colour of the mint polka dress is the player's here.
owned="dress:3:2,dress:3:3,dress:3:4,dress:3:5,dress:3:6,hair:4:3,shoes:0:4"
prefs() {  # data-folder
  mkdir -p "$1"
  printf '{"UnlockedColours": {"string": "%s"}, "Coins": {"int": 400}}\n' "$owned" > "$1/prefs.json"
}
wear="call Canvas/Wardrobe/Colours ItemColours SetColour"
dress=("frames 30" "call Canvas/Wardrobe DressUpLogic ShowDresses" "frames 20"
       "tap Canvas/Wardrobe/Panels/CategoryDress/Scroll/Items/Column01/Item03" "frames 20")
prefs "$work/a"
run "$work/a" "${dress[@]}" "$wear 2" "wait 1" "screenshot $out/DressUpColours.png"
echo "docs/screenshots/DressUpColours.png"
shots=()
for c in 0 1 2 3 4 5 6; do
  rm -rf "$work/d$c" && prefs "$work/d$c"
  run "$work/d$c" "${dress[@]}" "$wear $c" "wait 1" "screenshot $work/dress$c.png"
  shots+=("$work/dress$c.png")
done
# The dress, from the girl's shoulders to her knees, in each of its colours.
python3 tools/png_strip.py "$out/DressColours.png" 330 440 420 640 "${shots[@]}"
echo "docs/screenshots/DressColours.png"
# A coloured look: hair, dress and shoes in colours of their own; saved to the closet, then on to "Your look"
# and the podium.
look=("${dress[@]}" "$wear 5" "call Canvas/Wardrobe DressUpLogic ShowHairs" "frames 20"
      "call Canvas/Wardrobe/Colours ItemColours SetColour 3" "call Canvas/Wardrobe DressUpLogic ShowShoes" "frames 20"
      "call Canvas/Wardrobe/Colours ItemColours SetColour 4" "frames 10")
prefs "$work/c"
run "$work/c" "${look[@]}" "call Canvas/LookTools LookCloset SaveLook" "wait 2" \
  "call Canvas/LookTools LookCloset OpenCloset" "wait 1" "screenshot $out/ClosetColours.png"
echo "docs/screenshots/ClosetColours.png"
prefs "$work/y"
run "$work/y" "${look[@]}" "call Canvas MenuManager LoadSceneForward 3" "until-scene BoySelection" "wait 2" \
  "screenshot $out/YourLookColours.png"
echo "docs/screenshots/YourLookColours.png"
prefs "$work/p"
run "$work/p" "${look[@]}" "call Canvas MenuManager LoadSceneForward 4" "until-scene Contest" "wait 8" \
  "screenshot $out/PodiumColours.png"
echo "docs/screenshots/PodiumColours.png"
# A locked dress tried on under its pop-up.
prefs "$work/t"
run "$work/t" "${dress[@]}" "tap Canvas/Wardrobe/Panels/CategoryDress/Scroll/Items/Column05/Item11" "wait 1" \
  "screenshot $out/TryOn.png"
echo "docs/screenshots/TryOn.png"
