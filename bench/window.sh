#!/bin/sh
# Windowed frame times at 1920 × 1080 on a virtual X screen (xvfb-run), drawn
# by the renderer the game picks there (Mesa's software GL): puzzle 100, and
# the menu as information. Each run records every frame's time from the start
# of its update to the end of its present (--frame-times, which also makes
# presents not wait for the display; vblank_mode=0 tells Mesa the same) and
# its processor time over all threads (information: less shaken by a busy
# machine than the clock); the first WARMUP frames are dropped, the rest of
# ROUNDS runs pooled. The log's first line says what drew the frames and
# what the last one cost in pixels written per output pixel (overdraw). With a
# second build folder the two builds' runs are interleaved, and the second's
# figures are printed as information beside the first's.
# Usage: bench/window.sh BUILD_DIR [BASELINE_BUILD_DIR] [FRAMES] [ROUNDS]
set -eu
build=$1
baseline=${2:-}
frames=${3:-400}
rounds=${4:-3}
warmup=100
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

builds=$build
[ -n "$baseline" ] && builds="$build $baseline"
# The data folder of each build: a player who has chosen a language.
for b in $builds; do
    data=$work/data-$(echo "$b" | tr '/' '_')
    "$b/gemsort" --data-dir "$data" --prefs set LanguagePopup int 1 > /dev/null
done

round=1
while [ $round -le "$rounds" ]; do
    for what in level menu; do
        for b in $builds; do
            tag=$(echo "$b" | tr '/' '_')
            extra=""
            [ $what = level ] && extra="--level 100"
            SDL_AUDIODRIVER=dummy vblank_mode=0 xvfb-run -a -s "-screen 0 1920x1080x24" \
                "$b/gemsort" --data-dir "$work/data-$tag" --size 1920x1080 --frames "$frames" \
                --frame-times "$work/run-$tag-$what-$round.txt" $extra > /dev/null 2>&1
            head -n1 "$work/run-$tag-$what-$round.txt" > "$work/about-$tag-$what"
            tail -n +$((warmup + 2)) "$work/run-$tag-$what-$round.txt" >> "$work/pool-$tag-$what.txt"
        done
    done
    round=$((round + 1))
done

# p50 and p99 of a pool's frame times by nearest rank, the p50 of their
# processor times (all threads, the rasteriser's among them) and the count.
percentiles() {
    awk '{ print $1 }' "$1" | sort -n > "$1.wall"
    awk '{ print $2 }' "$1" | sort -n > "$1.cpu"
    paste "$1.wall" "$1.cpu" | awk '{ w[NR] = $1; c[NR] = $2 } END {
        p50 = int(NR * 0.50); if (p50 < NR * 0.50) p50++
        p99 = int(NR * 0.99); if (p99 < NR * 0.99) p99++
        printf "%.2f %.2f %.2f %d\n", w[p50], w[p99], c[p50], NR }'
}

for b in $builds; do
    tag=$(echo "$b" | tr '/' '_')
    prefix=""
    [ "$b" != "$build" ] && prefix="baseline $b: "
    echo "${prefix}level 100 drawn by $(sed 's/^# //' "$work/about-$tag-level")"
    echo "${prefix}menu drawn by $(sed 's/^# //' "$work/about-$tag-menu")"
    set -- $(percentiles "$work/pool-$tag-level.txt")
    if [ -z "$prefix" ]; then
        echo "windowed frame p99, level 100, 1920x1080 (goal <= 8 ms): $2 ms"
    else
        echo "${prefix}windowed frame p99, level 100, 1920x1080: $2 ms"
    fi
    echo "${prefix}windowed frame p50, level 100, 1920x1080: $1 ms, processor time p50 $3 ms ($4 frames)"
    set -- $(percentiles "$work/pool-$tag-menu.txt")
    echo "${prefix}windowed frame p50 / p99, menu, 1920x1080: $1 / $2 ms, processor time p50 $3 ms ($4 frames)"
done
