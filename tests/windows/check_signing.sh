#!/bin/bash
# Signing: the build as made carries no signature; given a certificate it
# signs the executable (inside the zip) and the installer, verifiably, with
# no time stamp from a server, the same bytes every time. The certificate
# is a throwaway one, made here.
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
top=$(cd "$(dirname "$0")/../.." && pwd)
name=$(basename "$zip" .zip)
version=${name#quorvane-}
version=${version%%-*}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT INT TERM
status=0
fail() {
    echo "check_signing: $*" >&2
    status=1
}

# The build as made: nothing signed.
unzip -q "$zip" "$name/quorvane.exe" -d "$dir/unsigned"
for f in "$dir/unsigned/$name/quorvane.exe" "$msi"; do
    if "$osslsigncode" verify -in "$f" >"$dir/verify.txt" 2>&1; then
        fail "$(basename "$f") is signed"
    elif ! grep -q -e "No signature found" -e "has no signature" "$dir/verify.txt"; then
        fail "$(basename "$f"): $(tail -n 1 "$dir/verify.txt")"
    fi
done

# A self-signed code-signing certificate, its key behind a password.
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$dir/key.pem" -out "$dir/cert.pem" -days 2 \
    -subj "/CN=Quorvane test signer" -addext "extendedKeyUsage=codeSigning" 2>"$dir/openssl.log" ||
    { cat "$dir/openssl.log" >&2; exit 1; }
echo "a throwaway password" >"$dir/password"
openssl pkcs12 -export -in "$dir/cert.pem" -inkey "$dir/key.pem" -out "$dir/signer.p12" \
    -passout "file:$dir/password"
signer="$sign|$osslsigncode|$dir/signer.p12|$dir/password|Quorvane"

# Built with it, twice.
for round in first second; do
    "${zip_command[@]}" -DZIP="$dir/$round.zip" -DSTAGE="$dir/$round-stage" -DSIGN="$signer" \
        -P "$top/cmake/windows-zip.cmake" >/dev/null
    "${msi_command[@]}" -DROOT="$dir/$round-stage/$name" -DVERSION="$version" -DMSI="$dir/$round.msi" \
        -DWORK="$dir/$round-work" -DSIGN="$signer" -P "$top/cmake/windows-msi.cmake" >/dev/null
done
exe="$dir/first-stage/$name/quorvane.exe"

for f in "$exe" "$dir/first.msi"; do
    what=$(basename "$f")
    if ! "$osslsigncode" verify -CAfile "$dir/cert.pem" -in "$f" >"$dir/verify.txt" 2>&1; then
        fail "$what does not verify: $(grep -v '^\s*$' "$dir/verify.txt" | tail -n 3 | tr '\n' ' ')"
        continue
    fi
    grep -q "Subject: /CN=Quorvane test signer" "$dir/verify.txt" || fail "$what is not signed by the test signer"
    grep -q "Timestamp is not available" "$dir/verify.txt" || fail "$what carries a time stamp"
    grep -q "Text description: Quorvane" "$dir/verify.txt" || fail "$what's signature does not name the game"
done
cmp -s "$dir/first.zip" "$dir/second.zip" || fail "signed twice, the zip differs"
cmp -s "$dir/first.msi" "$dir/second.msi" || fail "signed twice, the installer differs"
# The signed installer holds the signed program.
msiextract -C "$dir/extracted" "$dir/first.msi" >/dev/null
installed=$(find "$dir/extracted" -name quorvane.exe)
cmp -s "$installed" "$exe" || fail "the signed installer does not hold the signed quorvane.exe"

[ "$status" -eq 0 ] && echo "signed and verified: quorvane.exe and $(basename "$msi"), no time stamp, reproducible"
exit "$status"
