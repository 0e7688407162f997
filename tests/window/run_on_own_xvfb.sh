#!/bin/sh
# Runs a command in an X server of its own. Xvfb picks a free display number
# itself (-displayfd), so servers started side by side never race for one.
# QUORVANE_XVFB_SCREEN sets the screen (default 1024x768x24).
set -eu
screen=${QUORVANE_XVFB_SCREEN:-1024x768x24}
dir=$(mktemp -d)
xvfb=
cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap cleanup EXIT INT TERM

Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
xvfb=$!

# The display number arrives once the server accepts connections.
tries=0
until grep -q '^[0-9][0-9]*$' "$dir/display" 2>/dev/null; do
    if ! kill -0 "$xvfb" 2>/dev/null || [ "$tries" -ge 300 ]; then
        echo "Xvfb did not start:" >&2
        cat "$dir/log" >&2
        exit 1
    fi
    tries=$((tries + 1))
    sleep 0.1
done

status=0
DISPLAY=":$(cat "$dir/display")" QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
