#!/bin/sh
# Two monitors side by side under a window manager: the game opens centred on
# the monitor the player is using, the one with the pointer, else the
# primary one, with the primary on each side and the pointer on each. The
# right monitor is shorter than the left, so that a pointer below it stands
# on no monitor at all. Run inside an X server of its own, 2560x1024, that
# never resets (the monitors are the server's until it does).
#   monitors_under_wm.sh GAME PLAYER_VIEW WM
set -eu
me=monitors_under_wm
game=$1
player_view=$2
wm=$3
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../platform/servers.sh"
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/window_manager.sh"
identity "$player_view"

# settled: the game's frame the same as at the last ten looks (same counts
# them, last holds the frame last seen).
settled() {
    now=$(frame "$wid")
    if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; fi
    last=$now
    echo "$now"
    [ "$same" -ge 10 ]
}

left="1280 1024 0 0"
right="1280 768 1280 0"
# monitor NAME "W H X Y" PRIMARY: a RandR monitor, primary when PRIMARY is 1.
# The left one takes the server's only output, which puts the output's own
# monitor over the whole screen out of the way.
monitor() {
    # shellcheck disable=SC2086 # "W H X Y", split on purpose
    set -- "$1" $2 "$3"
    name=$1
    [ "$6" = 1 ] && name="*$1"
    output=none
    [ "$1" = left ] && output=screen
    xrandr --delmonitor "$1" >/dev/null 2>&1 || true
    xrandr --setmonitor "$name" "$2/300x$3/300+$4+$5" "$output" >/dev/null ||
        fail "xrandr could not set monitor $1"
}

start_wm "$wm"

failures=0
# case PRIMARY POINTER_X POINTER_Y EXPECTED
while read -r primary px py expected; do
    if [ "$primary" = left ]; then
        monitor left "$left" 1
        monitor right "$right" 0
    else
        monitor right "$right" 1
        monitor left "$left" 0
    fi
    xrandr --listmonitors | grep -q "^ *[0-9]*: \*$primary " ||
        fail "the primary monitor is not $primary: $(xrandr --listmonitors | tr '\n' ' ')"
    xdotool mousemove "$px" "$py"
    "$game" >"$dir/game.log" 2>&1 &
    game_pid=$!
    wait_for "a game window under $wm" 200 game_window
    # Settled: the same frame for one second, within ten. One that never
    # settles is judged below where it last was.
    last=
    same=0
    poll 100 settled || true
    if [ "$expected" = left ]; then area=$left; else area=$right; fi
    shot="$dir/shot.png"
    x_shot "$shot"
    keep=${PLATFORM_TESTS_KEEP:-}
    [ -z "$keep" ] || cp "$shot" "$keep/$me-primary-$primary-pointer-$px-$py.png"
    verdict=$(echo "$last $area" | awk -v what="primary $primary, pointer at $px,$py" -v on="$expected" '{
        fx = $1; fy = $2; fw = $3; fh = $4
        aw = $9; ah = $10; ax = $11; ay = $12
        left = fx - ax; right = ax + aw - fx - fw
        above = fy - ay; below = ay + ah - fy - fh
        d = left - right; if (d < 0) d = -d
        v = above - below; if (v < 0) v = -v
        printf "%s: frame %dx%d+%d+%d, on the %s monitor %dx%d+%d+%d margins left %d right %d top %d bottom %d: ",
            what, fw, fh, fx, fy, on, aw, ah, ax, ay, left, right, above, below
        print (d <= 1 && v <= 1 && left >= 0 && above >= 0) ? "ok" : "WRONG"
    }')
    echo "$verdict"
    case "$verdict" in *WRONG) failures=$((failures + 1)) ;; esac
    origin=$(echo "$last" | awk '{print $1 + $5, $2 + $7}')
    # shellcheck disable=SC2086 # "X Y", split on purpose
    if ! "$player_view" check "$shot" $origin; then
        echo "$me: the screenshot does not show the window right at $origin" >&2
        failures=$((failures + 1))
    fi
    stop "$game_pid"
done <<'CASES'
left 300 500 left
left 2000 300 right
left 2000 900 left
right 300 500 left
right 2000 300 right
right 2000 900 right
CASES

stop "$wm_pid"
if [ "$failures" -gt 0 ]; then
    echo "FAIL: $failures of 6 launches not on the monitor in use" >&2
    exit 1
fi
echo "PASS: every launch on the monitor in use"
