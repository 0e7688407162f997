#!/bin/sh
# Mid-race, every way a player has to maximise a window under one X window
# manager: the window keeps its fixed size and place, the game plays on, the
# race ends as it should and the manager offers no maximise. Each way is first
# shown to maximise an ordinary window under the same manager, so that a way
# that misses its target cannot pass. Run inside an X server of its own.
#   no_maximise_under_wm.sh GAME PLAYER_VIEW WM
set -eu
me=no_maximise_under_wm
game=$1
view=$2
wm=$3
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../platform/servers.sh"
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../platform/player.sh"
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/window_manager.sh"
identity "$view"

# What each manager offers: the ways it maximises a window, the maximise
# button's middle (from the frame's right edge and top) where the fixed-size
# window's title bar has one, and the maximise key. Where its title bar
# double click does something else (fluxbox rolls the window up), that is no
# way to maximise.
ways=$(awk -v wm="$wm" '$1 == wm { $1 = ""; print }' <<'TABLE'
openbox   wmctrl title button:27:10
xfwm4     wmctrl title key:alt+F10
icewm     wmctrl title key:alt+F10
fluxbox   key:alt+F10 wmctrl
kwin_x11  wmctrl title key:super+Prior
metacity  wmctrl title key:alt+F10
mutter    wmctrl title key:alt+F10
TABLE
)
[ -n "$ways" ] || { echo "no ways to maximise known for $wm" >&2; exit 2; }

start_wm "$wm"

# maximise WAY WID: a player maximises window WID that way.
maximise() {
    # shellcheck disable=SC2046 # "x y w h ...", split on purpose
    set -- "$1" "$2" $(frame "$2")
    case "$1" in
    wmctrl) wmctrl -i -r "$2" -b add,maximized_vert,maximized_horz ;;
    title)
        xdotool mousemove $(($3 + $5 / 2)) $(($4 + $9 / 2)) click --repeat 2 --delay 80 1
        ;;
    button:*)
        from_right=$(echo "$1" | cut -d: -f2)
        from_top=$(echo "$1" | cut -d: -f3)
        xdotool mousemove $(($3 + $5 - from_right)) $(($4 + from_top)) click 1
        ;;
    key:*)
        # The manager takes keys for a window a moment after it is active.
        xdotool windowactivate --sync "$2"
        sleep 0.5
        xdotool key --delay 100 "${1#key:}"
        ;;
    esac
    # Out of the way, off every window.
    xdotool mousemove 0 0
}

# place WID: the client area as "x y w h" and whether it is shown.
place() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} /Map State:/ {m=$3}
        END {print x, y, w, h, m}'
}
maximised_state() {
    xprop -id "$1" _NET_WM_STATE | grep -q MAXIMIZED
}

# An ordinary window first: each way maximises it, and it is put back.
xmessage -geometry 300x200+20+20 "an ordinary window" >"$dir/xmessage.log" 2>&1 &
other_pid=$!
pids="$other_pid $pids"
other_window() {
    other=$(xdotool search --onlyvisible --name '^xmessage$' 2>/dev/null | head -n 1) || true
    [ -n "$other" ]
}
wait_for "an ordinary window under $wm" 100 other_window
sleep 0.5
other_was=$(place "$other")
grown() {
    now=$(place "$other")
    [ "${now#* * }" != "${other_was#* * }" ]
}
restored() {
    wmctrl -i -r "$other" -b remove,maximized_vert,maximized_horz
    [ "$(place "$other")" = "$other_was" ]
}
for way in $ways; do
    maximise "$way" "$other"
    wait_for "$way to maximise an ordinary window under $wm" 50 grown
    echo "$wm, $way: an ordinary window grows from ${other_was#* * } to ${now#* * }"
    wait_for "the ordinary window back at its size" 50 restored
done
stop "$other_pid"

# Then the game, mid-race.
"$game" >"$dir/game.log" 2>"$dir/game.err" &
game_pid=$!
wait_for "a game window under $wm" 200 game_window
find_settled_window
check_waiting
set -- Ada Bo Cyd Dee
type_names "$@"
click start
was=$(place "$wid")
echo "$wm: the game's client area at $was, the race running"

# After each way the window is at its size and place again at once and stays
# there for a second, is not called maximised, and is seen there on the
# screen. A manager that maximises it regardless (fluxbox) shows it maximised
# for a moment: said, not failed. Each way is taken twice, since a manager may
# take the second for a way back.
failures=0
for way in $ways $ways; do
    maximise "$way" "$wid"
    looks=30
    same=0
    moved=
    while [ "$same" -lt 10 ] && [ "$looks" -gt 0 ]; do
        now=$(place "$wid")
        if [ "$now" = "$was" ]; then
            same=$((same + 1))
        else
            same=0
            moved="$moved [$now]"
        fi
        looks=$((looks - 1))
        sleep 0.1
    done
    alive "after $way under $wm"
    shot
    # Found on the screen where it was, to the pixel that the frame's own
    # look leaves open (fluxbox's border, drawn anew, once took it one off).
    seen=$("$view" locate "$dir/shot.png" 2>"$dir/why") || seen="nowhere: $(tail -1 "$dir/why")"
    echo "$seen $x $y" | awk '{ dx = $1 - $3; dy = $2 - $4; exit !(NF == 4 && dx * dx <= 1 && dy * dy <= 1) }' ||
        fail "after $way under $wm the window is seen at $seen, not $x $y"
    if [ "$same" -lt 10 ] || maximised_state "$wid"; then
        echo "$wm, $way: WRONG: the window went to$moved; $(xprop -id "$wid" _NET_WM_STATE)" >&2
        failures=$((failures + 1))
    elif [ -n "$moved" ]; then
        echo "$wm, $way: the window is back at $was after a moment at$moved"
    else
        echo "$wm, $way: the window stays at $was"
    fi
done

race_finished
check_finished "$@"
[ "$(place "$wid")" = "$was" ] || fail "the finished race is not where the race began"
if xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE; then
    fail "$wm still offers to maximise: $(xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS)"
fi
[ "$failures" -eq 0 ] || fail "$failures ways to maximise changed the window under $wm"
echo "PASS: no way to maximise the window under $wm; the race finished right"
