#!/bin/sh
# Two monitors side by side under a window manager: the game opens centred on
# the monitor the player is using, the one with the pointer, else the
# primary one, with the primary on each side and the pointer on each, and
# at the scale that fits that monitor. Run inside an X server of its own
# that never resets (the monitors are the server's until it does).
#   monitors_under_wm.sh GAME PLAYER_VIEW WM LAYOUT
# LAYOUT "shorter_right" (a 2560x1024 screen): two monitors at the desktop's
# scale 1, the right one shorter than the left, so that a pointer below it
# stands on no monitor at all.
# LAYOUT "laptop_and_large" (3840x1440): a laptop's 13-inch monitor left of
# a 27-inch one, the desktop at 192 dpi: the whole window fits the large one
# at scale 2 and the laptop's at 1.125, the largest eighth that fits it.
# LAYOUT "laptop_and_large_panel": the same with a 240-pixel panel along the
# foot of the large one, above which the window fits at 1.875 only.
set -eu
me=monitors_under_wm
game=$1
player_view=$2
wm=$3
layout=$4
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../platform/servers.sh"
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/window_manager.sh"

# settled: the game's frame the same as at the last ten looks (same counts
# them, last holds the frame last seen).
settled() {
    now=$(frame "$wid")
    if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; fi
    last=$now
    echo "$now"
    [ "$same" -ge 10 ]
}

# Each monitor as "W H X Y" in pixels and its size in millimetres; a panel
# along the foot of the right one, its height in pixels.
dpi=-
panel_height=0
case "$layout" in
shorter_right)
    left="1280 1024 0 0"
    left_mm=300x300
    right="1280 768 1280 0"
    right_mm=300x300
    ;;
laptop_and_large | laptop_and_large_panel)
    left="1280 720 0 0"
    left_mm=294x165
    right="2560 1440 1280 0"
    right_mm=597x336
    dpi=192
    [ "$layout" = laptop_and_large ] || panel_height=240
    ;;
*) fail "unknown layout $layout" ;;
esac
# What the panel leaves of the right monitor.
right_usable=$(echo "$right" | awk -v p="$panel_height" '{print $1, $2 - p, $3, $4}')
# player_view draws the texts it compares as Qt on this display would, with
# the display's Xft.dpi: off the display, at its own, where one is set.
view=$player_view
[ "$dpi" = - ] || view=offscreen_view
offscreen_view() {
    XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=offscreen "$player_view" "$@"
}
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../platform/player.sh"

# monitor NAME "W H X Y" MM PRIMARY: a RandR monitor, primary when PRIMARY
# is 1. The left one takes the server's only output, which puts the output's
# own monitor over the whole screen out of the way.
monitor() {
    # shellcheck disable=SC2086 # "W H X Y", split on purpose
    set -- "$1" $2 "$3" "$4"
    name=$1
    [ "$7" = 1 ] && name="*$1"
    output=none
    [ "$1" = left ] && output=screen
    xrandr --delmonitor "$1" >/dev/null 2>&1 || true
    xrandr --setmonitor "$name" "$2/${6%x*}x$3/${6#*x}+$4+$5" "$output" >/dev/null ||
        fail "xrandr could not set monitor $1"
}

# cases: "PRIMARY POINTER_X POINTER_Y EXPECTED SCALE" per launch: where the
# primary is, the pointer, and the monitor and scale the game must open at.
cases() {
    case "$layout" in
    shorter_right)
        echo "left 300 500 left 1"
        echo "left 2000 300 right 1"
        echo "left 2000 900 left 1"
        echo "right 300 500 left 1"
        echo "right 2000 300 right 1"
        echo "right 2000 900 right 1"
        ;;
    laptop_and_large*)
        # Below the laptop, 600,1200 stands on no monitor.
        large=2
        [ "$panel_height" = 0 ] || large=1.875
        echo "left 2500 700 right $large"
        echo "left 600 1200 left 1.125"
        echo "right 600 400 left 1.125"
        echo "right 600 1200 right $large"
        ;;
    esac
}

