#!/bin/sh
# Start-up against its floor: the wall time of the game run in a window to
# its first presented frame (`--frames 1`), on the menu and on puzzle 100,
# against the bare SDL program (bench/floor/BareStart.cpp) that opens a
# window of the same size with the same renderer, opens the fonts the first
# frame needs, shapes a line and presents one frame.
# Every run is on one virtual X screen the script starts once. The first run
# of each is a warm-up, not timed: it fills the file cache, writes the
# game's data folder (its store, its level database, the window's
# placement) and the cache of rasterised pictures, so the timed runs start
# as a player's second start does. Timed runs are interleaved, so a change
# in the machine's load falls on all alike; prints the medians, each ratio
# with its goal, and the headless start (stepping one frame, no drawing) as
# information beside them.
# Usage: bench/startup.sh BUILD_DIR [RUNS]
set -eu
if [ -z "${STARTUP_ON_XVFB:-}" ]; then
    STARTUP_ON_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$0" "$@"
fi
export SDL_AUDIODRIVER=dummy
build=$1
runs=${2:-11}
game=$build/gemsort
bare=$build/bench/bare_start
# The window the game opens on this screen when nothing is remembered: 80%
# of the desktop in 16:9. Both programs are given it.
size=1536x864
fonts="/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Milliseconds one run of the command takes, its output dropped; a run that
# fails stops the benchmark, since its time would mean nothing.
elapsed() {
    start=$(date +%s%N)
    if ! "$@" > "$work/out" 2>&1; then
        echo "failed: $*" >&2
        cat "$work/out" >&2
        exit 1
    fi
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

median() {
    sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

bare_run() { $bare $size $fonts; }
menu_run() { $game --frames 1 --size $size --data-dir "$work/menu"; }
level_run() { $game --frames 1 --size $size --level 100 --data-dir "$work/level"; }
headless_menu_run() { $game --headless --frames 1 --data-dir "$work/headless-menu"; }
headless_level_run() { $game --headless --frames 1 --level 100 --data-dir "$work/headless-level"; }

all="bare_run menu_run level_run headless_menu_run headless_level_run"
for run in $all; do
    elapsed $run > /dev/null
done
i=0
while [ $i -lt "$runs" ]; do
    for run in $all; do
        elapsed $run >> "$work/$run.ms"
    done
    i=$((i + 1))
done
bare_ms=$(median "$work/bare_run.ms")
menu_ms=$(median "$work/menu_run.ms")
level_ms=$(median "$work/level_run.ms")
echo "start-up medians of $runs runs at $size: bare SDL $bare_ms ms, menu $menu_ms ms, level 100 $level_ms ms"
echo "headless start, one frame stepped and none drawn (information): menu $(median "$work/headless_menu_run.ms") ms," \
    "level 100 $(median "$work/headless_level_run.ms") ms"
awk -v m="$menu_ms" -v b="$bare_ms" 'BEGIN { printf "first frame of the menu / bare SDL start (goal <= 1.3): %.3f\n", m / b }'
awk -v m="$level_ms" -v b="$bare_ms" 'BEGIN { printf "first frame of --level 100 / bare SDL start (goal <= 1.3): %.3f\n", m / b }'
