#!/usr/bin/env bash
# Serves the built page to the local network over HTTPS (run-web.sh --lan): finds this
# machine's network address, makes the certificates for it (lan-cert.sh), prints
# the address and the one-time step that makes a tablet trust it, and serves until stopped
# (scripts/serve-web.sh: Debian's nginx).
# Usage: serve-lan.sh SITE PORT CERTDIR
# PRIMER_LAN_ADDRESS=A chooses the address instead.
set -euo pipefail
site=$1
port=$2
certs=$3
here=$(cd "$(dirname "$0")" && pwd)

address=${PRIMER_LAN_ADDRESS:-}
if [ -z "$address" ]; then
  # The address this machine would reach the network from (no packet is sent).
  address=$(/usr/bin/python3 -c 'import socket
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.connect(("192.0.2.1", 9))
print(s.getsockname()[0])' 2>/dev/null || true)
fi
if [ -z "$address" ] || [ "$address" = 0.0.0.0 ]; then
  address=$(hostname -I 2>/dev/null | tr ' ' '\n' | grep -m1 -E '^[0-9]+\.' || true)
fi
if [ -z "$address" ]; then
  echo "run-web.sh --lan: this machine has no network address; serving on 127.0.0.1, for this machine only" >&2
  address=127.0.0.1
fi

bash "$here/lan-cert.sh" "$address" "$certs"
url="https://$address:$port/"
fingerprint=$(openssl x509 -in "$certs/ca.crt" -noout -fingerprint -sha256 | cut -d= -f2)
cat <<TEXT
Serving the app on the local network: $url
On the tablet, once: open ${url}primer-ca.crt (accept the browser's warning this one time),
install the certificate it downloads as a CA certificate (Android: Settings > Security >
Encryption & credentials > Install a certificate > CA certificate; iPad: allow the profile,
install it in Settings > General > VPN & Device Management, then turn it on in Settings >
General > About > Certificate Trust Settings), then open $url
The certificate's SHA-256 fingerprint: $fingerprint
Stop with Ctrl+C.
TEXT
exec bash "$here/serve-web.sh" --dir "$site" --bind "$address" --port "$port" --tls "$certs"
