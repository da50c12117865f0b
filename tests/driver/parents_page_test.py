#!/usr/bin/env python3
"""The parents' page that `primer --practice-report` writes, in a real headless Chromium:
every figure it shows is checked against the practice log itself, its chart against the
takes a day, its takes play for their length, and its buttons show their commands. It
saves the page as a parent sees it on a laptop and a tablet (PICTURES/parents-*.png).

Usage: parents_page_test.py PRIMER PICTURES [unittest arguments]"""

import collections
import datetime
import os
import sqlite3
import subprocess
import sys
import tempfile
import unittest

from selenium.webdriver.common.by import By

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
import chromium  # noqa: E402 (beside the page's tests)

PRIMER = PICTURES = None
DAY_MS = 24 * 3600 * 1000

# (days ago, hour, passage, seconds, verdict: None or (stars, lines read, lines, band), kept)
TAKES = [
    (20, 17, 0, 2.0, (1, 2, 4, ""), 0),
    (9, 18, 0, 3.0, (2, 3, 4, ""), 0),
    (9, 18, 8, 2.5, (3, 4, 4, "good"), 1),
    (3, 9, 8, 1.5, (2, 4, 4, "quick"), 0),
    (3, 19, 12, 2.0, None, 0),
    (1, 8, 0, 4.0, (3, 4, 4, "good"), 0),
    (0, 7, 8, 3.5, (2, 3, 4, ""), 0),
    (0, 8, 44, 1.0, (0, 0, 4, ""), 0),
]


LAPTOP, TABLET = (1366, 768), (1180, 820)


