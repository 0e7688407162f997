# shellcheck shell=sh disable=SC2034,SC2154 # variables shared with the sourcing script
# Sourced by the check_*.sh scripts, which name themselves in `me` first: a
# private directory removed when the script ends, and fail WHY, which says
# what is wrong and lets the script go on to find the rest; the script ends
# with `finish SUMMARY`, which prints SUMMARY only if nothing failed.
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT INT TERM
status=0
fail() {
    echo "$me: $*" >&2
    status=1
}
finish() {
    [ "$status" -ne 0 ] || echo "$*"
    exit "$status"
}
