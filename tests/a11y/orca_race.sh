#!/bin/sh
# A blind player's race with the real screen reader: Orca on an X server,
# window manager, session bus and accessibility bus of the test's own, its
# speech sent by speech-dispatcher into a file instead of a sound card. The
# game is played by keys alone; what must be heard is polled for in that file.
#
# orca_race.sh GAME PLAYER_VIEW: the test's own folder (servers.sh's out)
# keeps the speech, Orca's debug log, the game's output and the screenshot of
# a failure.
set -eu
me=orca_race
game=$1
view=$2

# A session bus of its own, ended by dbus-run-session when the test ends.
if [ -z "${QUORVANE_ORCA_SESSION:-}" ]; then
    QUORVANE_ORCA_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
session_address=$DBUS_SESSION_BUS_ADDRESS

# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../platform/servers.sh"
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../desktop/window_manager.sh"

# Nothing of an earlier run stays in the test's folder.
mkdir -p "$out"
rm -rf "${out:?}"/*
speech="$out/speech.txt"
: >"$speech"

# What was heard goes with every failure; the screenshot stays in OUT.
fail() {
    echo "$me: $*" >&2
    import -window root "$out/failed.png" 2>/dev/null &&
        echo "$me: screenshot in $out/failed.png" >&2
    echo "$me: last heard (all in $speech, Orca's log in $out/orca-debug.out):" >&2
    tail -12 "$speech" >&2
    if [ -s "$out/game.err" ]; then
        echo "$me: the game's last words:" >&2
        tail -5 "$out/game.err" >&2
    fi
    exit 1
}

XDG_RUNTIME_DIR="$runtime" identity "$view"
start_xvfb 1024x768x24
export DISPLAY="$xvfb_display"
start_wm openbox
# start_wm keeps the manager off any session bus; everything else uses ours.
export DBUS_SESSION_BUS_ADDRESS="$session_address"
export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_DATA_HOME="$out/home/.local/share"
export XDG_CACHE_HOME="$out/home/.cache" XDG_RUNTIME_DIR="$runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
# No desktop settings service here: GLib's settings kept in memory.
export GSETTINGS_BACKEND=memory
export NO_AT_BRIDGE=0

# The accessibility bus, and assistive technology switched on for the clients.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$out/at-spi.log" 2>&1 &
pids="$! $pids"
# Asked of the bus itself: a call to the name would start another launcher.
a11y_bus() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
wait_for "the accessibility bus" 300 a11y_bus
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null

# speech-dispatcher with one output module, the generic one, whose synthesis
# command appends each utterance to the speech file. The modules open a
# sound device all the same: libao's null device, as there is none here.
echo "default_driver=null" >"$HOME/.libao"
conf="$out/speechd"
mkdir -p "$conf/modules"
cat >"$conf/speechd.conf" <<EOF
LogLevel 3
LogDir "$out"
AudioOutputMethod "libao"
DefaultModule file
DefaultLanguage "en"
AddModule "file" "sd_generic" "file.conf"
EOF
cat >"$conf/modules/file.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>'$speech'"
AddVoice "en" "MALE1" "file"
DefaultVoice "file"
GenericLanguage "en" "en" "utf-8"
EOF
socket="$runtime/speechd.sock"
speech-dispatcher -s -t 0 -C "$conf" -S "$socket" -P "$dir/speechd.pid" \
    >"$out/speechd.out" 2>&1 &
pids="$! $pids"
wait_for "speech-dispatcher's socket" 300 test -S "$socket"
export SPEECHD_ADDRESS="unix_socket:$socket"

# Orca with preferences of its own. It will not start while it finds another
# Orca of this user among the processes, which on a machine shared with other
# test runs it may: where the test may, Orca runs in a process namespace of
# its own, with nothing else to find, ended with the namespace's first
# process when that is stopped.
mkdir -p "$out/orca-prefs"
set -- orca --debug-file="$out/orca-debug.out" --user-prefs="$out/orca-prefs"
if unshare --pid --fork --mount-proc true 2>/dev/null; then
    set -- unshare --pid --fork --kill-child --mount-proc "$@"
elif pgrep -u "$(id -u)" -x orca >/dev/null; then
    fail "another Orca of this user is running; Orca will not start beside it"
fi
"$@" >"$out/orca.out" 2>&1 &
orca_pid=$!
pids="$orca_pid $pids"

# since_mark: what was spoken since mark, as one line: speech-dispatcher
# hands the module an utterance in pieces, sentence by sentence.
mark=0
since_mark() {
    tail -n "+$((mark + 1))" "$speech" | tr -d '\n'
}
# heard TEXT: TEXT (a fixed string) was spoken since mark.
heard() {
    since_mark | grep -qF -- "$1"
}
set_mark() {
    mark=$(wc -l <"$speech")
}
# listen_for WHAT TEXT: polls the speech file for TEXT, with a generous
# deadline; fails with what was last heard.
listen_for() {
    tries=1200
    until heard "$2"; do
        tries=$((tries - 1))
        kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended before $1: $(tail -5 "$out/orca.out")"
        [ "$tries" -gt 0 ] || fail "never heard $1 (\"$2\")"
        sleep 0.1
    done
}
# heard_within SECONDS WHAT TEXT: TEXT spoken within SECONDS of the key
# pressed last (pressed_at): what a player hears at once, before the race
# says anything of its own. The wait itself has the generous deadline.
pressed_at=0
press() {
    set_mark
    pressed_at=$(date +%s%N)
    xdotool key "$@"
}
heard_within() {
    listen_for "$2" "$3"
    took=$((($(date +%s%N) - pressed_at) / 1000000))
    echo "$me: heard $2 ${took} ms after the key"
    [ "$took" -le $(($1 * 1000)) ] || fail "heard $2 only ${took} ms after the key"
}
listen_for "Orca starting" "Screen reader on"

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$game" >"$out/game.out" 2>"$out/game.err" &
game_pid=$!
wait_for "the game's window" 300 game_window
xdotool windowactivate --sync "$wid"

# At start-up: the window by its title, then the focused first name box in
# its frame, with its lane's colour.
listen_for "the window's title" "$game_title frame"
listen_for "what the window is" "A drag race for up to four players"
listen_for "the names frame" "Player Names panel"
listen_for "the first name box" "Lane no. 1 text"
listen_for "the first lane's colour" "red lane, player name"

# Four names, typed box after box; Tab on from the last to Start Drag.
names="Ann Bo Cy Di"
for name in $names; do
    xdotool type --delay 50 "$name"
    # By word through the filled first box, to its start and back to its end,
    # where asking for the word at the caret once froze the game. Orca reads
    # the word, or, when it has lost the Ctrl key on a busy machine, the
    # character there: "A" at the start, "blank" at the end.
    if [ "$name" = Ann ]; then
        set_mark
        xdotool key ctrl+Left
        listen_for "the word at the start of the box" "A"
        set_mark
        xdotool key ctrl+Right
        at_end() {
            heard "Ann" || heard "blank"
        }
        wait_for "the word at the end of the box (\"Ann\" or \"blank\")" 1200 at_end
    fi
    set_mark
    xdotool key Tab
    case "$name" in
    Ann) listen_for "the second name box" "Lane no. 2 text.orange lane" ;;
    Bo) listen_for "the third name box" "Lane no. 3 text.yellow lane" ;;
    Cy) listen_for "the fourth name box" "Lane no. 4 text.green lane" ;;
    Di) listen_for "the Start button" "Start Drag push button" ;;
    esac
done

# Space on Start Drag: the start is heard at once; nothing more is pressed
# until the result is heard.
press space
heard_within 3 "the start" "Race started"
listen_for "the result" " WINS"
winner=$(since_mark | grep -o 'LANE [1-4] WINS' | tail -n 1)
[ -n "$winner" ] || fail "a result was spoken without its lane"
lane=$(echo "$winner" | tr -dc '1-4')
name=$(echo "$names" | cut -d ' ' -f "$lane")
listen_for "the greeting of lane $lane's player" "Congradulations $name"
# Said once, however often the announcer writes the same status line again.
said=$(since_mark | grep -o "$winner" | wc -l)
[ "$said" -eq 1 ] || fail "the result was said $said times"

# The status-bar command reads the result again: Orca's key (Insert on the
# keypad) with Enter on the keypad, twice.
set_mark
xdotool key --delay 80 KP_Insert+KP_Enter KP_Insert+KP_Enter
listen_for "the status bar read back" "The Winner is: $winner"
# No button is the default button; Orca names one there where there is.
! heard "Default button" || fail "the status bar command named a default button"

# Tab on to Reset Drag, Space on it: the status line is said again.
set_mark
xdotool key Tab
listen_for "the Reset button" "Reset Drag"
press space
heard_within 3 "the status line after Reset" "RACE IS STILL RUNNING"
listen_for "the cars back" "Cars back at the start"

# A second race, reset while it runs: the status line already reads RACE IS
# STILL RUNNING, and the reset is heard all the same.
set_mark
xdotool key shift+Tab
listen_for "the Start button again" "Start Drag"
press space
heard_within 3 "the second start" "Race started"
set_mark
xdotool key Tab
listen_for "the Reset button again" "Reset Drag"
press space
heard_within 3 "the reset during the race" "Cars back at the start"

# Tab on to the help box: its name.
set_mark
xdotool key Tab
listen_for "the help box" "Help! File text"

echo "$me: heard all; the speech is in $speech"
