#!/bin/sh
# weston at scale 2, 1024x768 of its own pixels (2048x1536 on the screen),
# with XWayland running: the game goes native all the same, since XWayland
# would be drawn at scale 1 and stretched, soft, and draws at the output's
# scale 2. weston's X11 backend in an Xvfb of its own, driven by xdotool; the
# screenshots are looked at shrunk to the window's own size, and a whole
# race is played there.
#
#   weston_scaled.sh PLAYER_VIEW GAME
set -eu
me=weston_scaled
view=$1
game=$2
scale=2
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/session.sh"

start_xvfb 2048x1536x24
DISPLAY=$xvfb_display start_weston --backend=x11-backend.so --xwayland --width=1024 --height=768 \
    --scale=2

env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wl-test \
    DISPLAY="$xwayland_display" XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=1 "$game" \
    2>"$dir/game.err" &
game_pid=$!

export DISPLAY="$xvfb_display"
# A pointer parked on weston's panel; weston's X11 backend moves it by the X
# pointer's motion, so from the far corner first.
to() {
    xdotool mousemove 2047 1535 sleep 0.05 mousemove 0 0 sleep 0.05 mousemove "$1" "$2" sleep 0.2
}
shot() {
    to 1200 10
    weston_shot || return 1
    mv "$dir/shot.png" "$dir/screen.png"
    shrunk "$dir/screen.png" "$scale" "$dir/shot.png"
    keep_shot
}
click() {
    click_since=$(mark)
    # shellcheck disable=SC2046 # "X Y", split on purpose
    to $("$view" point "$1" "$x" "$y" |
        awk -v s="$scale" '{ printf "%d %d\n", $1 * s + s / 2, $2 * s + s / 2 }')
    xdotool click 1
    wait_for "the click on $1 to reach the game" 300 clicked "$click_since"
}

find_settled_window
echo "client area at $x $y (in pixels of the window's own size)"
grep -q -- '-> xdg_wm_base@[0-9]*\.get_xdg_surface(' "$dir/game.err" ||
    fail "the game went through XWayland, not native"
grep -q -- '-> wl_surface@[0-9]*\.set_buffer_scale(2)' "$dir/game.err" ||
    fail "the game does not draw at the output's scale 2"
check_waiting
# The whole window and Qt's title bar (30 of the window's pixels) on the
# output, under weston's panel (32 of weston's, 64 on the screen).
awk -v x="$x" -v y="$y" -v s="$scale" -v w="$game_width" -v h="$game_height" 'BEGIN {
    exit !(x >= 0 && (y - 30) * s >= 64 && (x + w) * s <= 2048 && (y + h) * s <= 1536) }' ||
    fail "not the whole window on the output: client area at $x $y at scale $scale"

set -- Ada Bo Cyd Dee
type_names "$@"
click start
race_finished
check_finished "$@"
click reset
check_reset
alive "after Reset"
quiet
echo "weston at scale 2: native at the output's scale, the whole window, a whole race"
