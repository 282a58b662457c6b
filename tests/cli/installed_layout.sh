#!/bin/sh
# The installed tree is laid out as a desktop expects: the program in bin,
# the assets in share/gemsort/assets, the desktop entry, the icon as SVG and
# as PNGs of every size (each as large as its folder says), the AppStream
# metadata and the manual page in section 6, which documents every flag of
# --help.
# usage: installed_layout.sh PREFIX APP_ID
set -eu
prefix=$1
app=$2
fail() {
    echo "installed_layout: $*"
    exit 1
}

for file in bin/gemsort share/gemsort/assets/Scenes/MainMenu.json share/gemsort/assets/sort.sdb \
    "share/applications/$app.desktop" "share/metainfo/$app.metainfo.xml" \
    share/icons/hicolor/scalable/apps/gemsort.svg share/man/man6/gemsort.6.gz; do
    [ -s "$prefix/$file" ] || fail "missing $file"
done
[ -x "$prefix/bin/gemsort" ] || fail "bin/gemsort is not executable"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 16 22 24 32 48 64 128 256 512; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/gemsort.png"
    [ -s "$png" ] || fail "missing the ${size} px icon"
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
    [ "$dims" = "${size}x${size}" ] || fail "the ${size} px icon is $dims"
done

grep -q '^Icon=gemsort$' "$prefix/share/applications/$app.desktop" || fail "the desktop entry names another icon"
grep -q '^Exec=gemsort$' "$prefix/share/applications/$app.desktop" || fail "the desktop entry runs another program"

page=$(MANWIDTH=120 man -l "$prefix/share/man/man6/gemsort.6.gz" 2>&1)
echo "$page" | grep -q '^GEMSORT(6)' || fail "the manual page is not in section 6: $page"
"$prefix/bin/gemsort" --help | awk 'NR > 1 && /^  --/ { print $1 }' | sort -u | while read -r flag; do
    echo "$page" | grep -q -- "^ *$flag" || fail "the manual page does not document $flag"
done
echo "installed layout ok"
