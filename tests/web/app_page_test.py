#!/usr/bin/env python3
"""The app's page in a real headless Chromium, part two: its sound against headless's, the
first touch that unlocks it, the microphone on passage 8 (Chromium's fake capture device),
a refused microphone, installing and reloading offline, a new build, the browser's back,
and `run-web.sh --lan` over HTTPS.

Run by scripts/test-web.sh, with browser_test.py's arguments:
  app_page_test.py --site build-web/site --primer build/primer --tour DIR [unittest args]
"""
import json
import os
import re
import shutil
import signal
import ssl
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request

from https_get import get_when_up

import browser_test
from browser_test import HEIGHT, WIDTH, Site, headless_trace, wait_for

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
FAKE_MICROPHONE = ("--use-fake-device-for-media-stream", "--use-fake-ui-for-media-stream")
RECORD, PLAY = (570, 502), (450, 502)  # passage 8's voice buttons, view pixels at 1024x768


def sound_lines(trace):
    return [l for l in trace if re.match(r"[0-9.]+ (music|effect) ", l) or " log sound " in l]


class PageTest(browser_test.PageCase):
    flags = ()

    def setUp(self):
        self.driver = browser_test.browser(*self.flags)

    def sound(self):
        return self.driver.execute_script("return primerSound.state()")

    def voice(self):
        return self.driver.execute_script("return primerHost.state()")

    def to_passage_8(self, query=""):
        """The road with touches, in real time: home, the chapter map, "四支"."""
        self.open("size=%dx%d&seed=3&trace=1%s" % (WIDTH, HEIGHT, query))
        self.wait_trace(" scene Home")
        time.sleep(2.5)  # the start button drops in
        self.tap(512, 377)
        self.wait_trace(" scene LevelView")
        self.tap(522, 285)
        self.wait_trace(" scene JingDu")

    def host_calls(self):
        return [l.split(" host ", 1)[1] for l in self.trace() if " host " in l]


class SoundAsHeadless(PageTest):
    def test_sound_lines_and_what_plays_after_background_and_foreground(self):
        cases = [("sound-background.txt", "paused"), ("sound-foreground.txt", "playing")]
        for script, music in cases:
            with self.subTest(script=script):
                web = self.run_script(script, 5)
                native = headless_trace(os.path.join(HERE, script), 5)
                self.assertEqual(sound_lines(web), sound_lines(native))
                self.assertIn("effect play 8.ogg id=4", "\n".join(web))
                # A key (the script takes no input) makes the audio context; the music
                # starts as it stands.
                for kind in ("keyDown", "keyUp"):
                    self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                        "type": kind, "key": "a", "code": "KeyA", "windowsVirtualKeyCode": 65})
                wait_for(self.driver, "primerSound.state().context === 'running'", 10)
                s = self.sound()
                self.assertEqual(s["context"], "running")
                self.assertEqual(s["music"], music)
                self.assertEqual(s["effects"], [], "the page hidden stops every effect")
                self.assertEqual(s["volumes"], [1, 1])


