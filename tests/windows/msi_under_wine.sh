#!/bin/sh
# The installer as a Windows player uses it, under Wine in a fresh prefix on
# an X server with a window manager: msiexec installs it silently for the
# user alone, the Start-menu shortcut starts the game, Settings > Apps has
# its entry; a later version installed over it replaces it, and the
# uninstall leaves nothing of the game behind. Then double-clicked, it shows
# its pages, driven by keys, and its finish page starts the game.
#
#   msi_under_wine.sh PLAYER_VIEW MSI WINE_RUN PREFIX MSI-COMMAND...
# Its folder in the build tree keeps the screenshots, the Apps entries and
# the prefix's differences.
# MSI-COMMAND builds the installer again; it is given -DVERSION=... -DMSI=...
# -DWORK=... and "-P script" after them.
set -eu
me=msi_under_wine
view=$1
msi=$2
wine_run=$3
prefix=$4
shift 4
script=$(cd "$(dirname "$0")/../.." && pwd)/cmake/windows-msi.cmake
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../platform/servers.sh"
# Wine's menus, caches and settings: the test's own.
private_home
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/../platform/player.sh"
title=$game_title
mkdir -p "$out"

# winemenubuilder would copy the shortcut into this machine's own menus.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
wine() {
    "$wine_run" --prefix "$prefix" -- "$@"
}
# Wine keeps the registry in memory until its server ends.
settled() {
    WINEPREFIX=$prefix "$wineserver" -w
}
bs=$(printf '\134') # one backslash
winpath() {
    printf 'Z:%s' "$1" | tr / "$bs$bs"
}

product_code() {
    msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' '$1 == "ProductCode" { print $2 }'
}
version=$(msiinfo export "$msi" Property | tr -d '\r' | awk -F '\t' '$1 == "ProductVersion" { print $2 }')
upgrade_code=$(msiinfo export "$msi" Property | tr -d '\r' | awk -F '\t' '$1 == "UpgradeCode" { print $2 }')
old_code=$(product_code "$msi")
if [ -z "$old_code" ] || [ -z "$upgrade_code" ]; then
    fail "no product or upgrade code in $msi"
fi

# The packed form the installer's own keys use: each part's digits reversed,
# the last two parts byte by byte.
packed() {
    echo "$1" | tr -d '{}-' | awk '{
        r = ""
        for (i = 8; i >= 1; i--) r = r substr($0, i, 1)
        for (i = 12; i >= 9; i--) r = r substr($0, i, 1)
        for (i = 16; i >= 13; i--) r = r substr($0, i, 1)
        for (i = 17; i <= 32; i += 2) r = r substr($0, i + 1, 1) substr($0, i, 1)
        print r }'
}

# A later version, built from the same folder.
later="$dir/later.msi"
"$@" -DVERSION=1.01 -DMSI="$later" -DWORK="$dir/later-work" -P "$script" >/dev/null
new_code=$(product_code "$later")
[ "$new_code" != "$old_code" ] || fail "the later version has the same product code"

rm -rf "$prefix" "$prefix.lock"
"$wine_run" --prefix "$prefix" --boot
user=$(id -un)
home="$prefix/drive_c/users/$user"
installed="$home/AppData/Local/Programs/Quorvane"
shortcut="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Quorvane.lnk"

# The prefix as files and registry, less the times Wine stamps on keys.
snapshot() {
    settled
    (cd "$prefix/drive_c" && find . | LC_ALL=C sort) >"$dir/$1.files"
    for hive in user system; do
        sed -e '/^#time=/d' -e 's/^\(\[.*\]\) [0-9]*$/\1/' "$prefix/$hive.reg"
    done >"$dir/$1.reg"
}
snapshot before

# Installed without a question or an administrator.
wine msiexec /i "$(winpath "$msi")" /qn || fail "msiexec /i ended with status $?"
settled
[ -f "$installed/quorvane.exe" ] || fail "no quorvane.exe in $installed"
[ ! -e "$installed/README.txt" ] || fail "the zip's README (nothing is installed) was installed"
[ -f "$shortcut" ] || fail "no Start-menu shortcut at $shortcut"
cmp "$installed/quorvane.exe" "$(dirname "$msi")/zip-stage/$(basename "$msi" .msi)/quorvane.exe" ||
    fail "the installed quorvane.exe is not the zip's"

