#!/bin/sh
# Mid-race, every way a player has to maximise a window under one X window
# manager: the window keeps its fixed size and place, the game plays on, the
# race ends as it should and the manager offers no maximise. Each way is first
# shown to maximise an ordinary window under the same manager, and each time
# the game's window is tried, the same way on the ordinary window just before
# and just after shows that the manager took it and handled it, so that a way
# that misses its target, or a press a busy manager drops, cannot pass. Only
# then is the game's window looked at. Run inside an X server of its own.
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

# An ordinary window, framed and placed by the manager, stays open beside
# the game's throughout.
open_ordinary_window

# A way that this configuration of the manager does not take on an
# ordinary window (a setting of the desktop's may bind the title bar's
# double click or the key to something else) cannot show anything about the
# game's: said, and left out. The manager's own protocol, wmctrl's request,
# every manager takes whatever its settings; without it nothing is shown.
working=
for way in $ways; do
    if takes "$way" 3; then
        echo "$wm, $way: an ordinary window grows from ${other_was#* * } to ${now#* * }"
        working="$working $way"
    else
        echo "$wm, $way: NOT TRIED: it does not maximise an ordinary window under this" \
            "configuration of $wm"
    fi
done
case " $working " in *" wmctrl "*) ;; *) fail "wmctrl did not maximise an ordinary window under $wm" ;; esac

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

# back: the game's window at its size and place and not called maximised;
# every other place it is seen at collected in moved.
back() {
    now=$(place "$wid")
    if [ "$now" = "$was" ] && ! maximised_state "$wid"; then
        return 0
    fi
    case "$moved" in *"[$now]"*) ;; *) moved="$moved [$now]" ;; esac
    return 1
}
# seen_in_place: a screenshot shows the window where it was, to the pixel
# that the frame's own look leaves open (fluxbox's border, drawn anew, once
# took it one off).
seen_in_place() {
    shot
    seen=$("$view" locate "$dir/shot.png" 2>"$dir/why") || seen="nowhere: $(tail -1 "$dir/why")"
    echo "$seen $x $y" | awk '{ dx = $1 - $3; dy = $2 - $4; exit !(NF == 4 && dx * dx <= 1 && dy * dy <= 1) }'
}

# Each way on the game's window, between the same way on the ordinary one
# before and after: the one after must work at once, else the manager may
# have dropped the game's too, and the three are tried again. Then the game
# has its turn: its window must come back to its size and place (a manager
# that maximises it regardless, fluxbox, shows it maximised for a moment:
# said, not failed), and be seen there. Each way is taken twice, since a
# manager may take the second for a way back. A way that the manager stops
# taking on the ordinary window cannot be shown to have reached the game's:
# said, the game's window looked at all the same; wmctrl's must be shown.
failures=0
shown=
unshown=
for way in $working $working; do
    tries=3
    handled=
    while :; do
        takes "$way" 3 || break
        maximise "$way" "$wid"
        if takes "$way"; then
            handled=1
            break
        fi
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || break
    done
    if [ -n "$handled" ]; then
        case " $shown " in *" $way "*) ;; *) shown="$shown $way" ;; esac
    else
        echo "$wm, $way: NOT SHOWN: $wm stopped taking it on the ordinary window once the" \
            "game's had it; the game's window is looked at all the same"
        case " $unshown " in *" $way "*) ;; *) unshown="$unshown $way" ;; esac
    fi
    moved=
    looks=200
    until back; do
        looks=$((looks - 1))
        [ "$looks" -gt 0 ] || break
        alive "after $way under $wm"
        sleep 0.1
    done
    alive "after $way under $wm"
    if ! back; then
        echo "$wm, $way: WRONG: the window went to$moved; $(xprop -id "$wid" _NET_WM_STATE)" >&2
        failures=$((failures + 1))
        continue
    fi
    looks=50
    until seen_in_place; do
        looks=$((looks - 1))
        [ "$looks" -gt 0 ] || fail "after $way under $wm the window is seen at $seen, not $x $y"
        sleep 0.2
    done
    if [ -n "$moved" ]; then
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
case " $shown " in *" wmctrl "*) ;; *) fail "$wm kept dropping wmctrl's request; it cannot be shown on the game's window" ;; esac
untried=
for way in $ways; do
    case " $working " in *" $way "*) ;; *) untried="$untried $way" ;; esac
done
echo "PASS: no way to maximise the window under $wm; the race finished right" \
    "(shown:$shown${unshown:+; not shown:$unshown}${untried:+; not taken by this configuration:$untried})"
