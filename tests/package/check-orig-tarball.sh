#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quorvane developers
# SPDX-License-Identifier: MIT
#
# The upstream tarball (tools/make-orig-tarball) is the tracked tree and
# nothing else: made from this tree and from a littered clone of it (a build
# folder, backups, untracked files, another umask), the two are the same
# bytes; it holds what git archive gives of that state, less debian/, file
# for file with the same contents and modes; and every entry is owned by
# root and dated at midnight UTC of the release date.
#   check-orig-tarball.sh SOURCE_DIR WORK_DIR RELEASE_DATE
set -eu
here=$(cd "$(dirname "$0")" && pwd)
src=$1
work=$2
date=$3
# shellcheck source=tests/package/package-file.sh
. "$here/package-file.sh"
rm -rf "$work"
mkdir -p "$work"

first=$("$src/tools/make-orig-tarball" "$src" "$work/first")
stray_clone "$src" "$work/clone"
second=$("$work/clone/tools/make-orig-tarball" "$work/clone" "$work/second")
if ! cmp "$first" "$second"; then
    tar -tvJf "$first" >"$work/first.txt"
    tar -tvJf "$second" >"$work/second.txt"
    diff -u "$work/first.txt" "$work/second.txt" >&2 || true
    echo "FAIL: the tarballs of this tree and of a littered clone differ" >&2
    exit 1
fi
echo "same bytes from this tree and from a littered clone: $(sha256sum <"$first")"

# The reference: git archive of the same state, committed in the clone.
git -C "$work/clone" -c user.name=check -c user.email=check@invalid \
    commit --quiet --allow-empty -m "the tree as it stands"
mkdir -p "$work/archive" "$work/tarball"
git -C "$work/clone" archive --format=tar HEAD | tar -xf - -C "$work/archive"
rm -rf "$work/archive/debian"
tar -xJf "$first" -C "$work/tarball"
set -- "$work/tarball"/*
[ "$#" -eq 1 ] || { echo "FAIL: the tarball has more than one top folder: $*" >&2; exit 1; }
top=$1
[ "$(basename "$top")" = "$(basename "$first" .orig.tar.xz | tr _ -)" ] ||
    echo "FAIL: the tarball's top folder is $(basename "$top")" >&2
if ! diff -r --no-dereference "$work/archive" "$top" >"$work/diff.txt"; then
    cat "$work/diff.txt" >&2
    echo "FAIL: the tarball is not the tracked tree" >&2
    exit 1
fi
# git keeps one bit of a file's mode: whether it is executable.
modes() {
    (cd "$1" && find . -type f -perm -u+x | sort)
}
modes "$work/archive" >"$work/archive.modes"
modes "$top" >"$work/tarball.modes"
if ! diff -u "$work/archive.modes" "$work/tarball.modes" >&2; then
    echo "FAIL: the tarball's executables are not git's" >&2
    exit 1
fi

bad=$(tar -tvJf "$first" | awk '$1 !~ /^(-rw-r--r--|-rwxr-xr-x|lrwxrwxrwx)$/')
[ -z "$bad" ] || { echo "FAIL: entries with modes a checkout would not give: $bad" >&2; exit 1; }
stamp=$(date -u -d "$date" '+%Y-%m-%d %H:%M:%S')
odd=$(tar -tvJf "$first" --full-time --numeric-owner | awk -v stamp="$stamp" '
    $2 != "0/0" || $4 " " $5 != stamp')
[ -z "$odd" ] || { echo "FAIL: entries not root's or not dated $stamp: $odd" >&2; exit 1; }
echo "$(find "$top" ! -type d | wc -l) files, the tracked tree less debian/, root's, dated $stamp"
