#!/bin/sh
# Where only X answers, the game opens on X with no platform named, as Qt
# would: on a plain X session, and on one that claims to be Wayland while no
# compositor answers. The game is the X server's only client, as under xinit,
# so the server resets whenever a connection of the game's leaves.
#
#   x11_session.sh PLAYER_VIEW GAME
set -eu
me=x11_session
view=$1
game=$2
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/session.sh"

# The server resets whenever its last client leaves, and refuses
# connections for that moment. So each case has a server of its own, and the
# test looks at it only once the game holds its connection: a look of the
# test's own that left first would reset the server under the game's feet.
connected() {
    alive "before it reached the X server [$case]"
    ss -xp 2>/dev/null | grep -q "ESTAB.*pid=$game_pid,"
}
on_x() {
    alive "before its window showed [$case]"
    xwininfo -name "$game_title" >/dev/null 2>&1
}
xvfb_resets=1
for case in "" "XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-9876"; do
    start_xvfb 1024x768x24
    # shellcheck disable=SC2086
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY="$xvfb_display" XDG_RUNTIME_DIR="$runtime" \
        $case "$game" 2>"$dir/game.err" &
    game_pid=$!
    wait_for "the game's X connection [$case]" 300 connected
    export DISPLAY="$xvfb_display"
    wait_for "the window on X [$case]" 300 on_x
    alive "[$case] once shown"
    quiet
    stop "$game_pid"
    stop "$xvfb_pid"
    unset DISPLAY
    echo "[$case] on X"
done
