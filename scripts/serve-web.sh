#!/usr/bin/env bash
# Serves the web page's folder with Debian's nginx, in the foreground until stopped (Ctrl+C,
# SIGTERM): plain HTTP, or HTTPS with --tls CERTDIR (the certificates lan-cert.sh makes,
# whose authority is then also served at /primer-ca.crt for a tablet to trust). nginx runs
# from a configuration this script writes into CONFDIR (by default "nginx-PORT" beside the
# site), with its pid, logs and temporary folders there, so it needs no root and touches
# nothing of the system's own nginx.
#
# What it promises a classroom: every answer says "Cache-Control: no-cache" (a new build is
# seen at once; the service worker keeps the offline copy); no folder listings; no path
# through a symbolic link, so nothing outside the site; only regular files (a FIFO or
# device inside the site is refused, never opened to wait on); a connection idle for
# --idle seconds (default 10) is closed, also one stuck in its request or its handshake;
# the connections it holds are bounded by the file handles it may open (ulimit -n), and
# when they run short the idlest are closed first, so a fresh request is still answered.
#
# Usage: serve-web.sh --dir SITE [--bind ADDRESS] [--port N] [--tls CERTDIR]
#                     [--conf CONFDIR] [--idle SECONDS] [--mount /PREFIX/=FOLDER]...
# --mount serves another folder under a prefix (the browser tests' own scripts).
set -euo pipefail
usage="usage: serve-web.sh --dir SITE [--bind ADDRESS] [--port N] [--tls CERTDIR] [--conf CONFDIR] [--idle SECONDS] [--mount /PREFIX/=FOLDER]..."
fail() {
  echo "serve-web.sh: $*" >&2
  exit 2
}
site="" bind=127.0.0.1 port=8080 tls="" conf="" idle=10
mounts=()
while [ $# -gt 0 ]; do
  [ $# -ge 2 ] || [ "$1" = -h ] || [ "$1" = --help ] || fail "$1 needs a value ($usage)"
  case "$1" in
    --dir) site=$2 ;;
    --bind) bind=$2 ;;
    --port) port=$2 ;;
    --tls) tls=$2 ;;
    --conf) conf=$2 ;;
    --idle) idle=$2 ;;
    --mount) mounts+=("$2") ;;
    -h | --help) echo "$usage"; exit 0 ;;
    *) fail "unknown argument $1 ($usage)" ;;
  esac
  shift 2
done
[ -n "$site" ] || fail "--dir is needed ($usage)"
[ -d "$site" ] || fail "no such folder: $site"
[[ "$port" =~ ^[0-9]+$ ]] && [ "$port" -ge 1 ] && [ "$port" -le 65535 ] ||
  fail "--port takes a number from 1 to 65535, not \"$port\""
[[ "$idle" =~ ^[0-9]+$ ]] && [ "$idle" -ge 1 ] || fail "--idle takes whole seconds, not \"$idle\""
[[ "$bind" =~ ^[0-9.]+$ ]] || fail "--bind takes an IPv4 address, not \"$bind\""
command -v nginx >/dev/null || [ -x /usr/sbin/nginx ] || fail "nginx is missing (scripts/deps.sh installs it)"
nginx=$(command -v nginx || echo /usr/sbin/nginx)

