#!/bin/sh
# The real program's command line, one table: the arguments and environment,
# the window system and display the start-up chose (its debug line), the
# scale factor handed to Qt, the exit status and the exact lines on standard
# output and standard error. Then the manual page's options and exit
# statuses checked against the same program.
#
#   command_line.sh GAME MANUAL VERSION [x11]
#
# With x11, an X server of its own, and the rows that need one (their
# display @X) too; without, no display at all.
set -eu
me=command_line
game=$1
manual=$2
version=$3
with_x=${4:-}
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../platform/servers.sh"
[ -z "$with_x" ] || start_xvfb 1280x720x24

# The table. Fields split by " | ": where (x: with an X server only, - any),
# environment, arguments, status ("runs": starts and waits for the player),
# the first line of standard output, standard error ("\n" between lines;
# for "runs", the start-up's line of what it chose). Empty: nothing.
rows() {
    x11='no X server answered on display'
    refuse="\nTry 'quorvane --help' for more information."
    cat <<ROWS
- |  | -platform offscreen | runs |  | quorvane.startup: window system 'offscreen', display '', QT_SCALE_FACTOR ''
- |  | --platform offscreen | runs |  | quorvane.startup: window system 'offscreen', display '', QT_SCALE_FACTOR ''
- |  | --platform=offscreen | runs |  | quorvane.startup: window system 'offscreen', display '', QT_SCALE_FACTOR ''
- | QT_QPA_PLATFORM=offscreen |  | runs |  | quorvane.startup: window system 'offscreen', display '', QT_SCALE_FACTOR ''
x |  | -display @X | runs |  | quorvane.startup: window system 'xcb', display '@X', QT_SCALE_FACTOR ''
x |  | --display=@X | runs |  | quorvane.startup: window system 'xcb', display '@X', QT_SCALE_FACTOR ''
x | DISPLAY=:9876 | -display @X | runs |  | quorvane.startup: window system 'xcb', display '@X', QT_SCALE_FACTOR ''
x | DISPLAY=@X QT_SCALE_FACTOR=2 |  | runs |  | quorvane.startup: window system 'xcb', display '@X', QT_SCALE_FACTOR '1.125'
x | DISPLAY=@X QT_SCALE_FACTOR=1.5 |  | runs |  | quorvane.startup: window system 'xcb', display '@X', QT_SCALE_FACTOR '1.125'
- | QT_QPA_PLATFORM=xcb |  | 1 |  | quorvane: the window system 'xcb' named by QT_QPA_PLATFORM could not be started: no X server answered (DISPLAY is not set)
- | QT_QPA_PLATFORM=xcb DISPLAY=:9876 |  | 1 |  | quorvane: the window system 'xcb' named by QT_QPA_PLATFORM could not be started: $x11 ':9876'
- |  | -display :9876 | 1 |  | quorvane: the window system 'xcb' named by -display could not be started: $x11 ':9876'
- | QT_QPA_PLATFORM=wayland |  | 1 |  | quorvane: the window system 'wayland' named by QT_QPA_PLATFORM could not be started: no Wayland compositor answered
- |  | -platform bogus | 1 |  | quorvane: the window system 'bogus' named by -platform could not be started: Qt has no plugin for it
- | QT_QPA_PLATFORM=offscreen | --platform=bogus | 1 |  | quorvane: the window system 'bogus' named by --platform could not be started: Qt has no plugin for it
- |  |  | 1 |  | quorvane: no graphical display could be opened (no Wayland compositor or X server answered)
- |  | --help | 0 | Usage: quorvane [options] |
- |  | -h | 0 | Usage: quorvane [options] |
- |  | --help-all | 0 | Usage: quorvane [options] |
- |  | --version | 0 | quorvane @VERSION |
- |  | -v | 0 | quorvane @VERSION |
- |  | -platform offscreen -reverse --version | 0 | quorvane @VERSION |
- |  | --bogus | 2 |  | quorvane: unknown option '--bogus'$refuse
- |  | -x | 2 |  | quorvane: unknown option '-x'$refuse
- |  | --help --bogus | 2 |  | quorvane: unknown option '--bogus'$refuse
- |  | race.txt | 2 |  | quorvane: unexpected argument 'race.txt'$refuse
- |  | -platform | 2 |  | quorvane: option '-platform' needs a value$refuse
- |  | --version >/dev/full | 1 |  | quorvane: write error: No space left on device
- |  | --help >/dev/full | 1 |  | quorvane: write error: No space left on device
- |  | --help-all >/dev/full | 1 |  | quorvane: write error: No space left on device
ROWS
}

# The game's main thread waits in its event loop's poll and stays.
# shellcheck disable=SC2317 # called through wait_for
idle() {
    kill -0 "$game_pid" 2>/dev/null || fail "[$row] ended by itself: $(cat "$dir/err")"
    case "$(cat "/proc/$game_pid/wchan" 2>/dev/null) $(cut -d' ' -f1 "/proc/$game_pid/syscall" 2>/dev/null)" in
    *poll* | *" 7" | *" 271") return 0 ;;
    esac
    return 1
}
# shellcheck disable=SC2317 # called through wait_for
has_window() {
    DISPLAY=$xvfb_display xdotool search --onlyvisible --pid "$game_pid" >/dev/null 2>&1
}