start_wm "$wm"
[ "$dpi" = - ] || echo "Xft.dpi: $dpi" | xrdb -merge || fail "xrdb could not set Xft.dpi"
# The panel: an ordinary window in the right monitor's foot that reserves
# that space, as a panel does; the manager takes it out of the work area.
if [ "$panel_height" != 0 ]; then
    # shellcheck disable=SC2086 # "W H X Y", split on purpose
    set -- $right
    ordinary_geometry="$(($1 - 40))x$((panel_height - 40))+$(($3 + 20))+$(($4 + $2 - panel_height + 20))"
    open_ordinary_window
    # The space reserved at the screen's foot, across the monitor's width.
    from_foot=$(($(xwininfo -root | awk '/Height:/ {print $2}') - $4 - $2 + panel_height))
    xprop -id "$other" -f _NET_WM_STRUT_PARTIAL 32c -set _NET_WM_STRUT_PARTIAL \
        "0, 0, 0, $from_foot, 0, 0, 0, 0, 0, 0, $3, $(($3 + $1 - 1))"
    wait_for "the panel's space out of the work area" 100 panel_reserved
fi

failures=0
launches=0
# case PRIMARY POINTER_X POINTER_Y EXPECTED SCALE
while read -r primary px py expected scale; do
    launches=$((launches + 1))
    if [ "$primary" = left ]; then
        monitor left "$left" "$left_mm" 1
        monitor right "$right" "$right_mm" 0
    else
        monitor right "$right" "$right_mm" 1
        monitor left "$left" "$left_mm" 0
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
    if [ "$expected" = left ]; then area=$left; else area=$right_usable; fi
    shot="$dir/shot.png"
    x_shot "$shot"
    keep=${PLATFORM_TESTS_KEEP:-}
    [ -z "$keep" ] || cp "$shot" "$keep/$me-$layout-primary-$primary-pointer-$px-$py.png"
    verdict=$(echo "$last $area" | awk -v what="primary $primary, pointer at $px,$py" \
        -v on="$expected" -v s="$scale" -v w="$game_width" -v h="$game_height" '{
        fx = $1; fy = $2; fw = $3; fh = $4
        cw = fw - $5 - $6; ch = fh - $7 - $8
        aw = $9; ah = $10; ax = $11; ay = $12
        left = fx - ax; right = ax + aw - fx - fw
        above = fy - ay; below = ay + ah - fy - fh
        d = left - right; if (d < 0) d = -d
        v = above - below; if (v < 0) v = -v
        dw = cw - w * s; if (dw < 0) dw = -dw
        dh = ch - h * s; if (dh < 0) dh = -dh
        printf "%s: frame %dx%d+%d+%d, client %dx%d (%dx%d at scale %s), on the %s monitor %dx%d+%d+%d margins left %d right %d top %d bottom %d: ",
            what, fw, fh, fx, fy, cw, ch, int(w * s + 0.5), int(h * s + 0.5), s, on,
            aw, ah, ax, ay, left, right, above, below
        # Centred to one pixel of the window at its scale: the place is worked
        # out in those.
        print (d <= s && v <= s && left >= 0 && above >= 0 && dw <= 1 && dh <= 1) ? "ok" : "WRONG"
    }')
    echo "$verdict"
    wrong=0
    case "$verdict" in *WRONG) wrong=1 ;; esac
    # The client area, looked at in the window's own pixels.
    # shellcheck disable=SC2046 # "X Y W H", split on purpose
    set -- $(echo "$last" | awk '{print $1 + $5, $2 + $7, $3 - $5 - $6, $4 - $7 - $8}')
    convert "$shot" -crop "$3x$4+$1+$2" +repage "$dir/client.png"
    looked="$dir/client.png"
    if [ "$scale" != 1 ]; then
        shrunk "$looked" "$scale" "$dir/own.png"
        looked="$dir/own.png"
    fi
    if ! "$view" check "$looked" 0 0; then
        echo "$me: the screenshot does not show the window right at $1,$2" >&2
        wrong=1
    fi
    failures=$((failures + wrong))
    stop "$game_pid"
done <<CASES
$(cases)
CASES

stop "$wm_pid"
if [ "$failures" -gt 0 ]; then
    echo "FAIL: $failures of $launches launches not on the monitor in use, at its scale" >&2
    exit 1
fi
echo "PASS: every launch on the monitor in use, at its scale"
