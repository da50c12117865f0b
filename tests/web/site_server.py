"""A folder served by scripts/serve-web.sh (nginx) on 127.0.0.1, for the tests."""

import ctypes
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def _ends_with_its_parent():
    # A test run that dies (killed, timed out) takes its server along: nginx would
    # otherwise serve on by itself, as a thread of the test's process never could.
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


class SiteServer:
    """serve-web.sh on a port of its own (or the one given), its configuration in a
    folder of its own, until stop(). `handles` runs it under `ulimit -n handles`."""

    def __init__(self, folder, port=None, extra=(), handles=None, tls=None):
        self.port = port or free_port()
        self.conf = tempfile.mkdtemp(prefix="primer-nginx-")
        os.chmod(self.conf, 0o755)  # nginx's workers may run as nobody
        scheme = "https" if tls else "http"
        self.url = "%s://127.0.0.1:%d/" % (scheme, self.port)
        command = ["bash", os.path.join(ROOT, "scripts/serve-web.sh"), "--dir", folder,
                   "--port", str(self.port), "--conf", self.conf] + list(extra)
        if tls:
            command += ["--tls", tls]
        if handles:
            command = ["bash", "-c", 'ulimit -n %d && exec "$@"' % handles, "-"] + command
        self.errors = open(os.path.join(self.conf, "stderr"), "w+")
        self.process = subprocess.Popen(command, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=self.errors,
                                        start_new_session=True,
                                        preexec_fn=_ends_with_its_parent)
        self.wait_up()

    def wait_up(self, seconds=10):
        until = time.time() + seconds
        while time.time() < until:
            if self.process.poll() is not None:
                break
            with socket.socket() as s:
                if s.connect_ex(("127.0.0.1", self.port)) == 0:
                    return
            time.sleep(0.02)
        self.errors.seek(0)
        why = self.errors.read()
        self.stop()
        raise AssertionError("serve-web.sh did not come up on port %d: %s" % (self.port, why))

    def pids(self):
        """The server's processes: nginx's master and its worker."""
        found = [self.process.pid]
        for name in os.listdir("/proc"):
            if name.isdigit():
                try:
                    with open("/proc/%s/stat" % name) as f:
                        fields = f.read().rsplit(")", 1)[1].split()
                except OSError:
                    continue
                if int(fields[1]) == self.process.pid:
                    found.append(int(name))
        return found

    def stop(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            self.process.wait(30)
        self.errors.close()
        shutil.rmtree(self.conf, ignore_errors=True)
