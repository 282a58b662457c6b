#!/bin/sh
# The installed game runs from any working directory, started by its path,
# through PATH or through a link, finds the assets of its own prefix (also
# once the prefix is moved), and plays a puzzle headless from there.
# usage: installed_runs.sh PREFIX VERSION LEVEL_SCRIPT SCRATCH
set -eu
prefix=$(cd "$1" && pwd)
version=$2
script=$3
scratch=$4
fail() {
    echo "installed_runs: $*"
    exit 1
}
rm -rf "$scratch"
mkdir -p "$scratch/elsewhere" "$scratch/links"
cd "$scratch/elsewhere"

[ "$("$prefix/bin/gemsort" --version)" = "gemsort $version" ] || fail "--version by path"
[ "$(PATH="$prefix/bin:$PATH" gemsort --version)" = "gemsort $version" ] || fail "--version through PATH"
ln -s "$prefix/bin/gemsort" "$scratch/links/gemsort"

# Level 1 played to its solution by taps, through the link, from a folder
# with nothing of the game in it.
"$scratch/links/gemsort" --data-dir "$scratch/data" --script "$script" > "$scratch/level.log" 2>&1 ||
    { cat "$scratch/level.log"; fail "the puzzle script failed"; }
grep -q "level 1 solved" "$scratch/level.log" || fail "the puzzle was not solved"
[ -s "$scratch/data/prefs.sqlite" ] || fail "no saves in the data folder"

# A copy of the prefix elsewhere reads its own assets: without its puzzle
# scene, the copy has no puzzle to show, though the first prefix (and the
# source tree) still have theirs.
cp -a "$prefix" "$scratch/moved"
rm "$scratch/moved/share/gemsort/assets/Scenes/GameLevel.json"
PATH="$scratch/moved/bin:$PATH" gemsort --headless --scene GameLevel --frames 2 --data-dir "$scratch/moved-data" \
    > "$scratch/moved.log" 2>&1 || true
grep -q "scene GameLevel has no content" "$scratch/moved.log" ||
    { cat "$scratch/moved.log"; fail "the moved prefix did not read its own assets"; }
"$prefix/bin/gemsort" --headless --scene GameLevel --frames 2 --data-dir "$scratch/data2" > "$scratch/first.log" 2>&1
if grep -q "has no content" "$scratch/first.log"; then
    fail "the first prefix lost its puzzle scene"
fi
echo "installed game runs"
