#!/bin/sh
# Every C++ file git tracks is as the repository's .clang-format lays it out.
#   clang_format.sh CLANG_FORMAT SOURCE_DIR
set -eu
clang_format=$1
cd "$2"

files=$(git ls-files '*.cpp' '*.h')
[ -n "$files" ] || { echo "FAIL: git lists no C++ file in $2" >&2; exit 1; }

echo "clang-format over $(printf '%s\n' "$files" | wc -l) files"
# shellcheck disable=SC2086 # one file per word: git lists no names with spaces here
"$clang_format" --dry-run -Werror $files
