#!/usr/bin/env python3
"""The app's page in a real headless Chromium, part two: its sound against headless's, the
first touch that unlocks it, the microphone on passage 8 (Chromium's fake capture device),
a refused microphone, installing and reloading offline, a new build, the browser's back,
and `run-web.sh --lan` over HTTPS.

Run by scripts/test-web.sh (run_parallel.py), or by hand with browser_test.py's arguments:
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

    def dialog_open(self):
        return self.driver.execute_script("return primerPage.dialogOpen()")

    def dialog_button(self):
        """The dialog's button's centre, in CSS pixels."""
        r = self.driver.execute_script(
            "const r = document.querySelector('#dialog button').getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2]")
        return r[0], r[1]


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


class VoiceEndsByItself(PageTest):
    flags = FAKE_MICROPHONE

    def test_the_bound_and_the_end_of_the_take_unlock_the_screen(self):
        self.to_passage_8()
        time.sleep(0.5)
        self.driver.execute_script("Object.defineProperty(PrimerVoice, 'maxSeconds', {get: () => 1})")
        self.tap(*RECORD)
        self.wait_trace(" voice ended record", 10)  # the take's bound, with no second tap
        self.assertEqual(self.voice()["takeSamples"], 22050)
        self.tap(*PLAY)
        wait_for(self.driver, "primerHost.state().playing", 5)
        self.wait_trace(" voice ended play", 10)  # the whole take played
        self.assertEqual(self.host_calls()[-2:], ["setVideo record", "setVideo play"])
        self.tap(50, 50)  # the back button: no busy message, the screen leaves
        self.wait_trace(" scene TongDu")
        self.assertFalse(any(" messagebox " in l for l in self.trace()))
        self.assertEqual(self.host_calls()[-2:], ["setVideo record", "setVideo play"],
                         "nothing went back to the host")


class TakeCard(PageTest):
    """A take of passage 8 spoken by espeak-ng (another voice than the pack's recitation),
    fed as the fake microphone's file: recorded through the page's voice host, judged by the
    module, and its card shown over the canvas without taking touches, then gone."""
    seconds = 0

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.dir = tempfile.mkdtemp(prefix="primer-take-")
        text, raw = os.path.join(cls.dir, "t.txt"), os.path.join(cls.dir, "raw.wav")
        take = os.path.join(cls.dir, "take.wav")
        with open(os.path.join(ROOT, "tools", "lrc.plist"), encoding="utf-8") as f:
            passages = re.findall(r"<string>(.*?)</string>", f.read(), re.S)
        with open(text, "w", encoding="utf-8") as f:
            f.write(passages[8])
        subprocess.run(["espeak-ng", "-v", "cmn-latn-pinyin+f3", "-s", "130", "-f", text,
                        "-w", raw], check=True)
        subprocess.run(["sox", "-R", "-V1", raw, "-r", "22050", "-c", "1", "-b", "16", take,
                        "pad", "0.3", "1.5"], check=True)
        cls.seconds = float(subprocess.run(["soxi", "-D", take], capture_output=True,
                                           text=True, check=True).stdout)
        cls.flags = FAKE_MICROPHONE + ("--use-file-for-fake-audio-capture=" + take,)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir, ignore_errors=True)
        super().tearDownClass()

    def test_a_take_of_the_passage_earns_its_card(self):
        self.to_passage_8()
        time.sleep(0.5)
        self.tap(*RECORD)
        wait_for(self.driver, "primerHost.state().recording", 10)
        time.sleep(self.seconds - 0.5)
        self.tap(*RECORD)
        stopped = time.time()
        wait_for(self.driver, "document.getElementById('takecard').classList.contains('open')", 5)
        print("card %.2f s after the stop" % (time.time() - stopped), file=sys.stderr)
        result = self.driver.execute_script("return primerPage.lastTake")
        self.assertEqual(result["passage"], 8)
        self.assertTrue(result["heard"] and result["same_passage"], result)
        self.assertGreaterEqual(result["stars"], 2, result)
        card = self.driver.execute_script(
            "var c = document.getElementById('takecard'), r = c.getBoundingClientRect();"
            "return [c.querySelector('.sentence').textContent, c.querySelector('.stars').textContent,"
            " document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2).id];")
        self.assertEqual(card[0], result["sentence"])
        self.assertEqual(len(card[1]), 3)
        self.assertEqual(card[2], "canvas", "a touch on the card reaches the app")
        # The practice log keeps the take with the verdict the card showed.
        wait_for(self.driver, "(function () { primerHost.practiceLog.takes().then(function (t) {"
                 " window.keptTakes = t; }); return window.keptTakes &&"
                 " window.keptTakes.length && window.keptTakes[window.keptTakes.length - 1]"
                 ".verdict; })()", 5)
        kept = self.driver.execute_script("return window.keptTakes[window.keptTakes.length - 1]")
        self.assertEqual(kept["passage"], 8)
        self.assertEqual(kept["verdict"]["stars"], result["stars"])
        self.assertEqual(kept["verdict"]["lineCount"], len(result["lines"]))
        self.assertEqual(kept["verdict"]["linesRead"],
                         sum(1 for line in result["lines"] if line["read"]))
        wait_for(self.driver, "!document.getElementById('takecard').classList.contains('open')", 6)


class MicrophoneRefused(PageTest):
    flags = ("--use-fake-device-for-media-stream", "--deny-permission-prompts")

    def test_the_dialog_says_so_each_time_but_not_within_its_quiet_time(self):
        self.to_passage_8()
        time.sleep(0.5)
        self.tap(*RECORD)
        wait_for(self.driver, "primerPage.dialogOpen()", 10)
        self.assertIn("麦克风", self.driver.find_element("css selector", "#dialog .text").text)
        self.wait_trace(" voice ended record")
        self.tap(*self.dialog_button())
        wait_for(self.driver, "!primerPage.dialogOpen()", 5, "the button closes it")
        self.tap(*RECORD)  # idle again: a new record, refused again, not said again so soon
        wait_for(self.driver, "primerHost.state().told.length === 1 && "
                 "primerTrace.filter(l => / voice ended record$/.test(l)).length === 2", 10)
        self.assertFalse(self.dialog_open())
        time.sleep(3)  # the quiet time after it closed
        self.tap(*RECORD)
        wait_for(self.driver, "primerPage.dialogOpen()", 10, "said again after its quiet time")
        self.assertEqual(self.host_calls()[-3:], ["setVideo record"] * 3)
        self.assertEqual(self.voice()["told"], ["refused"])


class DialogUnderTheFinger(PageTest):
    def test_the_touch_that_opens_the_dialog_does_not_close_it(self):
        self.to_passage_8()
        time.sleep(0.5)
        # Nothing recorded yet: the play button's finger opens the dialog as it goes down,
        # and lifts where the dialog's button now lies.
        self.touch("touchStart", [(0, PLAY)])
        wait_for(self.driver, "primerPage.dialogOpen()", 5)
        self.touch("touchEnd", [])
        time.sleep(0.5)
        self.assertTrue(self.dialog_open(), "the lifting finger and its click close nothing")
        self.wait_trace(" voice ended play")
        self.tap(*self.dialog_button())
        wait_for(self.driver, "!primerPage.dialogOpen()", 5, "a new tap on its button closes it")
        # A key closes it too, and goes no further (Escape is also the back key).
        self.driver.execute_script("primerPage.showDialog('温馨提示～', '键', true)")
        self.driver.find_element("tag name", "body").send_keys("\ue00c")
        wait_for(self.driver, "!primerPage.dialogOpen()", 5, "Escape closes it")
        time.sleep(0.3)
        self.assertFalse(any(" transition " in l for l in self.trace()[-5:]))


class PlainHttpElsewhere(PageTest):
    flags = ("--host-resolver-rules=MAP primer.test 127.0.0.1",)

    # What a family may see that is not Chinese: the address's scheme, which they type.
    LATIN = re.compile(r"[A-Za-z]+")

    def assertChinese(self, text, what):
        self.assertTrue(text and re.search(r"[\u4e00-\u9fff]", text), "%s: %r" % (what, text))
        self.assertEqual([w for w in self.LATIN.findall(text) if w not in ("http", "https")], [],
                         "%s: %r" % (what, text))

    def check_every_text_is_chinese_and_the_notice_legible(self):
        m = json.loads(self.driver.execute_async_script(
            "fetch('manifest.webmanifest').then(r => r.text()).then(arguments[0])"))
        texts = {"title": self.driver.title, "name": m["name"], "short name": m["short_name"]}
        for element in ("#dialog button", "#notice", "#turn"):
            texts[element] = self.driver.execute_script(
                "return document.querySelector(arguments[0]).textContent", element)
        with open(os.path.join(ROOT, "web", "page.js"), encoding="utf-8") as f:
            page = f.read()
        # What the status line says: loading, and the start-up failures.
        for i, said in enumerate(t for t in re.findall(r'say\("([^"]*)"', page) if t):
            texts["status %d" % i] = said
        for i, said in enumerate(re.findall(r'failureText = "([^"]*)"', page)):
            texts["failure %d" % i] = said
        for what, text in texts.items():
            self.assertChinese(text, what)
        with open(os.path.join(ROOT, "web", "voice.js"), encoding="utf-8") as f:
            voice = f.read()
        for said in re.findall(r'"([^"]*[\u4e00-\u9fff][^"]*)"', voice):
            self.assertChinese(said, "voice host")
        # The notice: white on its own dark band, over the brightest picture at least 4.5:1.
        notice = self.driver.find_element("id", "notice")
        self.assertTrue(notice.is_displayed())
        fg, bg = self.driver.execute_script(
            "const s = getComputedStyle(document.getElementById('notice'));"
            "return [s.color, s.backgroundColor]")
        def rgba(css):
            v = [float(x) for x in re.findall(r"[0-9.]+", css)]
            return v[:3], (v[3] if len(v) > 3 else 1.0)
        (fr, _), (br, alpha) = rgba(fg), rgba(bg)
        over_white = [c * alpha + 255 * (1 - alpha) for c in br]
        def luminance(rgb):
            lin = [(c / 255) / 12.92 if c / 255 <= 0.03928 else ((c / 255 + 0.055) / 1.055) ** 2.4
                   for c in rgb]
            return 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]
        a, b = sorted((luminance(fr), luminance(over_white)), reverse=True)
        self.assertGreaterEqual((a + 0.05) / (b + 0.05), 4.5, (fg, bg))
        self.assertGreaterEqual(float(re.findall(r"[0-9.]+", notice.value_of_css_property("font-size"))[0]), 16)

    def test_the_page_works_without_the_secure_parts_and_says_so(self):
        port = self.site.url.rsplit(":", 1)[1].strip("/")
        self.driver.get("http://primer.test:%s/?size=%dx%d&seed=3&trace=1" % (port, WIDTH, HEIGHT))
        self.wait_trace(" scene Home")
        notice = self.driver.find_element("id", "notice")
        self.assertTrue(notice.is_displayed())
        self.assertIn("https", notice.text)
        self.check_every_text_is_chinese_and_the_notice_legible()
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
