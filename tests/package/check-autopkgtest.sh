#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quorvane developers
# SPDX-License-Identifier: MIT
#
# The package's autopkgtest (debian/tests), run on the built package in a
# throwaway root by tools/package-testbed: every test passes. With
# missing-program, the package is first repacked without its program, and
# then every test must fail: the autopkgtest is shown to catch a package
# that installs but does not work.
#   check-autopkgtest.sh PACKAGE_DIR TESTBED_DIR [missing-program]
set -eu
here=$(dirname "$0")
# shellcheck source=tests/package/package-file.sh
. "$here/package-file.sh"
find_package "$1"
testbed=$2
fault=${3-}
set -- "$build_dir"/*.dsc
dsc=$1

if [ "$fault" = missing-program ]; then
    faulty=$build_dir/faulty-missing-program
    rm -rf "$faulty"
    mkdir -p "$faulty"
    dpkg-deb --raw-extract "$deb" "$faulty/tree"
    rm "$faulty/tree/usr/games/quorvane"
    sed -i '/ usr\/games\/quorvane$/d' "$faulty/tree/DEBIAN/md5sums"
    dpkg-deb --root-owner-group --build "$faulty/tree" "$faulty/$(basename "$deb")" >/dev/null
    deb=$faulty/$(basename "$deb")
elif [ -n "$fault" ]; then
    echo "unknown fault $fault" >&2
    exit 2
fi

status=0
out=$("$here/../../tools/package-testbed" "$testbed" "$dsc" "$deb") || status=$?
printf '%s\n' "$out"
run=$(printf '%s\n' "$out" | sed -n 's/.*its log is \(.*\)\/log$/\1/p')
summary=$(cat "$run/summary" 2>/dev/null || true)
tests=$(grep -c '^Tests:' "$here/../../debian/tests/control")

if [ -z "$fault" ]; then
    [ "$status" -eq 0 ] || {
        echo "FAIL: the autopkgtest failed (status $status); its log is $run/log," \
            "artefacts in $run/out/artifacts" >&2
        exit 1
    }
    passed=$(printf '%s\n' "$summary" | grep -c ' PASS' || true)
    [ "$passed" -eq "$tests" ] || {
        echo "FAIL: $passed of the $tests tests passed: $summary" >&2
        exit 1
    }
    exit 0
fi

# autopkgtest's status 4: at least one test failed, and nothing went wrong
# around the tests themselves.
[ "$status" -eq 4 ] || {
    echo "FAIL: a package without its program gave autopkgtest status $status, not 4;" \
        "its log is $run/log" >&2
    exit 1
}
failures=$(printf '%s\n' "$summary" | grep -c ' FAIL' || true)
[ "$failures" -eq "$tests" ] || {
    echo "FAIL: without its program, only $failures of the $tests tests failed: $summary" >&2
    exit 1
}
echo "a package without its program fails every test of the autopkgtest"
