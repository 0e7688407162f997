#!/bin/sh
# The game as players on Windows get it: unpacked from the zip, started
# under Wine on the current X display with a window manager, a whole race
# played with xdotool and watched through player_view, then closed with the
# close box. Only the zip's own DLLs are on the search path.
#
#   race_under_wine.sh PLAYER_VIEW ZIP WINE_RUN WINE_PREFIX
#
# RACE_UNDER_WINE_KEEP=FILE keeps the screenshot of the finished race.
set -eu
view=$1
zip=$2
wine_run=$3
prefix=$4
title="Quorvane v1.06"

dir=$(mktemp -d)
pid=
wm=
cleanup() {
    for p in $pid $wm; do
        kill "$p" 2>/dev/null || true
        wait "$p" 2>/dev/null || true
    done
    rm -rf "$dir"
}
trap cleanup EXIT INT TERM

shot() {
    import -window root "$dir/shot.png"
}
fail() {
    echo "race_under_wine: $*" >&2
    cp "$dir/shot.png" "${TMPDIR:-/tmp}/race_under_wine-failed.png" 2>/dev/null &&
        echo "race_under_wine: last screenshot kept in ${TMPDIR:-/tmp}/race_under_wine-failed.png" >&2
    exit 1
}
click() { # click NAME: the middle of a control
    # shellcheck disable=SC2046
    xdotool mousemove $("$view" point "$1" "$x" "$y") click 1
}
keys_down() {
    xinput query-state "Virtual core keyboard" | grep -c '=down' || true
}

unzip -q "$zip" -d "$dir"
exe=$(find "$dir" -name quorvane.exe)
[ -n "$exe" ] || fail "no quorvane.exe in the zip"

openbox --sm-disable >"$dir/wm.log" 2>&1 &
wm=$!
tries=0
until wmctrl -m >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || fail "the window manager did not start: $(cat "$dir/wm.log")"
    sleep 0.1
done

# Only the zip: no other DLL directory, the platform plugin found beside the
# program as on Windows. Glyphs drawn by FreeType, as the checker draws the
# texts it compares: Wine's own rasterizer shapes them differently enough to
# blur "LANE 2 WINS" with "LANE 3 WINS" (a screenshot with Wine's glyphs is
# in the Windows notes).
(cd "$(dirname "$exe")" && QT_QPA_PLATFORM=windows:fontengine=freetype WINEPATH="" exec "$wine_run" --prefix "$prefix" \
    -- ./quorvane.exe) &
pid=$!

# The window maps with its title.
tries=0
until win=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1) && [ -n "$win" ]; do
    tries=$((tries + 1))
    kill -0 "$pid" 2>/dev/null || fail "the game ended before its window showed"
    [ "$tries" -lt 600 ] || fail "no window titled \"$title\""
    sleep 0.1
done
[ "$(xdotool getwindowname "$win")" = "$title" ] || fail "the window's title is \"$(xdotool getwindowname "$win")\""
xwininfo -id "$win" | grep -q 'Map State: IsViewable' || fail "the window is not mapped"
echo "window $win titled \"$title\""

# Drawn: found on the screen, the waiting window checked point by point.
tries=0
until shot && origin=$("$view" locate "$dir/shot.png" 2>"$dir/why"); do
    tries=$((tries + 1))
    kill -0 "$pid" 2>/dev/null || fail "the game ended before its window was drawn"
    [ "$tries" -lt 100 ] || fail "the game's window is not on the screen: $(cat "$dir/why")"
    sleep 0.2
done
x=${origin% *}
y=${origin#* }
echo "client area at $x $y"
"$view" check "$dir/shot.png" "$x" "$y" || fail "the waiting window looks wrong"

# Four players type their names (a click blanks a box to one space), and a
# real click starts the race. Names of unlike lengths: Wine draws text a
# little unlike the checker, which tells the greetings apart by their shapes.
set -- Ada Bartholomew Cy Maximiliane
lane=1
for name in "$@"; do
    click "name$lane"
    xdotool key BackSpace type "$name"
    lane=$((lane + 1))
done
[ "$(keys_down)" -eq 0 ] || fail "keys left pressed after typing: $(xinput query-state "Virtual core keyboard" | grep '=down')"
click start

tries=0
until shot && "$view" cars "$dir/shot.png" "$x" "$y" | awk '$2 >= 504 { found = 1 } END { exit !found }'; do
    tries=$((tries + 1))
    kill -0 "$pid" 2>/dev/null || fail "the game ended mid-race"
    [ "$tries" -lt 300 ] || fail "no car reached the finish: $("$view" cars "$dir/shot.png" "$x" "$y" | tr '\n' ' ')"
    sleep 0.2
done
sleep 0.5
shot
[ -z "${RACE_UNDER_WINE_KEEP:-}" ] || cp "$dir/shot.png" "$RACE_UNDER_WINE_KEEP"
"$view" finished "$dir/shot.png" "$@" "$x" "$y" || fail "the finished race looks wrong"
echo "race finished: status line and greeting name the same lane"

# The close box: the window manager asks the window to close
# (WM_DELETE_WINDOW); the program ends with status 0.
wmctrl -i -c "$win"
tries=0
while kill -0 "$pid" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -lt 200 ] || fail "the game is still running after its window was closed"
    sleep 0.1
done
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the game ended with status $status"
[ "$(keys_down)" -eq 0 ] || fail "keys left pressed: $(xinput query-state "Virtual core keyboard" | grep '=down')"
echo "closed by its close box, status 0"
