#!/bin/sh
# Runs a command in an X server of its own, stopped by its process id after.
# Xvfb picks a free display number itself (-displayfd), so servers started
# side by side never race for one.
# QUORVANE_XVFB_SCREEN sets the screen (default 1024x768x24).
set -eu
me=run_on_own_xvfb
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../platform/servers.sh"

start_xvfb "${QUORVANE_XVFB_SCREEN:-1024x768x24}"
status=0
DISPLAY="$xvfb_display" QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
