#!/usr/bin/env python3
"""The server `run-web.sh` starts (scripts/serve-web.sh, nginx) against what a classroom's
network brings: symbolic links out of the site, folder listings, a NUL in the path, a FIFO
inside the site, clients that connect and say nothing, and more connections than it has
file handles. Over HTTPS with lan-cert.sh's certificates, as `--lan` serves, on 127.0.0.1.

Usage: server_test.py [unittest arguments]"""

import http.client
import os
import shutil
import socket
import ssl
import subprocess
import tempfile
import time
import unittest

from site_server import ROOT, SiteServer

IDLE = 2  # seconds the server gives a silent connection (--idle)
SECRET = "not for the network"


def make_site(tmp):
    site = os.path.join(tmp, "site")
    outside = os.path.join(tmp, "outside")
    os.makedirs(os.path.join(site, "assets"))
    os.makedirs(outside)
    files = {"index.html": "<p>page</p>", "assets/a.png": "png", "primer.wasm": "wasm",
             "manifest.webmanifest": "{}", "primer.js": "js"}
    for name, text in files.items():
        with open(os.path.join(site, name), "w") as f:
            f.write(text)
    with open(os.path.join(outside, "secret.txt"), "w") as f:
        f.write(SECRET)
    os.symlink("../outside/secret.txt", os.path.join(site, "secret.txt"))
    os.symlink(outside, os.path.join(site, "up"))
    os.mkfifo(os.path.join(site, "pipe.js"))
    for folder in (tmp, site, outside):
        os.chmod(folder, 0o755)
    return site


class Server(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="primer-server-")
        cls.site = make_site(cls.tmp)
        cls.certs = os.path.join(cls.tmp, "certs")
        subprocess.run(["bash", os.path.join(ROOT, "scripts/lan-cert.sh"), "127.0.0.1",
                        cls.certs], check=True)
        cls.tls = ssl.create_default_context(cafile=os.path.join(cls.certs, "ca.crt"))
        cls.server = SiteServer(cls.site, extra=["--idle", str(IDLE)], tls=cls.certs)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def get(self, path, server=None):
        """Status, headers and body of one GET; a server that does not answer in 5 s fails."""
        c = http.client.HTTPSConnection("127.0.0.1", (server or self.server).port, timeout=5,
                                        context=self.tls)
        try:
            c.putrequest("GET", path, skip_accept_encoding=True)
            c.endheaders()
            r = c.getresponse()
            return r.status, r.headers, r.read().decode("utf-8", "replace")
        finally:
            c.close()

    def connect(self, server=None):
        return socket.create_connection(("127.0.0.1", (server or self.server).port), timeout=5)

    def test_what_is_never_served(self):
        cases = [
            ("/secret.txt", "a file linked from outside the site"),
            ("/up/secret.txt", "a folder linked from outside the site"),
            ("/assets/", "a folder's listing"),
            ("/", "a folder's listing"),  # answered by index.html, never a listing
            ("/%00", "a NUL in the path"),
            ("/pipe.js", "a FIFO inside the site"),
            ("/../outside/secret.txt", "a path above the site"),
        ]
        for path, what in cases:
            with self.subTest(path=path, what=what):
                status, headers, body = self.get(path)
                self.assertNotIn(SECRET, body)
                self.assertNotIn("a.png", body, "no listing")
                if path == "/":
                    self.assertEqual((status, body), (200, "<p>page</p>"))
                else:
                    self.assertIn(status, (400, 403, 404))
                self.assertEqual(headers["Cache-Control"], "no-cache")
                # The server is still there for the next one.
                self.assertEqual(self.get("/index.html")[0], 200)

    def test_headers_a_browser_needs(self):
        cases = [("/primer.wasm", "application/wasm"),
                 ("/manifest.webmanifest", "application/manifest+json; charset=utf-8"),
                 ("/primer.js", "text/javascript; charset=utf-8"),
                 ("/assets/a.png", "image/png"),
                 ("/primer-ca.crt", "application/x-x509-ca-cert")]
        for path, kind in cases:
            with self.subTest(path=path):
                status, headers, body = self.get(path)
                self.assertEqual((status, headers["Content-Type"]), (200, kind))
                self.assertEqual(headers["Cache-Control"], "no-cache")
        with open(os.path.join(self.certs, "ca.crt")) as f:
            self.assertEqual(self.get("/primer-ca.crt")[2], f.read())

    def test_an_idle_connection_is_closed(self):
        def after_an_answer(raw):
            tls = self.tls.wrap_socket(raw, server_hostname="127.0.0.1")
            tls.sendall(b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
            tls.recv(65536)
            return tls

        def half_a_handshake(raw):
            raw.sendall(b"\x16\x03\x01\x00\xff\x01")  # a ClientHello's first bytes
            return raw

        def half_a_request(raw):
            tls = self.tls.wrap_socket(raw, server_hostname="127.0.0.1")
            tls.sendall(b"GET / HTTP/1.1\r\nHost: 127")
            return tls

        cases = [("says nothing", lambda raw: raw), ("stops in the handshake", half_a_handshake),
                 ("stops in its request", half_a_request), ("kept alive", after_an_answer)]
        started = [(what, start(self.connect())) for what, start in cases]  # waiting together
        for what, s in started:
            with self.subTest(what=what):
                s.settimeout(IDLE + 10)
                try:
                    self.assertEqual(s.recv(65536), b"", "closed by the server, nothing sent")
                except (ConnectionResetError, ssl.SSLError):
                    pass  # closed too
                finally:
                    s.close()

    def test_with_64_file_handles_a_fresh_request_is_answered_past_idle_connections(self):
        small = SiteServer(self.site, tls=self.certs, handles=64)
        held = []
        try:
            before = processor_seconds(small.pids())
            held = [self.connect(small) for _ in range(100)]
            status, _, body = self.get("/index.html", small)
            self.assertEqual((status, body), (200, "<p>page</p>"))
            # A server out of handles that spins on accept() burns a core while it waits.
            time.sleep(1)
            used = processor_seconds(small.pids()) - before
            self.assertLess(used, 0.5, "processor seconds while 100 connections wait")
        finally:
            for s in held:
                s.close()
            small.stop()


def processor_seconds(pids):
    ticks = 0
    for pid in pids:
        try:
            with open("/proc/%d/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            ticks += int(fields[11]) + int(fields[12])  # utime, stime
        except OSError:
            pass
    return ticks / os.sysconf("SC_CLK_TCK")


if __name__ == "__main__":
    unittest.main(verbosity=2)
