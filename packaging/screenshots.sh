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

# A returning player's menu: the first-run language popup and set-up done.
returning() {
    data="$scratch/$1"
    mkdir -p "$data"
    for pref in "LanguagePopup int 0" "isFirstTime int 0" "showTutorial int 0" "playProgressAnim int 0" "$2"; do
        # shellcheck disable=SC2086
        "$game" --data-dir "$data" --prefs set $pref > /dev/null
    done
}

shoot() {
    name=$1
    shift
    "$game" --headless --size 1920x1080 --data-dir "$scratch/$name" "$@" --screenshot "$out/$name.png" \
        > "$scratch/$name.log" 2>&1 || { cat "$scratch/$name.log"; exit 1; }
}

returning menu "curMenuScreen string MainMenu"
shoot menu --scene MainMenu --frames 150
shoot puzzle --level 14 --frames 150
# The map is the menu's level-select screen, opened by the stored screen name.
returning map "curMenuScreen string LevelSelect"
shoot map --scene MainMenu --frames 150
echo "screenshots in $out"
