#!/bin/sh
# Runs the screen probe against the game inside a fresh X server.
set -eu
probe=$1
game=$2
exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    env QT_QPA_PLATFORM=xcb "$probe" "$game"
