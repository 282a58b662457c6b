#!/bin/sh
# Peak memory of a windowed run in Japanese (its font is the largest the game
# opens): the menu and puzzle 100, each for a few seconds of frames on a
# virtual X screen of 1920 × 1080 (xvfb-run), as /usr/bin/time reports the
# game's maximum resident set. Prints each against its goal.
# Usage: bench/memory.sh BUILD_DIR [FRAMES]
set -eu
build=$1
frames=${2:-180}
game=$build/gemsort
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
$game --data-dir "$work" --prefs set language string Japanese > /dev/null
$game --data-dir "$work" --prefs set LanguagePopup int 1 > /dev/null
for what in menu level; do
    extra=""
    [ $what = level ] && extra="--level 100"
    kb=$(SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1920x1080x24" \
        /usr/bin/time -f %M "$game" --data-dir "$work" --frames "$frames" $extra 2>&1 > /dev/null | tail -n1)
    awk -v kb="$kb" -v w="$what" 'BEGIN { printf "peak memory windowed, Japanese, %s (goal <= 120 MB): %.1f MB\n", w, kb / 1024 }'
done
