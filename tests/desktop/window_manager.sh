# shellcheck shell=sh disable=SC2034,SC2154 # variables shared with the sourcing script
# Sourced (after tests/platform/servers.sh, and its identity taken) by the
# tests that run the game under a real X window manager: the manager started
# with what it needs and nothing of a session around it, the game's window
# found, and its frame; the ways a player maximises a window, and an
# ordinary window that shows whether the manager took them.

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

    # Each window manager's own settings in the test's own home, and no bus
    # of the user's.
    private_home
    unset DBUS_SESSION_BUS_ADDRESS
    wm=$1
    panel=
    pointer_rest=
    case "$wm" in
    openbox) set -- openbox --sm-disable ;;
    xfwm4)
        session_bus
        set -- xfwm4 --compositor=off --sm-client-disable
        ;;
    icewm)
        panel=1
        set -- icewm
        ;;
    fluxbox)
        panel=1
        # No wallpaper: setting one fails here and leaves a message window.
        mkdir -p "$HOME/.fluxbox"
        echo 'background: none' >"$HOME/.fluxbox/overlay"
        echo "session.styleOverlay: $HOME/.fluxbox/overlay" >"$HOME/.fluxbox/init"
        set -- fluxbox
        ;;
    kwin_x11)
        session_bus
        # Meta alone opens KWin's overview; a busy machine must not turn a
        # dropped chord into a window-covering overview.
        printf '[ModifierOnlyShortcuts]\nMeta=\n' >"$XDG_CONFIG_HOME/kwinrc"
        # Nor may the pointer, put out of the way: with Plasma's settings
        # the top-left corner opens it too.
        pointer_rest=right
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
    # A manager's own panel (icewm's taskbar, fluxbox's toolbar) reserves its
    # space a moment after the manager itself is up.
    [ -z "$panel" ] || wait_for "the panel of $wm" 300 panel_reserved
}
panel_reserved() {
    screen=$(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
    area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/^_NET_WORKAREA(CARDINAL) = //p' |
        numbers | awk '{print $3, $4}')
    [ -n "$area" ] && [ "$area" != "$screen" ]
}
held() {
    kill -0 "$hold_pid" 2>/dev/null || fail "no connection to the X server"
    [ -s "$dir/spy" ]
}
# xfwm4, kwin and the GNOME managers keep their settings behind a session
# bus: one of their own. What the bus starts on demand (under KDE, kwin's
# shortcuts live in kglobalaccel) runs on this X display as in a session,
# not on the offscreen platform the suite sets for itself, where it would
# grab no key and outlive the test; it is stopped with the test.
session_bus() {
    env -u QT_QPA_PLATFORM dbus-daemon --session --nofork --print-address=1 >"$dir/bus" \
        2>"$dir/bus.log" &
    bus_pid=$!
    pids="$bus_pid $pids"
    wait_for "a session bus" 100 test -s "$dir/bus"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/bus")
    export DBUS_SESSION_BUS_ADDRESS
    bus_clients=session_bus_clients
}
# session_bus_clients: the process ids of everything on the session bus but
# the bus itself.
session_bus_clients() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.ListNames 2>/dev/null | sed -n 's/^ *string "\(:[^"]*\)"$/\1/p' |
        while read -r name; do
            dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
                org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null |
                sed -n 's/^ *uint32 //p'
        done | grep -vx -e "$bus_pid" -e "$$" | sort -u | tr '\n' ' '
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

# maximise WAY WID: a player maximises window WID that way.
maximise() {
    # shellcheck disable=SC2046 # "x y w h ...", split on purpose
    set -- "$1" "$2" $(frame "$2")
    case "$1" in
    wmctrl) wmctrl -i -r "$2" -b add,maximized_vert,maximized_horz ;;
    title)
        # On the active window: a manager may take the first click on
        # another for its activation alone (kwin with Plasma's settings), and
        # the two no longer make a double click.
        xdotool windowactivate --sync "$2"
        wait_for "window $2 to be active under $wm" 100 active "$2"
        xdotool mousemove $(($3 + $5 / 2)) $(($4 + $9 / 2)) click --repeat 2 --delay 80 1
        ;;
    button:*)
        from_right=$(echo "$1" | cut -d: -f2)
        from_top=$(echo "$1" | cut -d: -f3)
        xdotool mousemove $(($3 + $5 - from_right)) $(($4 + from_top)) click 1
        ;;
    key:*)
        # To the window the manager has made active; the whole combination
        # pressed and released in one call, as a player's fingers do (a
        # modifier seen alone can mean something else: KWin's overview).
        xdotool windowactivate --sync "$2"
        wait_for "window $2 to be active under $wm" 100 active "$2"
        xdotool key "${1#key:}"
        ;;
    esac
    # Out of the way, off every window: the top-left corner, or where a
    # manager has something there, by the right edge halfway down.
    if [ "${pointer_rest:-}" = right ]; then
        # shellcheck disable=SC2046 # "X Y", split on purpose
        xdotool mousemove $(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2}
            END {print w - 10, int(h / 2)}')
    else
        xdotool mousemove 0 0
    fi
}
active() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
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

# open_ordinary_window: an ordinary window at the top left (ordinary_geometry,
# clear of the game's), framed and placed by the manager; its id in other,
# its client area in other_was.
open_ordinary_window() {
    xmessage -geometry "${ordinary_geometry:-300x200+20+20}" "an ordinary window" \
        >"$dir/xmessage.log" 2>&1 &
    other_pid=$!
    pids="$other_pid $pids"
    wait_for "an ordinary window framed under $wm" 300 other_window
}
other_window() {
    other=$(xdotool search --onlyvisible --name '^xmessage$' 2>/dev/null | head -n 1) || true
    [ -n "$other" ] && xprop -id "$other" _NET_FRAME_EXTENTS | grep -q = || return 1
    # Placed: two looks agree.
    other_was=$(place "$other")
    [ "$(place "$other")" = "$other_was" ]
}
grown() {
    now=$(place "$other")
    [ "${now#* * }" != "${other_was#* * }" ]
}
restored() {
    wmctrl -i -r "$other" -b remove,maximized_vert,maximized_horz
    [ "$(place "$other")" = "$other_was" ] && ! maximised_state "$other"
}
# takes WAY [TRIES]: WAY maximises the ordinary window within TRIES tries
# (1), each given ten seconds, and the window is put back. The manager
# handles requests in turn: once the window has grown, the manager has
# handled all that came before.
takes() {
    takes_tries=${2:-1}
    while [ "$takes_tries" -gt 0 ]; do
        takes_tries=$((takes_tries - 1))
        maximise "$1" "$other"
        looks=100
        until grown; do
            looks=$((looks - 1))
            [ "$looks" -gt 0 ] || break
            sleep 0.1
        done
        if grown; then
            wait_for "the ordinary window back at its size under $wm" 100 restored
            return 0
        fi
        echo "$wm, $1: the ordinary window did not grow; tried again"
    done
    return 1
}
