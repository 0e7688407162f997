#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quorvane developers
# SPDX-License-Identifier: MIT
#
# The package unpacked into an empty root as dpkg would install it, checked
# the way a desktop finds the game: the menu entry's Exec names the installed
# program and its Icon an installed icon, the entry and the metainfo
# validate, and the manual page renders without a warning.
#   check-installed.sh PACKAGE_DIR
# With a second argument, a line such as "Exec=quorvane-not-installed", that
# line replaces its key's line in the entry first, and the check of the entry
# must then fail: the check itself is shown to catch such an entry.
set -eu
fault=${2-}
here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR source=package-file.sh
. "$here/package-file.sh"
find_package "$1"

root=$build_dir/installed
[ -z "$fault" ] || root=$build_dir/installed-$(printf %s "$fault" | tr -c "A-Za-z" _)
rm -rf "$root"
mkdir -p "$root"
dpkg-deb --extract "$deb" "$root"
# The package's one menu entry, and the metainfo named for the same app id.
entry=$(find "$root/usr/share/applications" -name '*.desktop' 2>/dev/null | head -n 1)
[ -n "$entry" ] || entry=$root/usr/share/applications/NONE.desktop
metainfo=$root/usr/share/metainfo/$(basename "$entry" .desktop).metainfo.xml
manual=$root/usr/share/man/man6/quorvane.6.gz

# The search path of a Debian session: login.defs and /etc/profile set it,
# and systemd starts user services with it.
session_path="/usr/local/bin /usr/bin /bin /usr/local/games /usr/games"

key() {
    sed -n "s/^$1=//p" "$entry" | head -n 1
}

# Prints what is wrong with the entry, nothing when it is sound.
entry_problems() {
    [ -f "$entry" ] || { echo "no desktop entry at ${entry#"$root"}"; return; }

    exec_line=$(key Exec)
    # The program is the first word; field codes such as %U come after it.
    program=${exec_line%% *}
    case $program in
    "") echo "the entry has no Exec" ;;
    /*)
        [ -f "$root$program" ] && [ -x "$root$program" ] ||
            echo "Exec names $program, which the package does not install"
        ;;
    *)
        found=""
        for dir in $session_path; do
            if [ -f "$root$dir/$program" ] && [ -x "$root$dir/$program" ]; then
                found=$dir/$program
                break
            fi
        done
        [ -n "$found" ] ||
            echo "Exec names '$program', which is in no directory of the path ($session_path)"
        ;;
    esac

    icon=$(key Icon)
    case $icon in
    "") echo "the entry has no Icon" ;;
    /*) [ -f "$root$icon" ] || echo "Icon names $icon, which the package does not install" ;;
    *)
        set -- "$root"/usr/share/icons/hicolor/*/apps/"$icon".png \
            "$root"/usr/share/icons/hicolor/scalable/apps/"$icon".svg \
            "$root"/usr/share/pixmaps/"$icon".png "$root"/usr/share/pixmaps/"$icon".svg \
            "$root"/usr/share/pixmaps/"$icon".xpm
        present=""
        for file; do [ -f "$file" ] && present=$file; done
        [ -n "$present" ] || echo "Icon names '$icon', which is in no icon directory"
        ;;
    esac
}

if [ -n "$fault" ]; then
    fault_key=${fault%%=*}
    grep -q "^$fault_key=" "$entry" || { echo "FAIL: the entry has no $fault_key line" >&2; exit 1; }
    sed -i "s|^$fault_key=.*|$fault|" "$entry"
    problems=$(entry_problems)
    if [ -z "$problems" ]; then
        echo "FAIL: an entry with $fault passed the check" >&2
        exit 1
    fi
    echo "an entry with $fault is caught: $problems"
    exit 0
fi

failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

problems=$(entry_problems)
[ -z "$problems" ] || fail "$problems"

out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"

out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
echo "$out"
out=$(appstreamcli validate-tree --no-net "$root" 2>&1) || fail "appstreamcli validate-tree: $out"

rendered=$build_dir/quorvane.6.txt
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings --local-file "$manual" 2>&1 >"$rendered") ||
    fail "man could not render the manual page: $warnings"
[ -z "$warnings" ] || fail "the manual page renders with warnings: $warnings"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES; do
    grep -q "^$section\$" "$rendered" || fail "the manual page has no $section section"
done

# The installed program's own word on its version (it needs no display for
# it) is the release the metainfo lists and the manual page's footer names,
# and the two give the same day.
program=$(key Exec)
program=${program%% *}
installed=""
for dir in $session_path; do
    [ -x "$root$dir/$program" ] && installed=$root$dir/$program && break
done
release=$(sed -n 's/.*<release version="\([^"]*\)" date="\([^"]*\)".*/\1 \2/p' "$metainfo" |
    head -n 1)
page=$(zcat "$manual" | sed -n 's/^\.TH [^ ]* [^ ]* \([^ ]*\) "[^"]* \([^" ]*\)".*/\2 \1/p')
if [ -z "$installed" ]; then
    fail "no installed program to ask its version"
elif ! told=$(env -u DISPLAY -u WAYLAND_DISPLAY "$installed" --version 2>&1); then
    fail "the installed program did not answer --version: $told"
elif [ "${told##* }" != "${release%% *}" ] || [ "$release" != "$page" ]; then
    fail "versions differ: the program says '$told', the metainfo '$release', the manual page '$page'"
fi

[ "$failed" -eq 0 ] || exit 1
echo "Exec=$(key Exec) and Icon=$(key Icon) resolve in the installed tree"
echo "version and date alike in the program, the metainfo and the manual page: $release"