# The Apps entry. Windows keeps a per-user one under HKCU; Wine puts every
# entry under HKLM.
entry() {
    for root in HKCU HKLM; do
        key="$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1"
        wine reg query "$key" >"$dir/entry.txt" 2>/dev/null && return 0
    done
    return 1
}
value() {
    tr -d '\r' <"$dir/entry.txt" | awk -v name="$1" '$1 == name { sub(/^ *[^ ]+ +REG_[A-Z_]+ */, ""); print; exit }'
}
check_entry() {
    entry "$1" || fail "no Uninstall entry for $1"
    cp "$dir/entry.txt" "$out/$test_name-uninstall-entry-$2.txt"
    while read -r name want; do
        got=$(value "$name")
        [ "$got" = "$want" ] || fail "Uninstall entry: $name is \"$got\", not \"$want\""
    done <<EOF
DisplayName Quorvane
DisplayVersion $2
Publisher The Quorvane developers
NoModify 0x1
NoRepair 0x1
UninstallString MsiExec.exe /X$1
InstallLocation C:${bs}users$bs$user${bs}AppData${bs}Local${bs}Programs${bs}Quorvane$bs
EOF
    # The size in kilobytes: the installed files, within a block each.
    size=$(value Size)
    [ -z "$size" ] && size=$(value EstimatedSize)
    files_kb=$(du -sk --apparent-size "$installed" | cut -f1)
    if [ -z "$size" ] || [ "$((size))" -lt $((files_kb - 64)) ] || [ "$((size))" -gt $((files_kb + 64)) ]; then
        fail "Uninstall entry: size \"$size\" KB, the installed files take $files_kb KB"
    fi
    # The icon: the program's own, every size of it.
    wine reg query "HKCU\\Software\\Microsoft\\Installer\\Products\\$(packed "$1")" /v ProductIcon \
        >"$dir/icon.txt" 2>/dev/null ||
        wine reg query "HKLM\\Software\\Classes\\Installer\\Products\\$(packed "$1")" /v ProductIcon \
            >"$dir/icon.txt" 2>/dev/null || fail "no product icon registered"
    icon=$(tr -d '\r' <"$dir/icon.txt" | sed -n 's/^ *ProductIcon *REG_SZ *//p')
    icon_file="$prefix/drive_c/$(printf "%s" "${icon#C:"$bs"}" | tr "$bs$bs" /)"
    [ -f "$icon_file" ] || fail "the product icon $icon is not there"
    sizes=$(icotool -l "$icon_file" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | tr '\n' ' ')
    [ "$sizes" = "16 24 32 48 256 " ] || fail "the product icon holds sizes $sizes"
}
check_entry "$old_code" "$version"
echo "installed: $installed, shortcut, Uninstall entry $old_code"

# The shortcut starts the game: its window maps with its title.
openbox --sm-disable >"$dir/wm.log" 2>&1 &
pids="$! $pids"
wm_ready() {
    wmctrl -m >/dev/null 2>&1
}
wait_for "the window manager" 100 wm_ready
# start hands the shortcut to the shell as Explorer does, and returns.
QT_QPA_PLATFORM=windows WINEPATH="" wine start /unix "$shortcut" 2>"$dir/game.err" ||
    fail "start of the shortcut ended with status $?"
mapped() {
    win=$(xdotool search --onlyvisible --name "$game_title_re" 2>/dev/null | head -n 1) && [ -n "$win" ]
}
# shown_from WHERE PROGRAM_RE SHOT: the game's window maps, started from
# WHERE, is PROGRAM_RE's (Wine gives each window the id of its process) and
# is drawn as the game's waiting window is; its screenshot kept as SHOT.
shown_from() {
    wait_for "a window titled \"$title\" from $1" 600 mapped
    game_pid=$(xdotool getwindowpid "$win")
    tr '\0' ' ' <"/proc/$game_pid/cmdline" | grep -q "$2" ||
        fail "the window from $1 is not $2's: $(tr '\0' ' ' <"/proc/$game_pid/cmdline")"
    find_window
    check_waiting
    cp "$dir/shot.png" "$out/$test_name-$3.png"
}
shown_from "the shortcut" 'quorvane\.exe' started-from-shortcut
wmctrl -i -c "$win"
ended() {
    ! kill -0 "$game_pid" 2>/dev/null
}
wait_for "the game to end after its window was closed" 200 ended
game_pid=
echo "started from the shortcut: window \"$title\" of quorvane.exe mapped, closed"

# A later version replaces this one: one entry, the later one.
wine msiexec /i "$(winpath "$later")" /qn || fail "msiexec /i of the later version ended with status $?"
settled
! entry "$old_code" || fail "the Uninstall entry of the earlier version is still there"
check_entry "$new_code" 1.01
[ -f "$shortcut" ] || fail "no Start-menu shortcut after the upgrade"
echo "upgraded: $old_code replaced by $new_code"

# Removed: nothing of the game is left, neither file, shortcut nor value.
wine msiexec /x "$(winpath "$later")" /qn || fail "msiexec /x ended with status $?"
snapshot after
diff "$dir/before.files" "$dir/after.files" >"$out/$test_name-files.diff" || true
diff "$dir/before.reg" "$dir/after.reg" >"$out/$test_name-registry.diff" || true
[ ! -e "$installed" ] || fail "$installed is still there"
[ ! -e "$shortcut" ] || fail "the shortcut is still there"
grep '^>' "$out/$test_name-files.diff" >"$dir/left" || true
# Windows Installer's own folders may stay, empty; nothing else may.
while read -r line; do
    path="$prefix/drive_c/${line#> ./}"
    if [ "${path##*/}" != Installer ] || [ -n "$(ls -A "$path")" ]; then
        fail "left behind: ${line#> }; see $out/$test_name-files.diff"
    fi
done <"$dir/left"
grep -i -e quorvane -e "$(echo "$old_code" | tr -d '{}')" -e "$(echo "$new_code" | tr -d '{}')" \
    -e "$(packed "$old_code")" -e "$(packed "$new_code")" -e "$(packed "$upgrade_code")" \
    "$out/$test_name-registry.diff" "$out/$test_name-files.diff" >"$dir/named" &&
    fail "left behind: $(head -n 3 "$dir/named"); see $out/$test_name-registry.diff and $out/$test_name-files.diff"
echo "removed: no file, shortcut or value of the game left"

# Double-clicked: the pages, driven by keys as a player would (Next, accept
# the licence, Install, Finish with Launch ticked). Each page is a window of
# its own, all titled alike.
setup_re="^$(re_escaped "$game_name") Setup\$"
pages_seen=""
new_page() {
    page=""
    for w in $(xdotool search --onlyvisible --name "$setup_re" 2>/dev/null); do
        case " $pages_seen " in *" $w "*) ;; *) page=$w ;; esac
    done
    [ -n "$page" ]
}
# The page's screenshot, kept to be looked at.
page_shot() {
    x_shot "$dir/shot.png" "$page" || return 1
    cp "$dir/shot.png" "$out/$test_name-page-$1.png"
}
# The finish page is the one whose Cancel button, at the bottom right, is
# greyed out: nothing there is drawn darker than grey. Every page not yet
# met is looked at, since the progress page may still be listed beside it.
finish_page() {
    for w in $(xdotool search --onlyvisible --name "$setup_re" 2>/dev/null); do
        case " $pages_seen " in *" $w "*) continue ;; esac
        x_shot "$dir/page.png" "$w" || continue
        size=$(identify -format '%w %h' "$dir/page.png")
        pw=${size% *} ph=${size#* }
        darkest=$(convert "$dir/page.png" -crop "$((pw * 15 / 100))x$((ph * 6 / 100))+$((pw * 82 / 100))+$((ph * 90 / 100))" \
            -colorspace Gray -format '%[fx:minima]' info:)
        echo "page $w: darkest at Cancel $darkest"
        if awk -v d="$darkest" 'BEGIN { exit !(d > 0.4) }'; then
            page=$w
            return 0
        fi
        # A page between the licence and the finish is the progress.
        [ -e "$out/$test_name-page-progress.png" ] || cp "$dir/page.png" "$out/$test_name-page-progress.png"
    done
    return 1
}
# The game it starts inherits its surroundings: Windows' own platform, and
# the installed DLLs rather than the build's.
QT_QPA_PLATFORM=windows WINEPATH="" wine msiexec /i "$(winpath "$msi")" >"$dir/msiexec.log" 2>&1 &
msiexec_pid=$!
pids="$msiexec_pid $pids"
wait_for "the welcome page" 600 new_page
page_shot welcome
pages_seen="$pages_seen $page"
xdotool key Return # Next
wait_for "the licence page after Next" 300 new_page
page_shot licence
pages_seen="$pages_seen $page"
[ ! -e "$installed" ] || fail "installed before the licence was accepted"
xdotool key space # I accept
xdotool key alt+i # Install
wait_for "the finish page after Install" 1200 finish_page
page_shot finish
[ -f "$installed/quorvane.exe" ] || fail "the finish page is up but no quorvane.exe in $installed"
check_entry "$old_code" "$version"
xdotool key Return # Finish, with Launch ticked
shown_from "the finish page" 'AppData.Local.Programs.Quorvane.quorvane\.exe' launched-from-finish-page
ended_setup() {
    ! kill -0 "$msiexec_pid" 2>/dev/null
}
wait_for "the setup to end after Finish" 300 ended_setup
wait "$msiexec_pid" || fail "msiexec /i with its pages ended with status $?"
stop "$msiexec_pid"
wmctrl -i -c "$win"
wait_for "the game to end after its window was closed" 200 ended
game_pid=
wine msiexec /x "$(winpath "$msi")" /qn || fail "msiexec /x after the pages ended with status $?"
[ ! -e "$installed" ] || fail "$installed is still there after removal"
echo "double-clicked: welcome, licence, $([ -e "$out/$test_name-page-progress.png" ] && echo "progress, ")finish; the game started from the finish page"
