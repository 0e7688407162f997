#!/bin/sh
# The program in the zip, read back with wrestool as a Windows reviewer's
# tools see it: the version strings, the manifest, and the icon group with
# its five sizes, the 32x32 image 30001 as the game always had it, and each
# image the window's own icon of that size.
#
# The names and the version are the build's: the project's own definitions.
#
#   check_resources.sh ZIP ICON-30001 WINDOW-ICON VERSION TITLE NAME PUBLISHER COPYRIGHT
set -eu
zip=$1
icon=$2
window_icon=$3
version=$4
title=$5
product=$6
publisher=$7
copyright=$8
name=$(basename "$zip" .zip)
me=check_resources
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/checks.sh"
unzip -q "$zip" "$name/quorvane.exe" -d "$dir"
exe="$dir/$name/quorvane.exe"
resource() {
    wrestool -x --raw -t "$1" -n "$2" "$exe"
}

wrestool -l "$exe" | sed -n 's/^--type=\([0-9]*\) --name=\([0-9]*\) --language=\([0-9]*\).*/\1 \2 \3/p' >"$dir/list"
cat >"$dir/want" <<'LIST'
3 30001 1033
3 30002 1033
3 30003 1033
3 30004 1033
3 30005 1033
14 1 1033
16 1 1033
24 1 1033
LIST
diff -u "$dir/want" "$dir/list" >&2 || fail "other resources than the icon, version and manifest"

# Version strings: each name is followed by its value.
resource 16 1 | strings -el -n 1 >"$dir/version"
while IFS='=' read -r key want; do
    got=$(awk -v k="$key" 'found { print; exit } $0 == k { found = 1 }' "$dir/version")
    [ "$got" = "$want" ] || fail "version: $key is \"$got\", not \"$want\""
done <<FIELDS
StringFileInfo=040904B0
FileVersion=$version
ProductVersion=$version
InternalName=$title
OriginalFilename=$title.exe
ProductName=$product
FileDescription=$product
CompanyName=$publisher
LegalCopyright=$copyright
FIELDS

# The manifest: Windows 10 and later, per-monitor v2 DPI awareness, the
# user's own rights.
resource 24 1 | tr -s ' \n' ' ' >"$dir/manifest"
for said in '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>' \
    '>PerMonitorV2</dpiAwareness>' '>true/pm</dpiAware>' \
    '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>'; do
    grep -qF "$said" "$dir/manifest" || fail "the manifest lacks $said"
done
[ "$(grep -o '<supportedOS ' "$dir/manifest" | wc -l)" -eq 1 ] || fail "the manifest names other Windows versions"

# The icon group as Windows' icon file: five sizes, 16 colours each.
wrestool -x -t 14 -n 1 -o "$dir/group.ico" "$exe"
sizes=$(icotool -l "$dir/group.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\).*/\1x\2/p' | tr '\n' ' ')
[ "$sizes" = "32x32 16x16 24x24 48x48 256x256 " ] || fail "the icon group holds $sizes"
resource 3 30001 | cmp -s - "$icon" || fail "image 30001 is not the game's 32x32 icon"
# Each image is the window icon file's image of that size, byte for byte:
# the title bar shows what Explorer and the Start menu show.
u32() {
    od -An -t u4 -j "$1" -N 4 "$window_icon" | tr -d ' '
}
n=0
for size in $sizes; do
    entry=$((6 + 16 * n))
    n=$((n + 1))
    resource 3 $((30000 + n)) >"$dir/image"
    tail -c +$(($(u32 $((entry + 12))) + 1)) "$window_icon" | head -c "$(u32 $((entry + 8)))" >"$dir/window-image"
    cmp -s "$dir/image" "$dir/window-image" || fail "image $((30000 + n)) ($size) is not the window icon's"
done

finish "$name/quorvane.exe: version, manifest and icon sizes $sizes"
