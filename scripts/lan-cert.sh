#!/usr/bin/env bash
# Makes the certificates that `run-web.sh --lan` serves the page with, with Debian's openssl:
# a small certificate authority of this machine's own (made once, kept in DIR) and, signed
# by it, a server certificate for ADDRESS (made again when the address changes). A tablet
# trusts the authority once and then every later certificate for this machine. The
# authority may only vouch for private network addresses, localhost and, for a machine on
# another kind of network, the 256 addresses around its own (name constraints), so its key,
# which never leaves DIR (mode 700), cannot be used to impersonate other sites to the
# tablet. An address outside what the authority covers needs a new one (trusted again).
# Usage: lan-cert.sh ADDRESS DIR   (prints nothing on success)
set -euo pipefail
address=$1
dir=$2
umask 077
mkdir -p "$dir"
chmod 700 "$dir"
quiet() { "$@" >/dev/null 2>"$dir/openssl.log" || { cat "$dir/openssl.log" >&2; exit 1; }; }

private() {
  case "$1" in
    10.* | 192.168.* | 127.* | 172.1[6-9].* | 172.2[0-9].* | 172.3[01].*) return 0 ;;
  esac
  return 1
}
if ! [[ "$address" =~ ^[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$ ]]; then
  echo "lan-cert.sh: not an IPv4 address: $address" >&2
  exit 1
fi
extra=""
private "$address" || extra=${address%.*}.0
if [ -s "$dir/ca.crt" ] && [ -n "$extra" ] && [ "$(cat "$dir/ca.extra" 2>/dev/null)" != "$extra" ]; then
  echo "lan-cert.sh: $address is outside what this machine's authority covers; making a new one (trust it again on the tablet)" >&2
  rm -f "$dir/ca.crt" "$dir/ca.key"
fi
if [ ! -s "$dir/ca.key" ] || [ ! -s "$dir/ca.crt" ]; then
  permits="permitted;IP:10.0.0.0/255.0.0.0,permitted;IP:172.16.0.0/255.240.0.0,permitted;IP:192.168.0.0/255.255.0.0,permitted;IP:127.0.0.0/255.0.0.0,permitted;DNS:localhost"
  [ -n "$extra" ] && permits="$permits,permitted;IP:$extra/255.255.255.0"
  echo "$extra" >"$dir/ca.extra"
  quiet openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -sha256 \
    -keyout "$dir/ca.key" -out "$dir/ca.crt" \
    -subj "/CN=Rhyme Primer on $(hostname -s 2>/dev/null || echo this machine)" \
    -addext "basicConstraints=critical,CA:TRUE,pathlen:0" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" \
    -addext "nameConstraints=critical,$permits"
  rm -f "$dir/server.crt"
fi
chmod 644 "$dir/ca.crt"

if [ -s "$dir/server.crt" ] && [ "$(cat "$dir/server.address" 2>/dev/null)" = "$address" ] &&
  openssl x509 -in "$dir/server.crt" -noout -checkend 86400 >/dev/null 2>&1; then
  exit 0
fi
cat >"$dir/server.ext" <<EXT
basicConstraints=critical,CA:FALSE
keyUsage=critical,digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth
subjectAltName=IP:$address,IP:127.0.0.1,DNS:localhost
EXT
quiet openssl req -new -newkey rsa:2048 -nodes -keyout "$dir/server.key" -out "$dir/server.csr" \
  -subj "/CN=$address"
# 825 days: the longest a browser accepts for a server certificate.
quiet openssl x509 -req -in "$dir/server.csr" -CA "$dir/ca.crt" -CAkey "$dir/ca.key" \
  -CAcreateserial -days 825 -sha256 -extfile "$dir/server.ext" -out "$dir/server.crt"
rm -f "$dir/server.csr" "$dir/openssl.log"
echo "$address" >"$dir/server.address"
