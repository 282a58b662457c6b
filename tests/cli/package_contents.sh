#!/bin/sh
# The Debian package: named for the project's version, installing under
# /usr, and depending on the Debian packages of the libraries the program
# links (found by dpkg-shlibdeps) and of the fonts it opens.
# usage: package_contents.sh DEB VERSION APP_ID
set -eu
deb=$1
version=$2
app=$3
fail() {
    echo "package_contents: $*"
    exit 1
}
[ "$(dpkg-deb -f "$deb" Package)" = gemsort ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libc6 libsdl2-2.0-0 libsdl2-image-2.0-0 libharfbuzz0b libfribidi0 libfreetype6 \
    libunibreak1 libsqlite3-0 libsndfile1 libbox2d2 fonts-noto-core fonts-noto-cjk; do
    echo "$depends" | tr ',' '\n' | grep -q "^ *$needed\( \|$\)" || fail "Depends lacks $needed: $depends"
done
files=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for file in ./usr/bin/gemsort ./usr/share/gemsort/assets/sort.sdb "./usr/share/applications/$app.desktop" \
    "./usr/share/metainfo/$app.metainfo.xml" ./usr/share/icons/hicolor/scalable/apps/gemsort.svg \
    ./usr/share/icons/hicolor/512x512/apps/gemsort.png ./usr/share/man/man6/gemsort.6.gz; do
    echo "$files" | grep -qx "$file" || fail "the package lacks $file"
done
echo "package ok: Depends: $depends"
