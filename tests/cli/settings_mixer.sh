#!/bin/sh
# The settings screen's levels are heard in --audio-out: the menu's music at
# its full level; lowered to -20 dB in the store, measurably quieter at the
# next start; muted with its switch on the settings screen, silent.
set -eu
game=$1
level=$2
script=$3
data=$4

fresh() {
    rm -rf "$data"
    mkdir -p "$data"
    "$game" --data-dir "$data" --prefs set LanguagePopup int 0 > /dev/null
}
fresh
"$game" --headless --data-dir "$data" --frames 300 --audio-out "$data/full.wav"
full=$("$level" "$data/full.wav" 3 5)
fresh
"$game" --data-dir "$data" --prefs set MusicVolume float -20 > /dev/null
"$game" --headless --data-dir "$data" --frames 300 --audio-out "$data/lowered.wav"
lowered=$("$level" "$data/lowered.wav" 3 5)
fresh
"$game" --headless --data-dir "$data" --script "$script" --audio-out "$data/muted.wav"
before=$("$level" "$data/muted.wav" 2 2.6)
muted=$("$level" "$data/muted.wav" 3.2 4.2)
echo "music: $full dBFS at full level, $lowered dBFS at -20 dB; $before dBFS, then $muted dBFS once muted"
awk -v full="$full" -v lowered="$lowered" -v before="$before" -v muted="$muted" 'BEGIN {
    exit !(full > -40 && lowered < full - 14 && lowered > full - 26 && before > -40 && muted < -100)
}'
