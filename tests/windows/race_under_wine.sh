#!/bin/sh
# The game as players on Windows get it: unpacked from the zip, started
# under Wine on the current X display with a window manager, a whole race
# played with xdotool and watched through player_view, then closed with the
# close box. Only the zip's own DLLs are on the search path.
#
#   race_under_wine.sh PLAYER_VIEW ZIP WINE_RUN WINE_PREFIX
#
# RACE_UNDER_WINE_KEEP=FILE keeps the screenshot of the finished race.
# RACE_UNDER_WINE_DPI=DPI sets the prefix's DPI, and RACE_UNDER_WINE_SCALE
# the scale the game must then start at: its whole window on the screen at
# that scale, looked at shrunk to its own size.
set -eu
me=race_under_wine
view=$1
zip=$2
wine_run=$3
prefix=$4
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../platform/servers.sh"
# Wine's menus, caches and settings: the test's own.
private_home
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../platform/player.sh"
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../desktop/window_manager.sh"
title=$game_title

keys_down() {
    xinput query-state "Virtual core keyboard" | grep -c '=down' || true
}

dpi=${RACE_UNDER_WINE_DPI:-}
scale=${RACE_UNDER_WINE_SCALE:-1}
look_scaled "$scale"
if [ -n "$dpi" ]; then
    "$wine_run" --prefix "$prefix" --boot || fail "no Wine prefix in $prefix"
    for key in 'HKCU\Control Panel\Desktop' 'HKCC\Software\Fonts'; do
        "$wine_run" --prefix "$prefix" -- reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f \
            >/dev/null 2>&1 || fail "could not set LogPixels under $key"
    done
fi

unzip -q "$zip" -d "$dir"
exe=$(find "$dir" -name quorvane.exe)
[ -n "$exe" ] || fail "no quorvane.exe in the zip"

start_wm openbox

# Only the zip: no other DLL directory, the platform plugin found beside the
# program as on Windows, its glyphs drawn by Wine's own rasterizer as a
# player sees them.
(cd "$(dirname "$exe")" && QT_QPA_PLATFORM=windows WINEPATH="" exec "$wine_run" --prefix "$prefix" \
    -- ./quorvane.exe) 2>"$dir/game.err" &
game_pid=$!

# The window maps with its title.
wait_for "a window titled \"$title\"" 600 game_window
win=$wid
[ "$(xdotool getwindowname "$win")" = "$title" ] || fail "the window's title is \"$(xdotool getwindowname "$win")\""
xwininfo -id "$win" | grep -q 'Map State: IsViewable' || fail "the window is not mapped"
echo "window $win titled \"$title\""
if [ -n "$dpi" ]; then
    # The whole window at the scale, frame included, on the screen.
    fits() {
        framed=$(frame "$win")
        screen=$(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
        client=$(xwininfo -id "$win" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
        echo "$framed $screen $client" | awk -v s="$scale" -v w="$game_width" -v h="$game_height" '{
            dw = $11 - w * s; if (dw < 0) dw = -dw
            dh = $12 - h * s; if (dh < 0) dh = -dh
            exit !($1 >= 0 && $2 >= 0 && $1 + $3 <= $9 && $2 + $4 <= $10 && dw <= 1 && dh <= 1) }'
    }
    wait_for "the whole window at scale $scale at $dpi dpi" 100 fits
    echo "at $dpi dpi: frame $framed on $screen, client $client (scale $scale)"
fi

# Drawn: found on the screen, the waiting window checked point by point.
find_window
echo "client area at $x $y"
check_waiting

# Four players type their names (a click blanks a box to one space), and a
# real click starts the race.
set -- Ada Bo Cyd Dee
type_names "$@"
[ "$(keys_down)" -eq 0 ] || fail "keys left pressed after typing: $(xinput query-state "Virtual core keyboard" | grep '=down')"
click start

race_finished
[ -z "${RACE_UNDER_WINE_KEEP:-}" ] || cp "$dir/shot.png" "$RACE_UNDER_WINE_KEEP"
check_finished "$@"
echo "race finished: status line and greeting name the same lane"
# The window's own font is the desktop's, which Wine maps to a serif unless
# the game settles on sans at its start: "The Winner is:" and the names.
"$view" faces "$dir/shot.png" "$@" "$x" "$y" 2>"$dir/why" ||
    fail "the window's own font is not sans: $(grep -v '^QStandardPaths' "$dir/why")"

# The race was started by a click, so Start Drag keeps the focus: with the
# pointer gone from it, the game sleeps. Its threads, all of the Wine
# process's tree, wake at most 100 times a second over some few seconds.
tree_of() {
    echo "$1"
    for child in $(pgrep -P "$1"); do
        tree_of "$child"
    done
}
wakeups() {
    for pid in $(tree_of "$game_pid"); do
        cat /proc/"$pid"/task/*/status 2>/dev/null || true
    done | awk '/^voluntary_ctxt_switches:/ { n += $2 } END { print n + 0 }'
}
xdotool mousemove --sync 0 0
asleep() {
    alive "while it should sleep"
    before=$(wakeups)
    from=$(date +%s%N)
    sleep 3
    rate=$(( ($(wakeups) - before) * 1000000000 / ($(date +%s%N) - from) ))
    echo "wake-ups with Start Drag focused: $rate /s"
    [ "$rate" -le 100 ]
}
wait_for "the game's threads to wake at most 100 times a second" 20 asleep

# The close box: the window manager asks the window to close
# (WM_DELETE_WINDOW); the program ends with status 0.
wmctrl -i -c "$win"
ended() {
    ! kill -0 "$game_pid" 2>/dev/null
}
wait_for "the game to end after its window was closed" 200 ended
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || fail "the game ended with status $status"
[ "$(keys_down)" -eq 0 ] || fail "keys left pressed: $(xinput query-state "Virtual core keyboard" | grep '=down')"
echo "closed by its close box, status 0"
