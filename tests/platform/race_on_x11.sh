#!/bin/sh
# A whole race in the real game on the current X display, played and watched
# as a player would: screenshots by ImageMagick's import, clicks and typing by
# xdotool, every look checked by player_view.
#
#   race_on_x11.sh PLAYER_VIEW GAME
set -eu
view=$1
game=$2
dir=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap cleanup EXIT INT TERM

shot() {
    import -window root "$dir/shot.png"
}
fail() {
    echo "race_on_x11: $*" >&2
    cp "$dir/shot.png" "${TMPDIR:-/tmp}/race_on_x11-failed.png" 2>/dev/null &&
        echo "race_on_x11: last screenshot kept in ${TMPDIR:-/tmp}/race_on_x11-failed.png" >&2
    exit 1
}
click() { # click NAME: the middle of a control
    # shellcheck disable=SC2046
    xdotool mousemove $("$view" point "$1" "$x" "$y") click 1
}

"$game" &
pid=$!

# The window appears and is drawn: found anywhere on the screen, then the
# waiting window checked point by point.
tries=0
until shot && origin=$("$view" locate "$dir/shot.png" 2>"$dir/why"); do
    tries=$((tries + 1))
    kill -0 "$pid" 2>/dev/null || fail "the game ended before its window showed"
    [ "$tries" -lt 100 ] || fail "no game window on the screen: $(cat "$dir/why")"
    sleep 0.2
done
x=${origin% *}
y=${origin#* }
echo "window's client area at $x $y"
"$view" check "$dir/shot.png" "$x" "$y" || fail "the waiting window looks wrong"

# Four players type their names: a click blanks the box to one space, which
# each takes out before typing.
set -- Ada Bo Cyd Dee
lane=1
for name in "$@"; do
    click "name$lane"
    xdotool key BackSpace type "$name"
    lane=$((lane + 1))
done
click start

# Wait until a car stands at the finish, then give the announcer its moment.
tries=0
until shot && "$view" cars "$dir/shot.png" "$x" "$y" | awk '$2 >= 504 { found = 1 } END { exit !found }'; do
    tries=$((tries + 1))
    kill -0 "$pid" 2>/dev/null || fail "the game ended mid-race"
    [ "$tries" -lt 300 ] || fail "no car reached the finish: $("$view" cars "$dir/shot.png" "$x" "$y" | tr '\n' ' ')"
    sleep 0.2
done
sleep 0.5
shot
[ -z "${RACE_ON_X11_KEEP:-}" ] || cp "$dir/shot.png" "$RACE_ON_X11_KEEP"
"$view" finished "$dir/shot.png" "$@" "$x" "$y" || fail "the finished race looks wrong"

# The checker tells one name from another: the same picture with the names
# given to other lanes does not pass.
if "$view" finished "$dir/shot.png" Dee Ada Bo Cyd "$x" "$y" 2>/dev/null; then
    fail "player_view took the greeting for another lane's name"
fi
if "$view" check "$dir/shot.png" "$x" "$y" 2>/dev/null; then
    fail "player_view took the finished race for a waiting window"
fi

# Reset: the waiting window again, the greeting kept.
click reset
sleep 0.3
shot
"$view" cars "$dir/shot.png" "$x" "$y" | awk '$2 != 0 { exit 1 }' || fail "Reset left a car off the start"
echo "race over, checked, reset"