class Loading(PageTest):
    def test_the_pack_loads_with_a_percentage_before_the_first_scene(self):
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.shown = [];
            new MutationObserver(() => {
              const s = document.getElementById("status");
              if (s && s.textContent !== window.shown[window.shown.length - 1])
                window.shown.push(s.textContent);
            }).observe(document, {subtree: true, childList: true, characterData: true});"""})
        self.open("size=%dx%d&seed=3&trace=1" % (WIDTH, HEIGHT))
        self.wait_trace(" scene Home")
        shown = self.driver.execute_script("return window.shown")
        percents = [int(m.group(1)) for m in (re.fullmatch(r"载入中 (\d+)%", t) for t in shown) if m]
        self.assertGreater(len(percents), 2, shown)
        self.assertEqual((percents[0], percents[-1]), (0, 100))
        self.assertEqual(percents, sorted(percents))
        self.assertEqual(shown[-1], "", "the first frame clears it")
        self.assertFalse(self.driver.find_element("id", "progress").is_displayed())


class FirstTouch(PageTest):
    def test_the_music_starts_with_the_first_touch(self):
        self.open("size=%dx%d&seed=3&trace=1" % (WIDTH, HEIGHT))
        self.wait_trace(" scene Home")
        s = self.sound()
        self.assertEqual((s["context"], s["music"]), ("none", "playing"),
                         "no audio context before the first touch; the music waits for it")
        self.assertEqual(s["effects"], [], "the title's sound is not heard late")
        time.sleep(2.5)
        self.tap(512, 377)
        wait_for(self.driver, "primerSound.state().context === 'running'", 10)
        s = self.sound()
        self.assertIsNotNone(s["firstSound"])
        self.assertGreaterEqual(s["firstSound"], s["firstGesture"])
        self.wait_trace(" scene LevelView")
        self.tap(522, 285)
        self.wait_trace(" scene JingDu")
        wait_for(self.driver, "primerSound.state().effects.length > 0", 5,
                 "passage 8's recording plays")
        warnings = [e["message"] for e in self.driver.get_log("browser")
                    if "AudioContext was not allowed to start" in e["message"]]
        self.assertEqual(warnings, [], "the context is made in a gesture that lets it run")


class Microphone(PageTest):
    flags = FAKE_MICROPHONE

    def test_record_stop_and_play_on_passage_8(self):
        self.to_passage_8()
        time.sleep(0.5)
        self.tap(*RECORD)
        started = time.time()
        wait_for(self.driver, "primerHost.state().recording", 10)
        time.sleep(2)
        self.tap(*RECORD)
        took = time.time() - started
        wait_for(self.driver, "!primerHost.state().recording && primerHost.state().takeSamples > 0", 10)
        v = self.voice()
        self.assertGreater(v["takeSeconds"], 1.5)
        self.assertLess(v["takeSeconds"], took + 0.2)
        self.assertEqual(v["takeBytes"], 2 * v["takeSamples"])
        self.assertGreater(v["takePeak"], 1000, "the fake microphone's beeps are in the take")
        self.tap(*PLAY)
        wait_for(self.driver, "primerHost.state().playing", 5)
        self.tap(*PLAY)
        wait_for(self.driver, "!primerHost.state().playing", 5)
        self.assertEqual(self.host_calls()[-4:], ["setVideo record", "setVideo stopRecord",
                                                  "setVideo play", "setVideo stopPlay"])
        self.assertEqual(self.voice()["told"], [])


class MicrophoneRefused(PageTest):
    flags = ("--use-fake-device-for-media-stream", "--deny-permission-prompts")

    def test_the_dialog_says_so_once_and_the_app_goes_on(self):
        self.to_passage_8()
        time.sleep(0.5)
        for _ in range(2):
            self.tap(*RECORD)  # the screen's recording state, as the screen keeps it
            time.sleep(0.5)
            if self.driver.execute_script("return primerPage.dialogOpen()"):
                self.assertIn("麦克风", self.driver.find_element("css selector", "#dialog .text").text)
                self.driver.find_element("css selector", "#dialog button").click()
            self.tap(*RECORD)
            time.sleep(0.3)
        self.assertEqual(self.voice()["told"], ["refused"])
        self.assertEqual(self.host_calls()[-4:], ["setVideo record", "setVideo stopRecord"] * 2)
        self.assertFalse(self.driver.execute_script("return primerPage.dialogOpen()"))
        self.tap(50, 50)  # the back button works: the screen is idle again
        self.wait_trace(" scene TongDu")


class PlainHttpElsewhere(PageTest):
    flags = ("--host-resolver-rules=MAP primer.test 127.0.0.1",)

    def test_the_page_works_without_the_secure_parts_and_says_so(self):
        port = self.site.url.rsplit(":", 1)[1].strip("/")
        self.driver.get("http://primer.test:%s/?size=%dx%d&seed=3&trace=1" % (port, WIDTH, HEIGHT))
        self.wait_trace(" scene Home")
        notice = self.driver.find_element("id", "notice")
        self.assertTrue(notice.is_displayed())
        self.assertIn("https", notice.text)
        self.assertFalse(self.driver.execute_script("return window.isSecureContext"))
        self.assertFalse(self.driver.execute_script("return 'serviceWorker' in navigator"
                                                    " && !!navigator.serviceWorker.controller"))
        self.driver.execute_script("primerHost.setVideo('record')")
        self.assertIn("https", self.driver.find_element("css selector", "#dialog .text").text)


class BackGesture(PageTest):
    def test_the_browsers_back_is_the_back_key(self):
        self.open("size=%dx%d&seed=3&trace=1" % (WIDTH, HEIGHT))
        url = self.driver.current_url
        self.wait_trace(" scene Home")
        time.sleep(2.5)
        self.tap(512, 377)
        self.wait_trace(" scene LevelView")
        self.driver.back()
        self.wait_trace(" transition fade 0.75 Home")
        self.assertEqual(self.driver.current_url, url, "the page is not left")


class Offline(PageTest):
    def setUp(self):
        super().setUp()
        self.folder = tempfile.mkdtemp(prefix="primer-offline-")
        self.copy = os.path.join(self.folder, "site")
        shutil.copytree(ARGS_SITE(), self.copy)
        self.server = Site(self.copy)

    def tearDown(self):
        self.server.stop()
        super().tearDown()
        shutil.rmtree(self.folder, ignore_errors=True)

    def version(self):
        with open(os.path.join(self.copy, "sw.js"), encoding="utf-8") as f:
            return re.search(r'const VERSION = "([0-9a-f]+)"', f.read()).group(1)

    def cached(self):
        """This origin's caches: their names, and the files and bytes of the first."""
        return self.driver.execute_async_script("""
            const done = arguments[0];
            caches.keys().then(async (keys) => {
              let files = 0, bytes = 0;
              if (keys.length) {
                const cache = await caches.open(keys[0]);
                for (const r of await cache.keys()) {
                  files += 1;
                  bytes += (await (await cache.match(r)).arrayBuffer()).byteLength;
                }
              }
              done({keys, files, bytes});
            });""")

    def module(self):
        return self.driver.execute_async_script(
            "fetch('primer.js').then(r => r.text()).then(arguments[0])")

    def visit(self):
        self.open("size=%dx%d&seed=3&trace=1" % (WIDTH, HEIGHT), self.server)
        self.wait_trace(" scene Home")

    def wait_cached(self, version):
        with open(os.path.join(self.copy, "sw.js"), encoding="utf-8") as f:
            listed = f.read().count('\n  "')
        end = time.time() + 60
        while time.time() < end:
            c = self.cached()
            if c["keys"] == ["primer-" + version] and c["files"] == listed:
                return c
            time.sleep(0.2)
        self.fail("the cache did not become primer-%s with %d files: %s" % (version, listed, c))

    def test_manifest_names_its_icons(self):
        self.visit()
        m = json.loads(self.driver.execute_async_script(
            "fetch('manifest.webmanifest').then(r => r.text()).then(arguments[0])"))
        self.assertEqual((m["display"], m["start_url"]), ("fullscreen", "./"))
        self.assertTrue(m["name"])
        self.assertEqual([i["sizes"] for i in m["icons"]], ["192x192", "512x512"])
        for icon in m["icons"]:
            size = self.driver.execute_async_script(
                "const img = new Image(); img.onload = () => arguments[1](img.naturalWidth);"
                "img.onerror = () => arguments[1](0); img.src = arguments[0];", icon["src"])
            self.assertEqual("%dx%d" % (size, size), icon["sizes"])
        link = self.driver.execute_script("return document.querySelector('link[rel=manifest]').href")
        self.assertTrue(link.endswith("/manifest.webmanifest"))

    def test_reload_offline_then_a_new_build_replaces_the_old(self):
        self.visit()
        first = self.version()
        self.wait_cached(first)
        self.server.stop()
        self.driver.refresh()
        self.wait_trace(" scene Home")

        # A new build: the module changes, so the version does.
        with open(os.path.join(self.copy, "primer.js"), "a", encoding="utf-8") as f:
            f.write("\n// new build\n")
        subprocess.run(["cmake", "-DSITE=" + self.copy, "-DSOURCE=" + os.path.join(ROOT, "web"),
                        "-DICONS=" + os.path.join(self.copy, "icons"),
                        "-P", os.path.join(ROOT, "web/offline.cmake")], check=True)
        second = self.version()
        self.assertNotEqual(first, second)
        self.server = Site(self.copy, port=self.server.port)
        self.driver.refresh()
        self.wait_trace(" scene Home")
        self.assertTrue(self.module().endswith("// new build\n"), "online, the new build at once")
        # The browser checks for a new worker on navigation; in headless Chromium on software
        # GL the app's frames keep it from starting the new one while the app runs, so the
        # check is made from a quiet page of the same site.
        self.driver.get(self.server.url + "manifest.webmanifest")
        self.driver.execute_async_script("navigator.serviceWorker.getRegistration()"
                                         ".then(r => r.update()).then(() => arguments[0]())")
        self.wait_cached(second)
        self.server.stop()
        self.visit()
        module = self.module()
        self.assertTrue(module.endswith("// new build\n"), "offline, the new build's module")


class Lan(unittest.TestCase):
    def test_run_web_lan_answers_over_https_at_the_printed_address(self):
        port = browser_test.free_port()
        # The tests talk to this machine's loopback only, not to its network address.
        env = dict(os.environ, PRIMER_LAN_ADDRESS="127.0.0.1")
        run = subprocess.Popen(["bash", os.path.join(ROOT, "scripts/run-web.sh"), "--lan",
                                "--port", str(port)], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True, start_new_session=True,
                               env=env)
        try:
            line = ""
            while not line.startswith("Serving the app on the local network: "):
                line = run.stdout.readline()
                self.assertTrue(line, "run-web.sh --lan ended without an address")
            url = line.split(": ", 1)[1].strip()
            self.assertTrue(url.startswith("https://") and url.endswith(":%d/" % port), url)
            ca = os.path.join(ROOT, "build-web/lan/ca.crt")
            trusted = ssl.create_default_context(cafile=ca)
            body = get_when_up(url, trusted)
            self.assertIn('<script src="primer.js"></script>', body)
        finally:
            os.killpg(run.pid, signal.SIGTERM)
            run.wait()
            run.stdout.close()


def ARGS_SITE():
    return browser_test.ARGS.site


if __name__ == "__main__":
    browser_test.main()
