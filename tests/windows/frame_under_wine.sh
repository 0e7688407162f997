#!/bin/sh
# The Windows window's frame under Wine with an X window manager: a fixed
# frame, so neither the system menu nor the window manager offers to size
# it, and a drag at the frame's corner, where a sizing border has its grip,
# leaves the window at its size and in its place. The title bar shows the
# icon drawn for its size.
#
#   frame_under_wine.sh PLAYER_VIEW ZIP WINE_RUN WINE_PREFIX ICON-MAP-16
# Its folder in the build tree keeps the screenshots before and after the
# drag, and the title bar's icon enlarged.
set -eu
me=frame_under_wine
view=$1
zip=$2
wine_run=$3
prefix=$4
small_map=$5
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../platform/servers.sh"
# Wine's menus, caches and settings: the test's own.
private_home
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../platform/player.sh"
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../desktop/window_manager.sh"
mkdir -p "$out"

unzip -q "$zip" -d "$dir"
exe=$(find "$dir" -name quorvane.exe)
start_wm openbox
(cd "$(dirname "$exe")" && QT_QPA_PLATFORM=windows WINEPATH="" exec "$wine_run" --prefix "$prefix" \
    -- ./quorvane.exe) 2>"$dir/game.err" &
game_pid=$!
wait_for "a window titled \"$game_title\"" 600 game_window
win=$wid
find_settled_window
check_waiting
cp "$dir/shot.png" "$out/$test_name-before-drag.png"

# The icons Wine hands the window manager for the title bar and the taskbar
# (_NET_WM_ICON: width, height and the ARGB pixels of each): the 16 px one
# is the map drawn for that size, pixel for pixel, not a shrunk copy.
xprop -id "$win" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= *//' | tr -d ' ' | tr ',' '\n' >"$dir/icons"
awk 'NR == 1 || NR == next_at { w = $1; getline; h = $1; sizes = sizes " " w "x" h; start = NR + 1; next_at = start + w * h }
     w == 16 && h == 16 && NR >= start && NR < next_at { printf "%06X%s", $1 % 16777216, (NR - start) % 16 == 15 ? "\n" : " " }
     END { print sizes > "/dev/stderr" }' "$dir/icons" >"$dir/icon-16" 2>"$dir/icon-sizes"
awk '/^pixels/ { rows = 1; next } /^palette/ { colours = 1; next } /^#/ { next }
     rows { line = ""; for (i = 1; i <= length($0); i++) line = line (i > 1 ? " " : "") c[substr($0, i, 1)]; print line; next }
     colours && NF >= 2 { c[$1] = toupper($2) }' "$small_map" >"$dir/map-16"
[ "$(wc -l <"$dir/map-16")" -eq 16 ] || fail "$small_map is no 16 px map"
grep -q ' 16x16' "$dir/icon-sizes" || fail "Wine gave the window manager no 16 px icon, only$(cat "$dir/icon-sizes")"
diff "$dir/map-16" "$dir/icon-16" >"$dir/icon.diff" || fail "the 16 px title-bar icon is not its map: $(head -n 4 "$dir/icon.diff")"
# The title bar as the screen shows it, enlarged to be looked at.
extents=$(xprop -id "$win" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
top=$(echo "$extents" | cut -d, -f3)
convert "$dir/shot.png" -crop "64x${top}+$((x - $(echo "$extents" | cut -d, -f1)))+$((y - top))" +repage \
    -filter point -resize 800% "$out/$test_name-title-bar.png" || fail "no screenshot of the title bar"
echo "title bar: icons$(cat "$dir/icon-sizes"), the 16 px one as drawn: $(head -n 8 "$dir/icon-16" | tail -n 1)"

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

# A drag at a frame's bottom right corner, 120 pixels out and down.
size() {
    xwininfo -id "$1" | awk '/Width:/ { w = $NF } /Height:/ { h = $NF } END { print w "x" h }'
}
drag_corner() {
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
    [ -n "$extents" ] || fail "the window manager states no frame extents for $1"
    geometry=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x + w " " y + h }')
    corner_x=$((${geometry% *} + $(echo "$extents" | cut -d, -f2) - 1))
    corner_y=$((${geometry#* } + $(echo "$extents" | cut -d, -f4) - 1))
    xdotool mousemove "$corner_x" "$corner_y" mousedown 1
    xdotool mousemove "$((corner_x + 60))" "$((corner_y + 60))"
    xdotool mousemove "$((corner_x + 120))" "$((corner_y + 120))" mouseup 1
    xdotool mousemove 5 5
}

# The manager takes such a drag: an ordinary window beside the game grows.
xmessage -geometry 200x100+20+20 "an ordinary window" >/dev/null 2>&1 &
ordinary_pid=$!
pids="$ordinary_pid $pids"
ordinary_framed() {
    other=$(xdotool search --onlyvisible --name '^xmessage$' 2>/dev/null | head -n 1) && [ -n "$other" ] &&
        xprop -id "$other" _NET_FRAME_EXTENTS | grep -q '='
}
wait_for "an ordinary window framed" 300 ordinary_framed
other_size=$(size "$other")
drag_corner "$other"
grown() {
    [ "$(size "$other")" != "$other_size" ]
}
wait_for "the ordinary window to grow by a drag at its corner" 100 grown
grown_to=$(size "$other")
stop "$ordinary_pid"

before_size=$(size "$win")
before_place="$x $y"
drag_corner "$win"
find_settled_window
check_waiting
cp "$dir/shot.png" "$out/$test_name-after-drag.png"
[ "$(size "$win")" = "$before_size" ] || fail "after a drag at the corner the window is $(size "$win"), not $before_size"
[ "$x $y" = "$before_place" ] || fail "after a drag at the corner the window is at $x $y, not $before_place"
echo "a drag at the frame's corner ($corner_x $corner_y), which grew an ordinary window from $other_size to $grown_to, left the game's at $before_size, at $before_place"

wmctrl -i -c "$win"
ended() {
    ! kill -0 "$game_pid" 2>/dev/null
}
wait_for "the game to end after its window was closed" 200 ended
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || fail "the game ended with status $status"
