#!/usr/bin/env python3
"""The web page's own pieces in a real headless Chromium, without the module: the sound
graph (web/sound.js), the voice host (web/voice.js), the back gesture (web/back.js), the
rows of a label's text (web/text.js), the service worker and manifest (web/offline.cmake) and the HTTPS server with its certificate
(scripts/lan-cert.sh, scripts/serve-web.sh).

Usage: page_pieces_test.py SOURCE_DIR ICON_DIR [unittest arguments]"""

import contextlib
import json
import os
import shutil
import ssl
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request

import chromium
from https_get import get_when_up
from site_server import SiteServer, free_port

from selenium.webdriver.common.action_chains import ActionChains

SOURCE = ICONS = None


def make_site(site, build):
    """The fixture page with the page's scripts, made installable as the build makes it."""
    os.makedirs(site, exist_ok=True)
    with open(os.path.join(SOURCE, "tests/web/fixture/index.html"), encoding="utf-8") as f:
        page = f.read().replace("@BUILD@", build)
    with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)
    for name in ("sound.js", "voice.js", "back.js", "text.js"):
        shutil.copy(os.path.join(SOURCE, "web", name), site)
    subprocess.run(["cmake", f"-DSITE={site}", f"-DSOURCE={SOURCE}/web", f"-DICONS={ICONS}",
                    "-P", os.path.join(SOURCE, "web/offline.cmake")], check=True)


@contextlib.contextmanager
def serving(site, port):
    server = SiteServer(site, port)
    try:
        yield
    finally:
        server.stop()


def wait_for(d, script, timeout=10):
    end = time.time() + timeout
    while time.time() < end:
        value = d.execute_script(script)
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError("timed out waiting for: " + script)


class PageCase(chromium.OneChromium):
    """The fixture page served afresh for each test, in the class's Chromium (its `flags`)."""

    @classmethod
    def browser(cls):
        return chromium.start(("--headless=new", "--no-sandbox", "--disable-dev-shm-usage",
                               "--window-size=1024,768") + cls.flags)

    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="primer-page-")
        self.site = os.path.join(self.tmp, "site")
        make_site(self.site, "A")
        self.port = free_port()
        self.url = f"http://127.0.0.1:{self.port}/index.html"
        self.serve = serving(self.site, self.port)
        self.serve.__enter__()
        super().setUp()
        self.d = self.driver

    def tearDown(self):
        errors = [l for l in self.d.get_log("browser") if l["level"] == "SEVERE"
                  and "favicon" not in l["message"]]
        self.serve.__exit__(None, None, None)
        shutil.rmtree(self.tmp)
        self.assertEqual(errors, [], "no error in the page's console")

    def js(self, script):
        return self.d.execute_script(script)

    def touch(self):
        ActionChains(self.d).move_to_element(self.d.find_element("id", "pad")).click().perform()


class Sound(PageCase):
    def test_the_first_touch_unlocks_and_voices_pause_resume_and_end(self):
        self.d.get(self.url)
        self.assertEqual(self.js("return primerSound.state().context"), "none",
                         "no audio context before the first touch")
        self.js("window.m = tone(1.0); window.e = tone(0.2);"
                "primerSound.start(0, m, true, 0); primerSound.start(1, e, false, 1)")
        s = self.js("return primerSound.state()")
        self.assertEqual(s["music"], "playing", "music waits for the first touch")
        self.assertEqual(s["effects"], [], "a one-off sound before the touch is dropped")
        self.touch()
        wait_for(self.d, "return primerSound.state().context === 'running'")
        s = self.js("return primerSound.state()")
        self.assertGreaterEqual(s["firstSound"], s["firstGesture"])

        self.js("primerSound.start(2, e, false, 1)")
        self.assertEqual([v["id"] for v in self.js("return primerSound.state().effects")], [2])
        wait_for(self.d, "return primerSound.state().effects.length === 0", 3)

        self.js("primerSound.start(3, e, true, 1); primerSound.pauseBus(1)")
        s = self.js("return primerSound.state()")
        self.assertEqual((s["music"], s["effects"]), ("playing", [{"id": 3, "paused": True, "loop": True}]))
        self.js("primerSound.resumeBus(1)")
        self.assertFalse(self.js("return primerSound.state().effects[0].paused"))
        self.js("primerSound.stopBus(1)")
        s = self.js("return primerSound.state()")
        self.assertEqual((s["music"], s["effects"]), ("playing", []))

        self.js("primerSound.pause(0)")
        at = self.js("return primerSound.voices.get(0).offset")
        time.sleep(0.3)
        self.js("primerSound.resume(0)")
        self.assertEqual(self.js("return primerSound.state().music"), "playing")
        now = self.js("const v = primerSound.voices.get(0); return primerSound.position(v)")
        self.assertLess(abs(now - at), 0.15, "music goes on from where it paused")
        self.js("primerSound.setVolume(0, 0.25)")
        self.assertEqual(self.js("return primerSound.state().volumes"), [0.25, 1])
        self.js("primerSound.stop(0)")
        self.assertEqual(self.js("return primerSound.state().music"), "stopped")


