#!/bin/sh
# The installer as a file: for the user alone with no administrator, into
# the user's own programs folder, upgrading any earlier version and refusing
# to replace a later one, the zip's files and no others; built again from
# the same folder it comes out byte for byte the same.
#
#   check_msi.sh MSI ZIP MSI-COMMAND...
# MSI-COMMAND builds the installer again; it is given -DVERSION -DMSI -DWORK
# and "-P script" after them.
set -eu
msi=$1
zip=$2
shift 2
name=$(basename "$msi" .msi)
version=${name#quorvane-}
version=${version%%-*}
me=check_msi
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/checks.sh"
table() {
    msiinfo export "$msi" "$1" | tr -d '\r' | tail -n +4
}
property() {
    table Property | awk -F '\t' -v p="$1" '$1 == p { print $2 }'
}

# Word count 10: compressed (2), and needs no elevated rights (8).
msiinfo suminfo "$msi" >"$dir/suminfo"
grep -q '^Source: 10 ' "$dir/suminfo" || fail "summary: $(grep '^Source' "$dir/suminfo"), not 10 (per user, no administrator)"
grep -q '^Template: x64;1033$' "$dir/suminfo" || fail "summary: $(grep '^Template' "$dir/suminfo"), not x64;1033"
[ -z "$(property ALLUSERS)" ] || fail "ALLUSERS is set: the installation would be for all users"
# The version as players read it, which Settings > Apps shows as written;
# Windows Installer compares it as major.minor numbers.
[ "$(property ProductVersion)" = "$version" ] || fail "ProductVersion is $(property ProductVersion), not $version"
echo "$version" | grep -Eqx '[0-9]{1,3}\.[0-9]{1,3}' || fail "version $version is not major.minor"
[ "$(property Manufacturer)" = "The Quorvane developers" ] || fail "Manufacturer is $(property Manufacturer)"

# Into %LOCALAPPDATA%\Programs\Quorvane.
table Directory | awk -F '\t' '{ print $1 " " $2 " " $3 }' >"$dir/dirs"
grep -qx 'UserPrograms LocalAppDataFolder Programs' "$dir/dirs" || fail "not into LocalAppData\\Programs"
grep -qx 'INSTALLDIR UserPrograms Quorvane' "$dir/dirs" || fail "not into a Quorvane folder there"
# A per-user key path for every component, as Windows Installer needs.
table Component | awk -F '\t' '{ print $1 }' | sort >"$dir/components"
table Registry | awk -F '\t' '$2 == 1 { print $6 }' | sort >"$dir/keyed"
diff "$dir/components" "$dir/keyed" >/dev/null || fail "components without a value under HKCU: $(comm -23 "$dir/components" "$dir/keyed")"

# Any earlier version is removed, a later one is left alone with a refusal.
table Upgrade >"$dir/upgrade"
code=$(property UpgradeCode)
awk -F '\t' -v c="$code" '$1 == c && $2 == "" && $3 != "" && $7 == "WIX_UPGRADE_DETECTED"' "$dir/upgrade" | grep -q . ||
    fail "no major upgrade of earlier versions"
awk -F '\t' -v c="$code" '$1 == c && $2 != "" && $7 == "WIX_DOWNGRADE_DETECTED"' "$dir/upgrade" | grep -q . ||
    fail "no refusal of a downgrade"
table InstallExecuteSequence | grep -q '^RemoveExistingProducts' || fail "RemoveExistingProducts is not scheduled"

# A double-click shows the pages, in order: welcome, licence, progress,
# finish; a quiet install shows none, as the UI sequence is all they hang on.
table InstallUISequence | awk -F '\t' '{ print $3 " " $1 }' | sort -n | awk '{ print $2 }' |
    tr '\n' ' ' >"$dir/ui-sequence"
case $(cat "$dir/ui-sequence") in
    "FatalError UserExit ExitDialog "*" CostFinalize "*" WelcomeDlg ProgressDlg ExecuteAction ") ;;
    *) fail "the UI sequence is not welcome, progress, then the installation: $(cat "$dir/ui-sequence")" ;;
