#!/usr/bin/env python3
"""Serves the web page's folder: plain HTTP on 127.0.0.1, or HTTPS with --cert and --key
(run-web.sh --lan). Every answer asks the browser to check back before it reuses a file,
so a new build is seen at once (the service worker keeps the offline copy). With --ca FILE
the authority's certificate is also served at /primer-ca.crt, for the tablet to trust."""

import argparse
import functools
import io
import http.server
import ssl
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript; charset=utf-8",
        ".crt": "application/x-x509-ca-cert",
    }
    ca_file = None

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        if self.ca_file and self.path.split("?")[0] == "/primer-ca.crt":
            with open(self.ca_file, "rb") as f:
                body = f.read()
            self.send_response(200)
            self.send_header("Content-Type", self.extensions_map[".crt"])
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            return io.BytesIO(body)
        return super().send_head()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    verbose = False

    def handle_error(self, request, client_address):
        # A tablet that does not trust the certificate yet drops the handshake: one line,
        # not a traceback.
        if self.verbose:
            print(f"serve-web: {client_address[0]}: {sys.exc_info()[1]}", file=sys.stderr)


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--dir", required=True)
    p.add_argument("--bind", default="127.0.0.1")
    p.add_argument("--port", type=int, default=8080)
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--ca")
    p.add_argument("--verbose", action="store_true")
    a = p.parse_args()
    Handler.ca_file = a.ca
    handler = functools.partial(Handler, directory=a.dir)
    try:
        server = Server((a.bind, a.port), handler)
    except OSError as e:
        print(f"serve-web: cannot listen on {a.bind}:{a.port}: {e.strerror}", file=sys.stderr)
        return 1
    server.verbose = a.verbose
    if a.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.minimum_version = ssl.TLSVersion.TLSv1_2
        context.load_cert_chain(a.cert, a.key)
        # The handshake happens in the connection's own thread, so a client that stalls
        # in it keeps no one else waiting.
        server.socket = context.wrap_socket(server.socket, server_side=True,
                                            do_handshake_on_connect=False)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