# The real path: symbolic links are refused below the site's root, not in the path to it.
site=$(cd "$site" && pwd -P)
conf=${conf:-$(dirname "$site")/nginx-$port}
mkdir -p "$conf/temp"
conf=$(cd "$conf" && pwd -P)
# nginx reads its strings between quotes; a quote or a backslash in a path would end them.
for p in "$site" "$conf" ${tls:+"$tls"} "${mounts[@]}"; do
  [[ "$p" != *[\"\\\;\$]* ]] || fail "a path with a quote, backslash, semicolon or dollar: $p"
done

# Each connection may hold a file open besides its socket; nginx's own log, listening
# socket and the like take a few more.
handles=$(ulimit -n)
[ "$handles" = unlimited ] && handles=65536
connections=$(((handles - 16) / 2))
[ "$connections" -gt 1024 ] && connections=1024
[ "$connections" -lt 8 ] && connections=8

# Run as root (CI), the workers drop to nobody when nobody can read the site; otherwise
# nginx runs as whoever started it.
user=""
if [ "$(id -u)" -eq 0 ]; then
  readable=(-r "$site" -a -x "$site" -a -x "$conf")
  for m in "${mounts[@]}"; do readable+=(-a -r "${m#*=}" -a -x "${m#*=}"); done
  if setpriv --reuid=nobody --regid=nogroup --clear-groups test "${readable[@]}" 2>/dev/null; then
    user="user nobody nogroup;"
  else
    echo "serve-web.sh: nobody cannot read $site; nginx's workers run as root" >&2
    user="user root root;"
  fi
fi

listen="$bind:$port"
tls_lines=""
if [ -n "$tls" ]; then
  for f in server.crt server.key ca.crt; do
    [ -s "$tls/$f" ] || fail "no $tls/$f (scripts/lan-cert.sh makes it)"
  done
  tls=$(cd "$tls" && pwd -P)
  # The authority's certificate is served from a copy: CERTDIR (mode 700, the authority's
  # key is there) stays closed to the workers.
  install -m 644 "$tls/ca.crt" "$conf/primer-ca.crt"
  listen="$listen ssl"
  tls_lines="ssl_certificate \"$tls/server.crt\";
    ssl_certificate_key \"$tls/server.key\";
    ssl_protocols TLSv1.2 TLSv1.3;
    ssl_session_cache shared:tls:1m;
    location = /primer-ca.crt {
      alias \"$conf/primer-ca.crt\";
      types { }
      default_type application/x-x509-ca-cert;
    }"
fi
mount_lines=""
for m in "${mounts[@]}"; do
  prefix=${m%%=*}
  folder=${m#*=}
  [[ "$prefix" =~ ^/[A-Za-z0-9._/-]*/$ ]] || fail "--mount takes /PREFIX/=FOLDER, not \"$m\""
  [ -d "$folder" ] || fail "no such folder: $folder"
  folder=$(cd "$folder" && pwd -P)
  mount_lines="$mount_lines
    location $prefix { alias \"$folder/\"; }"
done

cat >"$conf/nginx.conf" <<CONF
# Written by scripts/serve-web.sh: changes here are lost at the next start.
daemon off;
$user
worker_processes 1;
pid "$conf/nginx.pid";
error_log "$conf/error.log" crit;
events {
  worker_connections $connections;
}
http {
  access_log off;
  server_tokens off;
  client_body_temp_path "$conf/temp/body";
  proxy_temp_path "$conf/temp/proxy";
  fastcgi_temp_path "$conf/temp/fastcgi";
  uwsgi_temp_path "$conf/temp/uwsgi";
  scgi_temp_path "$conf/temp/scgi";
  types {
    text/html html htm;
    text/javascript js mjs;
    text/css css;
    text/plain txt;
    text/xml xml plist;
    application/json json;
    application/wasm wasm;
    application/manifest+json webmanifest;
    application/x-x509-ca-cert crt;
    image/png png;
    image/jpeg jpg jpeg;
    image/svg+xml svg;
    image/x-icon ico;
    audio/ogg ogg oga;
    audio/mpeg mp3;
    audio/wav wav;
    font/ttf ttf;
    font/otf otf;
    font/woff woff;
    font/woff2 woff2;
  }
  default_type application/octet-stream;
  charset utf-8;
  charset_types text/javascript text/css text/plain text/xml application/json application/manifest+json;
  sendfile on;
  # Slow or silent clients: a request's header, its body, each write of an answer and a
  # kept-alive connection get --idle seconds each (the handshake counts as the header).
  client_header_timeout ${idle}s;
  client_body_timeout ${idle}s;
  send_timeout ${idle}s;
  keepalive_timeout ${idle}s;
  reset_timedout_connection on;
  client_max_body_size 16k;
  server {
    listen $listen;
    root "$site";
    index index.html;
    autoindex off;
    disable_symlinks on;
    add_header Cache-Control no-cache always;
    $tls_lines$mount_lines
  }
}
CONF
exec "$nginx" -e stderr -p "$conf/" -c "$conf/nginx.conf"
