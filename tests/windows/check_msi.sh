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
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT INT TERM
status=0
fail() {
    echo "check_msi: $*" >&2
    status=1
}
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
[ "$(property ProductVersion)" = "$(echo "$version" | awk -F . '{ print $1 "." $2 + 0 ".0" }')" ] ||
    fail "ProductVersion is $(property ProductVersion) for $version"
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

# The zip's files, less the README of the zip alone.
msiextract -C "$dir/x" "$msi" >"$dir/extracted"
unzip -q "$zip" -d "$dir/zip"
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

[ "$status" -eq 0 ] && echo "$msi: $(wc -l <"$dir/got") files, $(stat -c %s "$msi") bytes"
exit "$status"
