#!/usr/bin/env python3
"""Runs the browser tests (browser_test.py, then app_page_test.py) a test class at a time,
several classes at once, each class in a process of its own with its own Chromium and
server. The tests mostly wait on the page's own time (its animations, a take recorded in
real time), so a machine of two cores carries a few of them at once.

Run by scripts/test-web.sh:
  run_parallel.py --site DIR --primer PATH --tour DIR [--jobs N] [--times FILE]
                  [NAME ...] [-k PATTERN ...]
NAME picks classes or tests (BrowserTest, Loading.test_..., browser_test.BrowserTest);
-k PATTERN as unittest's. --jobs: classes run at once (default: the usable cores plus
one, at most 4). --times: a file where each class's time is kept, so that the next run
starts the longest first (without it, or for a class it lacks, the class with the most
tests goes first; browser-test-times.json here holds a run on two cores). Each class's
output comes whole as it ends; the run fails if one fails.
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
MODULES = ["browser_test", "app_page_test"]
SECONDS_A_TEST = 5  # the guess for a class no earlier run has timed


def pattern(p):
    # As unittest's -k: a pattern without wildcards matches as a substring.
    return p if "*" in p else "*%s*" % p


def classes(names, patterns):
    """[(module, class, [test ids relative to the module])] in the files' order, only the
    tests the names and patterns pick."""
    sys.path.insert(0, HERE)
    loader = unittest.TestLoader()
    if patterns:
        loader.testNamePatterns = [pattern(p) for p in patterns]
    picked, used = [], set()
    for module_name in MODULES:
        module = __import__(module_name)
        groups = {}
        for suite in loader.loadTestsFromModule(module):
            for test in suite:
                test_id = test.id()  # module.Class.test
                wanted = [n for n in names if ("." + n + ".") in ("." + test_id + ".")]
                if names and not wanted:
                    continue
                used.update(wanted)
                cls = test_id.split(".")[1]
                groups.setdefault(cls, []).append(test_id.split(".", 1)[1])
        picked += [(module_name, cls, tests) for cls, tests in groups.items()]
    unknown = [n for n in names if n not in used]
    if unknown:
        sys.exit("run_parallel.py: no test by the name %s" % ", ".join(unknown))
    return picked


def run_class(args, module, tests):
    command = ["/usr/bin/python3", os.path.join(HERE, module + ".py"), "--site", args.site,
               "--primer", args.primer, "--tour", args.tour] + tests
    started = time.time()
    done = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT)
    return done.returncode, time.time() - started, done.stdout.decode("utf-8", "replace")


def default_jobs():
    return min(4, len(os.sched_getaffinity(0)) + 1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--primer", required=True)
    parser.add_argument("--tour", required=True)
    parser.add_argument("--jobs", type=int, default=default_jobs())
    parser.add_argument("--times")
    parser.add_argument("-k", dest="patterns", action="append", default=[])
    parser.add_argument("names", nargs="*")
    args = parser.parse_args()
    if args.jobs < 1:
        parser.error("--jobs takes a number of at least 1")
    args.site = os.path.abspath(args.site)

    times = {}
    if args.times and os.path.exists(args.times):
        try:
            with open(args.times, encoding="utf-8") as f:
                times = json.load(f)
        except (OSError, ValueError) as e:
            print("run_parallel.py: %s ignored: %s" % (args.times, e), file=sys.stderr)
    units = classes(args.names, args.patterns)
    if not units:
        sys.exit("run_parallel.py: no test matches -k %s" % " -k ".join(args.patterns))
    key = lambda u: "%s.%s" % (u[0], u[1])
    units.sort(key=lambda u: -times.get(key(u), SECONDS_A_TEST * len(u[2])))

    started = time.time()
    failed = []
    print("%d classes, %d tests, %d at once" % (len(units), sum(len(u[2]) for u in units),
                                                args.jobs), flush=True)
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        running = {pool.submit(run_class, args, u[0], u[2]): u for u in units}
        for future in concurrent.futures.as_completed(running):
            unit = running[future]
            rc, seconds, output = future.result()
            times[key(unit)] = round(seconds, 1)
            verdict = "ok" if rc == 0 else "FAILED (exit %d)" % rc
            if rc:
                failed.append(key(unit))
            print("==== %s: %s in %.1f s\n%s" % (key(unit), verdict, seconds, output), flush=True)
    print("%d classes in %.1f s; %s" % (len(units), time.time() - started,
                                       "failed: " + ", ".join(failed) if failed else "all passed"))
    if args.times and not args.names and not args.patterns:
        with open(args.times, "w", encoding="utf-8") as f:
            json.dump(times, f, indent=1, sort_keys=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
