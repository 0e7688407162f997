#!/bin/sh
# Where only X answers, the game opens on X with no platform named, as Qt
# would: on a plain X session, and on one that claims to be Wayland while no
# compositor answers. The game is the X server's only client, as under xinit,
# so the server resets whenever a connection of the game's leaves.
#
#   x11_session.sh GAME
set -eu
me=x11_session
view=
game=$1
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/session.sh"

start_xvfb 1024x768x24
export DISPLAY="$xvfb_display"
on_x() {
    alive "before its window showed [$case]"
    xwininfo -name "Quorvane v1.06" >/dev/null 2>&1
}
for case in "" "XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-9876"; do
    # shellcheck disable=SC2086
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" $case "$game" \
        2>"$dir/game.err" &
    game_pid=$!
    wait_for "the window on X [$case]" 300 on_x
    alive "[$case] once shown"
    quiet
    stop "$game_pid"
    echo "[$case] on X"
done
