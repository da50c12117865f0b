#!/usr/bin/env python3
"""The app in a real headless Chromium: its road driven with pointer events, its pictures
against the desktop's, its trace against headless, its settings in localStorage, a pack
that lacks a file, and a console without errors.

Run by scripts/test-web.sh, a class at a time (run_parallel.py), or by hand:
  browser_test.py --site build-web/site --primer build/primer --tour DIR [unittest args]
where DIR holds the desktop tour's pictures (primer --tour DIR, 1024x768).
"""
import argparse
import base64
import http.server
import io
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import numpy as np
from PIL import Image

import chromium
from site_server import SiteServer, free_port  # noqa: F401 (free_port: for app_page_test)

ARGS = None
HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 1024, 768
SETTINGS_ITEM = "primer.settings"


class Site(SiteServer):
    """A folder served on 127.0.0.1 by the page's own server (scripts/serve-web.sh), and
    under /tests/ the scripts beside this file: the same origin, as a page would have its
    scripts, without writing into the site."""

    def __init__(self, folder, port=None):
        super().__init__(folder, port, extra=["--mount", "/tests/=" + HERE])


class ScriptServer:
    """Another origin, on a port of its own, for the page's ?script=: /wait?mib=N (N MiB of
    "wait 0" lines, the length announced) and /endless (lines without end, no length
    announced), both open to any origin; /closed.txt without that, so the page may not read
    it. sent() is how many bytes of a body went out before the page stopped reading."""

    # 64 KiB of the shortest command that takes no frame: as many commands as a script can hold.
    BLOCK = b"wait 0\n" * 9362 + b"\n\n"

    class Server(http.server.ThreadingHTTPServer):
        daemon_threads = True

        def get_request(self):
            # A small send buffer, so that what sent() counts is what the browser took, not
            # megabytes queued in this end's kernel while a busy machine's page lags.
            conn, address = super().get_request()
            conn.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 1 << 16)
            return conn, address

        def handle_error(self, request, client_address):
            # The page closing an answer it refused is what the endless one is for.
            if not isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
                super().handle_error(request, client_address)

    def __init__(self):
        self.bytes_sent = 0
        self.done = threading.Event()
        owner = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def do_GET(self):
                path, _, query = self.path.partition("?")
                if path == "/closed.txt":
                    return self.answer(b"wait 0\n", cors=False)
                if path == "/wait":
                    mib = int(query.split("=", 1)[1])
                    return self.answer(None, length=mib << 20)
                if path == "/endless":
                    return self.answer(None)
                self.send_error(404)

            def answer(self, body, cors=True, length=None):
                self.send_response(200)
                self.send_header("Content-Type", "text/plain")
                if cors:
                    self.send_header("Access-Control-Allow-Origin", "*")
                if body is not None:
                    length = len(body)
                if length is not None:
                    self.send_header("Content-Length", str(length))
                else:
                    self.send_header("Transfer-Encoding", "chunked")
                self.end_headers()
                if body is not None:
                    self.wfile.write(body)
                    return
                owner.bytes_sent = 0
                owner.done.clear()
                block = ScriptServer.BLOCK
                try:
                    while length is None or owner.bytes_sent < length:
                        if length is None:
                            self.wfile.write(b"%x\r\n" % len(block) + block + b"\r\n")
                        else:
                            self.wfile.write(block)
                        owner.bytes_sent += len(block)
                except (BrokenPipeError, ConnectionResetError):
                    self.close_connection = True
                finally:
                    owner.done.set()

            def log_message(self, *args):
                pass

        self.server = ScriptServer.Server(("127.0.0.1", 0), Handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def sent(self):
        self.done.wait(30)
        return self.bytes_sent

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def browser(*extra_flags):
    # No network here but the loopback: nothing of the browser's own may go out.
    flags = ["--headless", "--disable-gpu", "--enable-unsafe-swiftshader", "--disable-quic",
             "--no-first-run", "--disable-background-networking", "--disable-component-update",
             "--disable-sync", "--window-size=%d,%d" % (WIDTH, HEIGHT)] + list(extra_flags)
    if os.geteuid() == 0:
        flags.append("--no-sandbox")  # root has no sandbox of its own to drop into
    # The page's size is the surface's: exactly 1024x768 CSS pixels at a pixel ratio of 1.
    return chromium.start(flags, {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1,
                                  "mobile": False})


def wait_for(driver, condition, seconds=60, what="the page"):
    until = time.time() + seconds
    while time.time() < until:
        value = driver.execute_script("return " + condition)
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError("%s: %s did not come within %d s" % (what, condition, seconds))


def picture(data_url):
    raw = base64.b64decode(data_url.split(",", 1)[1])
    return np.asarray(Image.open(io.BytesIO(raw)).convert("RGB")).astype(np.int16)


def difference(a, b):
    """Mean difference a channel, and the share of pixels off by more than 96 in a channel."""
    if a.shape != b.shape:
        return 255.0, 1.0
    d = np.abs(a - b)
    return float(d.mean()), float((d.max(axis=2) > 96).mean())


def scene_layers():
    """How many scene layers the app has, as its help says ("--scene N ... (1 to N)")."""
    text = subprocess.run([ARGS.primer, "--help"], capture_output=True, text=True).stdout
    return int(re.search(r"--scene N .*\(1 to (\d+)\)", text).group(1))


def headless_trace(script, seed, settings=None):
    args = [ARGS.primer, "--headless", "--size", "%dx%d" % (WIDTH, HEIGHT), "--seed", str(seed),
            "--script", script, "--trace", "-"]
    if settings:
        args += ["--settings", settings]
    return subprocess.run(args, capture_output=True, text=True, check=True).stdout.splitlines()


class PageCase(chromium.OneChromium):
    """The site served, one Chromium a class (with the class's `flags`) that each test gets
    as new, the page's helpers; no tests of its own."""

    @classmethod
    def browser(cls):
        return browser(*cls.flags)

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.site = Site(ARGS.site)

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.site.stop()

    def tearDown(self):
        # No test leaves an error in the console: no uncaught exception, no failed load.
        errors = [e["message"] for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]
        errors += self.driver.execute_script("return window.primerErrors || []")
        self.assertEqual(errors, [], "errors in the console")

    def open(self, query, site=None):
        self.driver.get((site or self.site).url + "?" + query)

    def script_url(self, name):
        return "tests/" + name

    def run_script(self, name, seed, extra=""):
        self.open("size=%dx%d&seed=%d&trace=1&script=%s%s" % (WIDTH, HEIGHT, seed,
                                                                 self.script_url(name), extra))
        wait_for(self.driver, "window.primerScriptEnded", 120, name)
        return self.driver.execute_script("return window.primerTrace")

    def trace(self):
        return self.driver.execute_script("return window.primerTrace")

    def wait_trace(self, line_end, seconds=30):
        wait_for(self.driver, "window.primerTrace.some(l => l.endsWith(%r))" % line_end, seconds,
                 "trace line ending %r" % line_end)

    # Touches through the browser's own input: they reach the page as pointer events.
    def touch(self, kind, points):
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in points]})

    def tap(self, x, y):
        self.touch("touchStart", [(0, (x, y))])
        time.sleep(0.05)
        self.touch("touchEnd", [])

    def tap_until(self, x, y, condition, what):
        """Taps as a person would on a busy machine: again, until the app answers."""
        for _ in range(20):
            self.tap(x, y)
            try:
                return wait_for(self.driver, condition, 1.5, what)
            except AssertionError:
                pass
        raise AssertionError("%s: no answer to taps at (%d, %d)" % (what, x, y))

    def count(self, line_end):
        return "window.primerTrace.filter(l => l.endsWith(%r)).length" % line_end

    def seed_storage(self, text):
        self.driver.get(self.site.url + "fonts/index.txt")  # the page's origin
        if text is None:
            self.driver.execute_script("localStorage.clear()")
        else:
            self.driver.execute_script("localStorage.setItem(arguments[0], arguments[1])",
                                       SETTINGS_ITEM, text)

    def stored(self, item=SETTINGS_ITEM):
        return self.driver.execute_script("return localStorage.getItem(arguments[0])", item)



