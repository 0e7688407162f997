#!/bin/bash
# Signing: the build as made carries no signature; given a certificate it
# signs every executable and DLL (inside the zip) and the installer,
# verifiably, with a SHA-256 digest, and the zip's README says so. With no
# time-stamp server it gives the same bytes every time; with one (here a
# time-stamp authority of the test's own on 127.0.0.1) every signature
# carries its time stamp. The certificates are throwaway ones, made here.
#
#   check_signing.sh SIGN OSSLSIGNCODE ZIP MSI ZIP-COMMAND... -- MSI-COMMAND...
# ZIP-COMMAND packs the zip again, given -DZIP -DSTAGE -DSIGN and "-P script";
# MSI-COMMAND builds the installer again, given -DROOT -DVERSION -DMSI -DWORK
# -DSIGN and "-P script".
set -euo pipefail
sign=$1
osslsigncode=$2
zip=$3
msi=$4
shift 4
zip_command=()
while [ "$#" -gt 0 ] && [ "$1" != -- ]; do
    zip_command+=("$1")
    shift
done
[ "$#" -gt 0 ] || { echo "check_signing: no -- before the installer's command" >&2; exit 2; }
shift
msi_command=("$@")
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
name=$(basename "$zip" .zip)
version=${name#quorvane-}
version=${version%%-*}
me=check_signing
# shellcheck source-path=SCRIPTDIR
. "$here/checks.sh"
tsa_pid=
trap '[ -z "$tsa_pid" ] || kill "$tsa_pid" 2>/dev/null; rm -rf "$dir"' EXIT INT TERM
readme_says() {
    tr -d '\r' <"$1" | tr '\n' ' ' | grep -qF "$2"
}

# The build as made: nothing signed, and its README says so.
unzip -q "$zip" "$name/quorvane.exe" "$name/README.txt" -d "$dir/unsigned"
for f in "$dir/unsigned/$name/quorvane.exe" "$msi"; do
    if "$osslsigncode" verify -in "$f" >"$dir/verify.txt" 2>&1; then
        fail "$(basename "$f") is signed"
    elif ! grep -q -e "No signature found" -e "has no signature" "$dir/verify.txt"; then
        fail "$(basename "$f"): $(tail -n 1 "$dir/verify.txt")"
    fi
done
readme_says "$dir/unsigned/$name/README.txt" "The program is not signed" ||
    fail "the unsigned build's README.txt does not say it is not signed"

# A self-signed code-signing certificate, its key behind a password, and a
# time-stamp authority's.
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$dir/key.pem" -out "$dir/cert.pem" -days 2 \
    -subj "/CN=Quorvane test signer" -addext "extendedKeyUsage=codeSigning" 2>"$dir/openssl.log" ||
    { cat "$dir/openssl.log" >&2; exit 1; }
echo "a throwaway password" >"$dir/password"
openssl pkcs12 -export -in "$dir/cert.pem" -inkey "$dir/key.pem" -out "$dir/signer.p12" \
    -passout "file:$dir/password"
signer="$sign|$osslsigncode|$dir/signer.p12|$dir/password|Quorvane"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$dir/tsa.key" -out "$dir/tsa.pem" -days 2 \
    -subj "/CN=Quorvane test TSA" -addext "extendedKeyUsage=critical,timeStamping" 2>"$dir/openssl.log" ||
    { cat "$dir/openssl.log" >&2; exit 1; }
echo 01 >"$dir/tsa.serial"
cat >"$dir/tsa.cnf" <<END
[ tsa ]
default_tsa = test_tsa
[ test_tsa ]
serial = $dir/tsa.serial
signer_cert = $dir/tsa.pem
signer_key = $dir/tsa.key
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256, sha1
accuracy = secs:1
ess_cert_id_alg = sha256
END
python3 "$here/tsa_responder.py" "$dir/tsa.cnf" "$dir/tsa.port" 2>"$dir/tsa.log" &
tsa_pid=$!
for _ in $(seq 600); do
    [ -s "$dir/tsa.port" ] || ! kill -0 "$tsa_pid" 2>/dev/null && break
    sleep 0.1
done
[ -s "$dir/tsa.port" ] || { echo "check_signing: the time-stamp authority did not start:" >&2; cat "$dir/tsa.log" >&2; exit 1; }
tsa_url="http://127.0.0.1:$(cat "$dir/tsa.port")"

# Built with it twice without a time stamp, and once with one.
for round in first second stamped; do
    with=$signer
    [ "$round" != stamped ] || with="$signer|--timestamp|$tsa_url"
    "${zip_command[@]}" -DZIP="$dir/$round.zip" -DSTAGE="$dir/$round-stage" -DSIGN="$with" \
        -P "$top/cmake/windows-zip.cmake" >/dev/null
    "${msi_command[@]}" -DROOT="$dir/$round-stage/$name" -DVERSION="$version" -DMSI="$dir/$round.msi" \
        -DWORK="$dir/$round-work" -DSIGN="$with" -P "$top/cmake/windows-msi.cmake" >/dev/null
done

# Every executable and DLL, and the installer: signed by the test signer
# with a SHA-256 digest, time-stamped where a server was given.
signed=0
for round in first stamped; do
    (cd "$dir/$round-stage/$name" && find . -name '*.exe' -o -name '*.dll' | LC_ALL=C sort) >"$dir/binaries"
    [ "$(wc -l <"$dir/binaries")" -gt 1 ] || fail "$round: no DLLs to sign"
    while read -r f; do echo "$dir/$round-stage/$name/$f"; done <"$dir/binaries" >"$dir/files"
    echo "$dir/$round.msi" >>"$dir/files"
    while read -r f; do
        what="$round: ${f#"$dir/$round-stage/$name/"}"
        if ! "$osslsigncode" verify -CAfile "$dir/cert.pem" -TSA-CAfile "$dir/tsa.pem" -in "$f" \
            >"$dir/verify.txt" 2>&1; then
            fail "$what does not verify: $(grep -v '^\s*$' "$dir/verify.txt" | tail -n 3 | tr '\n' ' ')"
            continue
        fi
        grep -q "Subject: /CN=Quorvane test signer" "$dir/verify.txt" || fail "$what is not signed by the test signer"
        digest=$(sed -n 's/^Message digest algorithm *: *//p' "$dir/verify.txt" | head -n 1)
        [ "$digest" = SHA256 ] || fail "$what's digest is ${digest:-not given}, not SHA256"
        grep -q "Text description: Quorvane" "$dir/verify.txt" || fail "$what's signature does not name the game"
        if [ "$round" = stamped ]; then
            if ! grep -q "Timestamp Server Signature verification: ok" "$dir/verify.txt" ||
                ! grep -q "Issuer: /CN=Quorvane test TSA" "$dir/verify.txt"; then
                fail "$what carries no time stamp of the test's authority"
            fi
        else
            grep -q "Timestamp is not available" "$dir/verify.txt" || fail "$what carries a time stamp"
        fi
        signed=$((signed + 1))
    done <"$dir/files"
    readme_says "$dir/$round-stage/$name/README.txt" "and the installer are signed" ||
        fail "$round: the signed build's README.txt does not say it is signed"
    readme_says "$dir/$round-stage/$name/README.txt" "not signed" &&
        fail "$round: the signed build's README.txt says it is not signed"
done
cmp -s "$dir/first.zip" "$dir/second.zip" || fail "signed twice, the zip differs"
cmp -s "$dir/first.msi" "$dir/second.msi" || fail "signed twice, the installer differs"
# The signed installer holds the signed program.
msiextract -C "$dir/extracted" "$dir/stamped.msi" >/dev/null
installed=$(find "$dir/extracted" -name quorvane.exe)
cmp -s "$installed" "$dir/stamped-stage/$name/quorvane.exe" ||
    fail "the signed installer does not hold the signed quorvane.exe"

finish "signed and verified: $signed files (SHA-256), time-stamped by $tsa_url; reproducible without one"
