#!/bin/sh
# The windowed first frame with and without the picture cache: the wall time
# of `--frames 1` in a window on the menu and on puzzle 100, cold (a new data
# folder, so an empty cache inside it) and warm (the same folder again), for
# one game or several (say, before and after a change). Runs are interleaved
# so the machine's load falls on all alike; prints the medians. Needs a
# display: run it under xvfb-run.
# Usage: bench/build_first_frame.sh RUNS GAME [GAME...]
set -eu
runs=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

# Appends "<game> <what> <seconds>" for one run of game $1 with folder $3 and
# any further flags to the list of times.
timed() {
    game=$1
    what=$2
    shift 2
    /usr/bin/time -a -o "$work/times" -f "$game, $what %e" "$game" --frames 1 --data-dir "$@" > /dev/null 2>&1
}

# One warm-up each, so the file cache holds the programs and their assets,
# and the warm folders hold their pictures.
n=0
for game in "$@"; do
    n=$((n + 1))
    "$game" --frames 1 --data-dir "$work/warm-menu-$n" > /dev/null 2>&1
    "$game" --frames 1 --level 100 --data-dir "$work/warm-level-$n" > /dev/null 2>&1
done
i=0
while [ $i -lt "$runs" ]; do
    n=0
    for game in "$@"; do
        n=$((n + 1))
        timed "$game" "menu, cold" "$work/cold"
        rm -rf "$work/cold"
        timed "$game" "menu, warm" "$work/warm-menu-$n"
        timed "$game" "level 100, cold" "$work/cold" --level 100
        rm -rf "$work/cold"
        timed "$game" "level 100, warm" "$work/warm-level-$n" --level 100
    done
    i=$((i + 1))
done
awk -v runs="$runs" '
    { what = $1; for (f = 2; f < NF; ++f) what = what " " $f; t[what, ++n[what]] = $NF }
    END {
        for (w in n) {
            m = n[w]; for (i = 1; i <= m; ++i) v[i] = t[w, i]
            for (i = 2; i <= m; ++i) for (j = i; j > 1 && v[j] < v[j - 1]; --j) { x = v[j]; v[j] = v[j - 1]; v[j - 1] = x }
            printf "windowed first frame, %s cache, median of %d: %.0f ms\n", w, runs, v[int((m + 1) / 2)] * 1000
        }
    }' "$work/times" | sort
