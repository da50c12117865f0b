#!/usr/bin/env python3
"""The page's practice log (web/practicelog.js) and its parents' page (web/parents.html) in a
real headless Chromium with a fake microphone: takes kept per passage across a reload, Play
playing this passage's take, the bounds, storage switched off and full, and the parents'
page showing what the log holds.

Usage: practicelog_test.py SOURCE_DIR [unittest arguments]"""

import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest

import chromium
from site_server import free_port

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

SOURCE = None


def tone(seconds, rate=22050):
    """A take's samples as the script makes them: an Int16Array of a tone."""
    return (f"(() => {{ const a = new Int16Array(Math.round({seconds} * {rate}));"
            f" for (let i = 0; i < a.length; ++i) a[i] = Math.round(8000 * Math.sin(i / 9));"
            f" return a; }})()")


class PracticeLogInChromium(chromium.OneChromium):
    flags = ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage",
             "--use-fake-device-for-media-stream", "--use-fake-ui-for-media-stream",
             "--autoplay-policy=no-user-gesture-required", "--window-size=1180,820")

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.tmp = tempfile.TemporaryDirectory()
        site = cls.tmp.name
        for name in ("practicelog.js", "voice.js", "parents.html", "parents.js", "index.html",
                     "page.js", "sound.js", "back.js", "text.js"):
            shutil.copy(os.path.join(SOURCE, "web", name), site)
        shutil.copy(os.path.join(SOURCE, "tests/web/fixture/practicelog.html"), site)
        cls.port = free_port()
        cls.origin = f"http://127.0.0.1:{cls.port}"
        cls.server = subprocess.Popen(
            [sys.executable, "-m", "http.server", "--bind", "127.0.0.1", str(cls.port),
             "--directory", site], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            with socket.socket() as s:
                if s.connect_ex(("127.0.0.1", cls.port)) == 0:
                    break
            time.sleep(0.05)

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.server.terminate()
        cls.server.wait()
        cls.tmp.cleanup()

    def setUp(self):
        super().setUp()
        self.d = self.driver
        self.open()
        # Each test starts with an empty log.
        self.run_js("indexedDB.deleteDatabase('primer-practice').onsuccess = () => done(true);")
        self.open()

    def open(self, page="practicelog.html"):
        self.d.get(f"{self.origin}/{page}")

    def run_js(self, body):
        """Runs `body` as an async function with done(value) to end it, and
        until(condition) to wait (5 s at most) for what the page does by itself."""
        self.d.set_script_timeout(20)
        return self.d.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "const until = async (condition, end = Date.now() + 5000) => {"
            "  while (!condition() && Date.now() < end) await new Promise((r) => setTimeout(r, 10)); };"
            "(async () => { " + body + " })().catch((e) => done('error: ' + e));")

    def takes(self):
        return self.run_js("done(await new PrimerPracticeLog().takes());")

    def test_takes_outlive_a_reload_and_play_plays_this_passages_take(self):
        # A real take through the fake microphone, on passage 8.
        got = self.run_js("""
            window.passage = 8;
            voice.setVideo('record');
            await new Promise((r) => setTimeout(r, 1200));
            voice.setVideo('stopRecord');
            await until(() => voice.state().takeSamples > 0);
            done(voice.state().takeSamples);""")
        self.assertGreater(got, 22050 * 0.6)
        for _ in range(50):
            if len(self.takes()) == 1:
                break
            time.sleep(0.1)
        self.open()  # a reload: a new page, the same log
        takes = self.takes()
        self.assertEqual([(t["passage"], t["bytes"]) for t in takes], [(8, got * 2)])
        self.assertAlmostEqual(takes[0]["seconds"], got / 22050, places=3)
        # Play on passage 8 plays it; on passage 9, with none, as with nothing recorded.
        state = self.run_js("""
            window.passage = 8;
            voice.setVideo('play');
            await until(() => voice.state().playing);  // once the log has found the take
            const s = voice.state();
            voice.setVideo('stopPlay');
            window.passage = 9;
            voice.setVideo('play');
            await until(() => told.length > 0);
            done([s, voice.state(), told]);""")
        self.assertEqual(state[0]["takeSamples"], got)
        self.assertTrue(state[0]["playing"])
        self.assertFalse(state[1]["playing"])
        self.assertEqual(state[2], ["还没有录音哦，先录一段再来听吧。"])
        # No passage shown (another screen): the voice host keeps no take in the log.
        self.run_js("""
            window.passage = -1;
            voice.setVideo('record');
            await new Promise((r) => setTimeout(r, 400));
            voice.setVideo('stopRecord');
            await new Promise((r) => setTimeout(r, 300));
            done(true);""")
        self.assertEqual(len(self.takes()), 1)

    def test_bounds_drop_the_oldest_sound_and_keep_a_marked_take(self):
        result = self.run_js(f"""
            const first = await practice.keep(5, {tone(0.2)}, 22050);
            await practice.setKept(first, true);
            const ids = [];
            for (let i = 0; i < 4; ++i) ids.push(await practice.keep(5, {tone(0.2)}, 22050));
            const other = await practice.keep(6, {tone(0.2)}, 22050);
            done({{ first, ids, other }});""")
        self.open()
        takes = {t["id"]: t for t in self.takes()}
        self.assertEqual(len(takes), 6, "every take keeps its record")
        with_sound = {i for i, t in takes.items() if t["bytes"] > 0}
        self.assertEqual(with_sound, {result["first"], *result["ids"][1:], result["other"]})
        self.assertIsNone(self.run_js(f"done(await practice.sound({result['ids'][0]}));"))

    def test_the_byte_bound_drops_the_oldest_unkept_sound_first(self):
        got = self.run_js(f"""
            const small = new PrimerPracticeLog({{ limits: {{ maxBytes: 9000 * 3 }} }});
            const kept = await small.keep(20, {tone(0.2)}, 22050);
            await small.setKept(kept, true);
            const a = await small.keep(21, {tone(0.2)}, 22050);
            const b = await small.keep(22, {tone(0.2)}, 22050);
            const c = await small.keep(23, {tone(0.2)}, 22050);
            const left = (await small.takes()).filter((t) => t.bytes > 0).map((t) => t.id);
            done({{ kept, a, b, c, left }});""")
        self.assertEqual(sorted(got["left"]), sorted([got["kept"], got["b"], got["c"]]))

    def test_storage_switched_off_keeps_the_runs_takes_in_memory(self):
        for stub in ("null", "{ open() { throw new DOMException('denied', 'SecurityError'); } }"):
            got = self.run_js(f"""
                const lines = [];
                const log = new PrimerPracticeLog({{ indexedDB: {stub}, log: (l) => lines.push(l) }});
                const id = await log.keep(3, {tone(0.3)}, 22050);
                const latest = await log.latest(3);
                done({{ id, memory: log.inMemory, lines, samples: latest && latest.samples.length }});""")
            self.assertLess(got["id"], 0, stub)
            self.assertTrue(got["memory"])
            self.assertEqual(got["samples"], round(0.3 * 22050))
            self.assertEqual(len(got["lines"]), 1)
            self.assertTrue(got["lines"][0].startswith("practice log: storage is switched off ("))
            self.assertTrue(got["lines"][0].endswith("; new takes are kept in memory for this run"))
        self.assertEqual(self.takes(), [])

    def test_full_storage_keeps_what_was_kept_and_the_run_goes_on_in_memory(self):
        self.d.execute_cdp_cmd("Storage.overrideQuotaForOrigin",
                               {"origin": self.origin, "quotaSize": 120000})
        # The browser outlives the test: the next one has the origin's own quota again.
        self.addCleanup(self.d.execute_cdp_cmd, "Storage.overrideQuotaForOrigin",
                        {"origin": self.origin})
        self.open()  # the bound holds from the next page on
        first = self.run_js(f"done(await practice.keep(1, {tone(0.5)}, 22050));")
        self.assertGreater(first, 0)
        got = self.run_js(f"""
            // Noise, which the browser cannot compress to fit.
            const big = new Int16Array(22050 * 20);
            for (let i = 0; i < big.length; ++i) big[i] = Math.round((Math.random() - 0.5) * 60000);
            const id = await practice.keep(2, big, 22050);
            const again = await practice.keep(2, {tone(0.4)}, 22050);
            const latest = await practice.latest(2);
            done({{ id, again, memory: practice.inMemory, lines, n: latest && latest.samples.length }});""")
        self.assertLess(got["id"], 0)
        self.assertTrue(got["memory"])
        self.assertEqual(got["n"], round(0.4 * 22050))
        self.assertEqual(got["lines"], ["practice log: the browser's storage is full; new takes are "
                                        "kept in memory for this run"])
        self.open()
        self.assertEqual([t["id"] for t in self.takes()], [first])

    def test_the_app_page_opens_the_parents_page_on_a_held_corner_only(self):
        # The app's own page (without its module, which this test does not need).
        self.open("index.html")
        corner = self.d.find_element(By.ID, "parents")
        self.assertEqual(corner.value_of_css_property("opacity"), "0")
        ActionChains(self.d).move_to_element(corner).click().perform()
        time.sleep(1.3)
        self.assertTrue(self.d.current_url.endswith("/index.html"), "a tap opens nothing")
        ActionChains(self.d).move_to_element(corner).click_and_hold().pause(1.3).perform()
        for _ in range(40):
            if self.d.current_url.endswith("/parents.html"):
                break
            time.sleep(0.05)
        self.assertTrue(self.d.current_url.endswith("/parents.html"), self.d.current_url)

    def test_the_parents_page_shows_what_the_log_holds(self):
        self.run_js(f"""
            const day = 24 * 3600 * 1000;
            let at = Date.now() - 10 * day;
            const clocked = new PrimerPracticeLog({{ now: () => (at += day / 2) }});
            const v = (stars, read) => ({{ heard: true, samePassage: true, stars, linesRead: read,
                                            lineCount: 4, pace: 1.0, paceBand: 'good' }});
            await clocked.keep(0, {tone(0.5)}, 22050, v(2, 3));
            await clocked.keep(0, {tone(0.7)}, 22050, v(3, 4));
            await clocked.keep(8, {tone(0.4)}, 22050, null);
            await clocked.keep(44, {tone(0.6)}, 22050, v(1, 1));
            done(true);""")
        self.open("parents.html")
        self.run_js("await window.primerParents; done(true);")
        takes = self.takes()
        d = self.d
        self.assertEqual(d.title, "家长 · 练习记录")
        self.assertEqual(d.find_element(By.CSS_SELECTOR, "#total-takes b").text, str(len(takes)))
        self.assertEqual(d.find_element(By.CSS_SELECTOR, "#passages-practised b").text, "3")
        for passage, count, result in ((0, 2, "★★★ 读到 4/4 行 · 速度正好"), (8, 1, "—"),
                                       (44, 1, "★☆☆ 读到 1/4 行 · 速度正好"), (9, 0, "")):
            cells = d.find_elements(By.CSS_SELECTOR, f'tr[data-passage="{passage}"] td')
            self.assertEqual(cells[1].text, f"{count} 次")
            self.assertEqual(cells[3].text, result)
        bars = d.find_elements(By.CSS_SELECTOR, "#per-day rect.bar")
        self.assertEqual(len(bars), 28)
        self.assertEqual(sum(int(b.get_attribute("data-count")) for b in bars), len(takes))
        # Each take plays for its length.
        cards = d.find_elements(By.CSS_SELECTOR, "article.take")
        self.assertEqual(len(cards), 4)
        by_id = {t["id"]: t for t in takes}
        for card in cards:
            seconds = d.execute_async_script(
                "const a = arguments[0].querySelector('audio'), done = arguments[1];"
                "if (a.readyState >= 1) done(a.duration);"
                "else { a.onloadedmetadata = () => done(a.duration); a.onerror = () => done(-1); }",
                card)
            self.assertAlmostEqual(seconds, by_id[int(card.get_attribute("data-id"))]["seconds"],
                                   delta=0.01)
        # Keep and delete change the log itself (the page is drawn again after each).
        first, last = cards[0].get_attribute("data-id"), cards[-1].get_attribute("data-id")
        for id_, action in ((first, "keep"), (last, "delete")):
            shown = d.find_element(By.TAG_NAME, "body").get_attribute("data-shown")
            d.find_element(By.CSS_SELECTOR,
                           f'article[data-id="{id_}"] button[data-do={action}]').click()
            for _ in range(50):
                if d.find_element(By.TAG_NAME, "body").get_attribute("data-shown") != shown:
                    break
                time.sleep(0.05)
        takes = {str(t["id"]): t for t in self.takes()}
        self.assertTrue(takes[first]["kept"])
        self.assertEqual(takes[last]["bytes"], 0)
        self.assertEqual(len(d.find_elements(By.CSS_SELECTOR, "article.take")), 3)
        csv = self.run_js("done(await (await window.primerParents).csv());").splitlines()
        self.assertEqual(len(csv), len(takes) + 1)
        self.assertEqual(csv[0], "\ufeffid,passage,chapter,made_at,seconds,stars,lines_read,"
                                 "line_count,pace,pace_band,kept,has_sound")


if __name__ == "__main__":
    SOURCE = sys.argv[1]
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:])
