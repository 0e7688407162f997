# shellcheck shell=sh disable=SC2034,SC2154 # variables shared with the sourcing script
# Shared by the Wayland tests (sourced): a private directory, the servers a
# test starts and stops by process id, screenshots, and the game's checks
# through player_view.
#
# The sourcing script sets `view` (player_view) and `game`, and names itself
# in `me`.

dir=$(mktemp -d)
chmod 755 "$dir"
runtime="$dir/runtime"
mkdir -m 700 "$runtime"
pids=""
game_pid=""

cleanup() {
    for pid in $game_pid $pids; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in $game_pid $pids; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$dir"
}
trap cleanup EXIT INT TERM

fail() {
    echo "$me: $*" >&2
    if [ -f "$dir/shot.png" ]; then
        cp "$dir/shot.png" "${TMPDIR:-/tmp}/$me-failed.png" &&
            echo "$me: last screenshot kept in ${TMPDIR:-/tmp}/$me-failed.png" >&2
    fi
    if [ -f "$dir/game.err" ]; then
        echo "$me: the game's last words:" >&2
        grep -v '^\[ *[0-9.]*\] ' "$dir/game.err" | tail -5 >&2
    fi
    exit 1
}

# wait_for WHAT TRIES COMMAND...: retries COMMAND every 0.1 s.
wait_for() {
    what=$1
    tries=$2
    shift 2
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || fail "gave up waiting for $what"
        sleep 0.1
    done
}

# An X server of its own: Xvfb picks a free display itself.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$dir/xvfb.display" 2>"$dir/xvfb.log" &
    pids="$! $pids"
    wait_for "Xvfb" 300 grep -qs '^[0-9][0-9]*$' "$dir/xvfb.display"
    xvfb_display=":$(cat "$dir/xvfb.display")"
}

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

# With WAYLAND_TESTS_KEEP set to a directory, every screenshot is kept there,
# numbered, to be looked at.
shots=0
keep_shot() {
    [ -n "${WAYLAND_TESTS_KEEP:-}" ] && [ -f "$dir/shot.png" ] || return 0
    shots=$((shots + 1))
    cp "$dir/shot.png" "$WAYLAND_TESTS_KEEP/$me-$shots.png"
}

# find_window SHOT: polls until player_view finds the window; sets x and y to
# its client area's place.
find_window() {
    tries=100
    until $1 && origin=$("$view" locate "$dir/shot.png" 2>"$dir/why"); do
        tries=$((tries - 1))
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window showed"
        [ "$tries" -gt 0 ] || fail "no game window on the screen: $(tail -3 "$dir/why")"
        sleep 0.2
    done
    # Under an X window manager the game moves its window once it knows the
    # frame: the place counts once two looks half a second apart agree.
    settled=
    until [ "$settled" = "$origin" ]; do
        settled=$origin
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || fail "the window does not stay in one place"
        sleep 0.5
        $1 && origin=$("$view" locate "$dir/shot.png" 2>"$dir/why") || origin=
    done
    x=${origin% *}
    y=${origin#* }
}

# race_finished SHOT: polls until a car stands at the finish.
race_finished() {
    tries=300
    until $1 && "$view" cars "$dir/shot.png" "$x" "$y" |
        awk '$2 >= 504 { found = 1 } END { exit !found }'; do
        tries=$((tries - 1))
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended mid-race"
        [ "$tries" -gt 0 ] || fail "no car reached the finish"
        sleep 0.2
    done
    sleep 0.5
    $1
}

alive() {
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended $*"
}

# What the game said besides the protocol trace: on the way to its window
# and through a race, nothing.
quiet() {
    if grep -v '^\[ *[0-9.]*\] ' "$dir/game.err" | grep -q .; then
        fail "the game printed: $(grep -v '^\[ *[0-9.]*\] ' "$dir/game.err" | head -3)"
    fi
}
