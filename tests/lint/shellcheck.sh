#!/bin/sh
# Every shell script git tracks, named *.sh or starting with a shell's #!
# line, is shellcheck clean; what they source is followed.
# Run as: shellcheck.sh SHELLCHECK SOURCE_DIR
set -eu
shellcheck=$1
cd "$2"

scripts=$(git ls-files | while IFS= read -r file; do
    case $file in
    *.sh) echo "$file" ;;
    *) if [ -f "$file" ] && head -n 1 "$file" | grep -Eq '^#!(.*/)?(env +)?(ba|da)?sh( |$)'; then
        echo "$file"
    fi ;;
    esac
done)
[ -n "$scripts" ] || { echo "FAIL: git lists no shell script in $2" >&2; exit 1; }

echo "shellcheck over $(printf '%s\n' "$scripts" | wc -l) scripts"
# shellcheck disable=SC2086 # one script per word: git lists no names with spaces here
"$shellcheck" --external-sources $scripts