class Voice(PageCase):
    flags = ("--use-fake-device-for-media-stream", "--use-fake-ui-for-media-stream")

    def state(self):
        return self.js("return primerHost.state()")

    def test_record_stop_play_with_the_fake_microphone(self):
        self.d.get(self.url)
        self.touch()
        self.js("primerHost.setVideo('play'); primerHost.setVideo('play')")
        nothing = "温馨提示～ | 还没有录音哦，先录一段再来听吧。"
        self.assertEqual(self.js("return dialogs"), [nothing, nothing],
                         "nothing recorded yet: said each time (the page's dialog holds repeats back)")
        self.assertEqual(self.js("return ended"), ["play", "play"], "the app hears nothing plays")
        self.js("primerHost.setVideo('record')")
        start = time.time()
        time.sleep(1.5)
        self.js("primerHost.setVideo('stopRecord')")
        took = time.time() - start
        s = self.state()
        self.assertFalse(s["recording"])
        self.assertGreater(s["takeSeconds"], 1.0)
        self.assertLess(s["takeSeconds"], took + 0.1)
        self.assertEqual(s["takeBytes"], 2 * s["takeSamples"], "16-bit mono")
        self.assertGreater(s["takePeak"], 1000, "the fake microphone's beeps are in the take")
        self.assertEqual(self.js("return ended"), ["play", "play"], "a stop asked for is not told")
        self.js("primerHost.setVideo('play')")
        self.assertTrue(self.state()["playing"])
        wait_for(self.d, "return !primerHost.state().playing", s["takeSeconds"] + 3)
        self.assertEqual(self.js("return ended"), ["play"] * 3, "the take played to its end")
        self.js("primerHost.setVideo('play'); primerHost.setVideo('stopPlay')")
        self.assertFalse(self.state()["playing"])
        self.assertEqual(len(self.js("return dialogs")), 2)
        self.assertEqual(self.js("return ended"), ["play"] * 3, "stopped, not ended")

    def test_a_take_stops_by_itself_at_the_length_bound(self):
        self.d.get(self.url)
        self.touch()
        self.js("Object.defineProperty(PrimerVoice, 'maxSeconds', {get: () => 1});"
                "primerHost.setVideo('record')")
        wait_for(self.d, "return primerHost.state().takeSamples > 0", 5)
        s = self.state()
        self.assertFalse(s["recording"])
        self.assertEqual(s["takeSamples"], 22050)
        self.assertEqual(self.js("return ended"), ["record"])
        self.js("primerHost.setVideo('stopRecord')")  # after the bound: nothing to stop
        self.assertEqual(self.state()["takeSamples"], 22050)
        self.assertEqual(self.js("return ended"), ["record"])


class VoiceCannotRecord(PageCase):
    flags = ("--use-fake-device-for-media-stream", "--deny-permission-prompts")

    def test_each_ask_is_said_and_ended_and_the_command_ignored(self):
        self.d.get(self.url)
        self.touch()
        for _ in range(2):
            self.js("primerHost.setVideo('record')")
            wait_for(self.d, "return !primerHost.state().recording")
            self.js("primerHost.setVideo('stopRecord'); primerHost.setVideo('play')")
        # No microphone at all, as the browser reports it.
        self.js("navigator.mediaDevices.getUserMedia = () =>"
                "  Promise.reject(new DOMException('none', 'NotFoundError'));"
                "primerHost.setVideo('record')")
        wait_for(self.d, "return primerHost.state().told.length === 3")
        self.js("primerHost.setVideo('record')")
        wait_for(self.d, "return dialogs.length === 6")
        refused = "温馨提示～ | 没有打开麦克风哦，请允许使用麦克风，再来录音吧。"
        nothing = "温馨提示～ | 还没有录音哦，先录一段再来听吧。"
        missing = "温馨提示～ | 没有找到麦克风哦，接好麦克风再来录音吧。"
        self.assertEqual(self.js("return dialogs"), [refused, nothing] * 2 + [missing] * 2)
        self.assertEqual(self.js("return ended"), ["record", "play"] * 2 + ["record"] * 2)
        self.assertEqual(self.js("return primerHost.state().takeSamples"), 0)


