#!/bin/sh
# Collects every figure with a goal from a benchmark run's output (the file
# given, or standard input) into one table: what was measured, its value, its
# goal and whether the value meets it. A figure is a line of the form
#   <what> (goal <= <limit>[ unit]): <value>[ unit]
# wherever it stands in the run. A value in another unit than its goal, or no
# value at all, does not meet it. Fails when the run printed no figure.
set -eu

# Colour codes a program may print around its lines are dropped first.
sed 's/\x1b\[[0-9;]*m//g' "${1:--}" | awk '
  # The number a field starts with, and the unit after it.
  function number(text) { match(text, /^-?[0-9]+(\.[0-9]+)?/); return RSTART ? substr(text, 1, RLENGTH) : "" }
  function unit(text, n) { text = substr(text, length(n) + 1); gsub(/^ +| +$/, "", text); return text }
  index($0, " (goal <= ") {
    at = index($0, " (goal <= ")
    what = substr($0, 1, at - 1)
    sub(/^ +/, "", what)
    rest = substr($0, at + length(" (goal <= "))
    close_at = index(rest, "):")
    if (close_at == 0) next
    goal = substr(rest, 1, close_at - 1)
    value = substr(rest, close_at + 2)
    gsub(/^ +| +$/, "", goal)
    gsub(/^ +| +$/, "", value)
    g = number(goal); v = number(value)
    met = (g != "" && v != "" && unit(goal, g) == unit(value, v) && v + 0 <= g + 0)
    rows++
    kept += met
    line[rows] = sprintf("| %s | %s | <= %s | %s |", what, value == "" ? "(none)" : value, goal,
                         met ? "met" : "NOT met")
  }
  END {
    if (rows == 0) {
      print "no figure with a goal in this run"
      exit 1
    }
    print "| what | value | goal | met |"
    print "|---|---|---|---|"
    for (i = 1; i <= rows; i++) print line[i]
    printf "%d of %d goals met\n", kept, rows
  }
'
