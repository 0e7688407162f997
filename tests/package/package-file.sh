# shellcheck shell=sh disable=SC2034 # deb and build_dir are for the sourcing script
# SPDX-FileCopyrightText: 2026 The Quorvane developers
# SPDX-License-Identifier: MIT
#
# Sourced by the package tests. find_package DIR sets deb to the one .deb that
# tools/build-package left in DIR, and build_dir to the directory of its
# build; it ends the test when there is not exactly one .deb.
find_package() {
    set -- "$1"/quorvane_*.deb
    if [ "$#" -ne 1 ] || [ ! -f "$1" ]; then
        echo "FAIL: expected one quorvane_*.deb, found: $*" >&2
        exit 1
    fi
    deb=$1
    build_dir=$(dirname "$1")/debian-build
}

# stray_clone SOURCE_DIR CLONE_DIR: a clone of SOURCE_DIR with its
# uncommitted changes to tracked files, made under another umask, then
# littered as a developer's clone is: a build folder of another name than
# build, editor backups and lock files, a file git was never told of, in the
# tree and in debian/. Nothing of it may reach the package.
stray_clone() {
    rm -rf "$2"
    (umask 077 && git clone --quiet --no-hardlinks "$1" "$2")
    git -C "$1" diff --binary HEAD >"$2.diff"
    [ ! -s "$2.diff" ] || git -C "$2" apply --index "$2.diff"
    rm -f "$2.diff"
    mkdir -p "$2/b/window"
    echo "CMAKE_HOME_DIRECTORY:INTERNAL=$2" >"$2/b/CMakeCache.txt"
    printf '\177ELF stray' >"$2/b/window/quorvane"
    for file in CMakeLists.txt window/main.cpp debian/rules debian/control; do
        [ -f "$2/$file" ] && cp "$2/$file" "$2/$file~"
    done
    ln -s stray@host.1234 "$2/.#CMakeLists.txt"
    echo "notes" >"$2/notes.txt"
    echo "notes" >"$2/debian/notes.txt"
}
