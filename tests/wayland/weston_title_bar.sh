#!/bin/sh
# Qt's own title bar on weston, which holds a maximised window to the size it
# gave: weston's X11 backend in an Xvfb of its own, driven by xdotool, with no
# XWayland, so the game stays native. Mid-race every title-bar button but
# close is clicked and the title bar double-clicked; the game keeps running at
# 495x595 and the race finishes, names and all.
#
#   weston_title_bar.sh PLAYER_VIEW GAME
set -eu
me=weston_title_bar
view=$1
game=$2
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/session.sh"

start_xvfb 1024x768x24
DISPLAY=$xvfb_display start_weston --backend=x11-backend.so --width=1024 --height=768

env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wl-test \
    XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=1 "$game" 2>"$dir/game.err" &
game_pid=$!

# The players' pointer and keys are those of the Xvfb under weston.
export DISPLAY="$xvfb_display"
shot() { weston_x11_shot; }
click() { weston_x11_click "$1"; }

find_settled_window
echo "client area at $x $y"
check_waiting

# Qt's title bar: 30 pixels above the client area, its buttons 18 pixels wide
# at the right, close outermost.
bar_y=$((y - 15))
minimise_x=$((x + 435))
maximise_x=$((x + 458))

set -- Ada Bo Cyd Dee
type_names "$@"
click start
race_running

# Each click on the title bar is seen through the game's protocol trace:
# the request it makes of weston, weston's configure in answer and the game's
# acknowledgement, so that the look after it comes once the game has had
# its turn.
maximised='-> xdg_toplevel@[0-9]+\.set_maximized\(\)'
answered='xdg_toplevel@[0-9]+\.configure\( -> xdg_surface@[0-9]+\.ack_configure\('
in_place() {
    shot && [ "$("$view" locate "$dir/shot.png" 2>"$dir/why")" = "$x $y" ]
}

# Maximise, twice, as a player who tries again would.
for attempt in 1 2; do
    since=$(mark)
    weston_point "$maximise_x" "$bar_y"
    xdotool click 1
    # shellcheck disable=SC2086 # several patterns, split on purpose
    wait_for "weston's answer to maximise (attempt $attempt)" 300 told_since "$since" "$maximised" $answered
    alive "after maximise was clicked (attempt $attempt)"
    wait_for "the window as it was after maximise (attempt $attempt)" 100 in_place
done

# A double click on the title bar: both presses reach the game, which has
# handled them once it asks to minimise below.
since=$(mark)
weston_point $((x + 150)) "$bar_y"
xdotool click --repeat 2 --delay 80 1
pressed='wl_pointer@[0-9]+\.button\([0-9]+, [0-9]+, 272, 1\)'
wait_for "a double click on the title bar to reach the game" 300 told_since "$since" "$pressed" "$pressed"
alive "after a double click on the title bar"

# Minimise, then back through weston's window switcher.
since=$(mark)
weston_point "$minimise_x" "$bar_y"
xdotool click 1
wait_for "the game to ask weston to minimise" 300 told_since "$since" \
    '-> xdg_toplevel@[0-9]+\.set_minimized\(\)'
alive "after minimise"
since=$(mark)
xdotool keydown super sleep 0.1 key Tab sleep 0.2 keyup super
wait_for "the keyboard back with the game after weston's switcher" 300 told_since "$since" \
    'wl_keyboard@[0-9]+\.enter\('
wait_for "the window shown where it was after the switcher" 100 in_place

# Still at its size, last told to weston and shown where it was.
last_min=$(grep -- '-> xdg_toplevel@[0-9]*\.set_min_size(' "$dir/game.err" | tail -n 1)
last_max=$(grep -- '-> xdg_toplevel@[0-9]*\.set_max_size(' "$dir/game.err" | tail -n 1)
size="$game_width, $game_height"
case "$last_min$last_max" in
*"set_min_size($size)"*"set_max_size($size)"*) ;;
*) fail "the window's size is no longer fixed: $last_min $last_max" ;;
esac
last_geometry=$(grep -- '-> xdg_surface@[0-9]*\.set_window_geometry(' "$dir/game.err" | tail -n 1)
# The client area and Qt's frame of 3 pixels a side and 30 above.
case "$last_geometry" in
*"(0, 0, $((game_width + 6)), $((game_height + 33)))") ;;
*) fail "the window is not back at its size: $last_geometry" ;;
esac

race_finished
[ "$("$view" locate "$dir/shot.png")" = "$x $y" ] || fail "the window moved mid-race"
check_finished "$@"

click reset
check_reset
alive "after Reset"
quiet
echo "Qt's title bar on weston: maximise and the rest tried mid-race, the game went on at 495x595"
