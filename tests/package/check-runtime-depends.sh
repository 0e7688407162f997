#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quorvane developers
# SPDX-License-Identifier: MIT
#
# The built package's Depends bring what the game loads at run time besides
# the libraries it links (which ${shlibs:Depends} covers): Qt's platform
# plugins for X and Wayland, Wayland's shell integration and Qt's own title
# bar, and the fonts the window names. Each is looked up on this machine and
# the package that owns it (dpkg -S) must be named in Depends, alone or as
# one of alternatives.
#   check-runtime-depends.sh PACKAGE_DIR
set -eu
here=$(dirname "$0")
# shellcheck source=tests/package/package-file.sh
. "$here/package-file.sh"
find_package "$1"

qt=/usr/lib/$(dpkg-architecture -q DEB_HOST_MULTIARCH)/qt6/plugins
depends=$(dpkg-deb --field "$deb" Depends)
# Every package name Depends gives, alternatives and all.
named=$(printf '%s\n' "$depends" | tr ',|' '\n' | sed 's/(.*)//; s/\[.*\]//; s/:.*//; s/[[:space:]]//g')

failed=0
while IFS='|' read -r what file; do
    owner=$(dpkg-query -S "$file" 2>/dev/null | sed 's/:.*//; s/,.*//') || owner=
    if [ -z "$owner" ]; then
        echo "FAIL: no package on this machine owns $file ($what)" >&2
        failed=1
    elif printf '%s\n' "$named" | grep -qxF -e "$owner"; then
        echo "$what: $owner"
    else
        echo "FAIL: $what ($file) comes with $owner, which Depends does not name: $depends" >&2
        failed=1
    fi
done <<EOF
X platform plugin|$qt/platforms/libqxcb.so
Wayland platform plugin|$qt/platforms/libqwayland-generic.so
Wayland shell integration|$qt/wayland-shell-integration/libxdg-shell.so
Qt's own Wayland title bar|$qt/wayland-decoration-client/libbradient.so
Liberation Sans|/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
Liberation Serif|/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf
fontconfig's default sans-serif|/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
EOF
exit "$failed"
