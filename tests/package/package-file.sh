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
