#!/bin/sh
# Starts a window manager in the current X server, launches the game several
# times under it and measures where the whole frame lands: centred on the
# usable area (the screen less the panels the window manager reserves), or,
# where the framed window is too tall for it, with the top of its title bar at
# the top of the usable area and centred across. Stops the window manager by
# its process id. Run inside an X server of its own.
# Every launch's screenshot must show the whole waiting window where the
# client area was measured, as the shared description of the window has it.
# With QUORVANE_GAME_SCALE=S the game runs scaled S times (QT_SCALE_FACTOR,
# whole or not): the game can put its window only on the screen pixels that
# its own pixels start on, every S or, at a fraction, every floor(S) or
# ceil(S) screen pixels; so the frame may stand off the middle by up to half
# the widest step of that grid (ceil(S) / 2), at the nearest place on it.
# The screenshot is looked at from the client area's corner, shrunk S times.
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

# placement FRAME AREA: the frame's margins within the usable area, then
# "ok" where it is centred on it (or, too tall for it, at its top), else
# "WRONG". Centred is as near the middle as the game's grid of places
# allows: off it by at most half a step of that grid (a screen pixel at
# scale 1), each way.
placement() {
    echo "$1 $2" | awk -v launch="$launch" -v wm="$wm" -v scale="$scale" '{
        fx = $1; fy = $2; fw = $3; fh = $4; top = $7
        ax = $9; ay = $10; aw = $11; ah = $12
        left = fx - ax; right = ax + aw - fx - fw
        above = fy - ay; below = ay + ah - fy - fh
        half_step = (scale == int(scale) ? scale : int(scale) + 1) / 2
        across = (left - right) / 2; if (across < 0) across = -across
        printf "%s launch %d: frame %dx%d+%d+%d (title bar %d), usable %dx%d+%d+%d, margins left %d right %d top %d bottom %d, ",
            wm, launch, fw, fh, fx, fy, top, aw, ah, ax, ay, left, right, above, below
        ok = across <= half_step
        if (fh <= ah) {
            down = (above - below) / 2; if (down < 0) down = -down
            ok = ok && down <= half_step
            printf "off the middle %.1f across, %.1f down (at most %.1f): ", across, down, half_step
        } else {
            ok = ok && above == 0
            printf "off the middle %.1f across (at most %.1f), at the top: ", across, half_step
        }
        print ok ? "ok" : "WRONG"
    }'
}

# seen_right: a screenshot shows the waiting window whole and right at
# origin; where the game runs scaled, the screen from the client area's
# corner (at) shrunk back, so that the pixels kept are the window's own
# wherever the manager put it.
seen_right() {
    x_shot "$shot" || return 1
    looked_at=$shot
    if [ "$scale" != 1 ]; then
        # shellcheck disable=SC2086 # "X Y", split on purpose
        set -- $at
        convert "$shot" -chop "${1}x${2}" +repage \
            -sample "$(awk -v s="$scale" 'BEGIN { print 100 / s }')%" "$dir/shrunk.png"
        looked_at=$dir/shrunk.png
    fi
    # shellcheck disable=SC2086 # "X Y", split on purpose
    "$player_view" check "$looked_at" $origin >"$dir/check" 2>&1
}

failures=0
launch=1
while [ "$launch" -le "$launches" ]; do
    # shellcheck disable=SC2086 # no word at all when unscaled
    env $scaled "$game" >"$dir/game.log" 2>&1 &
    game_pid=$!
    wait_for "a game window under $wm" 200 game_window
    # The frame where it belongs, looked at until it is there: the game moves
    # its window once it knows the frame, and a busy machine takes a while.
    looks=150
    while :; do
        last=$(frame "$wid")
        area=$(usable)
        verdict=$(placement "$last" "$area")
        case "$verdict" in *ok) break ;; esac
        looks=$((looks - 1))
        [ "$looks" -gt 0 ] || break
        alive "before its window was placed under $wm"
        sleep 0.2
    done
    echo "$verdict"
    case "$verdict" in *WRONG) failures=$((failures + 1)) ;; esac
    # Where the whole window fits, the screen shows it whole and right once
    # the game has painted it: the manager maps the frame first, and a busy
    # game draws into it a moment later.
    shot="$dir/shot.png"
    fits=$(echo "$last $area" | awk '{print ($4 <= $12 && $3 <= $11) ? 1 : 0}')
    if [ "$fits" = 1 ]; then
        at=$(echo "$last" | awk '{print $1 + $5, $2 + $7}')
        origin=$at
        [ "$scale" = 1 ] || origin="0 0"
        looks=100
        until seen_right; do
            looks=$((looks - 1))
            if [ "$looks" -eq 0 ]; then
                mkdir -p "$out"
                cp "$shot" "$out/$test_name-launch-$launch.png"
                echo "$wm launch $launch: the screen never showed the window right at $origin:" \
                    "$(tail -3 "$dir/check"); screenshot in $out/$test_name-launch-$launch.png" >&2
                failures=$((failures + 1))
                break
            fi
            alive "before its window was painted under $wm"
            sleep 0.2
        done
    else
        x_shot "$shot"
    fi
    # Looked at again once the game has painted, so that a move of the game's
    # own after the manager placed it cannot pass.
    again=$(placement "$(frame "$wid")" "$(usable)")
    if [ "$again" != "$verdict" ]; then
        echo "$wm launch $launch: WRONG: the frame moved on: $again" >&2
        failures=$((failures + 1))
    fi
    if [ -n "$shots" ]; then
        cp "$shot" "$shots/$wm-$launch.png"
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
