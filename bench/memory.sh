#!/bin/sh
# Peak memory of a windowed run in Japanese (its font is the largest the game
# opens): the menu and puzzle 100, each for a few seconds of frames on a
# virtual X screen of 1920 × 1080 (xvfb-run), as /usr/bin/time reports the
# game's maximum resident set. Prints each against its goal, then the same
# two in English for comparison (no goal).
# Usage: bench/memory.sh BUILD_DIR [FRAMES]
set -eu
build=$1
frames=${2:-180}
game=$build/gemsort
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for language in Japanese English; do
    data=$work/$language
    mkdir "$data"
    $game --data-dir "$data" --prefs set language string $language > /dev/null
    $game --data-dir "$data" --prefs set LanguagePopup int 1 > /dev/null
    for what in menu level; do
        extra=""
        [ $what = level ] && extra="--level 100"
        kb=$(SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1920x1080x24" \
            /usr/bin/time -f %M "$game" --data-dir "$data" --frames "$frames" $extra 2>&1 > /dev/null | tail -n1)
        goal=""
        [ $language = Japanese ] && goal=" (goal <= 120 MB)"
        awk -v kb="$kb" -v w="$what" -v l="$language" -v g="$goal" \
            'BEGIN { printf "peak memory windowed, %s, %s%s: %.1f MB\n", l, w, g, kb / 1024 }'
    done
done
