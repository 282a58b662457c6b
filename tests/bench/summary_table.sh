#!/bin/sh
# The summary of a benchmark run finds each figure with a goal among the
# run's other lines, colour codes and all, and marks it met only when its
# value, in its goal's unit, is at or under the goal. Fails, showing both
# tables, when the table differs from the one expected; and fails when a run
# printed no figure at all.
set -eu
summary=$1

run=$(printf '%s\n' \
  '== build/bench/bench/bench_update' \
  'BM_WorldStep/repeats:9_median       10.3 us         10.3 us            9' \
  "$(printf '\033[0;32mframe pass / plain loop (goal <= 1.2): 1.162\033[m')" \
  'first build, village 3 (goal <= 16.7 ms): 9.1 ms' \
  'peak memory windowed, Japanese, menu (goal <= 120 MB): 127.2 MB' \
  'windowed frame p99 (goal <= 8 ms): 7 us' \
  'a figure the program never printed (goal <= 1.3):' \
  'right at the goal (goal <= 1.3): 1.300' \
  'a goal mentioned in passing, not a figure (goal <= 2)')

expected=$(printf '%s\n' \
  '| what | value | goal | met |' \
  '|---|---|---|---|' \
  '| frame pass / plain loop | 1.162 | <= 1.2 | met |' \
  '| first build, village 3 | 9.1 ms | <= 16.7 ms | met |' \
  '| peak memory windowed, Japanese, menu | 127.2 MB | <= 120 MB | NOT met |' \
  '| windowed frame p99 | 7 us | <= 8 ms | NOT met |' \
  '| a figure the program never printed | (none) | <= 1.3 | NOT met |' \
  '| right at the goal | 1.300 | <= 1.3 | met |' \
  '3 of 6 goals met')

got=$(printf '%s\n' "$run" | sh "$summary")
if [ "$got" != "$expected" ]; then
  echo "the summary made this table:"
  echo "$got"
  echo "where this was expected:"
  echo "$expected"
  exit 1
fi

if printf 'no figures here\n' | sh "$summary" > /dev/null; then
  echo "a run without a single figure passed its summary"
  exit 1
fi
