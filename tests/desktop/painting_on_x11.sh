#!/bin/sh
# The real game on an X display hands its repaints to the server over the
# socket, with no shared-memory segment, unless the player asks for one with
# QT_XCB_NO_MITSHM=0; and shows its window whole and right either way. Run
# inside an X server of its own.
set -eu
me=painting_on_x11
game=$1
player_view=$2
shots=${QUORVANE_SHOTS:-}
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../platform/servers.sh"
identity "$player_view"

# segments: the shared-memory segments the game has mapped, which Qt's X
# backing store takes from the server (a memfd) or makes itself (System V).
segments() {
    grep -c -e '/memfd:xorg' -e '/SYSV' "/proc/$game_pid/maps" || true
}
shown() {
    alive "before its window showed"
    xdotool search --onlyvisible --name "$game_title_re" >/dev/null
}
seen_whole() {
    x_shot "$dir/shot.png" || return 1
    "$player_view" check "$dir/shot.png" >"$dir/check.log" 2>&1
}

for case in "unset:0" "0:1" "1:0"; do
    asked=${case%%:*}
    want=${case#*:}
    if [ "$asked" = unset ]; then
        env -u QT_XCB_NO_MITSHM "$game" >"$dir/game.log" 2>"$dir/game.err" &
    else
        QT_XCB_NO_MITSHM=$asked "$game" >"$dir/game.log" 2>"$dir/game.err" &
    fi
    game_pid=$!
    wait_for "the game's window (QT_XCB_NO_MITSHM $asked)" 600 shown
    # Painted whole, through whichever way the pixels went.
    looks=150
    until seen_whole; do
        looks=$((looks - 1))
        alive "before its window showed (QT_XCB_NO_MITSHM $asked)"
        [ "$looks" -gt 0 ] ||
            fail "the window never showed whole (QT_XCB_NO_MITSHM $asked): $(tail -1 "$dir/check.log")"
        sleep 0.2
    done
    held=$(segments)
    if [ "$want" = 0 ] && [ "$held" != 0 ]; then
        fail "QT_XCB_NO_MITSHM $asked: $held shared-memory segments, none wanted"
    fi
    if [ "$want" = 1 ] && [ "$held" = 0 ]; then
        fail "QT_XCB_NO_MITSHM $asked: no shared-memory segment, though the player asked for one"
    fi
    if [ -n "$shots" ]; then
        cp "$dir/shot.png" "$shots/painting_on_x11-$asked.png"
    fi
    stop "$game_pid"
    echo "ok: QT_XCB_NO_MITSHM $asked, $held shared-memory segments, the window whole"
done
echo "PASS: repaints over the socket unless the player asks for shared memory"
