#!/bin/sh
# A desktop scaled beyond what its screen holds of the window: the game starts
# at the largest scale at which the whole window, frame included, fits the
# usable area, and a whole race is played at it. Run inside an X server of
# its own, under window manager WM.
#   fits_under_wm.sh GAME PLAYER_VIEW WM XFT_DPI QT_SCALE_FACTOR EXPECTED_SCALE
# XFT_DPI or QT_SCALE_FACTOR "-" leaves that one unset. The screenshots are
# looked at shrunk to the window's own size.
set -eu
me=fits_under_wm
game=$1
player_view=$2
# player_view draws the texts it compares as Qt on this display would, and
# takes the display's Xft.dpi with them: off the display, at its own.
view=offscreen_view
offscreen_view() {
    QT_QPA_PLATFORM=offscreen "$player_view" "$@"
}
wm=$3
dpi=$4
factor=$5
expected=$6
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../platform/servers.sh"
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/window_manager.sh"
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../platform/player.sh"

start_wm "$wm"
[ "$dpi" = - ] || echo "Xft.dpi: $dpi" | xrdb -merge || fail "xrdb could not set Xft.dpi"
# The game's alone: player_view draws what it compares at its own scale.
scaled=
[ "$factor" = - ] || scaled="QT_SCALE_FACTOR=$factor"

# Looked at from the client area's corner, wherever the manager puts it.
client_corner() {
    xwininfo -id "$wid" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
        END {print x, y}'
}
look_scaled "$expected" client_corner

# shellcheck disable=SC2086 # no word at all when unset
env $scaled "$game" >"$dir/game.log" 2>"$dir/game.err" &
game_pid=$!
wait_for "a game window under $wm" 200 game_window
# The frame as it must be, looked at until it is: the game scales and moves
# its window once it knows the screen and the frame, and a busy machine
# takes a while.
placed() {
    last=$(frame "$wid")
    area=$(xprop -root _NET_WORKAREA | sed -n 's/^_NET_WORKAREA(CARDINAL) = //p' | numbers |
        awk '{print $1, $2, $3, $4}')
    [ -n "$area" ] || fail "$wm gives no work area"
    size=$(xwininfo -id "$wid" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
    verdict=$(echo "$last $area $size" | awk -v s="$expected" -v w="$game_width" -v h="$game_height" '{
        fx = $1; fy = $2; fw = $3; fh = $4; ax = $9; ay = $10; aw = $11; ah = $12
        printf "frame %dx%d+%d+%d in the usable %dx%d+%d+%d, client %dx%d (%dx%d at scale %s): ",
            fw, fh, fx, fy, aw, ah, ax, ay, $13, $14, int(w * s + 0.5), int(h * s + 0.5), s
        inside = fx >= ax && fy >= ay && fx + fw <= ax + aw && fy + fh <= ay + ah
        dw = $13 - w * s; if (dw < 0) dw = -dw
        dh = $14 - h * s; if (dh < 0) dh = -dh
        print (inside && dw <= 1 && dh <= 1) ? "ok" : "WRONG"
    }')
    echo "$verdict"
    case "$verdict" in *ok) return 0 ;; esac
    alive "before its window was placed under $wm"
    return 1
}
if ! poll 300 placed; then
    shot
    fail "not the whole window at scale $expected$(last_seen)"
fi
echo "$seen"

# The race, as everywhere: the window found and checked, four names, the
# finish, Reset.
find_settled_window
check_waiting
set -- Ada Bo Cyd Dee
type_names "$@"
click start
race_finished
check_finished "$@"
click reset
check_reset
stop "$game_pid"
stop "$wm_pid"
echo "PASS: the whole window at scale $expected, a whole race played"
