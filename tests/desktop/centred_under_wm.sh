#!/bin/sh
# Starts a window manager in the current X server, launches the game several
# times under it and measures where the whole frame lands: centred on the
# usable area (the screen less the panels the window manager reserves), or,
# where the framed window is too tall for it, with the top of its title bar at
# the top of the usable area and centred across. Stops the window manager by
# its process id. Run inside an X server of its own.
# Every launch's screenshot must show the whole waiting window where the
# client area was measured, as the shared description of the window has it.
#   centred_under_wm.sh GAME PLAYER_VIEW WM LAUNCHES [SHOT_DIR]
set -eu
me=centred_under_wm
game=$1
player_view=$2
wm=$3
launches=$4
shots=${5:-}
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../platform/servers.sh"

# Each window manager with its own settings kept out of the way, and nothing
# of a session around it.
# An X server resets whenever its last client leaves, and refuses connections
# for that moment: one client stays connected throughout, so that no check of
# this script's lets a starting window manager or game in during a reset.
xprop -root -spy _NET_SUPPORTING_WM_CHECK >"$dir/spy" 2>&1 &
hold_pid=$!
pids="$hold_pid $pids"
held() {
    kill -0 "$hold_pid" 2>/dev/null || fail "no connection to the X server"
    [ -s "$dir/spy" ]
}
wait_for "a connection to the X server" 100 held

export HOME="$dir/home"
export XDG_CONFIG_HOME="$HOME/.config"
mkdir -p "$XDG_CONFIG_HOME"
unset DBUS_SESSION_BUS_ADDRESS
# xfwm4 and kwin keep their settings behind a session bus: one of their own.
session_bus() {
    dbus-daemon --session --nofork --print-address=1 >"$dir/bus" 2>"$dir/bus.log" &
    pids="$! $pids"
    wait_for "a session bus" 100 test -s "$dir/bus"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/bus")
    export DBUS_SESSION_BUS_ADDRESS
}
case "$wm" in
openbox) set -- openbox --sm-disable ;;
xfwm4)
    session_bus
    set -- xfwm4 --compositor=off --sm-client-disable
    ;;
icewm) set -- icewm ;;
fluxbox)
    # No wallpaper: setting one fails here and leaves a message window.
    mkdir -p "$HOME/.fluxbox"
    echo 'background: none' >"$HOME/.fluxbox/overlay"
    echo "session.styleOverlay: $HOME/.fluxbox/overlay" >"$HOME/.fluxbox/init"
    set -- fluxbox
    ;;
kwin_x11)
    session_bus
    set -- kwin_x11 --replace
    ;;
metacity)
    session_bus
    set -- metacity --replace --no-composite
    ;;
mutter)
    session_bus
    set -- mutter --x11 --replace
    ;;
*)
    echo "unknown window manager $wm" >&2
    exit 2
    ;;
esac
"$@" >"$dir/wm.log" 2>&1 &
wm_pid=$!
pids="$wm_pid $pids"

# A window manager is ready once it names its check window on the root.
wm_ready() {
    kill -0 "$wm_pid" 2>/dev/null || fail "$wm did not start: $(cat "$dir/wm.log")"
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
wait_for "$wm to start" 200 wm_ready
# Panels reserve their space a moment after the manager itself is up.
sleep 1

# The game's window, once it is shown, in wid.
game_window() {
    alive "before its window showed under $wm"
    wid=$(xdotool search --onlyvisible --name '^Quorvane v1\.06$' 2>/dev/null | head -n 1) || true
    [ -n "$wid" ]
}

numbers() {
    tr -c '0-9-\n' ' '
}

# The usable area: _NET_WORKAREA's first desktop, else the whole screen.
usable() {
    area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/^_NET_WORKAREA(CARDINAL) = //p' |
        numbers | awk '{print $1, $2, $3, $4}')
    if [ -z "$area" ]; then
        area=$(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print 0, 0, w, h}')
    fi
    echo "$area"
}

# The frame of window $1 as "x y w h": the client's place on the root widened
# by _NET_FRAME_EXTENTS.
frame() {
    client=$(xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | numbers)
    [ -n "$extents" ] || extents="0 0 0 0"
    echo "$client $extents" | awk '{print $1 - $5, $2 - $7, $3 + $5 + $6, $4 + $7 + $8, $5, $6, $7, $8}'
}

failures=0
launch=1
while [ "$launch" -le "$launches" ]; do
    "$game" >"$dir/game.log" 2>&1 &
    game_pid=$!
    wait_for "a game window under $wm" 200 game_window
    # Settled: the same frame for one second, within ten.
    last=
    same=0
    tries=0
    while [ "$same" -lt 10 ] && [ "$tries" -lt 100 ]; do
        now=$(frame "$wid")
        if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; fi
        last=$now
        tries=$((tries + 1))
        sleep 0.1
    done
    area=$(usable)
    shot="$dir/shot.png"
    import -window root "$shot"
    if [ -n "$shots" ]; then
        cp "$shot" "$shots/$wm-$launch.png"
    fi
    # Margins of the frame within the usable area, and whether it fits.
    verdict=$(echo "$last $area" | awk -v launch="$launch" -v wm="$wm" '{
        fx = $1; fy = $2; fw = $3; fh = $4; top = $7
        ax = $9; ay = $10; aw = $11; ah = $12
        left = fx - ax; right = ax + aw - fx - fw
        above = fy - ay; below = ay + ah - fy - fh
        d = left - right; if (d < 0) d = -d
        printf "%s launch %d: frame %dx%d+%d+%d (title bar %d), usable %dx%d+%d+%d, margins left %d right %d top %d bottom %d: ",
            wm, launch, fw, fh, fx, fy, top, aw, ah, ax, ay, left, right, above, below
        ok = d <= 1
        if (fh <= ah) {
            v = above - below; if (v < 0) v = -v
            ok = ok && v <= 1
        } else {
            ok = ok && above == 0
        }
        print ok ? "ok" : "WRONG"
    }')
    echo "$verdict"
    case "$verdict" in *WRONG) failures=$((failures + 1)) ;; esac
    # Where the whole window fits, the screenshot shows it whole and right.
    fits=$(echo "$last $area" | awk '{print ($4 <= $12 && $3 <= $11) ? 1 : 0}')
    if [ "$fits" = 1 ]; then
        origin=$(echo "$last" | awk '{print $1 + $5, $2 + $7}')
        # shellcheck disable=SC2086
        if ! "$player_view" check "$shot" $origin; then
            echo "$wm launch $launch: the screenshot does not show the window right at $origin" >&2
            failures=$((failures + 1))
        fi
    fi
    stop "$game_pid"
    launch=$((launch + 1))
done

stop "$wm_pid"
if [ "$failures" -gt 0 ]; then
    echo "FAIL: $failures of $launches launches under $wm not placed right" >&2
    exit 1
fi
echo "PASS: $launches launches under $wm placed right"
