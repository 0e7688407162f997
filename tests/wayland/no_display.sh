#!/bin/sh
# With no display to open, the game says so in one line and exits with 1;
# a window system asked for by name is still Qt's to open, as ever.
#
#   no_display.sh GAME
set -eu
me=no_display
game=$1
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../platform/servers.sh"

# No display variables at all; then ones that name nothing that answers.
run_bare() {
    status=0
    env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" "$@" "$game" \
        >"$dir/out" 2>"$dir/err" || status=$?
}
for case in "" "DISPLAY=:9876" "WAYLAND_DISPLAY=wayland-9876 XDG_SESSION_TYPE=wayland" \
    "DISPLAY=:9876 WAYLAND_DISPLAY=wayland-9876 XDG_SESSION_TYPE=wayland" \
    "XDG_SESSION_TYPE=wayland QT_QPA_PLATFORM="; do
    # shellcheck disable=SC2086
    run_bare $case
    [ "$status" -eq 1 ] || fail "[$case] exit status $status, not 1: $(cat "$dir/err")"
    [ ! -s "$dir/out" ] || fail "[$case] printed on stdout: $(cat "$dir/out")"
    [ "$(wc -l <"$dir/err")" -eq 1 ] || fail "[$case] not one line on stderr: $(cat "$dir/err")"
    grep -q '^quorvane: no graphical display could be opened' "$dir/err" ||
        fail "[$case] unclear message: $(cat "$dir/err")"
    echo "[$case] $(cat "$dir/err")"
done

# Asked for by name, the offscreen platform opens with no display and the
# game runs until it is ended.
env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen "$game" \
    >"$dir/out" 2>"$dir/err" &
game_pid=$!
# Running, not ending: its main thread comes to wait in the event loop's
# poll (the kernel's word for it, or the call it sleeps in) and stays.
idle() {
    kill -0 "$game_pid" 2>/dev/null || fail "the offscreen game ended by itself: $(cat "$dir/err")"
    case "$(cat "/proc/$game_pid/wchan" 2>/dev/null) $(cut -d' ' -f1 "/proc/$game_pid/syscall" 2>/dev/null)" in
    *poll* | *" 7" | *" 271") return 0 ;;
    esac
    return 1
}
wait_for "the offscreen game waiting in its event loop" 600 idle
idle || true
stop "$game_pid"
! grep -q 'no graphical display' "$dir/err" || fail "the offscreen game refused to start"

# Asked for X by name with no X server, Qt's own report stands, not ours.
run_bare QT_QPA_PLATFORM=xcb
[ "$status" -ne 0 ] || fail "the game started on X with no X server"
! grep -q 'no graphical display' "$dir/err" || fail "an explicit platform was second-guessed"
echo "offscreen by name runs; xcb by name left to Qt (status $status)"
