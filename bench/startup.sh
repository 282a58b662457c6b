#!/bin/sh
# Start-up against its floor: the wall time of the game's headless run to its
# first frame, on the menu and on puzzle 100, against the bare SDL program
# (bench/floor/BareStart.cpp) opening the same fonts and presenting a frame.
# Runs are interleaved, so a change in the machine's load falls on all
# alike; prints the medians and each ratio with its goal.
# Usage: bench/startup.sh BUILD_DIR [RUNS]
set -eu
build=$1
runs=${2:-11}
game=$build/gemsort
bare=$build/bench/bare_start
fonts="/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Milliseconds one run of the command takes, its output dropped.
elapsed() {
    start=$(date +%s%N)
    "$@" > /dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

median() {
    sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# One warm-up of each, so the file cache is the same for every timed run.
$bare $fonts > /dev/null 2>&1
$game --headless --frames 1 --data-dir "$work/menu" > /dev/null 2>&1
i=0
while [ $i -lt "$runs" ]; do
    elapsed $bare $fonts >> "$work/bare"
    elapsed $game --headless --frames 1 --data-dir "$work/menu" >> "$work/menu.ms"
    elapsed $game --headless --frames 1 --level 100 --data-dir "$work/level" >> "$work/level.ms"
    i=$((i + 1))
done
bare_ms=$(median "$work/bare")
menu_ms=$(median "$work/menu.ms")
level_ms=$(median "$work/level.ms")
echo "start-up medians of $runs runs: bare SDL $bare_ms ms, menu $menu_ms ms, level 100 $level_ms ms"
awk -v m="$menu_ms" -v b="$bare_ms" 'BEGIN { printf "first frame of the menu / bare SDL start (goal <= 1.3): %.3f\n", m / b }'
awk -v m="$level_ms" -v b="$bare_ms" 'BEGIN { printf "first frame of --level 100 / bare SDL start (goal <= 1.3): %.3f\n", m / b }'
