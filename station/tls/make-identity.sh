#!/usr/bin/env bash
# Makes the development station's TLS identity for this checkout: a private key that stays on this
# machine (station/tls/server.key, never committed) and its certificate, which the app pins as the
# resource "server.cer" (DER). An existing matching pair is kept.
# Beside it, the business hall's RSA key (station/tls/palmhall.key, never committed), whose public half is the
# app's setting "PalmHallPublicKey" as the resource "PalmHallPublicKey.txt" (base64 of its DER SubjectPublicKeyInfo).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
dir="$root/station/tls"
key="$dir/server.key"
pem="$dir/server.pem"
cer="$root/resources/server.cer"
hallKey="$dir/palmhall.key"
hallPublic="$root/resources/PalmHallPublicKey.txt"

if [[ ! -f $hallKey ]]; then
  (umask 077 && openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out "$hallKey" 2>/dev/null)
fi
hallPublicText="$(openssl pkey -in "$hallKey" -pubout -outform DER | base64 -w0)"
if [[ ! -f $hallPublic || "$(cat "$hallPublic")" != "$hallPublicText" ]]; then
  printf '%s' "$hallPublicText" >"$hallPublic"
fi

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
