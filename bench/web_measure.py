#!/usr/bin/env python3
"""Figures of the web page in Debian's headless Chromium (scripts/measure-web.sh):
the module's size, the time from navigation to the home screen's first frame, the time
the app's frame takes on the home screen and the chapter map, the processor time of
the browser's processes on the home screen over 20 s, and the module's memory after a
60 MiB script. Figures, not tests: nothing here passes or fails.

Usage: web_measure.py --site build-web/site [--seconds 20] [--loads 5]
       web_measure.py --site build-web/site --against OTHER/site [--loads 7] [--rounds 2]
       web_measure.py --site build-web/site --home-cpu [--rounds 3]
The second form puts two builds side by side (this one and, say, main's before a change):
the first frame of each, loads in turn, then the home screen's processor use of each and
of the clear-only page, in turn. The third measures only that processor use, of this build
and the clear-only page in turn. Both end on the medians over the rounds, each build's
beside the clear-only page's, with their ratio. --cpus 8-11 runs the browsers on those
processors only (both sides alike: less noise from the rest of a shared machine).
"""
import argparse
import gzip
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser_test  # noqa: E402  (the same browser and site set-up as the tests)
import chromium  # noqa: E402


def size_line(site):
    out = []
    for name in ("primer.wasm", "primer.js", "page.js"):
        data = open(os.path.join(site, name), "rb").read()
        out.append("%s %d bytes (gzip -9: %d)" % (name, len(data), len(gzip.compress(data, 9))))
    return "; ".join(out)


def browser_cpu_seconds(profile):
    """User and system time so far of every process of the browser using `profile`."""
    ticks = os.sysconf("SC_CLK_TCK")
    total = 0
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            cmdline = open("/proc/%s/cmdline" % pid, "rb").read().decode(errors="replace")
            if profile not in cmdline:
                continue
            fields = open("/proc/%s/stat" % pid).read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])  # utime, stime
        except OSError:
            continue
    return total / ticks


# A page that only clears a WebGL canvas of the same size every animation frame: what the
# browser itself costs, for the app's figure to be read against. Its canvas is the page's
# (no alpha, no antialiasing, no depth or stencil), so neither side pays for what the other
# leaves out; it keeps no frame, as clearing all of it needs none.
BASELINE = """<!doctype html><html><body style="margin:0"><canvas id="c"
style="display:block;width:100vw;height:100vh"></canvas><script>
var c = document.getElementById("c"); c.width = innerWidth; c.height = innerHeight;
var gl = c.getContext("webgl", {alpha: false, antialias: false, depth: false, stencil: false});
var n = 0;
function tick() { gl.clearColor(0, 0, (n++ % 256) / 255, 1); gl.clear(gl.COLOR_BUFFER_BIT);
  requestAnimationFrame(tick); }
requestAnimationFrame(tick);
</script></body></html>"""


class Share:
    """Processor time used over a stretch of wall time."""

    def __init__(self, used, spent):
        self.used, self.spent = used, spent
        self.percent = 100 * used / spent  # of one core

    def __str__(self):
        return "%.2f s of processor time in %.0f s (%.0f %% of one core)" % (
            self.used, self.spent, self.percent)


def cpu_share(driver, seconds):
    before, start = browser_cpu_seconds(driver.profile), time.time()
    time.sleep(seconds)
    used, spent = browser_cpu_seconds(driver.profile) - before, time.time() - start
    return Share(used, spent)


def frame_times(driver, seconds):
    driver.execute_script("window.primerFrameMs.length = 0")
    time.sleep(seconds)
    return driver.execute_script("return window.primerFrameMs.slice()")


def describe(ms):
    ms = sorted(ms)
    return "median %.2f ms, 90th %.2f ms, %d frames" % (
        statistics.median(ms), ms[int(len(ms) * 0.9)], len(ms))


def tap(driver, x, y):
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
        "type": "touchStart", "touchPoints": [{"x": x, "y": y, "id": 0}]})
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def script_memory(site):
    """The module's memory (its WebAssembly memory) and the page's JavaScript heap (where
    the page's files are) after a script of a few lines and after one of 60 MiB
    (browser_test.ScriptServer's "wait 0" lines), and how long each took."""
    scripts = browser_test.ScriptServer()
    try:
        out = []
        for name, script in (("a 2-line script", "tests/wait.txt"),
                             ("a 60 MiB script", scripts.url + "wait?mib=60")):
            driver = browser_test.browser()
            begun = time.time()
            driver.get(site.url + "?size=1024x768&seed=1&script=" + script)
            browser_test.wait_for(driver, "window.primerScriptEnded || window.primerFailed", 300)
            spent = time.time() - begun
            mib = driver.execute_script("return Module.HEAPU8.length") / 1048576
            heap = driver.execute_script("return performance.memory.usedJSHeapSize") / 1048576
            out.append("%s %.0f MiB, JavaScript heap %.0f MiB (loaded and played in %.1f s)"
                       % (name, mib, heap, spent))
            chromium.quit_browser(driver)
        return "; ".join(out)
    finally:
        scripts.stop()


def first_frames(sites, loads):
    """Navigation to the home screen's first frame, a new browser and profile each load,
    the sites in turn so that both see the same machine."""
    times = [[] for _ in sites]
    for _ in range(loads):
        for site, out in zip(sites, times):
            driver = browser_test.browser()
            driver.get(site.url + "?size=1024x768&seed=1")
            out.append(browser_test.wait_for(driver, "window.primerFirstFrameMs", 60))
            chromium.quit_browser(driver)
    return times


