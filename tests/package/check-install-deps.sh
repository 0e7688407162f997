#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quorvane developers
# SPDX-License-Identifier: MIT
#
# tools/install-deps against stand-ins for dpkg-query, id, sudo and apt-get
# on PATH, so that nothing is installed for real: for each state dpkg can
# report of a package, whether install-deps installs it, and that apt then
# runs non-interactively, through sudo for an ordinary user.
#   check-install-deps.sh SOURCE_DIR WORK_DIR
set -eu
src=$1
work=$2
rm -rf "$work"
mkdir -p "$work/bin" "$work/deps"
printf '%s\n' "# a purpose of one package" "quorvane-stub-package" >"$work/deps/stub.txt"
# install-deps reads the lists beside itself.
cp "$src/tools/install-deps" "$work/install-deps"

# dpkg-query answers with $STUB_STATUS, or knows nothing of the package.
cat >"$work/bin/dpkg-query" <<'EOF'
#!/bin/sh
[ -n "$STUB_STATUS" ] || { echo "dpkg-query: no packages found matching $3" >&2; exit 1; }
printf '%s' "$STUB_STATUS"
EOF
cat >"$work/bin/id" <<'EOF'
#!/bin/sh
echo "$STUB_UID"
EOF
# sudo runs the command as given, with the environment a default sudoers
# leaves it: none of the caller's variables.
cat >"$work/bin/sudo" <<'EOF'
#!/bin/sh
echo "sudo" >>"$STUB_LOG"
exec env -i PATH="$PATH" STUB_LOG="$STUB_LOG" "$@"
EOF
cat >"$work/bin/apt-get" <<'EOF'
#!/bin/sh
echo "apt-get DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-} $*" >>"$STUB_LOG"
EOF
chmod +x "$work/bin/"*

failed=0
# status dpkg reports | user id | what must happen
while IFS='|' read -r status uid want; do
    log=$work/log
    : >"$log"
    out=$(STUB_STATUS=$status STUB_UID=$uid STUB_LOG=$log PATH="$work/bin:$PATH" \
        DEBIAN_FRONTEND='' "$work/install-deps" stub 2>&1) || {
        echo "FAIL: [$status] install-deps failed: $out" >&2
        failed=1
        continue
    }
    installs=$(grep -c ' install .*quorvane-stub-package' "$log" || true)
    case $want in
    nothing)
        if [ "$installs" -ne 0 ] || [ -s "$log" ]; then
            echo "FAIL: [$status] a package dpkg has installed was installed again: $(cat "$log")" >&2
            failed=1
            continue
        fi
        ;;
    install*)
        [ "$installs" -eq 1 ] || {
            echo "FAIL: [$status] not installed: $(cat "$log")" >&2
            failed=1
            continue
        }
        if grep '^apt-get' "$log" | grep -qv 'DEBIAN_FRONTEND=noninteractive '; then
            echo "FAIL: [$status] apt ran without DEBIAN_FRONTEND=noninteractive: $(cat "$log")" >&2
            failed=1
            continue
        fi
        sudos=$(grep -c '^sudo$' "$log" || true)
        if [ "$want" = "install by sudo" ] && [ "$sudos" -eq 0 ]; then
            echo "FAIL: [$status] an ordinary user's install went without sudo" >&2
            failed=1
            continue
        elif [ "$want" = "install" ] && [ "$sudos" -ne 0 ]; then
            echo "FAIL: [$status] root's install went through sudo" >&2
            failed=1
            continue
        fi
        ;;
    esac
    echo "[$status] as $uid: $want"
done <<'EOF'
install ok installed|1000|nothing
hold ok installed|1000|nothing
deinstall ok config-files|1000|install by sudo
deinstall ok config-files|0|install
purge ok not-installed|1000|install by sudo
unknown ok not-installed|1000|install by sudo
install ok half-configured|1000|install by sudo
install ok unpacked|0|install
|1000|install by sudo
EOF
exit "$failed"
