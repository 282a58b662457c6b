#!/bin/sh
# Writes the manual page gemsort(6): the page's text from TEMPLATE with the
# options section made from what `GAME --help` prints, so the two cannot
# drift. Words of a flag written in capitals (N, FILE.png, WxH) are what the
# user fills in and come out in italics; other words (dump, set) as typed.
# usage: manpage.sh GAME TEMPLATE VERSION DATE OUTPUT
set -eu
game=$1
template=$2
version=$3
date=$4
output=$5

here=$(dirname "$0")
options=$("$game" --help | awk -f "$here/help_rows.awk" | awk -F '\t' '
  # roff: hyphens of options are minus signs, and a text line must not
  # start with a control character.
  {
    n = split($1, w, " ")
    out = "\\fB" w[1] "\\fR"
    for (i = 2; i <= n; ++i) {
      if (w[i] ~ /^[A-Z]/) {
        out = out " \\fI" w[i] "\\fR"
      } else {
        out = out " \\fB" w[i] "\\fR"
      }
    }
    gsub(/-/, "\\-", out)
    print ".TP"
    print out
    print "\\&" $2
  }
')

# Through the environment: awk -v would read the backslashes as escapes.
OPTIONS=$options VERSION=$version DATE=$date awk '
  $0 == "@GEMSORT_OPTIONS@" { print ENVIRON["OPTIONS"]; next }
  { gsub(/@PROJECT_VERSION@/, ENVIRON["VERSION"]); gsub(/@GEMSORT_RELEASE_DATE@/, ENVIRON["DATE"]); print }
' "$template" > "$output"
