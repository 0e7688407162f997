#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quorvane developers
# SPDX-License-Identifier: MIT
#
# What the .deb holds: exactly the files of package-files.txt, owned by root
# with the modes given, no directory that leads to none of them, and no trace
# of the directories it was built in. The program is hardened and carries no
# library search path of its own.
#   check-contents.sh PACKAGE_DIR SOURCE_DIR
set -eu
here=$(dirname "$0")
source_dir=$2
# shellcheck source-path=SCRIPTDIR source=package-file.sh
. "$here/package-file.sh"
find_package "$1"

expected=$(grep -v '^#' "$here/package-files.txt")

failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

listing=$(dpkg-deb --contents "$deb")

# Entries as "mode owner path"; symbolic links keep their target off.
entries=$(printf '%s\n' "$listing" | awk '{ print $1, $2, $6 }')

missing=$(printf '%s\n' "$expected" | while read -r mode path; do
    [ -n "$path" ] || continue
    line=$(printf '%s\n' "$entries" | awk -v p="$path" '$3 == p')
    if [ -z "$line" ]; then
        echo "missing $path"
    elif [ "$line" != "$mode root/root $path" ]; then
        echo "$path is '$line', expected '$mode root/root'"
    fi
done)

stray=$(printf '%s\n' "$entries" | while read -r mode owner path; do
    case $mode in
    d*)
        # A directory must lead to a file of the table.
        printf '%s\n' "$expected" | grep -qF -e " ${path%/}/" || {
            echo "directory $path holds no file of the table"
        }
        [ "$owner" = root/root ] || echo "$path owned by $owner"
        ;;
    *)
        printf '%s\n' "$expected" | grep -qxF -e "$mode $path" || {
            echo "unexpected file $mode $owner $path"
        }
        ;;
    esac
done)
[ -z "$missing" ] || fail "$missing"
[ -z "$stray" ] || fail "$stray"

root=$build_dir/contents
rm -rf "$root"
mkdir -p "$root"
dpkg-deb --extract "$deb" "$root"

# The directories of the build must not show through, in text or binary.
for dir in "$build_dir" "$source_dir"; do
    found=$(grep -rlF "$dir" "$root" || true)
    [ -z "$found" ] || fail "files that name $dir: $found"
done

game=$root/usr/games/quorvane
if [ -f "$game" ]; then
    dynamic=$(readelf --dynamic "$game")
    if printf '%s\n' "$dynamic" | grep -qE '\((RPATH|RUNPATH)\)'; then
        fail "the program carries a library search path: $(printf '%s\n' "$dynamic" | grep -E 'RPATH|RUNPATH')"
    fi
    printf '%s\n' "$dynamic" | grep -qE '\(FLAGS\).*BIND_NOW' ||
        fail "the program is not linked with immediate binding (bindnow)"
    readelf --file-header "$game" | grep -qE 'Type:[[:space:]]+DYN' ||
        fail "the program is not position independent"
    readelf --program-headers "$game" | grep -q GNU_RELRO ||
        fail "the program has no read-only relocations"
    readelf --section-headers "$game" | grep -qE '\.debug_' &&
        fail "the program was installed with its debugging information"
fi

# Every setting debian/rules hands CMake is one the project knows (CMake
# only warns about the others), and the fonts come from the package's
# Depends, not from inside the program.
set -- "$build_dir"/*/debian/rules
[ -f "$1" ] || { echo "FAIL: no built tree in $build_dir" >&2; exit 1; }
tree=${1%/debian/rules}
unused=$(sed -n '/Manually-specified variables were not used/,/^--/p' "$build_dir/build.log")
# shellcheck disable=SC2013 # one -D setting per word
for setting in $(grep -o -- '-D[A-Z_]*=' "$tree/debian/rules" | sed 's/^-D//; s/=$//'); do
    printf '%s\n' "$unused" | grep -qw -e "$setting" &&
        fail "debian/rules sets $setting, which the project does not use"
done
fonts=$(find "$tree"/obj-* -name '*.ttf' -o -name '*.otf' | head -n 3)
[ -z "$fonts" ] || fail "the package build carried fonts into the program: $fonts"

[ "$failed" -eq 0 ] || exit 1
printf '%s\n' "$listing"
