#!/usr/bin/env python3
"""Measures the page's server on 127.0.0.1 as a classroom strains it: N connections that
connect and say nothing, held for S seconds, while a fresh HTTPS request is made every
half second. Prints the server's processor time and memory over the hold, its threads,
how many of the silent connections it closed, and how long the fresh requests took.

  scripts/measure-server.py [--connections 200] [--hold 30] [--handles N] [-- COMMAND...]

COMMAND serves SITE over HTTPS with CERTDIR's certificates on PORT (written {site},
{certs}, {port}); by default scripts/serve-web.sh. --handles runs it under ulimit -n N.
Loopback only; every loop is bounded by --hold."""

import argparse
import os
import shutil
import socket
import ssl
import subprocess
import sys
import tempfile
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
from site_server import free_port  # noqa: E402


def processes(root):
    found = [root]
    for name in os.listdir("/proc"):
        if name.isdigit():
            try:
                with open("/proc/%s/stat" % name) as f:
                    if int(f.read().rsplit(")", 1)[1].split()[1]) == root:
                        found.append(int(name))
            except OSError:
                pass
    return found


def usage(pids):
    """Processor seconds, resident MiB and threads of the processes."""
    cpu = rss = threads = 0
    for pid in pids:
        try:
            with open("/proc/%d/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            cpu += int(fields[11]) + int(fields[12])
            threads += int(fields[17])
            rss += int(fields[21]) * os.sysconf("SC_PAGE_SIZE")
        except OSError:
            pass
    return cpu / os.sysconf("SC_CLK_TCK"), rss / 2**20, threads


def main():
    p = argparse.ArgumentParser(description=__doc__,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--connections", type=int, default=200)
    p.add_argument("--hold", type=float, default=30)
    p.add_argument("--handles", type=int)
    p.add_argument("command", nargs="*")
    a = p.parse_args()
    tmp = tempfile.mkdtemp(prefix="primer-measure-")
    os.chmod(tmp, 0o755)
    site, certs = os.path.join(tmp, "site"), os.path.join(tmp, "certs")
    os.makedirs(site)
    with open(os.path.join(site, "index.html"), "w") as f:
        f.write("<p>page</p>" * 100)
    subprocess.run(["bash", os.path.join(HERE, "lan-cert.sh"), "127.0.0.1", certs], check=True)
    port = free_port()
    command = a.command or ["bash", os.path.join(HERE, "serve-web.sh"), "--dir", "{site}",
                            "--port", "{port}", "--tls", "{certs}", "--conf", tmp + "/nginx"]
    command = [c.format(site=site, certs=certs, port=port) for c in command]
    if a.handles:
        command = ["bash", "-c", 'ulimit -n %d && exec "$@"' % a.handles, "-"] + command
    server = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              start_new_session=True)
    trusted = ssl.create_default_context(cafile=os.path.join(certs, "ca.crt"))
    url = "https://127.0.0.1:%d/" % port
    held = []
    try:
        for _ in range(200):
            with socket.socket() as s:
                if s.connect_ex(("127.0.0.1", port)) == 0:
                    break
            time.sleep(0.05)
        pids = processes(server.pid)
        cpu0, rss0, _ = usage(pids)
        for _ in range(a.connections):
            try:
                held.append(socket.create_connection(("127.0.0.1", port), timeout=5))
            except OSError:
                break
        fresh, failed, peak, threads = [], 0, rss0, 0
        start = time.time()
        while time.time() - start < a.hold:
            t = time.time()
            try:
                with urllib.request.urlopen(url, context=trusted, timeout=5) as r:
                    r.read()
                fresh.append(time.time() - t)
            except OSError:
                failed += 1
            _, rss, n = usage(processes(server.pid))
            peak, threads = max(peak, rss), max(threads, n)
            time.sleep(max(0.0, 0.5 - (time.time() - t)))
        cpu1, _, _ = usage(processes(server.pid))
        closed = 0
        for s in held:
            s.setblocking(False)
            try:
                closed += s.recv(1) == b""
            except BlockingIOError:
                pass
            except OSError:
                closed += 1
        fresh.sort()
        print("%d silent connections (%d made) for %.0f s%s: processor %.2f s, memory %.1f MiB "
              "(%.1f at start), up to %d threads, %d closed by the server; fresh requests: "
              "%d answered (median %.0f ms, slowest %.0f ms), %d failed"
              % (a.connections, len(held), a.hold,
                 ", ulimit -n %d" % a.handles if a.handles else "", cpu1 - cpu0, peak, rss0,
                 threads, closed, len(fresh), 1000 * fresh[len(fresh) // 2] if fresh else 0,
                 1000 * fresh[-1] if fresh else 0, failed))
    finally:
        for s in held:
            s.close()
        os.killpg(server.pid, 15)
        server.wait()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
