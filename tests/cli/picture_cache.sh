#!/bin/sh
# The game keeps its rasterised pictures inside the data folder it is given
# (never in the player's cache folder), draws the same picture from them as
# from rasterising, and replaces entries that were damaged.
set -eu
game=$1
data=$2
rm -rf "$data"
mkdir -p "$data"
export XDG_CACHE_HOME="$data/player-cache"
cache="$data/run/cache/pictures"

shot() {
    "$game" --headless --frames 1 --data-dir "$data/run" --screenshot "$data/$1.png" > /dev/null 2>&1
}

shot cold
ls "$cache"/*.px > /dev/null || { echo "no pictures kept in $cache"; exit 1; }
[ ! -e "$XDG_CACHE_HOME" ] || { echo "a run with --data-dir wrote to the player's cache"; exit 1; }
ls -l "$cache" | awk '/\.px$/ { print $5, $NF }' | sort > "$data/kept"

shot warm
cmp -s "$data/cold.png" "$data/warm.png" || { echo "the picture drawn from the cache differs"; exit 1; }

# Cut one byte off every entry: each is a miss, rasterised again and kept whole.
for entry in "$cache"/*.px; do
    size=$(stat -c %s "$entry")
    truncate -s $((size - 1)) "$entry"
done
shot damaged
cmp -s "$data/cold.png" "$data/damaged.png" || { echo "a damaged cache changed the picture"; exit 1; }
ls -l "$cache" | awk '/\.px$/ { print $5, $NF }' | sort > "$data/replaced"
cmp -s "$data/kept" "$data/replaced" || { echo "damaged entries were not replaced:"; diff "$data/kept" "$data/replaced"; exit 1; }
