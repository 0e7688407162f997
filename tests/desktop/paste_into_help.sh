#!/bin/sh
# The real game on an X display with an empty clipboard, as right after
# login: Tab to the help text box, then Ctrl+V, Shift+Insert and a middle
# click on the help text. The game must still be running afterwards, and must
# still take typing there. Run inside an X server of its own.
set -eu
me=paste_into_help
game=$1
player_view=$2
shots=${QUORVANE_SHOTS:-}
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../platform/servers.sh"
identity "$player_view"

"$game" &
game_pid=$!

wid=$(xdotool search --sync --onlyvisible --name "$game_title_re" | head -n 1)
xdotool windowfocus --sync "$wid"
# Six Tabs from text1 reach the help box.
xdotool key --delay 50 Tab Tab Tab Tab Tab Tab
xdotool key ctrl+v
xdotool key shift+Insert
# shellcheck disable=SC2046
xdotool mousemove --window "$wid" $("$player_view" point help) click 2

# The game handles its events in turn: once what is typed after the pastes
# shows where the middle click put the cursor, it has taken the pastes, and
# lived through them.
origin=$(xwininfo -id "$wid" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
    END {print x, y}')
# shellcheck disable=SC2046,SC2086 # "X Y" twice, split on purpose
set -- $origin $("$player_view" point help)
around_cursor="200x40+$(($1 + $3 - 20))+$(($2 + $4 - 20))"
import -window root -quality 10 -crop "$around_cursor" +repage "$dir/before.png"
xdotool type --delay 30 'ZZZZZZ'
typed() {
    import -window root -quality 10 -crop "$around_cursor" +repage "$dir/shot.png"
    # The text cursor alone changes a line of pixels; six capitals, far more.
    differ=$(compare -metric AE -fuzz 20% "$dir/before.png" "$dir/shot.png" null: 2>&1) || true
    echo "$differ pixels changed"
    alive "after the pastes into the help box"
    [ "${differ%%.*}" -gt 100 ] 2>/dev/null
}
wait_for "what was typed after the pastes to show in the help box" 300 typed
if [ -n "$shots" ]; then
    x_shot "$shots/paste_into_help.png"
fi
echo "PASS: still running and taking typing after Ctrl+V, Shift+Insert and a middle click with an empty clipboard"
