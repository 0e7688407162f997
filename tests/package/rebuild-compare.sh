#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quorvane developers
# SPDX-License-Identifier: MIT
#
# Builds the package a second time, in another directory, from a littered
# clone of the tree (a build folder named b, editor backups, untracked files
# in the tree and in debian/), and compares byte for byte what the two
# builds made: the source package (.dsc, upstream and debian tarballs) and
# every .deb (the game's and its debugging symbols'). So nothing but the
# tracked files reaches the package, and what lintian passed in the first
# build is what any clone builds.
#   rebuild-compare.sh FIRST_DIR SECOND_DIR
set -eu
here=$(dirname "$0")
first_dir=$1
second_dir=$2
# shellcheck source-path=SCRIPTDIR source=package-file.sh
. "$here/package-file.sh"
find_package "$first_dir"
first_build=$build_dir
clone=$second_dir-clone
stray_clone "$here/../.." "$clone"
"$clone/tools/build-package" "$second_dir" >/dev/null
find_package "$second_dir"
second_build=$build_dir

failed=0
for first in "$first_build"/*.dsc "$first_build"/*.tar.xz "$first_build"/*.deb; do
    name=$(basename "$first")
    second=$second_build/$name
    if [ ! -f "$second" ]; then
        echo "FAIL: the second build made no $name" >&2
        failed=1
        continue
    fi
    sum1=$(sha256sum <"$first")
    sum2=$(sha256sum <"$second")
    if [ "$sum1" = "$sum2" ]; then
        echo "both builds: $sum1 $name"
        continue
    fi
    failed=1
    echo "FAIL: two builds of one tree differ in $name: $sum1 and $sum2" >&2
    case $name in
    *.tar.xz)
        tar -tvJf "$first" >"$second_dir/first-list.txt"
        tar -tvJf "$second" >"$second_dir/second-list.txt"
        diff -u "$second_dir/first-list.txt" "$second_dir/second-list.txt" >&2 || true
        continue
        ;;
    *.dsc)
        diff -u "$first" "$second" >&2 || true
        continue
        ;;
    esac
    for part in info contents; do
        dpkg-deb "--$part" "$first" >"$second_dir/first-$part.txt"
        dpkg-deb "--$part" "$second" >"$second_dir/second-$part.txt"
        diff -u "$second_dir/first-$part.txt" "$second_dir/second-$part.txt" >&2 || true
    done
    dpkg-deb --ctrl-tarfile "$first" | tar -xOf - ./md5sums >"$second_dir/first.md5sums"
    dpkg-deb --ctrl-tarfile "$second" | tar -xOf - ./md5sums >"$second_dir/second.md5sums"
    diff -u "$second_dir/first.md5sums" "$second_dir/second.md5sums" >&2 || true
done
exit "$failed"