def home_cpu(site, seconds):
    driver = browser_test.browser()
    driver.get(site.url + "?size=1024x768&seed=1")
    browser_test.wait_for(driver, "window.primerFirstFrameMs", 60)
    time.sleep(4)  # the title and the start button have dropped in
    share = cpu_share(driver, seconds)
    chromium.quit_browser(driver)
    return share


def baseline_cpu(seconds):
    folder = tempfile.mkdtemp(prefix="primer-baseline-")
    with open(os.path.join(folder, "index.html"), "w") as f:
        f.write(BASELINE)
    baseline = browser_test.Site(folder)
    try:
        driver = browser_test.browser()
        driver.get(baseline.url)
        time.sleep(2)
        share = cpu_share(driver, seconds)
        chromium.quit_browser(driver)
        return share
    finally:
        baseline.stop()
        shutil.rmtree(folder, ignore_errors=True)


def cpu_rounds(names, sites, rounds, seconds):
    """The home screen's processor use of each build and the clear-only page's, in turn,
    round after round; then each build's median beside the clear-only page's."""
    homes = [[] for _ in sites]
    clears = []
    for _ in range(rounds):
        for name, site, out in zip(names, sites, homes):
            share = home_cpu(site, seconds)
            print("home screen, %s: %s" % (name, share), flush=True)
            out.append(share.percent)
        share = baseline_cpu(seconds)
        print("clear-only page: %s" % share, flush=True)
        clears.append(share.percent)
    clear = statistics.median(clears)
    for name, shares in zip(names, homes):
        home = statistics.median(shares)
        print("home screen vs clear-only page, medians of %d rounds: %s %.0f %% vs %.0f %% of "
              "one core: %.2fx (rounds: %s vs %s)" % (
                  rounds, name, home, clear, home / clear, ", ".join("%.0f" % p for p in shares),
                  ", ".join("%.0f" % p for p in clears)))


def side_by_side(args):
    """--against: the first frame and the home screen's processor use of two builds and
    the clear-only page, in turn, the first build named by --site."""
    names = [args.site, args.against]
    sites = [browser_test.Site(os.path.abspath(n)) for n in names]
    try:
        for name, ms in zip(names, first_frames(sites, args.loads)):
            print("first frame, %s: median %.0f ms (of %d loads: %s)" % (
                name, statistics.median(ms), len(ms), ", ".join("%.0f" % f for f in sorted(ms))))
        cpu_rounds(names, sites, args.rounds, args.seconds)
    finally:
        for site in sites:
            site.stop()


def processors(text):
    """"8-11" or "0,2,4-5": the processors named."""
    out = set()
    for part in text.split(","):
        first, _, last = part.partition("-")
        out.update(range(int(first), int(last or first) + 1))
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--loads", type=int, default=5)
    parser.add_argument("--against", help="another build's site, measured in turn with --site")
    parser.add_argument("--rounds", type=int, default=None,
                        help="with --against or --home-cpu: processor rounds (default 1, 3)")
    parser.add_argument("--home-cpu", action="store_true",
                        help="only the home screen's processor use against the clear-only page")
    parser.add_argument("--cpus", type=processors, help="run the browsers on these processors")
    args = parser.parse_args()
    if args.cpus:
        os.sched_setaffinity(0, args.cpus)  # the browsers inherit it
    if args.against:
        args.rounds = args.rounds or 1
        return side_by_side(args)
    if args.home_cpu:
        site = browser_test.Site(os.path.abspath(args.site))
        try:
            return cpu_rounds([args.site], [site], args.rounds or 3, args.seconds)
        finally:
            site.stop()
    site = browser_test.Site(os.path.abspath(args.site))
    url = site.url + "?size=1024x768&seed=1"
    print("size:", size_line(args.site))
    try:
        print("module memory:", script_memory(site))
        first = []
        for _ in range(args.loads):
            driver = browser_test.browser()
            driver.get(url)
            first.append(browser_test.wait_for(driver, "window.primerFirstFrameMs", 60))
            chromium.quit_browser(driver)
        print("navigation to the home screen's first frame: median %.0f ms (of %d loads: %s)" % (
            statistics.median(first), len(first), ", ".join("%.0f" % f for f in first)))

        driver = browser_test.browser()
        driver.get(url)
        browser_test.wait_for(driver, "window.primerFirstFrameMs", 60)
        time.sleep(4)  # the title and the start button have dropped in
        print("home screen frame, page's part:", describe(frame_times(driver, 5)))
        home = cpu_share(driver, args.seconds)
        print("browser processes on the home screen:", home)
        tap(driver, 512, 377)
        time.sleep(2)
        print("chapter map frame, page's part:", describe(frame_times(driver, 5)))
        chromium.quit_browser(driver)

        # The same frames waiting for the GPU (SwiftShader here) to finish them.
        driver = browser_test.browser()
        driver.get(url + "&finish=1")
        browser_test.wait_for(driver, "window.primerFirstFrameMs", 60)
        time.sleep(4)
        print("home screen frame, drawing finished:", describe(frame_times(driver, 5)))
        tap(driver, 512, 377)
        time.sleep(2)
        print("chapter map frame, drawing finished:", describe(frame_times(driver, 5)))
        chromium.quit_browser(driver)

        clear = baseline_cpu(args.seconds)
        print("browser processes on a page that only clears its WebGL canvas:", clear)
        print("home screen vs clear-only page: %.0f %% vs %.0f %% of one core: %.2fx (one "
              "round; --home-cpu for medians of several)" % (
                  home.percent, clear.percent, home.percent / clear.percent))
    finally:
        site.stop()


if __name__ == "__main__":
    main()