failed=0
rows >"$dir/rows"
while IFS='|' read -r where envs args want out err; do
    where=$(echo "$where" | xargs)
    [ "$where" = - ] || [ -n "$with_x" ] || continue
    envs=$(printf %s "$envs" | sed "s/@X/${xvfb_display:-}/g; s/^ *//; s/ *$//")
    args=$(printf %s "$args" | sed "s/@X/${xvfb_display:-}/g; s/^ *//; s/ *$//")
    want=$(echo "$want" | xargs)
    out=$(printf %s "$out" | sed "s/@VERSION/$version/; s/^ *//; s/ *$//")
    err=$(printf %s "$err" | sed "s/@X/${xvfb_display:-}/g; s/^ *//")
    row="$envs $args"
    target="$dir/out"
    case "$args" in *">/dev/full") target=/dev/full args=${args%>/dev/full} ;; esac
    rules=
    [ "$want" != runs ] || rules=QT_LOGGING_RULES=quorvane.startup.debug=true
    # shellcheck disable=SC2086 # the environment and arguments are words
    env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" $rules $envs \
        "$game" $args >"$target" 2>"$dir/err" &
    game_pid=$!
    if [ "$want" = runs ]; then
        wait_for "[$row] the game waiting in its event loop" 600 idle
        [ -z "$with_x" ] || case "$envs $args" in *"$xvfb_display"*)
            wait_for "[$row] the window on $xvfb_display" 600 has_window ;;
        esac
        stop "$game_pid"
        status=runs
    else
        status=0
        wait "$game_pid" || status=$?
        game_pid=
    fi
    got_err=$(cat "$dir/err")
    want_err=$(printf '%b' "$err")
    got_out=$(head -n 1 "$dir/out" 2>/dev/null || true)
    [ "$target" != /dev/full ] || got_out=
    if [ "$status" != "$want" ] || [ "$got_err" != "$want_err" ] || [ "$got_out" != "$out" ]; then
        echo "FAIL [$row]: status $status (want $want)"
        echo "  stdout: '$got_out' (want '$out')"
        echo "  stderr: '$got_err'"
        echo "    want: '$want_err'"
        failed=1
    else
        echo "ok [$row]: $status${got_out:+, $got_out}${got_err:+, $got_err}"
    fi
    rm -f "$dir/out"
    echo "$want" >>"$dir/statuses"
done <"$dir/rows"
[ -z "$with_x" ] || exit "$failed"

# The manual against the same program: every option it names is one the
# program answers or Qt takes, every option the program lists is in it, and
# every exit status it states is one a row above ends with, and back.
man_options=$(sed -n '/^\.SH OPTIONS/,/^\.SH /{s/\\-/-/g;p}' "$manual" |
    grep -o '\(^\| \)--*[a-z][a-z-]*' | sed 's/ //g' | sort -u)
help_options=$(env -i PATH="$PATH" XDG_RUNTIME_DIR="$runtime" "$game" --help |
    grep -o '^ *-[a-z?], --[a-z-]*\|^ *--[a-z-]*' | tr ',' '\n' | sed 's/ //g' | sort -u)
for option in $help_options; do
    echo "$man_options" | grep -qx -- "$option" ||
        { echo "FAIL manual: --help lists $option, the manual does not"; failed=1; }
done
for option in $man_options; do
    case "$option" in
    -platform | --platform) value=offscreen ;;
    -display | --display) continue ;; # an X display: its rows are above
    *) value= ;;
    esac
    status=0
    # shellcheck disable=SC2086 # a value or none
    env -i PATH="$PATH" XDG_RUNTIME_DIR="$runtime" "$game" -platform offscreen "$option" $value \
        --version >/dev/null 2>"$dir/err" || status=$?
    [ "$status" -eq 0 ] ||
        { echo "FAIL manual: $option refused (status $status): $(cat "$dir/err")"; failed=1; }
done
man_statuses=$(sed -n '/^\.SH EXIT STATUS/,/^\.SH /p' "$manual" | sed -n '/^\.TP/{n;s/^\.B //p}')
[ -n "$man_statuses" ] || { echo "FAIL manual: no exit statuses"; failed=1; }
for status in $man_statuses; do
    [ "$status" -eq 0 ] || grep -qx "$status" "$dir/statuses" ||
        { echo "FAIL manual: status $status, which nothing above ends with"; failed=1; }
done
grep -vx runs "$dir/statuses" | sort -u >"$dir/ends"
while read -r status; do
    echo "$man_statuses" | grep -qx "$status" ||
        { echo "FAIL manual: status $status is not in it"; failed=1; }
done <"$dir/ends"
refused=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$manual" | tr '\n' ' ' |
    sed -n 's/.*refused with status \([0-9]*\).*/\1/p')
[ "$refused" = 2 ] ||
    { echo "FAIL manual: says refusals end with status '$refused', the program 2"; failed=1; }
echo "manual: options $(echo "$man_options" | xargs), statuses $(echo "$man_statuses" | xargs)"
exit "$failed"