class PlainHttpElsewhere(PageCase):
    flags = ("--host-resolver-rules=MAP primer.test 127.0.0.1",)

    def test_without_https_the_page_works_and_says_why_it_cannot_record(self):
        self.d.get(f"http://primer.test:{self.port}/index.html")
        self.assertFalse(self.js("return window.isSecureContext"))
        self.assertIsNone(self.js("return window.swReady"), "no service worker over plain HTTP")
        self.js("primerHost.setVideo('record')")
        self.assertEqual(self.js("return dialogs"),
                         ["温馨提示～ | 这个网址不能用麦克风哦，请用 https 网址打开再录音吧。"])
        self.assertEqual(self.js("return ended"), ["record"])


class BackGesture(PageCase):
    def test_the_browsers_back_is_the_back_key_and_the_page_stays(self):
        self.d.get(self.url)
        self.d.back()
        wait_for(self.d, "return window.backs === 1")
        self.touch()
        for n in (2, 3):
            self.d.back()
            wait_for(self.d, f"return window.backs === {n}")
        self.assertEqual(self.d.current_url, self.url)
        self.assertEqual(self.js("return window.build"), "A")


class TextRows(PageCase):
    # A face 10 pixels a character wide; `calls` counts the measurements a layout takes.
    LAYOUT = """
        window.calls = 0;
        const measure = (s) => { ++calls; return 10 * Array.from(s).length; };
        return primerTextRows(arguments[0], measure, arguments[1],
                              arguments[2] === null ? Infinity : arguments[2]);"""

    def rows(self, text, box, rows):
        return self.d.execute_script(self.LAYOUT, text, box, rows)

    def test_rows_wrap_at_a_space_else_between_characters(self):
        self.d.get(self.url)
        cases = [
            ("fits", "ab cd", 100, None, ["ab cd"]),
            ("at the last space", "aaaa bbbb cccc", 90, None, ["aaaa bbbb", "cccc"]),
            ("no space: between characters", "abcdefghij", 40, None, ["abcd", "efgh", "ij"]),
            ("a space at a row's end starts no row", "abcd efgh", 40, None, ["abcd", "efgh"]),
            ("wide characters", "云对雨雪对风晚照对晴空", 50, None, ["云对雨雪对", "风晚照对晴", "空"]),
            ("text lines start rows, controls dropped", "ab\n\ncd\t", 100, None, ["ab", "", "cd"]),
            ("no box: a row a text line", "a b c d e f\ng", 0, None, ["a b c d e f", "g"]),
            ("the rows asked for and no more", "a\nb\nc\nd", 100, 3, ["a", "b", "c"]),
            ("cut within a text line", "abcdefghij\nk", 40, 2, ["abcd", "efgh"]),
        ]
        for name, text, box, rows, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.rows(text, box, rows), expected)

    def test_a_cut_layout_begins_as_the_whole_one(self):
        self.d.get(self.url)
        text = "人之初 性本善\n性相近，习相远。苟不教 性乃迁\n\n教之道 贵以专 昔孟母 择邻处"
        whole = self.rows(text, 60, None)
        self.assertGreater(len(whole), 6)
        for rows in range(1, len(whole) + 2):
            with self.subTest(rows=rows):
                self.assertEqual(self.rows(text, 60, rows), whole[:rows])

    def test_a_very_long_passage_costs_the_rows_asked_for(self):
        self.d.get(self.url)
        rows = self.d.execute_script(self.LAYOUT.replace("arguments[0]", "'云'.repeat(1 << 20)"),
                                     None, 100, 4)
        self.assertEqual(rows, ["云" * 10] * 4)
        # A row of ten takes eleven measurements; the megabyte after it none.
        self.assertLessEqual(self.js("return calls"), 4 * 11)


