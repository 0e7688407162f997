#!/bin/sh
# The installed program's command line, with no display at all: --help and
# --version on standard output with status 0, an unknown option refused with
# status 2 and nothing on standard output, and Qt's own -platform reaching Qt.
# Usage: command_line.sh QUORVANE OUTPUT_DIR
set -u
game=$1
out=$2
mkdir -p "$out"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failed=0

# run NAME EXPECTED_STATUS ARGUMENT...: the game's answer into NAME.out/.err
run() {
    name=$1 want=$2
    shift 2
    "$game" "$@" >"$out/$name.out" 2>"$out/$name.err"
    status=$?
    if [ "$status" -ne "$want" ]; then
        echo "FAIL $name: status $status, not $want (see $out/$name.out, .err)"
        failed=1
    fi
}

# expect NAME FILE PATTERN: FILE (out or err) of NAME matches PATTERN
expect() {
    if ! grep -Eq -- "$3" "$out/$1.$2"; then
        echo "FAIL $1: its standard $2put lacks '$3':"
        cat "$out/$1.$2"
        failed=1
    fi
}

run help 0 --help
expect help out '^Usage: .*quorvane \[options\]'
expect help out -- '--version'
run version 0 --version
expect version out '^quorvane [0-9]+\.[0-9]+$'
run unknown 2 --bogus
expect unknown err "Unknown option 'bogus'"
if [ -s "$out/unknown.out" ]; then
    echo "FAIL unknown: something on standard output"
    failed=1
fi
# A plugin that does not exist: Qt's own refusal, not the game's.
run platform 134 -platform no-such-plugin
expect platform err 'no-such-plugin'
if grep -q 'Unknown option' "$out/platform.err"; then
    echo "FAIL platform: the game refused Qt's -platform"
    failed=1
fi
exit "$failed"
