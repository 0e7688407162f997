# shellcheck shell=sh disable=SC2034,SC2154 # variables shared with the sourcing script
# Sourced (after tests/platform/servers.sh, and its identity taken) by the
# tests that run the game under a real X window manager: the manager started
# with what it needs and nothing of a session around it, the game's window
# found, and its frame.

# start_wm WM: starts window manager WM in the current X server and waits
# until it manages windows; its id in wm_pid (and on the list).
start_wm() {
    # An X server resets whenever its last client leaves, and refuses
    # connections for that moment: one client stays connected throughout, so
    # that no check of the test's lets a starting window manager or game in
    # during a reset.
    xprop -root -spy _NET_SUPPORTING_WM_CHECK >"$dir/spy" 2>&1 &
    hold_pid=$!
    pids="$hold_pid $pids"
    wait_for "a connection to the X server" 100 held

    # Each window manager's own settings kept out of the way.
    export HOME="$dir/home"
    export XDG_CONFIG_HOME="$HOME/.config"
    mkdir -p "$XDG_CONFIG_HOME"
    unset DBUS_SESSION_BUS_ADDRESS
    wm=$1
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
    wait_for "$wm to start" 200 wm_ready
    # Panels reserve their space a moment after the manager itself is up.
    sleep 1
}
held() {
    kill -0 "$hold_pid" 2>/dev/null || fail "no connection to the X server"
    [ -s "$dir/spy" ]
}
# xfwm4, kwin and the GNOME managers keep their settings behind a session
# bus: one of their own.
session_bus() {
    dbus-daemon --session --nofork --print-address=1 >"$dir/bus" 2>"$dir/bus.log" &
    pids="$! $pids"
    wait_for "a session bus" 100 test -s "$dir/bus"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/bus")
    export DBUS_SESSION_BUS_ADDRESS
}
# A window manager is ready once it names its check window on the root.
wm_ready() {
    kill -0 "$wm_pid" 2>/dev/null || fail "$wm did not start: $(cat "$dir/wm.log")"
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# game_window: true once the game's window shows; its id in wid.
game_window() {
    alive "before its window showed under $wm"
    wid=$(xdotool search --onlyvisible --name "$game_title_re" 2>/dev/null | head -n 1) || true
    [ -n "$wid" ]
}

numbers() {
    tr -c '0-9-\n' ' '
}

# frame WID: the frame of window WID as "x y w h left right top bottom": the
# client's place on the root widened by _NET_FRAME_EXTENTS.
frame() {
    client=$(xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | numbers)
    [ -n "$extents" ] || extents="0 0 0 0"
    echo "$client $extents" | awk '{print $1 - $5, $2 - $7, $3 + $5 + $6, $4 + $7 + $8, $5, $6, $7, $8}'
}
