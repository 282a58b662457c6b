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
# The headless game opens the same store and leaves its values alone.
"$game" --headless --frames 2 --data-dir "$data"
[ "$("$game" --data-dir "$data" --prefs dump)" = "$expected" ] || { echo "the game changed the store"; exit 1; }
echo "prefs round trip ok"
