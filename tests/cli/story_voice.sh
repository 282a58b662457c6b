#!/bin/sh
# A voiced page is heard in its voice-over language: recorded with
# --audio-out, its first line's voice sounds 0.2 s after the line shows,
# before the page's music has faded in (0.5 s), over a silent start.
set -eu
game=$1
level=$2
assets=$3
data=$4
voice=$5

rm -rf "$data"
"$game" --assets "$assets" --data-dir "$data" --prefs set VOSelected string "$voice"
"$game" --assets "$assets" --data-dir "$data" --headless --scene StoryHosapete --frames 60 --audio-out "$data/heard.wav"
before=$("$level" "$data/heard.wav" 0 0.18)
voiced=$("$level" "$data/heard.wav" 0.3 0.5)
echo "$voice: $before dBFS before the line, $voiced dBFS while its voice sounds"
awk -v before="$before" -v voiced="$voiced" 'BEGIN { exit !(before < -60 && voiced > -35) }'
