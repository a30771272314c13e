#!/usr/bin/env bash
# The tree `cmake --install` lays out (and the Debian package carries): the
# program answers with this build's version, the desktop entry, the icons and
# the metainfo pass their formats' own validators and point at each other, the
# metainfo's screenshot is the one kept in the source tree, and the copyright
# file carries the licence.
#   installed_tree_test.sh BUILD_DIR SOURCE_DIR VERSION
set -uo pipefail
build=$1 source=$2 version=$3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
# shellcheck source=tests/package/checks.sh
. "$(dirname "$0")/checks.sh"

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null || { echo "FAIL cmake --install"; exit 1; }
usr=$root/usr
share=$usr/share

# shellcheck disable=SC2016  # expanded by the inner shell
check "the program answers with version $version" \
  bash -c '[ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$1" --version | head -n 1)" = "velmora $2" ]' _ "$usr/bin/velmora" "$version"

# shellcheck disable=SC2016  # expanded by the inner shell
check "the copyright file carries LICENSE's terms as Expat" bash -c '
  grep -qx "License: Expat" "$1" &&
    diff <(sed -n "/^License: Expat/,\$p" "$1" | tail -n +2 | sed "s/^ //; s/^\.$//") \
      <(sed -n "/^Permission is hereby granted/,\$p" "$2")' _ "$share/doc/velmora/copyright" "$source/LICENSE"

desktop_files=("$share"/applications/*.desktop)
if [ ${#desktop_files[@]} -ne 1 ] || [ ! -f "${desktop_files[0]}" ]; then
  fail "exactly one desktop entry: ${desktop_files[*]}"
  desktop=/nonexistent
else
  desktop=${desktop_files[0]}
  ok "exactly one desktop entry"
fi
entry() { sed -n "s/^$1=//p" "$desktop" 2>/dev/null; }
check "desktop-file-validate accepts the desktop entry" desktop-file-validate "$desktop"
exec_program=$(entry Exec | cut -d' ' -f1)
check "its Exec ($exec_program) is the installed program" test -x "$usr/bin/$exec_program"
icon=$(entry Icon)
check "its Icon ($icon) is in the hicolor theme as SVG" test -f "$share/icons/hicolor/scalable/apps/$icon.svg"

# A PNG's width and height, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'; }
for size in 16 24 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/$icon.png
  if [ -f "$png" ] && [ "$(png_size "$png")" = "${size}x${size}" ]; then
    ok "icon ${size}x${size}"
  else
    fail "icon ${size}x${size}: $( [ -f "$png" ] && png_size "$png" || echo missing)"
  fi
done

metainfo_files=("$share"/metainfo/*.metainfo.xml)
metainfo=${metainfo_files[0]}
# Not --strict: Debian 12's validator (AppStream 0.16) does not know the
# <developer> tag that Debian 13's (1.0) asks for, and notes it; errors and
# warnings still fail either.
check "appstreamcli accepts the metainfo" appstreamcli validate --no-net "$metainfo"
check "appstreamcli accepts the installed tree" appstreamcli validate-tree --no-net "$usr"
tag() { sed -n "s|.*<$1[^>]*>\(.*\)</$1>.*|\1|p" "$metainfo" | head -n 1; }
id=$(tag id)
check "the metainfo is named after its id ($id)" test "$(basename "$metainfo")" = "$id.metainfo.xml"
check "the metainfo launches the installed desktop entry" test "$(tag launchable)" = "$(basename "$desktop")"
# The image's address is the site's copy of the source tree's file.
screenshot=$(tag image | sed 's|^https://[^/]*/||')
check "the metainfo's screenshot ($screenshot) is in the source tree" test -f "$source/$screenshot"

summary
