#!/usr/bin/env bash
# Builds the web page and prints its figures in Debian's headless Chromium
# (bench/web_measure.py): the module's size, navigation to the first frame, the home
# screen's and the chapter map's frame times, the browser's processor time on the home
# screen over 20 s beside a page that only clears its canvas, with their ratio. Extra
# arguments go to the script (--seconds N, --loads N; --against OTHER/site [--rounds N]: the
# first frame and the home screen's processor use of this build and another one, and of the
# clear-only page, taken in turn; --home-cpu [--rounds N]: only the processor use, this build
# and the clear-only page in turn; --cpus 8-11: the browsers on those processors only).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build-web.sh"
exec /usr/bin/python3 "$root/bench/web_measure.py" --site "$root/build-web/site" "$@"