class BrowserTest(PageCase):
    def test_tour_pictures_match_the_desktop(self):
        self.open("size=%dx%d&tour=1" % (WIDTH, HEIGHT))
        wait_for(self.driver, "window.primerScriptEnded", 120, "the tour")
        shots = self.driver.execute_script("return window.primerShots")
        desktop = lambda n: np.asarray(Image.open(os.path.join(ARGS.tour, n)).convert("RGB")).astype(np.int16)
        for name in ["1-home.png", "2-chapters-page0.png", "4a-reading-passage8.png",
                     "6-readthrough.png", "7-readthrough-slider.png"]:
            with self.subTest(picture=name):
                web = picture(shots["tour/" + name])
                self.assertEqual(web.shape, (HEIGHT, WIDTH, 3))
                mean, far = difference(web, desktop(name))
                # Text and smooth scaling differ by a few levels at edges; nothing more.
                self.assertLess(mean, 4, name)
                self.assertLess(far, 0.015, name)
        # The measure tells screens apart: the home screen is not the chapter map.
        mean, far = difference(picture(shots["tour/1-home.png"]), desktop("2-chapters-page0.png"))
        self.assertGreater(far, 0.05)

    def test_the_road_with_touches_and_keys(self):
        self.open("size=%dx%d&seed=3&trace=1" % (WIDTH, HEIGHT))
        self.wait_trace(" scene Home")
        self.tap_until(512, 377, self.count(" scene LevelView") + " == 1", "the start button")
        for key in ("keyDown", "keyUp"):
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                "type": key, "key": "Escape", "code": "Escape", "windowsVirtualKeyCode": 27})
        wait_for(self.driver, self.count(" scene Home") + " == 2", 30, "Escape: home again")
        self.tap_until(512, 377, self.count(" scene LevelView") + " == 2", "the start button")
        # The wheel turns the chapter map's pages: toward the user the next, away the last.
        for delta, page in ((100, 1), (-100, 0)):
            line = " log current page index: %d" % page
            seen = self.driver.execute_script("return " + self.count(line))
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": "mouseWheel", "x": 512, "y": 400, "deltaX": 0, "deltaY": delta})
            wait_for(self.driver, "%s > %d" % (self.count(line), seen), 10, "the wheel: page %d" % page)
        time.sleep(0.6)  # the page has slid into place
        # Two fingers at once reach the chapter map as two touches (which it takes for no
        # tap); then one finger on the chapter "四支".
        before = len(self.trace())
        self.touch("touchStart", [(0, (522, 285)), (1, (300, 160))])
        time.sleep(0.05)
        self.touch("touchEnd", [])
        wait_for(self.driver, "window.primerTrace.slice(%d).filter(l => l.endsWith(' log touch begin.')).length == 2"
                 % before, 10, "two touches")
        self.tap_until(522, 285, self.count(" transition fade 1 JingDu") + " == 1", "the chapter")
        self.wait_trace(" scene JingDu")
        self.assertEqual(sum(l.endswith(" transition fade 1 JingDu") for l in self.trace()), 1)
        self.assertIn(" settings set SELECTINGDEX 8", "\n".join(self.trace()))
        self.assertTrue(any(" effect play 8.ogg " in l for l in self.trace()), "passage 8 plays")
        self.tap_until(50, 50, self.count(" transition fade 0.75 TongDu") + " == 1", "the back button")
        self.wait_trace(" scene TongDu")
        # The progress slider, dragged by a finger to passage 22: it plays next.
        self.touch("touchStart", [(0, (280, 696))])
        for i in range(1, 16):
            time.sleep(0.03)
            self.touch("touchMove", [(0, (280 + (510 - 280) * i / 15, 696))])
        self.touch("touchEnd", [])
        wait_for(self.driver, "window.primerTrace.some(l => / effect play 2[0-4]\\.ogg /.test(l))", 10,
                 "a passage near 22 after the drag")

    def test_a_resized_page_keeps_its_surface_with_bars(self):
        self.open("size=%dx%d&seed=1&trace=1" % (WIDTH, HEIGHT))
        self.wait_trace(" scene Home")
        # The window turns wide at twice the pixel density: the surface stays 1024x768, drawn
        # at the device's pixels with bars of 128 CSS pixels left and right.
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": 1280, "height": HEIGHT, "deviceScaleFactor": 2,
                                     "mobile": False})
        wait_for(self.driver, "document.getElementById('canvas').width == 2560", 10, "the drawable")
        self.assertEqual(self.driver.execute_script("return document.getElementById('canvas').height"),
                         2 * HEIGHT)
        page = np.asarray(Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB"))
        self.assertEqual(page.shape[:2], (2 * HEIGHT, 2 * 1280))
        bars = np.concatenate([page[:, :250], page[:, -250:]])
        self.assertLess(int(bars.max()), 8, "black bars beside the surface")
        self.assertGreater(float(page[:, 300:-300].mean()), 60, "the home screen between them")
        # A touch on a bar is not the app's; the start button is where the surface put it.
        self.tap(60, 377)
        time.sleep(0.5)
        self.assertFalse(any(l.endswith(" scene LevelView") for l in self.trace()))
        self.tap_until(128 + 512, 377, self.count(" scene LevelView") + " == 1", "the start button")
        self.assertIn("0.000 settings set WIDTH 1", self.trace())  # the launch's surface kept

    def test_an_upright_page_keeps_the_landscape_surface_with_bars(self):
        """820x1180 at twice the density: the surface is 1180x820, as turned, drawn between
        bars; the same frame as the page held landscape, not stretched."""
        shots = {}
        for name, (w, h) in (("landscape", (1180, 820)), ("upright", (820, 1180))):
            self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                        {"width": w, "height": h, "deviceScaleFactor": 2,
                                         "mobile": False})
            self.open("seed=1&trace=1&script=" + self.script_url("wait.txt"))
            wait_for(self.driver, "window.primerScriptEnded", 30, "the script")
            self.assertIn("0.000 log width:1180.000000 height:820.000000", self.trace(), name)
            hint = self.driver.find_element("id", "turn").is_displayed()
            self.assertEqual(hint, name == "upright", "the hint to turn the tablet")
            shots[name] = np.asarray(Image.open(io.BytesIO(self.driver.get_screenshot_as_png()))
                                     .convert("RGB")).astype(np.int16)
        wide, upright = shots["landscape"], shots["upright"]
        self.assertEqual(upright.shape[:2], (2360, 1640))
        inner = round(1640 * 820 / 1180)  # the surface's height in the upright page
        top = (2360 - inner) // 2
        self.assertLess(int(upright[-top + 8:].max()), 8, "a black bar below")
        self.assertLess(int(upright[top // 2:top - 8].max()), 8, "a black bar above, under the hint")
        shrunk = np.asarray(Image.fromarray(wide.astype(np.uint8)).resize((1640, inner), Image.BILINEAR))
        mean, off = difference(upright[top:top + inner].astype(np.int16), shrunk.astype(np.int16))
        self.assertLess(mean, 6, "the landscape picture, scaled evenly")
        self.assertLess(off, 0.02)

    def test_a_hidden_page_goes_to_the_background(self):
        self.open("size=%dx%d&seed=1&trace=1" % (WIDTH, HEIGHT))
        self.wait_trace(" scene Home")
        toggle = ("Object.defineProperty(document, 'hidden', {configurable: true, get: () => %s});"
                  "document.dispatchEvent(new Event('visibilitychange'));")
        self.driver.execute_script(toggle % "true")
        wait_for(self.driver, "window.primerTrace.some(l => l.endsWith(' music pause'))", 10)
        self.assertTrue(self.trace()[-1].endswith(" effect stopall"), self.trace()[-3:])
        self.driver.execute_script(toggle % "false")
        wait_for(self.driver, "window.primerTrace.some(l => l.endsWith(' music resume'))", 10)

    def test_same_script_same_trace_as_headless(self):
        web = self.run_script("walk.txt", 7)
        console = [e["message"] for e in self.driver.get_log("browser") if e["level"] == "INFO"]
        native = headless_trace(os.path.join(HERE, "walk.txt"), 7)
        # Lines only one backend makes: headless takes no screenshot.
        only_headless = [l for l in native if l.endswith(" log screenshot needs the desktop backend")]
        self.assertEqual(len(only_headless), 1)
        self.assertEqual(web, [l for l in native if l not in only_headless])
        kinds = {l.split(" ")[1] for l in web}
        self.assertTrue({"scene", "settings", "host", "messagebox", "probe"} <= kinds, kinds)
        self.assertIn("primer: script ended", console[-1])

    def test_settings_survive_a_reload(self):
        self.seed_storage(None)
        self.run_script("to-passage-8.txt", 1)
        self.assertIn("SELECTINGDEX int 8", self.stored())
        self.driver.refresh()
        wait_for(self.driver, "window.primerScriptEnded", 60)
        trace = self.trace()
        self.assertIn("0.000 settings set ISPLAY 2", trace)
        self.assertIn("SELECTINGDEX int 8", self.stored())
        self.assertFalse(any("log settings" in l for l in trace), trace)

    def test_a_damaged_value_loses_no_other(self):
        self.seed_storage("ISPLAY int 1\nSELECTINGDEX int eight\nWIDTH float 2\n")
        trace = self.run_script("wait.txt", 1)
        logs = [l.split(" log ", 1)[1] for l in trace if " log settings" in l]
        self.assertEqual(logs, [
            'settings item primer.settings: line 2 dropped: "SELECTINGDEX int eight"',
            "settings item primer.settings is damaged: 2 keys kept, 1 lines dropped; "
            "the item as it was is kept as primer.settings.damaged-1"])
        self.assertEqual(self.stored("primer.settings.damaged-1"),
                         "ISPLAY int 1\nSELECTINGDEX int eight\nWIDTH float 2\n")
        self.assertNotIn("SELECTINGDEX", self.stored())
        self.assertIn("ISPLAY int 2", self.stored())

    def test_storage_that_fails_keeps_settings_in_memory(self):
        cases = {
            "unavailable": ("Object.defineProperty(window, 'localStorage', {get() {"
                            " throw new DOMException('off', 'SecurityError'); }});",
                            "settings: browser storage unavailable (SecurityError); "
                            "settings are kept in memory for this run"),
            "full": ("Storage.prototype.setItem = function () {"
                     " throw new DOMException('full', 'QuotaExceededError'); };",
                     "settings: browser storage cannot be written (QuotaExceededError); "
                     "settings are kept in memory for this run"),
        }
        for case, (breaker, line) in cases.items():
            with self.subTest(storage=case):
                script = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                                     {"source": breaker})
                trace = self.run_script("to-passage-8.txt", 1)
                self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                            {"identifier": script["identifier"]})
                logs = [l for l in trace if " log settings" in l]
                self.assertEqual([l.split(" log ", 1)[1] for l in logs], [line])
                self.assertIn(" scene JingDu", "\n".join(trace))

    def test_a_missing_asset_warns_and_the_app_goes_on(self):
        folder = tempfile.mkdtemp(prefix="primer-site-")
        try:
            site_copy = os.path.join(folder, "site")
            shutil.copytree(ARGS.site, site_copy)
            missing = "dong_15-1.png"  # a picture of the home screen
            drop_from_pack(os.path.join(site_copy, "assets", "pack.bin"), missing)
            other = Site(site_copy)
            try:
                self.open("size=%dx%d&seed=1&trace=1&script=tests/to-passage-8.txt"
                          % (WIDTH, HEIGHT), other)
                wait_for(self.driver, "window.primerScriptEnded", 60)
            finally:
                other.stop()
            trace = "\n".join(self.trace())
            self.assertIn(" log image not found: " + missing, trace)
            self.assertIn(" scene LevelView", trace)
        finally:
            shutil.rmtree(folder, ignore_errors=True)


def drop_from_pack(path, name):
    """Rewrites the site's pack (web/site.cmake) without the file `name`."""
    with open(path, "rb") as f:
        data = f.read()
    head, _, body = data.partition(b"\n\n")
    lines = head.split(b"\n")
    assert lines[0] == b"primer-pack 1", lines[0]
    kept, parts, at = [lines[0]], [], 0
    for line in lines[1:]:
        size, entry = line.split(b" ", 1)
        if entry.decode() != name:
            kept.append(line)
            parts.append(body[at:at + int(size)])
        at += int(size)
    assert len(kept) == len(lines) - 1, name + " is not in the pack"
    with open(path, "wb") as f:
        f.write(b"\n".join(kept) + b"\n\n" + b"".join(parts))


FAILURE_TEXT = "出错了，没能打开。请检查网址后再试。"


class PageFaultTest(PageCase):
    """What the page does with what it is handed: long scripts, bad query values and files
    that do not come, a settings item two tabs share or that holds what no text line can,
    and the same text boxes as headless at another size. Cases that fail log on purpose."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.scripts = ScriptServer()

    @classmethod
    def tearDownClass(cls):
        cls.scripts.stop()
        super().tearDownClass()

    def tearDown(self):
        pass  # these pages log errors on purpose

    def failure(self, query, site=None):
        """The page opened with `query` fails before anything runs: its lines, once it says so."""
        self.open(query, site)
        wait_for(self.driver, "window.primerFailed", 60, query)
        time.sleep(0.3)  # the pack's progress, had it gone on, would have written by now
        state = self.driver.execute_script(
            "return {status: document.getElementById('status').textContent,"
            " errors: window.primerErrors, trace: window.primerTrace,"
            " started: window.primerFirstFrameMs !== undefined,"
            " assets: performance.getEntriesByType('resource')"
            "   .filter(e => e.name.includes('/assets/')).length}")
        self.assertEqual(state["status"], FAILURE_TEXT, query)
        self.assertEqual(state["trace"], [], query)
        self.assertFalse(state["started"], query)
        return state

    def test_bad_query_values_and_scripts_run_nothing_and_say_why(self):
        size = ("primer: --size expects WxH, two whole numbers from 1 to 16384 (such as "
                "1024x768), not \"%s\"")
        for query, line in [
                ("size=1024x768px", size % "1024x768px"),
                ("size=abc", size % "abc"),
                ("size=800x", size % "800x"),
                # A line break in a value is part of that value, never another flag.
                ("seed=1%0A--tour%0Ashots", "primer: --seed expects a whole number from 0 "
                 "to 4294967295, not \"1\\n--tour\\nshots\""),
                ("scene=2%0A--size%0A16384x16384", "primer: --scene expects a scene number "
                 "from 1 to %d, not \"2\\n--size\\n16384x16384\"" % scene_layers()),
        ]:
            with self.subTest(query=query):
                state = self.failure("trace=1&" + query)
                self.assertEqual(state["errors"], [line])
                self.assertEqual(state["assets"], 0, "checked before the pack is loaded")
        bad_line = subprocess.run([ARGS.primer, "--headless", "--script",
                                   os.path.join(HERE, "bad-line.txt")],
                                  capture_output=True, text=True).stderr.strip()
        closed = self.scripts.url + "closed.txt"
        for script, line in [
                ("tests/missing.txt",
                 "primer: cannot read script tests/missing.txt: HTTP 404 Not Found"),
                (closed, "primer: cannot read script %s: Failed to fetch" % closed),
                # The script's own lines name it by its address, as the program by its path.
                ("tests/bad-line.txt",
                 bad_line.replace(os.path.join(HERE, "bad-line.txt"), "tests/bad-line.txt")),
        ]:
            with self.subTest(script=script):
                state = self.failure("size=%dx%d&trace=1&script=%s" % (WIDTH, HEIGHT, script))
                self.assertEqual(state["errors"], [line])

    def test_a_pack_cut_short_starts_nothing_and_says_where(self):
        folder = tempfile.mkdtemp(prefix="primer-site-")
        try:
            site_copy = os.path.join(folder, "site")
            shutil.copytree(ARGS.site, site_copy)
            pack = os.path.join(site_copy, "assets", "pack.bin")
            os.truncate(pack, os.path.getsize(pack) - 1)  # a download broken off
            with open(pack, "rb") as f:
                last = f.read().partition(b"\n\n")[0].split(b"\n")[-1].split(b" ", 1)[1]
            other = Site(site_copy)
            try:
                state = self.failure("size=%dx%d&trace=1" % (WIDTH, HEIGHT), other)
            finally:
                other.stop()
            self.assertEqual(state["errors"],
                             ["primer: assets/pack.bin: cut short at " + last.decode()])
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def test_a_long_script_plays_and_one_past_the_bound_is_refused_early(self):
        # Under the bound: checked and played line by line, never held whole.
        self.open("size=%dx%d&seed=1&script=%swait?mib=60" % (WIDTH, HEIGHT, self.scripts.url))
        wait_for(self.driver, "window.primerScriptEnded || window.primerFailed", 120, "60 MiB")
        self.assertEqual(self.driver.execute_script("return window.primerErrors"), [])
        self.assertTrue(self.driver.execute_script("return window.primerScriptEnded"))
        # Past it: refused from the announced length, or as soon as the bytes pass it.
        for name, path, most in [("announced", "wait?mib=100", 16 << 20),
                                 ("endless", "endless", 72 << 20)]:
            with self.subTest(script=name):
                url = self.scripts.url + path
                state = self.failure("size=%dx%d&script=%s" % (WIDTH, HEIGHT, url))
                self.assertEqual(state["errors"],
                                 ["primer: cannot read script %s: longer than 64 MiB" % url])
                self.assertLess(self.scripts.sent(), most, "bytes the page let come")

    def test_text_boxes_are_cut_as_headless_cuts_them(self):
        width, height = 1180, 820
        self.open("size=%dx%d&seed=1&trace=1&script=tests/passage-8-1180x820.txt" % (width, height))
        wait_for(self.driver, "window.primerScriptEnded", 60)
        native = subprocess.run(
            [ARGS.primer, "--headless", "--size", "%dx%d" % (width, height), "--seed", "1",
             "--script", os.path.join(HERE, "passage-8-1180x820.txt"), "--trace", "-"],
            capture_output=True, text=True, check=True).stdout.splitlines()
        web = self.trace()
        self.assertEqual(web, native)
        self.assertIn("box=(0,-319.6875,749,640)", web[-1])

    def test_two_tabs_keep_each_others_settings(self):
        self.seed_storage(None)
        self.open("size=%dx%d&seed=1&trace=1" % (WIDTH, HEIGHT))
        self.wait_trace(" scene Home")
        first = self.driver.current_window_handle
        # The other tab goes to passage 8 (SELECTINGDEX 8) while this one waits.
        self.driver.switch_to.new_window("tab")
        self.run_script("to-passage-8.txt", 1)
        self.assertIn("SELECTINGDEX int 8", self.stored())
        self.driver.close()
        self.driver.switch_to.window(first)
        self.tap_until(962, 50, self.count(" settings set ISPLAY 1") + " == 1", "the music switch")
        stored = self.stored()
        self.assertIn("SELECTINGDEX int 8", stored)
        self.assertIn("ISPLAY int 1", stored)

    def test_a_nul_or_a_lone_surrogate_in_the_item_loses_no_readable_line(self):
        self.seed_storage(None)
        item = ('"ISPLAY int 1\\nA" + String.fromCharCode(0) + "B\\nX" + String.fromCharCode(0xD800)'
                ' + "\\nSELECTINGDEX int 8\\n"')
        self.driver.execute_script("localStorage.setItem(%r, %s)" % (SETTINGS_ITEM, item))
        trace = self.run_script("wait.txt", 1)
        self.assertEqual([l.split(" log ", 1)[1] for l in trace if " log settings" in l], [
            'settings item primer.settings: line 2 dropped: "A\\x00B"',
            'settings item primer.settings: line 3 dropped: "X\\xED\\xA0\\x80"',
            "settings item primer.settings is damaged: 2 keys kept, 2 lines dropped; "
            "the item as it was is kept as primer.settings.damaged-1"])
        self.assertTrue(self.driver.execute_script(
            "return localStorage.getItem('primer.settings.damaged-1') === " + item),
            "the copy is the item, code unit for code unit")
        self.assertIn("SELECTINGDEX int 8", self.stored())


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--primer", required=True)
    parser.add_argument("--tour", required=True)
    ARGS, rest = parser.parse_known_args()
    ARGS.site = os.path.abspath(ARGS.site)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