esac
table ControlEvent | awk -F '\t' '{ print $1 "/" $2 " " $3 " " $4 }' >"$dir/events"
for event in "WelcomeDlg/Next NewDialog LicenseDlg" "LicenseDlg/Back NewDialog WelcomeDlg" \
    "LicenseDlg/Install EndDialog Return" "ExitDialog/Finish DoAction LaunchQuorvane" \
    "ExitDialog/Finish EndDialog Return"; do
    grep -qxF "$event" "$dir/events" || fail "no control event $event"
done
# Install only once the licence is accepted.
table ControlCondition | grep -qxF "$(printf 'LicenseDlg\tInstall\tDisable\tLicenseAccepted <> "1"')" ||
    fail "Install is not disabled until the licence is accepted"
table Control | awk -F '\t' '$1 == "LicenseDlg" && $3 == "ScrollableText"' | grep -q 'Permission is hereby granted' ||
    fail "the licence page does not show the MIT licence"
# Launch: a box on the finish page, ticked, that starts the installed
# program without waiting for it (a file's program, asynchronous, 18 + 192).
table Control | awk -F '\t' '$1 == "ExitDialog" && $3 == "CheckBox" { print $9 " " $10 }' >"$dir/launch"
grep -qx 'LAUNCH_QUORVANE &Launch Quorvane' "$dir/launch" || fail "the finish page has no Launch box: $(cat "$dir/launch")"
[ "$(property LAUNCH_QUORVANE)" = 1 ] || fail "Launch Quorvane is not ticked"
table CustomAction | grep -qx "$(printf 'LaunchQuorvane\t210\tquorvane.exe\t\t')" ||
    fail "LaunchQuorvane does not start quorvane.exe: $(table CustomAction | grep LaunchQuorvane)"

# Every program and DLL with a version resource carries its version, and
# is not hashed as an unversioned file is.
unzip -q "$zip" -d "$dir/zip"
table File | awk -F '\t' '{ print $1 " " $3 " " $5 }' >"$dir/files"
table MsiFileHash | awk -F '\t' '{ print $1 }' >"$dir/hashed"
versioned=0
while read -r id file_name file_version; do
    path=$(find "$dir/zip/$name" -name "$file_name" | head -n 1)
    want=$(wrestool -x --raw -t 16 "$path" 2>/dev/null | od -An -v -tx1 | tr -d ' \n' |
        sed -n 's/.*bd04effe.\{8\}\(..\)\(..\)\(..\)\(..\)\(..\)\(..\)\(..\)\(..\).*/\4\3 \2\1 \8\7 \6\5/p')
    if [ -n "$want" ]; then
        want=$(for half in $want; do printf '%d.' "0x$half"; done)
        want=${want%.}
        [ "$file_version" = "$want" ] || fail "$file_name: File.Version \"$file_version\", not $want"
        grep -qxF "$id" "$dir/hashed" && fail "$file_name is versioned and hashed as unversioned"
        versioned=$((versioned + 1))
    else
        [ -z "$file_version" ] || fail "$file_name has no version resource but File.Version $file_version"
    fi
done <"$dir/files"
[ "$versioned" -ge 8 ] || fail "only $versioned versioned files"

# The zip's files, less the README of the zip alone.
msiextract -C "$dir/x" "$msi" >"$dir/extracted"
(cd "$dir/zip/$name" && find . -type f ! -path ./README.txt | LC_ALL=C sort) >"$dir/want"
installed=$(find "$dir/x" -name quorvane.exe -exec dirname {} \;)
(cd "$installed" && find . -type f | LC_ALL=C sort) >"$dir/got"
diff -u "$dir/want" "$dir/got" >&2 || fail "the installer holds other files than the zip"
while read -r f; do
    cmp -s "$dir/zip/$name/$f" "$installed/$f" || fail "$f differs from the zip's"
done <"$dir/want"

# Built again: the same bytes.
"$@" -DVERSION="$version" -DMSI="$dir/again.msi" -DWORK="$dir/work" \
    -P "$(dirname "$0")/../../cmake/windows-msi.cmake" >/dev/null
cmp "$msi" "$dir/again.msi" || fail "built again, the installer differs"

finish "$msi: $(wc -l <"$dir/got") files ($versioned versioned), pages: $(cat "$dir/ui-sequence"), $(stat -c %s "$msi") bytes"
