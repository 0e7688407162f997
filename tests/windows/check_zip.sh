#!/bin/sh
# The Windows zip: exactly the program, the DLLs and plugins it loads and the
# licence texts, in sorted order with one time stamp and no extra
# attributes, every binary stripped; packed again from the same program it
# comes out byte for byte the same.
#
#   check_zip.sh ZIP OBJDUMP PACK-COMMAND...
# PACK-COMMAND packs the zip again; it is given -DZIP=... -DSTAGE=... and
# "-P script" after them.
set -eu
zip=$1
objdump=$2
shift 2
name=$(basename "$zip" .zip)
me=check_zip
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/checks.sh"

cat >"$dir/expected" <<EOF
$name/LICENSE.txt
$name/Qt6Core.dll
$name/Qt6Gui.dll
$name/Qt6Widgets.dll
$name/README.txt
$name/imageformats/qico.dll
$name/libgcc_s_seh-1.dll
$name/libstdc++-6.dll
$name/libwinpthread-1.dll
$name/licences/GPL-3.0.txt
$name/licences/LGPL-3.0.txt
$name/licences/README.txt
$name/licences/gcc/copyright.txt
$name/licences/liberation-fonts/copyright.txt
$name/licences/mingw-w64/copyright.txt
$name/licences/qt/copyright.txt
$name/platforms/qwindows.dll
$name/quorvane.exe
$name/styles/qwindowsvistastyle.dll
EOF
unzip -Z1 "$zip" >"$dir/entries"
diff -u "$dir/expected" "$dir/entries" >&2 || fail "the zip holds other entries than expected"
LC_ALL=C sort -c "$dir/entries" 2>/dev/null || fail "the entries are not in sorted order"

# One time stamp for all, and no extra fields (owner ids, further times).
[ "$(unzip -Z -T "$zip" | awk 'NF >= 7 && $1 ~ /^-/ { print $7 }' | sort -u | wc -l)" -eq 1 ] ||
    fail "the entries carry different time stamps"
unzip -Z -v "$zip" | grep -q 'extra field length:[[:space:]]*[1-9]' &&
    fail "entries carry extra fields"

# Stripped: no symbol table, no debugging sections.
unzip -q "$zip" -d "$dir/x"
grep -E '\.(exe|dll)$' "$dir/entries" >"$dir/binaries"
while read -r f; do
    "$objdump" -h "$dir/x/$f" | grep -q '\.debug' && fail "$f carries debugging sections"
    "$objdump" -t "$dir/x/$f" | grep -q "^no symbols" ||
        fail "$f carries a symbol table"
    "$objdump" -p "$dir/x/$f" | grep -q 'Time/Date.*1970' || fail "$f carries a time stamp"
done <"$dir/binaries"

# The licences say what they must.
grep -q 'GNU LESSER GENERAL PUBLIC LICENSE' "$dir/x/$name/licences/LGPL-3.0.txt" || fail "no LGPL 3 text"
grep -q 'GNU GENERAL PUBLIC LICENSE' "$dir/x/$name/licences/GPL-3.0.txt" || fail "no GPL 3 text"
grep -q 'GCC RUNTIME LIBRARY EXCEPTION' "$dir/x/$name/licences/gcc/copyright.txt" ||
    fail "no GCC runtime library exception"
grep -q 'winpthreads' "$dir/x/$name/licences/mingw-w64/copyright.txt" || fail "no winpthreads licence"
grep -q 'SIL OPEN FONT LICENSE' "$dir/x/$name/licences/liberation-fonts/copyright.txt" ||
    fail "no licence of the fonts"
grep -q 'Permission is hereby granted' "$dir/x/$name/LICENSE.txt" || fail "no MIT licence of the game"
grep -q 'https://snapshot.debian.org/package/qt6-base/' "$dir/x/$name/licences/README.txt" ||
    fail "the README does not say where Qt's source is"

# Every text file with Windows line ends throughout, as Notepad shows them;
# those the game's developers write with lines of at most 80 columns (the
# licences of others keep the lines their authors gave them).
cr=$(printf '\r')
grep '\.txt$' "$dir/entries" >"$dir/texts"
while read -r f; do
    text="$dir/x/$f"
    [ "$(grep -c "$cr\$" "$text")" -eq "$(wc -l <"$text")" ] || fail "$f has lines without CRLF"
    [ "$(tail -c 2 "$text" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "$f does not end with CRLF"
done <"$dir/texts"
for f in README.txt LICENSE.txt licences/README.txt; do
    long=$(tr -d '\r' <"$dir/x/$name/$f" | awk 'length > 80 { print NR ": " $0; exit }')
    [ -z "$long" ] || fail "$f has a line over 80 columns: $long"
done

# The players' README: what a player needs before the first start.
readme="$dir/x/$name/README.txt"
for said in "Extract All" "Windows 10 or later" "More info" "Run anyway" "installs nothing and writes nothing" \
    "Delete the extracted folder" "LICENSE.txt" 'licences\README.txt'; do
    tr -d '\r' <"$readme" | tr '\n' ' ' | grep -qF "$said" || fail "README.txt does not say \"$said\""
done

# Packed again: the same bytes.
"$@" -DZIP="$dir/again.zip" -DSTAGE="$dir/stage" -P "$(dirname "$0")/../../cmake/windows-zip.cmake" >/dev/null
cmp "$zip" "$dir/again.zip" || fail "packed again, the zip differs"

# What the zip leaves out is Windows' own: Wine has each of them built in,
# or it is one of Windows' API set names, which the loader maps itself.
find /usr/lib/*/wine/x86_64-windows/ -maxdepth 1 -type f -printf '%f\n' |
    tr '[:upper:]' '[:lower:]' >"$dir/builtins"
grep -v -i '^api-ms-win-' "$dir/stage/system-dlls.txt" >"$dir/system"
while read -r dll; do
    grep -qxF "$(echo "$dll" | tr '[:upper:]' '[:lower:]')" "$dir/builtins" ||
        fail "$dll is neither in the zip nor part of Windows"
done <"$dir/system"

finish "$zip: $(wc -l <"$dir/entries") entries, $(stat -c %s "$zip") bytes"
