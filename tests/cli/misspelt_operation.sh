#!/bin/sh
# Copies the shipped assets, misspells the operation of the puzzle scene's
# Restart button in the copy (the action its tap feedback raises), and checks
# that the validator fails with one line naming the file, the object, the
# event and its listener.
set -eu
game=$1
assets=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
cp -R "$assets" "$work/assets"
scene="$work/assets/Scenes/GameLevel.json"
# Only the first binding of ResetPuzzle (the Restart button's) changes.
awk '!done && sub(/"operation": "ResetPuzzle"/, "\"operation\": \"ResetPuzzel\"") { done = 1 } { print }' \
  "$assets/Scenes/GameLevel.json" >"$scene"

if output=$("$game" --assets "$work/assets" --validate-assets --data-dir "$work/data"); then
  echo "the validator passed a misspelt operation:"
  echo "$output"
  exit 1
fi
expected='GameLevel.json: Canvas/GamePlay/Controls/Restart: UIOptions.onInteraction[0]: SortingGame has no operation "ResetPuzzel"'
echo "$output" | grep -qF "$expected" || { echo "missing: $expected"; echo "$output"; exit 1; }
echo "$output" | grep -qx '1 problem(s)' || { echo "expected exactly one problem:"; echo "$output"; exit 1; }
rm -rf "$work"
