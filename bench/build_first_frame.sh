#!/bin/sh
# The windowed first frame with and without the picture cache: the wall time
# of `--frames 1` in a window on the menu and on puzzle 100, cold (a new data
# folder, so an empty cache inside it) and warm (the same folder again).
# Runs are interleaved so the machine's load falls on all alike; prints the
# medians. Needs a display: run it under xvfb-run.
# Usage: bench/build_first_frame.sh GAME [RUNS]
set -eu
game=$1
runs=${2:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

# Milliseconds one run takes, its output dropped.
elapsed() {
    start=$(date +%s%N)
    "$@" > /dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

median() {
    sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# One warm-up, so the file cache holds the program and its assets, and the
# warm folders hold their pictures.
$game --frames 1 --data-dir "$work/warm-menu" > /dev/null 2>&1
$game --frames 1 --level 100 --data-dir "$work/warm-level" > /dev/null 2>&1
i=0
while [ $i -lt "$runs" ]; do
    elapsed $game --frames 1 --data-dir "$work/cold-menu-$i" >> "$work/cold-menu.ms"
    elapsed $game --frames 1 --data-dir "$work/warm-menu" >> "$work/warm-menu.ms"
    elapsed $game --frames 1 --level 100 --data-dir "$work/cold-level-$i" >> "$work/cold-level.ms"
    elapsed $game --frames 1 --level 100 --data-dir "$work/warm-level" >> "$work/warm-level.ms"
    rm -rf "$work/cold-menu-$i" "$work/cold-level-$i"
    i=$((i + 1))
done
for what in cold-menu warm-menu cold-level warm-level; do
    echo "windowed first frame, $what, median of $runs: $(median "$work/$what.ms") ms"
done
