#!/bin/sh
# The menu's music is heard: a headless start on a fresh data folder writes
# everything it plays to a WAV file, and past the 44-byte header the file is
# not silence.
set -eu
game=$1
data=$2
out=$data/menu.wav
rm -rf "$data"
mkdir -p "$data"
"$game" --headless --frames 180 --data-dir "$data" --audio-out "$out"
heard=$(tail -c +45 "$out" | tr -d '\000' | wc -c)
[ "$heard" -gt 0 ] || { echo "the menu played nothing"; exit 1; }
echo "menu music heard"
