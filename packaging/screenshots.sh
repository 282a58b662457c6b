#!/bin/sh
# Takes the store screenshots from the game itself, headless at 1920x1080,
# each from a fresh data folder: the menu, a puzzle and the village map.
# usage: packaging/screenshots.sh GAME [OUTDIR]   (OUTDIR: packaging/screenshots)
set -eu
game=$1
out=${2:-$(dirname "$0")/screenshots}
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

shoot() {
    name=$1
    shift
    "$game" --headless --size 1920x1080 --data-dir "$scratch/$name" "$@" --screenshot "$out/$name.png" \
        > "$scratch/$name.log" 2>&1 || { cat "$scratch/$name.log"; exit 1; }
}

shoot menu --scene MainMenu --frames 150
shoot puzzle --level 14 --frames 150
# The map is the menu's level-select screen, opened by the stored screen name.
mkdir -p "$scratch/map"
"$game" --data-dir "$scratch/map" --prefs set curMenuScreen string LevelSelect > /dev/null
shoot map --scene MainMenu --frames 150
echo "screenshots in $out"