class ParentsPage(chromium.OneChromium):
    flags = ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage",
             "--autoplay-policy=no-user-gesture-required", "--hide-scrollbars",
             "--window-size=%d,%d" % LAPTOP, "--lang=zh-CN")

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.tmp = tempfile.TemporaryDirectory()
        tmp = cls.tmp.name
        cls.env = dict(os.environ, TZ="UTC", SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        cls.store = os.path.join(tmp, "practice.sqlite3")
        # A short window run with the log makes the store; the takes go in as a recorder's do.
        with open(os.path.join(tmp, "wait.txt"), "w") as f:
            f.write("wait 0.05\n")
        subprocess.run([PRIMER, "--practice", cls.store, "--script", os.path.join(tmp, "wait.txt"),
                        "--trace", os.path.join(tmp, "trace.txt")], env=cls.env, check=True)
        now = datetime.datetime.now(datetime.timezone.utc)
        db = sqlite3.connect(cls.store)
        for i, (ago, hour, passage, seconds, verdict, kept) in enumerate(TAKES):
            at = (now - datetime.timedelta(days=ago)).replace(hour=hour, minute=5 + i, second=0)
            if at > now:
                at = now - datetime.timedelta(minutes=len(TAKES) - i)
            sound = os.path.join(tmp, f"take{i}.ogg")
            subprocess.run(["sox", "-n", "-r", "44100", "-c", "1", sound, "synth", str(seconds),
                            "sine", str(220 + 40 * i)], check=True)
            with open(sound, "rb") as f:
                audio = f.read()
            stars, read, lines, band = verdict or (0, 0, 0, "")
            db.execute("INSERT INTO takes (passage, made_at_ms, seconds, kept, assessed, heard,"
                       " same_passage, stars, lines_read, line_count, pace, pace_band, audio_bytes,"
                       " audio) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       (passage, int(at.timestamp() * 1000), seconds, kept, verdict is not None,
                        verdict is not None and read > 0, verdict is not None, stars, read, lines,
                        1.0 if band else None, band, len(audio), audio))
        db.commit()
        db.close()
        cls.page_dir = os.path.join(tmp, "page")
        done = subprocess.run([PRIMER, "--practice", cls.store, "--practice-report", cls.page_dir],
                              env=cls.env, capture_output=True, text=True)
        assert done.returncode == 0, done.stderr
        cls.page = done.stdout.strip()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.tmp.cleanup()

    def rows(self):
        db = sqlite3.connect(self.store)
        rows = db.execute("SELECT id, passage, made_at_ms, seconds, kept, assessed, stars,"
                          " lines_read, line_count, audio_bytes FROM takes ORDER BY made_at_ms"
                          ).fetchall()
        db.close()
        return rows

    def open(self):
        self.driver.get("file://" + self.page)
        self.assertEqual(self.driver.title, "家长 · 练习记录")

    def test_figures_are_the_logs(self):
        self.open()
        rows = self.rows()
        d = self.driver
        self.assertEqual(d.find_element(By.CSS_SELECTOR, "#total-takes b").text, str(len(rows)))
        by_passage = collections.defaultdict(list)
        for r in rows:
            by_passage[r[1]].append(r)
        self.assertEqual(d.find_element(By.CSS_SELECTOR, "#passages-practised b").text,
                         str(len(by_passage)))
        for passage in range(45):
            row = d.find_element(By.CSS_SELECTOR, f'tr[data-passage="{passage}"]')
            cells = row.find_elements(By.TAG_NAME, "td")
            takes = by_passage.get(passage, [])
            self.assertEqual(cells[0].text, f"第 {passage + 1} 段")
            self.assertEqual(cells[2].text, f"{len(takes)} 次", passage)
            if not takes:
                self.assertEqual(cells[3].text, "还没练过")
                continue
            last = takes[-1]
            when = datetime.datetime.fromtimestamp(last[2] / 1000, datetime.timezone.utc)
            self.assertEqual(cells[3].text, f"{when.month}月{when.day}日 {when:%H:%M}")
            if not last[5]:
                self.assertEqual(cells[4].text, "—")
            else:
                self.assertTrue(cells[4].text.startswith("★" * last[6] + "☆" * (3 - last[6])),
                                cells[4].text)
                if last[8] and last[7]:
                    self.assertIn(f"读到 {last[7]}/{last[8]} 行", cells[4].text)
        # The chapter heads, in order, each over its passages.
        heads = [e.text for e in d.find_elements(By.CSS_SELECTOR, "tr.chapter th")]
        self.assertEqual(heads[:4], ["一东", "二冬", "三江", "四支"])
        self.assertEqual(len(heads), 15)

    def test_chart_is_takes_a_day(self):
        self.open()
        per_day = collections.Counter(
            datetime.datetime.fromtimestamp(r[2] / 1000, datetime.timezone.utc).strftime("%Y-%m-%d")
            for r in self.rows())
        bars = self.driver.find_elements(By.CSS_SELECTOR, "#per-day rect.bar")
        self.assertEqual(len(bars), 28)
        today = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d")
        self.assertEqual(bars[-1].get_attribute("data-day"), today)
        most = max(per_day[b.get_attribute("data-day")] for b in bars)
        tallest = max(b.rect["height"] for b in bars)
        self.assertGreater(tallest, 40)
        for b in bars:
            count = per_day[b.get_attribute("data-day")]
            self.assertEqual(int(b.get_attribute("data-count")), count)
            # Drawn to scale, as the browser lays it out.
            self.assertAlmostEqual(b.rect["height"], tallest * count / most, delta=1.5)
        # The take of 20 days ago is on the chart, none of the days before it is.
        self.assertEqual(sum(int(b.get_attribute("data-count")) for b in bars), len(self.rows()))

    def test_takes_play_and_buttons_show_their_commands(self):
        self.open()
        d = self.driver
        rows = {r[0]: r for r in self.rows()}
        cards = d.find_elements(By.CSS_SELECTOR, "article.take")
        self.assertEqual(len(cards), sum(1 for r in rows.values() if r[9] > 0))
        # Newest first.
        ids = [int(c.get_attribute("data-id")) for c in cards]
        self.assertEqual(ids, sorted(ids, key=lambda i: -rows[i][2]))
        for card in cards:
            take = rows[int(card.get_attribute("data-id"))]
            seconds = d.execute_async_script(
                "var a = arguments[0].querySelector('audio'), done = arguments[1];"
                "a.onloadedmetadata = function () { done(a.duration); };"
                "a.onerror = function () { done(-1); };"
                "a.preload = 'auto'; a.load();", card)
            self.assertAlmostEqual(seconds, take[3], delta=0.1)
            self.assertEqual("已保留" in card.text, bool(take[4]))
        kept = [c for c in cards if "已保留" in c.text][0]
        self.assertEqual([b.text for b in kept.find_elements(By.TAG_NAME, "button")], ["删除"])
        other = [c for c in cards if "已保留" not in c.text][0]
        other.find_element(By.XPATH, ".//button[text()='保留']").click()
        line = other.find_element(By.CSS_SELECTOR, ".command")
        self.assertEqual(line.text, "在这台电脑的终端里运行：primer --practice " + self.store +
                         " --practice-keep " + other.get_attribute("data-id"))
        # The command the page shows does what it says.
        subprocess.run([PRIMER, "--practice", self.store, "--practice-keep",
                        other.get_attribute("data-id")], env=self.env, check=True,
                       capture_output=True)
        self.assertEqual(rows[int(other.get_attribute("data-id"))][4], 0)
        self.assertEqual(self.rows()[[r[0] for r in self.rows()].index(
            int(other.get_attribute("data-id")))][4], 1)

    def test_csv_export_holds_every_take(self):
        self.open()
        link = self.driver.find_element(By.CSS_SELECTOR, "footer a")
        self.assertEqual(link.get_attribute("download"), "")
        with open(os.path.join(self.page_dir, "practice.csv"), encoding="utf-8-sig") as f:
            lines = f.read().splitlines()
        self.assertEqual(len(lines), len(self.rows()) + 1)
        self.assertTrue(lines[0].startswith("id,passage,chapter,made_at"))

    def test_pictures_at_laptop_and_tablet_size(self):
        d = self.driver
        # A new tab keeps the window's size: the class's other tests have the laptop's again.
        self.addCleanup(d.set_window_size, *LAPTOP)
        for name, (w, h) in {"laptop": LAPTOP, "tablet": TABLET}.items():
            d.set_window_size(w, h)
            d.get("file://" + self.page)
            d.save_screenshot(os.path.join(PICTURES, f"parents-{name}.png"))
            d.execute_script("document.querySelector('.takes').scrollIntoView()")
            d.save_screenshot(os.path.join(PICTURES, f"parents-{name}-takes.png"))
            # Nothing wider than the screen: no sideways scrolling on a tablet.
            self.assertLessEqual(d.execute_script(
                "return document.documentElement.scrollWidth"), w)
            self.assertTrue(os.path.getsize(os.path.join(PICTURES, f"parents-{name}.png")) > 10000)


if __name__ == "__main__":
    PRIMER, PICTURES = sys.argv[1], sys.argv[2]
    os.makedirs(PICTURES, exist_ok=True)
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:])
