#!/bin/sh
# A whole race on sway, headless, a compositor that draws title bars itself:
# the game opens natively there even with an X server in reach, sway's title
# bar shows its title and no maximise, and sway places it. Names and keys are
# typed with wtype, sway's tree read with swaymsg, screenshots taken
# by grim; sway's fullscreen, the nearest it has to maximise, changes nothing
# mid-race. Headless sway has no pointer, so the players use the keyboard.
#
#   sway_race.sh PLAYER_VIEW GAME
set -eu
me=sway_race
view=$1
game=$2
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/session.sh"

# sway refuses to run as root: sway and every client of it run as nobody.
cp "$game" "$dir/quorvane"
mkdir -p "$dir/home"
as_player=""
if [ "$(id -u)" -eq 0 ]; then
    chown -R 65534:65534 "$runtime" "$dir/home"
    as_player="setpriv --reuid=65534 --regid=65534 --clear-groups"
fi
cat >"$dir/config" <<'EOF'
output HEADLESS-1 resolution 1024x768 position 0 0
xwayland disable
default_border normal
EOF

# An X server within reach too: the game must still choose sway.
start_xvfb 1024x768x24

# Started as plain commands, not through a function, so that the process ids
# are sway's and the game's own.
$as_player env -i PATH="$PATH" HOME="$dir/home" XDG_RUNTIME_DIR="$runtime" \
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 WLR_HEADLESS_OUTPUTS=1 \
    sway -c "$dir/config" >"$dir/sway.log" 2>&1 &
pids="$! $pids"
sway_pid=$!
has_sockets() {
    ls "$runtime"/sway-ipc.*.sock >/dev/null 2>&1 && ls "$runtime"/wayland-[0-9] >/dev/null 2>&1
}
wait_for "sway's sockets" 300 has_sockets
socket=$(basename "$(find "$runtime" -maxdepth 1 -name "wayland-[0-9]" | head -n 1)")
swaysock=$(find "$runtime" -maxdepth 1 -name "sway-ipc.*.sock" | head -n 1)
kill -0 "$sway_pid" 2>/dev/null || fail "sway did not start: $(tail -3 "$dir/sway.log")"

player() { # a client of sway, as the player who runs it
    $as_player env -i PATH="$PATH" HOME="$dir/home" XDG_RUNTIME_DIR="$runtime" \
        WAYLAND_DISPLAY="$socket" SWAYSOCK="$swaysock" "$@"
}
shot() {
    player grim - >"$dir/shot.png"
    keep_shot
}
tree() { # the game's node in sway's tree, as JSON
    player swaymsg -t get_tree |
        jq -c --arg id "$game_app_id" '.. | objects | select(.app_id? == $id)'
}

$as_player env -i PATH="$PATH" HOME="$dir/home" XDG_RUNTIME_DIR="$runtime" \
    WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland DISPLAY="$xvfb_display" WAYLAND_DEBUG=1 \
    "$dir/quorvane" 2>"$dir/game.err" &
game_pid=$!

find_settled_window
echo "sway placed the client area at $x $y"
check_waiting

node=$(tree)
[ -n "$node" ] || fail "no window with the app id $game_app_id in sway's tree"
echo "$node" | jq -e --arg title "$game_title" '.name == $title' >/dev/null || fail "title: $node"
echo "$node" | jq -e '.shell == "xdg_shell"' >/dev/null ||
    fail "the game did not open natively: $(echo "$node" | jq -c .shell)"
echo "$node" | jq -e '.type == "floating_con"' >/dev/null || fail "not floating: $node"
# rect is the window with sway's border; window_rect the client area in it.
fixed_size() { # fixed_size NODE: the client area is the game's own size
    echo "$1" | jq -e --argjson w "$game_width" --argjson h "$game_height" \
        '.window_rect.width == $w and .window_rect.height == $h' >/dev/null
}
fixed_size "$node" || fail "not ${game_width}x$game_height: $(echo "$node" | jq -c .window_rect)"
echo "$node" | jq -e --argjson x "$x" --argjson y "$y" \
    '.rect.x + .window_rect.x == $x and .rect.y + .window_rect.y == $y' >/dev/null ||
    fail "sway's place $(echo "$node" | jq -c .rect) is not what the screen shows"
echo "$node" | jq -e '.deco_rect.height > 0' >/dev/null || fail "sway drew no title bar"
# Qt left the title bar to sway: server-side decoration (mode 2).
grep -q 'zxdg_toplevel_decoration_v1@[0-9]*\.configure(2)' "$dir/game.err" ||
    fail "the title bar is not sway's"

# A headless sway has no pointer to click with: the players use the keyboard.
# The focus starts in lane 1's name box; Tab goes on through the other three
# to "Start Drag", which Space presses. wtype waits a moment first, for the
# game to take the keymap of its new keyboard.
set -- Ada Bo Cyd Dee
player wtype -s 1000 "$1" -k Tab "$2" -k Tab "$3" -k Tab "$4" -k Tab -k space
race_running

# Fullscreen and back, mid-race, asked of sway as a player's key binding would:
# each looked for in sway's tree, then the game's window back at its size and
# seen where it was.
fullscreen() { # fullscreen 1|0: sway's tree holds the game at that mode
    tree | jq -e --argjson mode "$1" '.fullscreen_mode == $mode' >/dev/null
}
in_place() {
    fixed_size "$(tree)" && shot && [ "$("$view" locate "$dir/shot.png" 2>"$dir/why")" = "$x $y" ]
}
player swaymsg -q "[app_id=\"$game_app_id\"] fullscreen enable"
wait_for "sway to hold the game fullscreen" 300 fullscreen 1
alive "in fullscreen"
player swaymsg -q "[app_id=\"$game_app_id\"] fullscreen disable"
wait_for "sway to let the game out of fullscreen" 300 fullscreen 0
wait_for "the window back at ${game_width}x$game_height where it was after fullscreen" 100 in_place
alive "after fullscreen"

race_finished
[ "$("$view" locate "$dir/shot.png")" = "$x $y" ] || fail "the window moved mid-race"
check_finished "$@"

# Tab on to "Reset Drag".
player wtype -s 1000 -k Tab -k space
check_reset
alive "after Reset"
quiet
echo "native on sway: sway's title bar, 495x595, placed by sway, a whole race"
