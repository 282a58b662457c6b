#!/bin/sh
# Opens the game in a real window on a virtual 1280x720 desktop three times:
# it opens at the largest 16:9 size within 80 % of the desktop, then at the
# size --size asks for, then as the last run left it.
set -eu
game=$1
xvfb=$2
data=$3
rm -rf "$data"
mkdir -p "$data"

window() {
  "$xvfb" -a -s "-screen 0 1280x720x24" "$game" --frames 20 --data-dir "$data" "$@" >/dev/null 2>&1
}
size() {
  printf '%s x %s, full screen %s' "$(sed -n 's/^width //p' "$data/window.txt")" \
    "$(sed -n 's/^height //p' "$data/window.txt")" "$(sed -n 's/^fullscreen //p' "$data/window.txt")"
}
expect() {
  actual=$(size)
  [ "$actual" = "$1" ] || { echo "$2: window $actual, expected $1"; exit 1; }
}

window
expect "1024 x 576, full screen 0" "first run"
window --size 800x450
expect "800 x 450, full screen 0" "with --size"
window
expect "800 x 450, full screen 0" "next run"
