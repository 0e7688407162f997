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
# shellcheck source-path=SCRIPTDIR/../wayland
. "$(dirname "$0")/../wayland/session.sh"

for plugin in /usr/lib/*/qt6/plugins/platforms/libqwayland*; do
    [ ! -e "$plugin" ] || fail "Qt's Wayland plugin is installed ($plugin): nothing to show here"
done

start_xvfb 1280x1024x24
start_weston --backend=headless-backend.so --width=1024 --height=768 --scale=2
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
