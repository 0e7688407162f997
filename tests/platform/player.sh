# shellcheck shell=sh disable=SC2034,SC2154 # variables shared with the sourcing script
# A race as the players run it and what they must see, for every test on a
# real platform (sourced, after servers.sh): the window found on the screen,
# four names typed, the race started and watched to the finish, Reset. Every
# look is checked by player_view against the one description of the window.
#
# The sourcing script sets `view` (player_view) and starts the game with its
# id in game_pid. How its platform is seen and played it says by defining,
# after sourcing, any of these anew:
#   shot            the screen (or the window) into $dir/shot.png
#   click NAME      a click on the middle of control NAME (player_view points)
#   type_name NAME  NAME typed into the name box just clicked, which a click
#                   blanks to one space: that space taken out first
# The defaults play on X: ImageMagick's import of the root window, xdotool.
# x and y hold the client area's place on the screenshot. The game's names
# and size are taken from the build (identity, in servers.sh).
identity "$view"

shot() {
    x_shot "$dir/shot.png"
    keep_shot
}
click() {
    # shellcheck disable=SC2046 # "X Y", split on purpose
    xdotool mousemove $("$view" point "$1" "$x" "$y") click 1
}
type_name() {
    xdotool key BackSpace type "$1"
}

# look_scaled SCALE [CORNER]: for a game drawn at SCALE on X, the screen
# looked at in the window's own pixels: screenshots shrunk by SCALE, clicks
# placed by it. CORNER, a command printing the client area's top-left corner
# on the screen ("X Y"), cuts each screenshot there before it is shrunk: at a
# fractional scale which of the screen's pixels a shrunk look keeps then
# follows the window's own pixels, not where the manager put the window
# (behind a title bar as tall as the desktop's font makes it).
look_scaled() {
    look_scale=$1
    look_corner=${2:-}
    look_at="0 0"
    [ "$look_scale" != 1 ] || return 0
    # shellcheck disable=SC2317 # called by the sourcing script
    shot() {
        corner_tries=20
        while :; do
            [ -z "$look_corner" ] || look_at=$($look_corner)
            x_shot "$dir/screen.png"
            # A window that moved meanwhile is looked at again.
            [ -z "$look_corner" ] || [ "$($look_corner)" = "$look_at" ] && break
            corner_tries=$((corner_tries - 1))
            [ "$corner_tries" -gt 0 ] || fail "the window does not stay in one place"
        done
        # shellcheck disable=SC2086 # "X Y", split on purpose
        cut_at $look_at "$dir/screen.png"
        shrunk "$dir/screen.png" "$look_scale" "$dir/shot.png"
        keep_shot
    }
    # shellcheck disable=SC2317 # called by the sourcing script
    click() {
        # shellcheck disable=SC2046 # "X Y", split on purpose
        xdotool mousemove $("$view" point "$1" "$x" "$y" |
            awk -v s="$look_scale" -v at="$look_at" 'BEGIN { split(at, c, " ") }
                { printf "%d %d\n", c[1] + $1 * s + s / 2, c[2] + $2 * s + s / 2 }') click 1
    }
}
# cut_at X Y SCREEN: SCREEN less the X columns left of and Y rows above X, Y.
cut_at() {
    [ "$1 $2" = "0 0" ] || convert "$3" -chop "${1}x${2}" +repage "$3"
}

# shrunk SCREEN SCALE SHOT: SCREEN, drawn at SCALE, in the window's own
# pixels. At a whole scale each block of pixels averaged, as the text drawn
# at scale 1 would come close to; at another, one pixel of each taken.
shrunk() {
    case $2 in
    *.*) convert "$1" -sample "$(awk -v s="$2" 'BEGIN { print 100 / s }')%" "$3" ;;
    *) convert "$1" -scale "$(awk -v s="$2" 'BEGIN { print 100 / s }')%" "$3" ;;
    esac
}