class Offline(PageCase):
    def caches(self):
        return self.d.execute_async_script("caches.keys().then(arguments[0])")

    def version(self):
        with open(os.path.join(self.site, "sw.js"), encoding="utf-8") as f:
            return f.read().split('const VERSION = "')[1].split('"')[0]

    def visit_until_controlled(self):
        self.d.get(self.url)
        self.d.execute_async_script("window.swReady.then(() => arguments[0]())")
        wait_for(self.d, "return navigator.serviceWorker.controller !== null || location.reload()")

    def test_manifest_names_its_icons(self):
        self.d.get(self.url)
        m = json.loads(self.d.execute_async_script(
            "fetch('manifest.webmanifest').then(r => r.text()).then(arguments[0])"))
        self.assertEqual((m["display"], m["start_url"]), ("fullscreen", "./"))
        self.assertEqual([i["sizes"] for i in m["icons"]], ["192x192", "512x512"])
        for icon in m["icons"]:
            size = self.d.execute_async_script(
                "const img = new Image(); img.onload = () => arguments[1](img.naturalWidth);"
                "img.onerror = () => arguments[1](0); img.src = arguments[0];", icon["src"])
            self.assertEqual(f"{size}x{size}", icon["sizes"])

    def test_reload_without_the_server_and_a_new_build_replaces_the_cache(self):
        self.visit_until_controlled()
        first = self.version()
        self.assertEqual(self.caches(), ["primer-" + first])
        self.serve.__exit__(None, None, None)
        self.d.refresh()
        self.assertEqual(self.js("return window.build"), "A", "offline, from the cache")

        make_site(self.site, "B")
        # The new build is written after the one the browser holds. Within one second, with the
        # same sizes, the server's validators (ETag, Last-Modified: time and size) could not tell
        # the two apart and the browser would keep its copy of the old page.
        later = time.time() + 2
        for folder, _, names in os.walk(self.site):
            for name in names:
                os.utime(os.path.join(folder, name), (later, later))
        second = self.version()
        self.assertNotEqual(first, second, "a changed file makes a new version")
        self.serve = serving(self.site, self.port)
        self.serve.__enter__()
        self.d.refresh()
        self.assertEqual(self.js("return window.build"), "B", "the new build at once")
        self.d.execute_async_script("navigator.serviceWorker.getRegistration()"
                                    ".then(r => r.update()).then(() => arguments[0]())")
        wait_for(self.d, f"return navigator.serviceWorker.controller &&"
                         f" navigator.serviceWorker.controller.scriptURL.endsWith('sw.js')")
        end = time.time() + 10
        while self.caches() != ["primer-" + second] and time.time() < end:
            time.sleep(0.1)
        self.assertEqual(self.caches(), ["primer-" + second], "the old build's cache is gone")
        self.serve.__exit__(None, None, None)
        self.d.refresh()
        self.assertEqual(self.js("return window.build"), "B", "offline, never the old build")
        self.serve = serving(self.site, self.port)
        self.serve.__enter__()


class Lan(unittest.TestCase):
    def test_the_page_answers_over_https_at_the_printed_address(self):
        tmp = tempfile.mkdtemp(prefix="primer-lan-")
        site, certs = os.path.join(tmp, "site"), os.path.join(tmp, "certs")
        make_site(site, "A")
        # The tests talk to this machine's loopback only, not to its network address.
        env = dict(os.environ, PRIMER_LAN_ADDRESS="127.0.0.1")
        server = subprocess.Popen(["bash", os.path.join(SOURCE, "scripts/serve-lan.sh"), site,
                                   str(free_port()), certs], stdout=subprocess.PIPE, text=True,
                                  env=env, start_new_session=True)
        try:
            first = server.stdout.readline()
            self.assertTrue(first.startswith("Serving the app on the local network: https://"), first)
            url = first.split(": ", 1)[1].strip()
            trust = server.stdout.readline()
            self.assertIn(url + "primer-ca.crt", trust, "the one-time step names where the certificate is")
            self.assertEqual(oct(os.stat(certs).st_mode & 0o777), "0o700")
            self.assertEqual(oct(os.stat(certs + "/ca.key").st_mode & 0o777), "0o600")
            trusted = ssl.create_default_context(cafile=certs + "/ca.crt")
            body = get_when_up(url, trusted, tries=100)
            self.assertIn("page pieces", body)
            with urllib.request.urlopen(url + "primer-ca.crt", context=trusted) as r:
                with open(certs + "/ca.crt", "rb") as f:
                    self.assertEqual(r.read(), f.read())
            with self.assertRaises(urllib.error.URLError, msg="untrusted without the step"):
                urllib.request.urlopen(url, context=ssl.create_default_context())
        finally:
            server.terminate()
            server.wait()
            server.stdout.close()
            shutil.rmtree(tmp)


if __name__ == "__main__":
    SOURCE, ICONS = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
