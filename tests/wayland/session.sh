# shellcheck shell=sh disable=SC2034,SC2154 # variables shared with the sourcing script
# Shared by the Wayland tests (sourced): the private directory, servers
# stopped by process id and the race of the real-platform tests
# (tests/platform), and here what Wayland adds: weston, its screenshots and
# pointer, and the game's words besides the protocol trace.
#
# The sourcing script sets `view` (player_view) and `game`, and names itself
# in `me`.

# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../platform/servers.sh"
# The compositors' and the game's settings and caches: the test's own.
private_home
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../platform/player.sh"

# start_weston ARGS...: weston on the socket "wl-test" of the private runtime
# directory; with --xwayland, its X display is in xwayland_display.
start_weston() {
    XDG_RUNTIME_DIR="$runtime" weston --socket=wl-test --use-pixman --debug --idle-time=0 \
        "$@" >"$dir/weston.log" 2>&1 &
    pids="$! $pids"
    weston_pid=$!
    wait_for "weston's socket" 300 test -S "$runtime/wl-test"
    case " $* " in *" --xwayland "*)
        wait_for "weston's X display" 300 grep -q 'xserver listening on display' "$dir/weston.log"
        xwayland_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' \
            "$dir/weston.log" | head -n 1)
        ;;
    esac
    kill -0 "$weston_pid" 2>/dev/null || fail "weston did not start: $(tail -3 "$dir/weston.log")"
}

# weston_shot: the whole output, by weston's own screenshooter, in shot.png.
weston_shot() {
    rm -rf "$dir/shots"
    mkdir "$dir/shots"
    (cd "$dir/shots" && XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wl-test \
        weston-screenshooter) || return 1
    mv "$dir/shots"/*.png "$dir/shot.png"
    keep_shot
}

# weston's X11 backend moves its pointer by the X pointer's motion (xdotool
# on DISPLAY), kept to its output: from the top-left corner a move lands
# where it is sent.
weston_point() {
    xdotool mousemove 1023 767 sleep 0.05 mousemove 0 0 sleep 0.05 mousemove "$1" "$2" sleep 0.2
}
# A screenshot with the pointer parked on weston's panel, where it covers
# nothing of the window.
weston_x11_shot() {
    weston_point 600 10
    weston_shot
}
weston_x11_click() {
    click_since=$(mark)
    # shellcheck disable=SC2046 # "X Y", split on purpose
    weston_point $("$view" point "$1" "$x" "$y")
    xdotool click 1
    wait_for "the click on $1 to reach the game" 300 clicked "$click_since"
}
# has_keyboard DISPLAY: the game's X window (its id in id) holds the
# keyboard focus of the X server DISPLAY.
has_keyboard() {
    focus=$(DISPLAY=$1 xdotool getwindowfocus 2>&1) || {
        echo "$focus"
        return 1
    }
    echo "the keyboard with window $focus"
    [ "$focus" = "$(printf '%d' "$id")" ]
}
# clicked MARK: a click after trace mark MARK has reached the game, its
# button's release in the protocol trace. A script whose game leaves no
# trace (through XWayland) says otherwise.
clicked() {
    told_since "$1" 'wl_pointer@[0-9]+\.button\([0-9]+, [0-9]+, 272, 0\)'
}

# What the game said besides the protocol trace: on the way to its window
# and through a race, nothing.
quiet() {
    if said "$dir/game.err" | grep -q .; then
        fail "the game printed: $(said "$dir/game.err" | head -3)"
    fi
}
# said FILE: what the game printed, less the protocol trace and the maximise
# log that a test asks for.
said() {
    grep -v -e '^\[ *[0-9.]*\] ' -e '^quorvane\.maximise: ' "$1"
}

# mark: how far the game's protocol trace has come. told_since MARK ERE...:
# after MARK, lines of the trace match each extended regular expression in
# turn (a request and the compositor's answer, say).
mark() {
    wc -l <"$dir/game.err"
}
told_since() {
    since=$1
    shift
    tail -n +"$((since + 1))" "$dir/game.err" | PATTERNS=$(printf '%s\n' "$@") awk '
        BEGIN { n = split(ENVIRON["PATTERNS"], want, "\n"); i = 1 }
        i <= n && $0 ~ want[i] { i++ }
        END { exit i <= n }'
}
