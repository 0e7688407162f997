#!/bin/sh
# The game in a GNOME Wayland session: mutter, headless with a virtual
# monitor and its XWayland, on a session bus of its own. Mutter offers no
# decorations to Wayland clients, so the game goes through XWayland, where
# mutter frames it from its hints: no maximise among the allowed actions, a
# maximise asked of mutter refused, the window centred, and a whole race,
# seen through screenshots of the window by ImageMagick's import and played
# with xdotool.
#
#   mutter_xwayland.sh PLAYER_VIEW GAME
set -eu
me=mutter_xwayland
view=$1
game=$2
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/session.sh"
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../desktop/window_manager.sh"

# A session bus that starts no services: nothing runs that the test does not
# stop itself.
cat >"$dir/bus.conf" <<BUS
<busconfig>
  <type>session</type>
  <listen>unix:dir=$dir</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
BUS
dbus-daemon --config-file="$dir/bus.conf" --nofork --nopidfile --print-address=3 3>"$dir/bus" \
    2>"$dir/bus.log" &
pids="$! $pids"
wait_for "the session bus" 100 grep -qs . "$dir/bus"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/bus")
export DBUS_SESSION_BUS_ADDRESS

XDG_RUNTIME_DIR="$runtime" mutter --wayland --headless --virtual-monitor 1024x768 \
    --wayland-display=wl-test >"$dir/mutter.log" 2>&1 &
pids="$! $pids"
mutter_pid=$!
wait_for "mutter's X display" 300 grep -q 'Using public X11 display' "$dir/mutter.log"
wait_for "mutter's socket" 300 test -S "$runtime/wl-test"
kill -0 "$mutter_pid" 2>/dev/null || fail "mutter did not start: $(tail -3 "$dir/mutter.log")"
DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$dir/mutter.log")
export DISPLAY
wait_for "mutter's X authority" 300 ls "$runtime"/.mutter-Xwaylandauth.* >/dev/null 2>&1
XAUTHORITY=$(find "$runtime" -maxdepth 1 -name ".mutter-Xwaylandauth.*" | head -n 1)
export XAUTHORITY
echo "mutter's XWayland on $DISPLAY"

# GNOME as the desktop brings in the GTK theme; its accessibility bridge has
# no bus to talk to here.
env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wl-test \
    XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME NO_AT_BRIDGE=1 "$game" 2>"$dir/game.err" &
game_pid=$!

window_shown() {
    alive "before its window showed"
    xwininfo -name "$game_title" >"$dir/xwininfo" 2>/dev/null
}
wait_for "the game's X window" 300 window_shown
id=$(sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p' "$dir/xwininfo")
geometry() { # the client area: "X Y WxH" on the screen
    xwininfo -id "$id" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width/ { w = $NF } /^ *Height/ { h = $NF } END { print x, y, w "x" h }'
}
# The window alone, as XWayland holds it: its client area starts at 0 0.
x=0
y=0
shot() {
    x_shot "$dir/shot.png" "$id" 2>/dev/null
    keep_shot
}
click() {
    # shellcheck disable=SC2046 # "X Y", split on purpose
    xdotool mousemove --window "$id" $("$view" point "$1" 0 0) click 1
    # XWayland passes on what follows in order; the first click, though,
    # gives the game the keyboard only once mutter has made it active.
    wait_for "the game's window to have the keyboard after the click on $1" 100 has_keyboard "$DISPLAY"
}

looks_waiting() {
    shot && "$view" check "$dir/shot.png" 0 0 2>&1
}
wait_for "the waiting window to look right" 100 looks_waiting
# shellcheck disable=SC2046 # "X Y WxH", split on purpose
set -- $(geometry)
[ "$3" = "${game_width}x$game_height" ] || fail "the window is $3, not ${game_width}x$game_height"

# Mutter's own account of the window: framed, and never to be maximised.
xprop -id "$id" _NET_WM_ALLOWED_ACTIONS _NET_FRAME_EXTENTS WM_NORMAL_HINTS >"$dir/xprop"
! grep -q 'MAXIMIZE' "$dir/xprop" || fail "mutter would maximise: $(grep ALLOWED "$dir/xprop")"
grep -q '_NET_WM_ACTION_MINIMIZE' "$dir/xprop" || fail "mutter offers no minimise"
grep -q '_NET_WM_ACTION_CLOSE' "$dir/xprop" || fail "mutter offers no close"
extents=$(sed -n 's/^_NET_FRAME_EXTENTS(CARDINAL) = //p' "$dir/xprop" | tr -d ' ')
left=$(echo "$extents" | cut -d, -f1)
right=$(echo "$extents" | cut -d, -f2)
top=$(echo "$extents" | cut -d, -f3)
bottom=$(echo "$extents" | cut -d, -f4)
[ "$top" -gt 0 ] || fail "mutter drew no title bar ($extents)"
# The whole window, frame included, in the middle of the 1024x768 monitor.
frame_x=$(($1 - left))
frame_y=$(($2 - top))
centre_x=$((frame_x + (game_width + left + right) / 2))
centre_y=$((frame_y + (game_height + top + bottom) / 2))
{ [ $((centre_x - 512)) -le 1 ] && [ $((512 - centre_x)) -le 1 ] &&
    [ $((centre_y - 384)) -le 1 ] && [ $((384 - centre_y)) -le 1 ]; } ||
    fail "the window is not centred: its middle is at $centre_x $centre_y"
echo "client area at $1 $2, frame $extents, centred"

names="Ada Bo Cyd Dee"
# shellcheck disable=SC2086 # four names
type_names $names
click start
race_running

# Maximise asked of mutter, as a key binding or a script would. An ordinary
# window beside the game's shows that mutter took it: the same request
# maximises it just before and just after. Then, once the game has had its
# turn, its window is as it was. (A double click on the title bar cannot be
# sent here: XWayland's XTEST reaches its X clients, not mutter's own input,
# so it would prove nothing; the test under mutter on X tries it.)
wm=mutter
ordinary_geometry=200x150+20+20
open_ordinary_window
game_wid=$(printf '%d' "$id")
unmoved() {
    [ "$(geometry)" = "$1 $2 ${game_width}x$game_height" ] && ! maximised_state "$game_wid"
}
way=wmctrl
tries=3
while :; do
    takes "$way" 3 || fail "$way did not maximise an ordinary window under mutter"
    maximise "$way" "$game_wid"
    takes "$way" && break
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "mutter kept dropping $way"
done
alive "after $way"
wait_for "the window at ${game_width}x$game_height at $1 $2 after $way" 100 unmoved "$@"
echo "mutter, $way: the window stays at $(geometry)"

race_finished
# shellcheck disable=SC2086 # four names
check_finished $names

click reset
check_reset
alive "after Reset"
quiet
echo "XWayland under mutter: framed by mutter, no maximise, centred, a whole race"
