#!/bin/sh
# The game on weston's headless backend, with no X server in reach: native
# Wayland, the title bar Qt's own. The window draws as on X wherever weston
# places it, shows its icon in the title bar, and tells the compositor its
# fixed size, title and app id.
#
#   weston_headless.sh PLAYER_VIEW GAME
set -eu
me=weston_headless
view=$1
game=$2
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/session.sh"

start_weston --backend=headless-backend.so --width=1024 --height=768

env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wl-test \
    XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=1 "$game" 2>"$dir/game.err" &
game_pid=$!

shot() { weston_shot; }
find_settled_window
echo "weston placed the client area at $x $y"
check_waiting

# The window's icon in Qt's title bar: 22x22 at its left end, a green square
# with lettering, and the red spiral in its upper right quarter.
share() { # share COLOUR WxH+X+Y: how much of that part of the shot is near COLOUR
    convert "$dir/shot.png" -crop "$2" +repage -fuzz 20% -fill black +opaque "$1" \
        -fill white -opaque "$1" -format '%[fx:mean]' info:
}
green=$(share '#00FF00' "22x22+$((x + 5))+$((y - 26))")
red=$(share '#FF0000' "11x11+$((x + 16))+$((y - 26))")
awk -v g="$green" -v r="$red" 'BEGIN { exit !(g > 0.3 && g < 0.9 && r > 0.1) }' ||
    fail "no icon in the title bar (green $green, red $red)"

trace="$dir/game.err"
size="$game_width, $game_height"
told() { # told REQUEST(ARGUMENTS): the game sent that request of its toplevel
    grep -qE -- "-> xdg_toplevel@[0-9]*\\.$(re_escaped "$1")" "$trace"
}
told "set_min_size($size)" || fail "no minimum size of ${game_width}x$game_height in the protocol"
told "set_max_size($size)" || fail "no maximum size of ${game_width}x$game_height in the protocol"
[ "$(grep -c -- '-> xdg_toplevel@[0-9]*\.set_m[ai][nx]_size(' "$trace")" -eq \
    "$(grep -c -- "-> xdg_toplevel@[0-9]*\\.set_m[ai][nx]_size($size)" "$trace")" ] ||
    fail "a size other than ${game_width}x$game_height was offered: $(grep -- '_size(' "$trace" | head -3)"
# The title, and the app id by which the desktop finds its launcher entry.
told "set_title(\"$game_title\")" || fail "no title \"$game_title\""
told "set_app_id(\"$game_app_id\")" || fail "no app id $game_app_id"
[ "$(basename "$game_desktop_entry" .desktop)" = "$game_app_id" ] ||
    fail "the launcher entry $(basename "$game_desktop_entry") is not named for the app id $game_app_id"
! grep -q -- '-> wl_registry@[0-9]*\.bind([0-9]*, "zxdg_decoration_manager_v1"' "$trace" ||
    fail "weston offered decorations of its own"
! grep -q -- 'set_maximized\|set_fullscreen' "$trace" || fail "the window asked to be maximised"

# Placed by weston, the window neither moves itself nor says anything about
# it: looked at once the game has answered weston's configure and drawn.
wait_for "the game to answer weston's configure" 300 told_since 0 \
    '-> xdg_surface@[0-9]+\.ack_configure\(' '-> wl_surface@[0-9]+\.commit\(\)'
weston_shot
[ "$("$view" locate "$dir/shot.png")" = "$x $y" ] || fail "the window moved after it was shown"
alive "once shown"
quiet
echo "native Wayland on weston: ${game_width}x$game_height fixed, title, app id; Qt draws the title bar"
