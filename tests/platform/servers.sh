# shellcheck shell=sh disable=SC2034,SC2154 # variables shared with the sourcing script
# Sourced by every test that starts servers, window managers or the game: a
# private directory, every process the test starts stopped by its id when
# the test ends, and an X server of its own.
#
# The sourcing script names itself in `me` first. A process it starts in the
# background joins the list with pids="$! $pids"; the game's id goes in
# game_pid. The list is stopped newest first, the game before all.

# In the system's temporary folder, whatever TMPDIR the suite gives: the
# servers' sockets live under it, and a socket's path must stay within 108
# bytes, which a deep build tree would not leave them.
dir=$(mktemp -d /tmp/quorvane-test.XXXXXX)
chmod 755 "$dir"
runtime="$dir/runtime" # a private XDG_RUNTIME_DIR
mkdir -m 700 "$runtime"
pids=""
game_pid=""

# private_home: a home, XDG folders, runtime and temporary folder of the
# test's own, gone with it, for a test that starts a window manager, a
# compositor, Orca or Wine: nothing of the user's desktop (settings, fonts
# in ~/.config/fontconfig, caches) reaches them, and nothing of theirs
# (menus, shader caches, a font cache, Qt's runtime folder) is left in the
# real home or the system's /tmp. The system's own settings (/etc/xdg,
# /etc/fonts) stay, as on any desktop.
private_home() {
    export HOME="$dir/home"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
    export XDG_CACHE_HOME="$HOME/.cache" XDG_STATE_HOME="$HOME/.local/state"
    export XDG_RUNTIME_DIR="$runtime" TMPDIR="$dir/tmp"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$TMPDIR"
}

# stop PID: asked to end, and made to after five seconds; then off the list.
stop() {
    if kill "$1" 2>/dev/null; then
        stop_tries=50
        while kill -0 "$1" 2>/dev/null && [ "$stop_tries" -gt 0 ]; do
            stop_tries=$((stop_tries - 1))
            sleep 0.1
        done
        kill -9 "$1" 2>/dev/null || true
    fi
    wait "$1" 2>/dev/null || true
    kept=
    for other in $pids; do
        [ "$other" = "$1" ] || kept="$kept $other"
    done
    pids=$kept
    [ "$game_pid" != "$1" ] || game_pid=
}

cleanup() {
    # What a session bus of the test's started on demand (kglobalaccel and
    # the like under KDE) is stopped too, once everything else is.
    [ -z "${bus_clients:-}" ] || pids="$pids $($bus_clients)"
    for pid in $game_pid $pids; do
        stop "$pid"
    done
    rm -rf "$dir"
}
trap cleanup EXIT INT TERM

# What a failing test leaves goes to its own folder in the build tree (ctest
# names it in QUORVANE_TEST_OUTPUT), else to one named after the script in
# the current folder; each file named after the test. A run that passes
# leaves nothing from an earlier failure there.
out=${QUORVANE_TEST_OUTPUT:-$PWD/$me}
test_name=$(basename "$out")
rm -f "$out/$test_name"-*

