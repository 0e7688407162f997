#!/bin/sh
# The game in a Wayland session whose compositor leaves title bars to the
# program but runs XWayland: weston's X11 backend with --xwayland in an Xvfb
# of its own, the game given WAYLAND_DISPLAY, DISPLAY and
# XDG_SESSION_TYPE=wayland as a session gives them. It goes through XWayland,
# where weston's window manager draws the frame from the window's hints: no
# maximise button, and after a double click on the title bar the window is
# still 495x595 where it was. A whole race is played there.
#
#   weston_xwayland.sh PLAYER_VIEW GAME
set -eu
me=weston_xwayland
view=$1
game=$2
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/session.sh"

start_xvfb 1024x768x24
DISPLAY=$xvfb_display start_weston --backend=x11-backend.so --xwayland --width=1024 --height=768
echo "weston's XWayland on $xwayland_display"

# With its maximise log, which tells when weston has taken a double click.
env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wl-test \
    DISPLAY="$xwayland_display" XDG_SESSION_TYPE=wayland \
    QT_LOGGING_RULES=quorvane.maximise.debug=true "$game" 2>"$dir/game.err" &
game_pid=$!

# Input goes in through weston's own X11 window; the game's X window lives on
# XWayland.
export DISPLAY="$xvfb_display"
shot() { weston_x11_shot; }
click() { weston_x11_click "$1"; }
# Through XWayland the game leaves no protocol trace. The first click gives
# its window the keyboard, and weston passes on what follows in order: a
# click has landed once the game's window holds the keyboard.
clicked() {
    has_keyboard "$xwayland_display"
}
game_window() { # the game's X window on XWayland, by its title
    xwininfo -display "$xwayland_display" -name "$game_title" >"$dir/xwininfo" 2>/dev/null
}
client_size() {
    game_window || return 1
    w=$(sed -n 's/^ *Width: //p' "$dir/xwininfo")
    h=$(sed -n 's/^ *Height: //p' "$dir/xwininfo")
    echo "${w}x$h"
}

find_settled_window
echo "client area at $x $y"
game_window || fail "the game did not take XWayland: no X window of its on $xwayland_display"
check_waiting
[ "$(client_size)" = "${game_width}x$game_height" ] || fail "the X window is $(client_size), not ${game_width}x$game_height"

# What the window manager is told: a fixed size, and no maximise among the
# decorations and functions (Motif hints: functions, then decorations).
id=$(sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p' "$dir/xwininfo")
xprop -display "$xwayland_display" -id "$id" WM_NORMAL_HINTS _MOTIF_WM_HINTS WM_CLASS \
    >"$dir/xprop"
grep -q "minimum size: $game_width by $game_height" "$dir/xprop" ||
    fail "no minimum size: $(cat "$dir/xprop")"
grep -q "maximum size: $game_width by $game_height" "$dir/xprop" ||
    fail "no maximum size: $(cat "$dir/xprop")"
# The icon for the title bar and the task switcher, carried by the window
# itself (weston's frame shows none; others do) and, through the class that
# the desktop file's StartupWMClass names, found by the desktop file too.
xprop -display "$xwayland_display" -id "$id" -notype _NET_WM_ICON | grep -q 'Icon (32 x 32)' ||
    fail "the X window carries no 32x32 icon"
[ -n "$game_wm_class" ] || fail "the launcher entry names no StartupWMClass"
grep -qxF "WM_CLASS(STRING) = \"$game_wm_class\", \"$game_wm_class\"" "$dir/xprop" ||
    fail "the X window's class is not the launcher entry's $game_wm_class: $(grep WM_CLASS "$dir/xprop")"
motif=$(sed -n 's/^_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = //p' "$dir/xprop")
functions=$(echo "$motif" | cut -d, -f2 | tr -d ' ')
decorations=$(echo "$motif" | cut -d, -f3 | tr -d ' ')
{ [ -n "$functions" ] && [ $((functions & 0x10)) -eq 0 ] && [ $((functions & 0x1)) -eq 0 ]; } ||
    fail "the window manager may offer maximise (Motif functions $functions)"
{ [ $((decorations & 0x40)) -eq 0 ] && [ $((decorations & 0x1)) -eq 0 ]; } ||
    fail "the window manager may draw a maximise button (Motif decorations $decorations)"

set -- Ada Bo Cyd Dee
type_names "$@"
click start
race_running

# weston's frame sits above the client area: a double click on its title bar.
# weston's window manager maximises X windows on a double click whatever
# their hints say, and holds them in its corner until asked to restore them:
# once the game has asked (its maximise log says so), weston has taken the
# click. The window keeps its size and its place.
was_at="$x $y"
weston_point $((x + 150)) $((y - 12))
xdotool click --repeat 2 --delay 80 1
asked_to_restore() {
    grep -q 'ask restore' "$dir/game.err"
}
wait_for "weston to take a double click on its title bar (the game never asked to be restored)" 100 asked_to_restore
alive "after a double click on the title bar"
find_settled_window
[ "$(client_size)" = "${game_width}x$game_height" ] || fail "after a double click the window is $(client_size)"
[ "$x $y" = "$was_at" ] || fail "after a double click the window is at $x $y, not $was_at"
echo "after the double click: 495x595, client area at $x $y as before"

race_finished
check_finished "$@"

click reset
check_reset
alive "after Reset"
quiet
echo "XWayland under weston: a fixed 495x595, no maximise, a whole race"
