#!/bin/sh
# Sets, lists and deletes preferences through the maintenance command and
# checks what each step leaves in the store.
set -eu
game=$1
data=$2
rm -rf "$data"
mkdir -p "$data"

"$game" --data-dir "$data" --prefs set curMenuScreen string "Level Select"
"$game" --data-dir "$data" --prefs set FogOfWarWidth float 597.82
"$game" --data-dir "$data" --prefs set isFirstTime int 0
"$game" --data-dir "$data" --prefs set isFirstTime int 1

expected=$(printf 'FogOfWarWidth\tfloat\t597.820007\ncurMenuScreen\tstring\tLevel Select\nisFirstTime\tint\t1')
actual=$("$game" --data-dir "$data" --prefs dump)
[ "$actual" = "$expected" ] || { echo "dump after set:"; echo "$actual"; exit 1; }

"$game" --data-dir "$data" --prefs delete curMenuScreen
actual=$("$game" --data-dir "$data" --prefs dump)
expected=$(printf 'FogOfWarWidth\tfloat\t597.820007\nisFirstTime\tint\t1')
[ "$actual" = "$expected" ] || { echo "dump after delete:"; echo "$actual"; exit 1; }

# Deleting a key that is not there fails and says so.
if "$game" --data-dir "$data" --prefs delete curMenuScreen 2>/dev/null; then
  echo "deleting a missing key succeeded"
  exit 1
fi
# The headless game opens the same store: it finds the first run still to
# do there ("isFirstTime" 1), does it, and leaves the other values alone.
"$game" --headless --frames 2 --data-dir "$data"
after=$("$game" --data-dir "$data" --prefs dump)
printf '%s\n' "$after" | grep -qx "$(printf 'FogOfWarWidth\tfloat\t597.820007')" || { echo "the game changed a value:"; echo "$after"; exit 1; }
printf '%s\n' "$after" | grep -qx "$(printf 'isFirstTime\tint\t0')" || { echo "the game did not start on this store:"; echo "$after"; exit 1; }
echo "prefs round trip ok"
