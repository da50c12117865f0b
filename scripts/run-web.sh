#!/usr/bin/env bash
# Installs what is missing, builds the web page (scripts/build-web.sh) and serves it on
# 127.0.0.1, port 8080 unless --port N says otherwise, printing the address to open.
# With --lan it serves over HTTPS on this machine's network address instead, for a tablet
# on the same network, with a certificate of this machine's own (scripts/serve-lan.sh,
# kept in build-web/lan), and prints the one-time step that makes the tablet trust it.
# Either way Debian's nginx serves it (scripts/serve-web.sh). Ctrl+C stops the server.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
port=8080
lan=0
usage="usage: scripts/run-web.sh [--port N] [--lan]"
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port=${2:-}; shift 2 || { echo "run-web.sh: --port needs a number" >&2; exit 2; } ;;
    --port=*) port=${1#--port=}; shift ;;
    --lan) lan=1; shift ;;
    -h | --help) echo "$usage"; exit 0 ;;
    *) echo "run-web.sh: unknown argument $1 ($usage)" >&2; exit 2 ;;
  esac
done
if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "run-web.sh: --port takes a number from 1 to 65535, not \"$port\"" >&2
  exit 2
fi
bash "$root/scripts/build-web.sh"
if [ "$lan" = 1 ]; then
  exec bash "$root/scripts/serve-lan.sh" "$root/build-web/site" "$port" "$root/build-web/lan"
fi
echo "Serving the app at http://127.0.0.1:$port/ (Ctrl+C stops)"
exec bash "$root/scripts/serve-web.sh" --dir "$root/build-web/site" --port "$port"