# With PLATFORM_TESTS_KEEP (or WAYLAND_TESTS_KEEP) set to a directory, every
# screenshot is kept there, numbered, to be looked at.
shots=0
keep_shot() {
    keep=${PLATFORM_TESTS_KEEP:-${WAYLAND_TESTS_KEEP:-}}
    [ -n "$keep" ] && [ -f "$dir/shot.png" ] || return 0
    shots=$((shots + 1))
    cp "$dir/shot.png" "$keep/$me-$shots.png"
}

# located: a screenshot, and the client area's place on it as player_view
# finds it ("X Y", also in origin), or why it does not.
located() {
    alive "before its window showed"
    origin=
    shot || return 1
    if "$view" locate "$dir/shot.png" >"$dir/origin" 2>"$dir/why"; then
        origin=$(cat "$dir/origin")
        echo "$origin"
    else
        cat "$dir/why"
        return 1
    fi
}

# find_window: polls until player_view finds the window on a screenshot;
# sets x and y.
find_window() {
    wait_for "the game window on the screen" 200 located
    x=${origin% *}
    y=${origin#* }
}

# find_settled_window: as find_window, where the window may still move: under
# an X window manager the game moves its window once it knows the frame. The
# place counts once two looks half a second apart agree.
find_settled_window() {
    find_window
    wait_for "the window to stay in one place" 40 in_place_since_last_look
    x=${origin% *}
    y=${origin#* }
}
in_place_since_last_look() {
    last_look=$origin
    sleep 0.4 # with poll's own 0.1 s, half a second between looks
    located && [ "$origin" = "$last_look" ]
}

check_waiting() {
    "$view" check "$dir/shot.png" "$x" "$y" || fail "the waiting window looks wrong"
}

# type_names N1 N2 N3 N4: each player clicks a name box and types a name.
type_names() {
    lane=1
    for name in "$@"; do
        click "name$lane"
        type_name "$name"
        lane=$((lane + 1))
    done
}

# cars_are WHEN AWK: a screenshot, the cars on it as player_view sees them
# (a lane and its car's top in pixels a line), printed, and the verdict of
# the awk program AWK on those lines. The game must still be running (WHEN:
# the moment, for the failure).
cars_are() {
    alive "$1"
    shot || return 1
    if ! "$view" cars "$dir/shot.png" "$x" "$y" >"$dir/cars" 2>"$dir/why"; then
        cat "$dir/why"
        return 1
    fi
    cat "$dir/cars"
    awk "$2" "$dir/cars"
}

# race_running: polls, once Start is pressed, until a car has left the start.
# shellcheck disable=SC2016 # awk's own program
race_running() {
    wait_for "a car to leave the start" 300 cars_are "once the race was started" \
        '$2 > 0 { found = 1 } END { exit !found }'
}

# race_finished: polls until a car stands at the finish.
# shellcheck disable=SC2016 # awk's own program
race_finished() {
    wait_for "a car at the finish" 600 cars_are "mid-race" \
        '$2 >= 504 { found = 1 } END { exit !found }'
}

# check_finished N1 N2 N3 N4: the finished race greets the winner by name,
# looked at until it does: the announcer speaks a moment after the car
# arrives. $dir/shot.png is then the finished race.
check_finished() {
    wait_for "the finished race to look right" 200 greeted "$@"
    printf '%s\n' "$seen"
}
# greeted N1 N2 N3 N4: player_view's verdict on the last screenshot, and a
# new one for the next look where it is not yet right.
greeted() {
    alive "at the finish"
    "$view" finished "$dir/shot.png" "$@" "$x" "$y" 2>&1 && return 0
    shot
    return 1
}

# check_reset: once Reset is pressed, every car back at the start, looked at
# until they are.
# shellcheck disable=SC2016 # awk's own program
check_reset() {
    wait_for "every car back at the start after Reset" 200 cars_are "after Reset" \
        '$2 != 0 { exit 1 }'
}
