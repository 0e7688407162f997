#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quorvane developers
# SPDX-License-Identifier: MIT
#
# The built package's Depends bring what the game loads at run time besides
# the libraries it links (which ${shlibs:Depends} covers): Qt's platform
# plugin for X and the fonts the window names; its Recommends what native
# Wayland takes: Qt's Wayland plugin, its shell integration and Qt's own
# title bar (without them the game opens on X). Each is looked up on this
# machine and the package that owns it (dpkg -S) must be named in the field
# given, alone or as one of alternatives.
#   check-runtime-depends.sh PACKAGE_DIR
set -eu
here=$(dirname "$0")
# shellcheck source=tests/package/package-file.sh
. "$here/package-file.sh"
find_package "$1"

qt=/usr/lib/$(dpkg-architecture -q DEB_HOST_MULTIARCH)/qt6/plugins
# named FIELD: every package name the field gives, alternatives and all.
named() {
    dpkg-deb --field "$deb" "$1" | tr ',|' '\n' |
        sed 's/(.*)//; s/\[.*\]//; s/:.*//; s/[[:space:]]//g'
}

failed=0
while IFS='|' read -r field what file; do
    owner=$(dpkg-query -S "$file" 2>/dev/null | sed 's/:.*//; s/,.*//') || owner=
    if [ -z "$owner" ]; then
        echo "FAIL: no package on this machine owns $file ($what)" >&2
        failed=1
    elif named "$field" | grep -qxF -e "$owner"; then
        echo "$what: $owner ($field)"
    else
        echo "FAIL: $what ($file) comes with $owner, which $field does not name:" \
            "$(dpkg-deb --field "$deb" "$field")" >&2
        failed=1
    fi
done <<EOF
Depends|X platform plugin|$qt/platforms/libqxcb.so
Recommends|Wayland platform plugin|$qt/platforms/libqwayland-generic.so
Recommends|Wayland shell integration|$qt/wayland-shell-integration/libxdg-shell.so
Recommends|Qt's own Wayland title bar|$qt/wayland-decoration-client/libbradient.so
Depends|Liberation Sans|/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
Depends|Liberation Serif|/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf
Depends|fontconfig's default sans-serif|/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
EOF
exit "$failed"
