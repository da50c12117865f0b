#!/usr/bin/env bash
# Builds the web page (scripts/build-web.sh) and runs the browser tests in Debian's
# headless Chromium (tests/web/browser_test.py and app_page_test.py, through
# tests/web/run_parallel.py: a few test classes at once, each with its own Chromium): the
# desktop's tour pictures, taken here on SDL's offscreen driver, are what the page's
# pictures are compared with. Extra arguments go to the runner (a class's or a test's
# name, -k PATTERN, --jobs N).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/build-web.sh
bash scripts/build.sh primer
tour=$(mktemp -d)
trap 'rm -rf "$tour"' EXIT
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/primer --tour "$tour" --size 1024x768 \
  2>/dev/null
# Part one (drawing, input, trace, settings), then sound, the microphone, offline and --lan.
# The classes' times, kept in build-web, start the longest first the next time; a new build
# folder starts from those of a run on two cores.
times=build-web/browser-test-times.json
[ -e "$times" ] || cp tests/web/browser-test-times.json "$times"
/usr/bin/python3 tests/web/run_parallel.py --site build-web/site --primer build/primer \
  --tour "$tour" --times "$times" "$@"
