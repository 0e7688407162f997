#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quorvane developers
# SPDX-License-Identifier: MIT
#
# The game where Qt's Wayland plugin is not installed (qt6-wayland is only
# recommended), in a Wayland session whose output is scaled, where the game
# would otherwise open natively: it opens on X instead, never into Qt's
# abort. For the autopkgtest, which installs no recommended package.
#   x11_without_wayland_plugin.sh GAME
set -eu
me=x11_without_wayland_plugin
game=$1
# shellcheck source-path=SCRIPTDIR/../platform
. "$(dirname "$0")/../platform/servers.sh"

for plugin in /usr/lib/*/qt6/plugins/platforms/libqwayland*; do
    [ ! -e "$plugin" ] || fail "Qt's Wayland plugin is installed ($plugin): nothing to show here"
done

start_xvfb 1280x1024x24
# A headless weston whose one output is scaled 2, on a socket of its own.
XDG_RUNTIME_DIR="$runtime" weston --socket=wl-test --backend=headless-backend.so --use-pixman \
    --width=1024 --height=768 --scale=2 --idle-time=0 >"$dir/weston.log" 2>&1 &
pids="$! $pids"
wait_for "weston's socket" 300 test -S "$runtime/wl-test"
env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wl-test \
    XDG_SESSION_TYPE=wayland DISPLAY="$xvfb_display" QT_LOGGING_RULES=quorvane.startup.debug=true \
    "$game" >"$dir/game.log" 2>"$dir/game.err" &
game_pid=$!
# shellcheck disable=SC2317 # called through wait_for
on_x() {
    alive "before its window showed"
    DISPLAY=$xvfb_display xdotool search --onlyvisible --pid "$game_pid" >/dev/null 2>&1
}
wait_for "the game's window on X" 600 on_x
grep -q "window system 'xcb'" "$dir/game.err" || fail "not on X: $(cat "$dir/game.err")"
stop "$game_pid"
echo "PASS: without Qt's Wayland plugin, on X: $(head -n 1 "$dir/game.err")"
