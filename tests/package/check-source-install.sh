#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quorvane developers
# SPDX-License-Identifier: MIT
#
# cmake --install into a fresh prefix puts the package's files (package-files.txt)
# under that prefix: the game in bin/, the manual page uncompressed, and none of
# Debian's own files; nothing else but, when the program carries the Liberation
# faces (CARRIED_FONTS ON), their licence; and the program without a library
# search path.
#   check-source-install.sh BUILD_DIR PREFIX CARRIED_FONTS
set -eu
here=$(dirname "$0")
build=$1
prefix=$2
carried_fonts=$3

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

expected=$(grep -v -e '^#' -e '^$' "$here/package-files.txt" |
    sed -e 's|^[^ ]* \./usr/||' -e 's|^games/|bin/|' -e 's|\.gz$||' |
    grep -v -e '^share/doc/' -e '^share/lintian/'
    case $carried_fonts in ON | on | TRUE | true | 1 | YES | yes)
        echo share/doc/quorvane/liberation-fonts-copyright ;;
    esac)
expected=$(printf '%s\n' "$expected" | sort)
actual=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)

if [ "$expected" != "$actual" ]; then
    echo "FAIL: cmake --install --prefix put other files than the package's:" >&2
    printf '%s\n' "$expected" >"$prefix.expected"
    printf '%s\n' "$actual" >"$prefix.actual"
    diff -u "$prefix.expected" "$prefix.actual" >&2 || true
    exit 1
fi
if readelf --dynamic "$prefix/bin/quorvane" | grep -qE '\((RPATH|RUNPATH)\)'; then
    echo "FAIL: the installed program carries a library search path" >&2
    exit 1
fi
printf '%s\n' "$actual"