# fail WHY: says why, keeps the last screenshot and the logs to be looked at,
# and gives the game's last words (less any protocol trace).
fail() {
    echo "$me: $*" >&2
    mkdir -p "$out"
    if [ -f "$dir/shot.png" ]; then
        cp "$dir/shot.png" "$out/$test_name-failed.png" &&
            echo "$me: last screenshot kept in $out/$test_name-failed.png" >&2
    fi
    for log in "$dir"/*.log "$dir"/*.err; do
        [ ! -s "$log" ] || cp "$log" "$out/$test_name-$(basename "$log")"
    done
    echo "$me: logs kept in $out/$test_name-*" >&2
    if [ -s "$dir/game.err" ]; then
        echo "$me: the game's last words:" >&2
        grep -v '^\[ *[0-9.]*\] ' "$dir/game.err" | tail -5 >&2
    fi
    exit 1
}

# identity PLAYER_VIEW: the names the game goes by, as the build sets them
# (game_title, game_app_id, game_version, game_width, game_height, and
# game_wm_class as the launcher entry names it), and game_title_re, the
# title as a whole-line regular expression for xdotool.
identity() {
    identity_out=$("$1" identity) || fail "player_view told no identity"
    game_name=$(identity_value name)
    game_title=$(identity_value title)
    game_version=$(identity_value version)
    game_app_id=$(identity_value app_id)
    game_desktop_entry=$(identity_value desktop_entry)
    game_wm_class=$(identity_value wm_class)
    game_width=$(identity_value width)
    game_height=$(identity_value height)
    { [ -n "$game_title" ] && [ -n "$game_width" ]; } || fail "player_view told no identity"
    game_title_re="^$(re_escaped "$game_title")\$"
}
identity_value() {
    printf '%s\n' "$identity_out" | sed -n "s/^$1=//p"
}
# re_escaped TEXT: TEXT as an extended regular expression (grep -E,
# xdotool) that matches it alone.
re_escaped() {
    printf %s "$1" | sed 's/[][\\.*^$+?(){}|]/\\&/g'
}

# x_shot FILE [WINDOW]: a screenshot of the X screen (or of WINDOW) by
# ImageMagick's import. PNG's quickest compression, lossless all the same:
# its default one takes seconds for a composited screen on a busy machine.
x_shot() {
    import -window "${2:-root}" -quality 10 "$1"
}

# poll TRIES COMMAND...: runs COMMAND until it succeeds, every 0.1 s, TRIES
# times at the most; false if it never did. What its last run printed is
# left in `seen`, to be told or used. COMMAND runs in this shell, so what it
# sets stays set, and a `fail` in it ends the test.
poll() {
    poll_tries=$1
    shift
    until "$@" >"$dir/seen"; do
        poll_tries=$((poll_tries - 1))
        if [ "$poll_tries" -le 0 ]; then
            seen=$(cat "$dir/seen")
            return 1
        fi
        sleep 0.1
    done
    seen=$(cat "$dir/seen")
}

# wait_for WHAT TRIES COMMAND...: poll; the test fails, saying what it last
# saw, where COMMAND never succeeds.
wait_for() {
    wait_what=$1
    shift
    poll "$@" || fail "gave up waiting for $wait_what$(last_seen)"
}
# last_seen: the last lines of `seen` as one, after "; last seen: ".
last_seen() {
    [ -z "$seen" ] || printf '; last seen: %s' "$(printf '%s\n' "$seen" | tail -n 5 | paste -sd ';' -)"
}

# alive WHEN: the game is still running, else the test fails with its status.
alive() {
    kill -0 "$game_pid" 2>/dev/null && return 0
    status=0
    wait "$game_pid" 2>/dev/null || status=$?
    game_pid=
    fail "the game ended $* (status $status)"
}

# start_xvfb WxHxD: an X server of its own on xvfb_display. Xvfb picks a free
# display number itself (-displayfd), so servers started side by side never
# race for one; the number arrives once the server accepts connections.
#
# An X server resets whenever its last client leaves and refuses connections
# for that moment. A desktop always has a client holding on (its window
# manager, its session); a test's server often has none, and a screenshot
# taken before the game connects would reset it under the game's feet. So
# the server is kept from resetting, unless the script sets xvfb_resets=1 to
# try the game as a bare server's only client.
start_xvfb() {
    # A number left by an earlier server must not be read as this one's.
    rm -f "$dir/xvfb.display"
    no_reset=-noreset
    [ "${xvfb_resets:-}" != 1 ] || no_reset=
    # shellcheck disable=SC2086 # no_reset is one word or none
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp $no_reset 3>"$dir/xvfb.display" 2>"$dir/xvfb.log" &
    xvfb_pid=$!
    pids="$xvfb_pid $pids"
    wait_for "Xvfb" 300 xvfb_ready
    xvfb_display=":$(cat "$dir/xvfb.display")"
}
xvfb_ready() {
    grep -qs '^[0-9][0-9]*$' "$dir/xvfb.display" && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(tail -n 5 "$dir/xvfb.log")"
    return 1
}
