#!/bin/sh
# The Windows window's frame under Wine with an X window manager: a fixed
# frame, so neither the system menu nor the window manager offers to size
# it, and a drag at the frame's corner, where a sizing border has its grip,
# leaves the window at its size and in its place.
#
#   frame_under_wine.sh PLAYER_VIEW ZIP WINE_RUN WINE_PREFIX OUT
# OUT keeps the screenshots before and after the drag.
set -eu
me=frame_under_wine
view=$1
zip=$2
wine_run=$3
prefix=$4
out=$5
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../platform/servers.sh"
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../platform/player.sh"
mkdir -p "$out"
rm -f "$out"/*.png

unzip -q "$zip" -d "$dir"
exe=$(find "$dir" -name quorvane.exe)
openbox --sm-disable >"$dir/wm.log" 2>&1 &
pids="$! $pids"
wm_ready() {
    wmctrl -m >/dev/null 2>&1
}
wait_for "the window manager" 100 wm_ready
(cd "$(dirname "$exe")" && QT_QPA_PLATFORM=windows WINEPATH="" exec "$wine_run" --prefix "$prefix" \
    -- ./quorvane.exe) 2>"$dir/game.err" &
game_pid=$!
mapped() {
    alive "before its window showed"
    win=$(xdotool search --onlyvisible --name "$game_title_re" 2>/dev/null | head -n 1) && [ -n "$win" ]
}
wait_for "a window titled \"$game_title\"" 600 mapped
find_settled_window
check_waiting
cp "$dir/shot.png" "$out/before-drag.png"

# What Wine tells the window manager of the window's Windows style: the
# functions of _MOTIF_WM_HINTS hold sizing (2) and maximising (16) only
# for a sizing frame (WS_THICKFRAME, the system menu's Size) and a maximise
# box. Bit 1 turns the list into the functions left out.
hints=$(xprop -id "$win" _MOTIF_WM_HINTS | sed -n 's/.*= *//p' | tr -d ' ')
[ -n "$hints" ] || fail "Wine set no _MOTIF_WM_HINTS"
functions=$(($(echo "$hints" | cut -d, -f2)))
offered() {
    if [ $((functions & 1)) -eq 1 ]; then
        [ $((functions & $1)) -eq 0 ]
    else
        [ $((functions & $1)) -ne 0 ]
    fi
}
! offered 2 || fail "the window offers to be sized (Size in its system menu): _MOTIF_WM_HINTS $hints"
! offered 16 || fail "the window offers to be maximised: _MOTIF_WM_HINTS $hints"
offered 8 || fail "the window no longer offers to be minimised: _MOTIF_WM_HINTS $hints"
echo "frame: _MOTIF_WM_HINTS $hints, no sizing, no maximising"

# A drag at the frame's bottom right corner, 120 pixels out and down.
size() {
    xwininfo -id "$win" | awk '/Width:/ { w = $NF } /Height:/ { h = $NF } END { print w "x" h }'
}
before_size=$(size)
before_place="$x $y"
extents=$(xprop -id "$win" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
[ -n "$extents" ] || fail "the window manager states no frame extents"
right=$(echo "$extents" | cut -d, -f2)
bottom=$(echo "$extents" | cut -d, -f4)
corner_x=$((x + ${before_size%x*} + right - 1))
corner_y=$((y + ${before_size#*x} + bottom - 1))
xdotool mousemove "$corner_x" "$corner_y" mousedown 1
xdotool mousemove "$((corner_x + 60))" "$((corner_y + 60))"
xdotool mousemove "$((corner_x + 120))" "$((corner_y + 120))" mouseup 1
xdotool mousemove 5 5
find_settled_window
check_waiting
cp "$dir/shot.png" "$out/after-drag.png"
[ "$(size)" = "$before_size" ] || fail "after a drag at the corner the window is $(size), not $before_size"
[ "$x $y" = "$before_place" ] || fail "after a drag at the corner the window is at $x $y, not $before_place"
echo "a drag at the frame's corner ($corner_x $corner_y) left the window at $before_size, at $before_place"

wmctrl -i -c "$win"
ended() {
    ! kill -0 "$game_pid" 2>/dev/null
}
wait_for "the game to end after its window was closed" 200 ended
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || fail "the game ended with status $status"
