#!/usr/bin/env python3
"""Figures of the app's page in headless Chromium (not a test): time from the first touch to
the first sound, the voice take's size per second (fake capture device), the service
worker's cached size of the app and its pack, and the first frame of a reload online and
offline (median of five each).

  bench/web_page_figures.py --site build-web/site --primer build/primer --tour DIR
(browser_test.py's arguments; scripts/build-web.sh builds the site first)."""
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser_test  # noqa: E402
from browser_test import HEIGHT, WIDTH, Site, wait_for  # noqa: E402

QUERY = "?size=%dx%d&seed=3&trace=1" % (WIDTH, HEIGHT)


def home(d, url):
    d.get(url + QUERY)
    wait_for(d, "window.primerTrace.some(l => l.endsWith(' scene Home'))")


def tap(d, x, y):
    d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def first_sound(url):
    d = browser_test.browser()
    try:
        out = []
        for _ in range(5):
            home(d, url)
            tap(d, 5, 5)  # a corner where nothing reacts
            wait_for(d, "primerSound.state().firstSound !== null", 10)
            s = d.execute_script("return primerSound.state()")
            out.append(s["firstSound"] - s["firstGesture"] + 1000 * s["latency"])
        return out
    finally:
        d.quit()


def take(url):
    d = browser_test.browser("--use-fake-device-for-media-stream", "--use-fake-ui-for-media-stream")
    try:
        home(d, url)
        tap(d, 5, 5)
        d.execute_script("primerHost.setVideo('record')")
        time.sleep(3)
        d.execute_script("primerHost.setVideo('stopRecord')")
        v = d.execute_script("return primerHost.state()")
        return v["takeBytes"] / v["takeSeconds"], v["takeSeconds"]
    finally:
        d.quit()


def cached_and_reloads(folder):
    site = Site(folder)
    d = browser_test.browser()
    try:
        home(d, site.url)
        listed = open(os.path.join(folder, "sw.js"), encoding="utf-8").read().count('\n  "')
        sizes = {}
        for _ in range(300):
            sizes = d.execute_async_script("""
                const done = arguments[0];
                caches.keys().then(async (keys) => {
                  const out = {};
                  if (keys.length) {
                    const cache = await caches.open(keys[0]);
                    for (const r of await cache.keys())
                      out[new URL(r.url).pathname] = (await (await cache.match(r)).arrayBuffer()).byteLength;
                  }
                  done(out);
                });""")
            if len(sizes) == listed:
                break
            time.sleep(0.2)
        online = []
        for _ in range(5):
            home(d, site.url)
            online.append(d.execute_script("return window.primerFirstFrameMs"))
        site.stop()
        offline = []
        for _ in range(5):
            home(d, site.url)
            offline.append(d.execute_script("return window.primerFirstFrameMs"))
        return sizes, online, offline
    finally:
        d.quit()


def main():
    p = browser_test.argparse.ArgumentParser()
    p.add_argument("--site", required=True)
    p.add_argument("--primer")
    p.add_argument("--tour")
    args = p.parse_args()
    folder = os.path.abspath(args.site)
    site = Site(folder)
    try:
        sound = first_sound(site.url)
        per_second, seconds = take(site.url)
    finally:
        site.stop()
    sizes, online, offline = cached_and_reloads(folder)
    pack = sum(v for k, v in sizes.items() if k.startswith("/assets/"))
    module = sum(v for k, v in sizes.items() if k in ("/primer.wasm", "/primer.js"))
    fonts = sum(v for k, v in sizes.items() if k.startswith("/fonts/"))
    rest = sum(sizes.values()) - pack - module - fonts
    kib = lambda n: "%.0f KiB" % (n / 1024)
    print("first touch to first sound: median %.1f ms (of %s; output latency included)"
          % (statistics.median(sound), ", ".join("%.1f" % v for v in sound)))
    print("voice take: %.0f bytes a second (%.2f s take)" % (per_second, seconds))
    print("cached: %d files, %s: module %s, pack %s, fonts %s, page and icons %s"
          % (len(sizes), kib(sum(sizes.values())), kib(module), kib(pack), kib(fonts), kib(rest)))
    print("first frame after a reload, ms from navigation: online median %.0f (%s), offline median %.0f (%s)"
          % (statistics.median(online), ", ".join("%.0f" % v for v in online),
             statistics.median(offline), ", ".join("%.0f" % v for v in offline)))


if __name__ == "__main__":
    main()
