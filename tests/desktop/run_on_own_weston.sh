#!/bin/sh
# Runs a command as a native Wayland client of a headless weston of its own,
# stopped by its process id after.
set -eu
me=run_on_own_weston
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../platform/servers.sh"

XDG_RUNTIME_DIR="$runtime" weston --socket=wl-test --backend=headless-backend.so --use-pixman \
    --idle-time=0 >"$dir/weston.log" 2>&1 &
pids="$! $pids"
wait_for "weston's socket" 300 test -S "$runtime/wl-test"
status=0
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wl-test QT_QPA_PLATFORM=wayland "$@" ||
    status=$?
exit "$status"
