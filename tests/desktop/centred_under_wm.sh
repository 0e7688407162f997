#!/bin/sh
# Starts a window manager in the current X server, launches the game several
# times under it and measures where the whole frame lands: centred on the
# usable area (the screen less the panels the window manager reserves), or,
# where the framed window is too tall for it, with the top of its title bar at
# the top of the usable area and centred across. Stops the window manager by
# its process id. Run inside an X server of its own.
# Every launch's screenshot must show the whole waiting window where the
# client area was measured, as the shared description of the window has it.
# With QUORVANE_GAME_SCALE=N (a whole number) the game runs scaled N times
# (QT_SCALE_FACTOR): each frame edge the manager gives in screen pixels
# comes to whole window pixels, so the margins may differ by N; the
# screenshot is looked at shrunk N times.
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
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/window_manager.sh"
identity "$player_view"

start_wm "$wm"

# The usable area: _NET_WORKAREA's first desktop, else the whole screen.
usable() {
    area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/^_NET_WORKAREA(CARDINAL) = //p' |
        numbers | awk '{print $1, $2, $3, $4}')
    if [ -z "$area" ]; then
        area=$(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print 0, 0, w, h}')
    fi
    echo "$area"
}

scale=${QUORVANE_GAME_SCALE:-1}
scaled=
[ "$scale" = 1 ] || scaled=QT_SCALE_FACTOR=$scale

failures=0
launch=1
while [ "$launch" -le "$launches" ]; do
    # shellcheck disable=SC2086 # no word at all when unscaled
    env $scaled "$game" >"$dir/game.log" 2>&1 &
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
    verdict=$(echo "$last $area" | awk -v launch="$launch" -v wm="$wm" -v scale="$scale" '{
        fx = $1; fy = $2; fw = $3; fh = $4; top = $7
        ax = $9; ay = $10; aw = $11; ah = $12
        left = fx - ax; right = ax + aw - fx - fw
        above = fy - ay; below = ay + ah - fy - fh
        d = left - right; if (d < 0) d = -d
        printf "%s launch %d: frame %dx%d+%d+%d (title bar %d), usable %dx%d+%d+%d, margins left %d right %d top %d bottom %d: ",
            wm, launch, fw, fh, fx, fy, top, aw, ah, ax, ay, left, right, above, below
        ok = d <= scale
        if (fh <= ah) {
            v = above - below; if (v < 0) v = -v
            ok = ok && v <= scale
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
        origin=$(echo "$last" | awk -v scale="$scale" '{print ($1 + $5) / scale, ($2 + $7) / scale}')
        [ "$scale" = 1 ] || convert "$shot" -sample "$((100 / scale))%" "$dir/shrunk.png"
        [ "$scale" = 1 ] || shot=$dir/shrunk.png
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
