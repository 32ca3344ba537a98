#!/usr/bin/env bash
# Makes the development station's TLS identity for this checkout: a private key that stays on this
# machine (station/tls/server.key, never committed) and its certificate, which the app pins as the
# resource "server.cer" (DER). An existing matching pair is kept.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
dir="$root/station/tls"
key="$dir/server.key"
pem="$dir/server.pem"
cer="$root/resources/server.cer"

if [[ -f $key && -f $pem && -f $cer ]]; then
  if [[ "$(openssl pkey -in "$key" -pubout 2>/dev/null)" == "$(openssl x509 -in "$pem" -noout -pubkey 2>/dev/null)" ]] &&
     cmp -s <(openssl x509 -in "$pem" -outform DER) "$cer"; then
    exit 0
  fi
fi

umask 077
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -sha256 \
  -keyout "$key" -out "$pem" -days 36500 -subj "/CN=Development Station" \
  -addext "subjectAltName=IP:127.0.0.1,DNS:localhost" \
  -addext "basicConstraints=critical,CA:FALSE" \
  -addext "keyUsage=critical,digitalSignature" \
  -addext "extendedKeyUsage=serverAuth" 2>/dev/null
umask 022
openssl x509 -in "$pem" -outform DER -out "$cer"
echo "station: made a new TLS identity ($pem, pinned as resources/server.cer)"
