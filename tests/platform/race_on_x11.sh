#!/bin/sh
# A whole race in the real game on the current X display, played and watched
# as a player would: screenshots by ImageMagick's import, clicks and typing by
# xdotool, every look checked by player_view.
#
#   race_on_x11.sh PLAYER_VIEW GAME
set -eu
me=race_on_x11
view=$1
game=$2
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/servers.sh"
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/player.sh"

"$game" &
game_pid=$!

# The window appears and is drawn: found anywhere on the screen, then the
# waiting window checked point by point.
find_window
echo "window's client area at $x $y"
check_waiting

# The window goes by the build's title, and by the class its launcher entry
# names (StartupWMClass), by which a desktop ties the window to the entry.
win=$(xdotool search --onlyvisible --name "$game_title_re" | head -n 1)
[ -n "$win" ] || fail "no window titled \"$game_title\""
[ -n "$game_wm_class" ] || fail "the launcher entry names no StartupWMClass"
class=$(xprop -id "$win" WM_CLASS)
[ "$class" = "WM_CLASS(STRING) = \"$game_wm_class\", \"$game_wm_class\"" ] ||
    fail "the window's class is not the launcher entry's $game_wm_class: $class"

# Four players type their names: a click blanks the box to one space, which
# each takes out before typing.
set -- Ada Bo Cyd Dee
type_names "$@"
click start

race_finished
check_finished "$@"
[ -z "${RACE_ON_X11_KEEP:-}" ] || cp "$dir/shot.png" "$RACE_ON_X11_KEEP"

# The checker tells one name from another: the same picture with the names
# given to other lanes does not pass.
if "$view" finished "$dir/shot.png" Dee Ada Bo Cyd "$x" "$y" 2>/dev/null; then
    fail "player_view took the greeting for another lane's name"
fi
if "$view" check "$dir/shot.png" "$x" "$y" 2>/dev/null; then
    fail "player_view took the finished race for a waiting window"
fi

# Reset: the waiting window again, the greeting kept.
click reset
check_reset
echo "race over, checked, reset"
