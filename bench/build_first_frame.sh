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

# Appends "<what> <seconds>" for one run of the game with the given folder
# and flags to the list of times.
timed() {
    what=$1
    shift
    /usr/bin/time -a -o "$work/times" -f "$what %e" "$game" --frames 1 --data-dir "$@" > /dev/null 2>&1
}

# One warm-up, so the file cache holds the program and its assets, and the
# warm folders hold their pictures.
"$game" --frames 1 --data-dir "$work/warm-menu" > /dev/null 2>&1
"$game" --frames 1 --level 100 --data-dir "$work/warm-level" > /dev/null 2>&1
i=0
while [ $i -lt "$runs" ]; do
    timed "menu, cold" "$work/cold-$i"
    timed "menu, warm" "$work/warm-menu"
    rm -rf "$work/cold-$i"
    timed "level 100, cold" "$work/cold-$i" --level 100
    timed "level 100, warm" "$work/warm-level" --level 100
    rm -rf "$work/cold-$i"
    i=$((i + 1))
done
sort -t' ' -k1,3 "$work/times" | awk -v runs="$runs" '
    { what = $1; for (f = 2; f < NF; ++f) what = what " " $f; t[what, ++n[what]] = $NF }
    END {
        for (w in n) {
            m = n[w]; for (i = 1; i <= m; ++i) v[i] = t[w, i]
            for (i = 2; i <= m; ++i) for (j = i; j > 1 && v[j] < v[j - 1]; --j) { x = v[j]; v[j] = v[j - 1]; v[j - 1] = x }
            printf "windowed first frame, %s cache, median of %d: %.0f ms\n", w, runs, v[int((m + 1) / 2)] * 1000
        }
    }' | sort
