#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quorvane developers
# SPDX-License-Identifier: MIT
#
# debian/copyright tells Debian's users what .reuse/dep5 tells the source
# tree: the same Files stanzas, with the same copyright and licence, in the
# same order. Every licence they name has its text in debian/copyright.
#   check-copyright.sh SOURCE_DIR
set -eu
src=$1

# One line per Files stanza: its patterns, copyright and licence.
stanzas() {
    awk '
        /^Files:/     { files = $0; sub(/^Files: */, "", files) }
        /^Copyright:/ { copyright = $0; sub(/^Copyright: */, "", copyright) }
        /^License:/ && files != "" {
            license = $0; sub(/^License: */, "", license)
            print files " | " copyright " | " license
            files = ""
        }
    ' "$1"
}

reuse=$(stanzas "$src/.reuse/dep5")
debian=$(stanzas "$src/debian/copyright")
if [ "$reuse" != "$debian" ]; then
    echo "FAIL: debian/copyright and .reuse/dep5 disagree:" >&2
    echo "  .reuse/dep5:" >&2
    printf '%s\n' "$reuse" | sed 's/^/    /' >&2
    echo "  debian/copyright:" >&2
    printf '%s\n' "$debian" | sed 's/^/    /' >&2
    exit 1
fi

# Stand-alone License paragraphs: those that open with their License line.
texts=$(awk 'start && /^License:/ { sub(/^License: */, ""); print } { start = ($0 == "") }' \
    "$src/debian/copyright")
for license in $(printf '%s\n' "$debian" | sed 's/.* | //' | sort -u); do
    printf '%s\n' "$texts" | grep -qxF -e "$license" || {
        echo "FAIL: debian/copyright names $license but does not give its text" >&2
        exit 1
    }
done
printf '%s\n' "$debian"
