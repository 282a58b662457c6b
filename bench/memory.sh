#!/bin/sh
# Peak memory of a windowed run in Japanese (its font is the largest the game
# opens): puzzle 100 and the menu, each for a few seconds of frames on a
# virtual X screen of 1920 × 1080, as /usr/bin/time reports the maximum
# resident set. Prints each against its goal.
# Usage: bench/memory.sh BUILD_DIR [FRAMES]
set -eu
build=$1
frames=${2:-180}
game=$build/gemsort
work=$(mktemp -d)
display=:97
Xvfb $display -screen 0 1920x1080x24 > /dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do DISPLAY=$display xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done
$game --data-dir "$work" --prefs set language string Japanese > /dev/null
$game --data-dir "$work" --prefs set LanguagePopup int 1 > /dev/null
for what in menu level; do
    extra=""
    [ $what = level ] && extra="--level 100"
    # shellcheck disable=SC2086
    kb=$(DISPLAY=$display SDL_AUDIODRIVER=dummy /usr/bin/time -f %M $game --data-dir "$work" --frames "$frames" \
        $extra 2>&1 > /dev/null | tail -n1)
    awk -v kb="$kb" -v w="$what" 'BEGIN { printf "peak memory windowed, Japanese, %s (goal <= 120 MB): %.1f MB\n", w, kb / 1024 }'
done
