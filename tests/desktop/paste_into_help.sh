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
sleep 0.5
# Six Tabs from text1 reach the help box.
xdotool key --delay 50 Tab Tab Tab Tab Tab Tab
sleep 0.3
xdotool key ctrl+v
sleep 0.5
alive "after Ctrl+V in the help box"
xdotool key shift+Insert
sleep 0.5
alive "after Shift+Insert in the help box"

# shellcheck disable=SC2046
xdotool mousemove --window "$wid" $("$player_view" point help) click 2
sleep 0.5
alive "after a middle click on the help text"

xdotool type --delay 30 'Zz'
sleep 0.5
alive "after typing in the help box"
if [ -n "$shots" ]; then
    import -window root "$shots/paste_into_help.png"
fi
echo "PASS: still running after Ctrl+V, Shift+Insert and a middle click with an empty clipboard"
