#!/usr/bin/env bash
# Installs what is missing, builds libprimer.so and the Java side, and starts the app under
# its Java host: the desktop launcher opens the SDL window and the desktop Brisel host
# records and plays back the voice. Extra arguments go to the launcher (see
# docs/java-host.md); --headless --script FILE --trace FILE runs it without a window.
# Without a display it says so in one line and exits 1 (run.sh takes the tour offscreen).
# Set-up output goes to standard error; relative paths in the arguments are the caller's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" primer_java
if [ ! -x "$root/build/run-java.sh" ]; then
  echo "run-java.sh: no JDK 17 was found at configure time, so there is no Java side" >&2
  exit 1
fi
wants_window=1
for arg in "$@"; do
  case "$arg" in
    --headless | --script | --script=*) wants_window=0 ;;
  esac
done
. "$root/scripts/display.sh"
if [ $wants_window -eq 1 ] && ! has_display; then
  echo "$(display_problem): the Java host shows the app in a window; bash scripts/run.sh takes the tour offscreen, and --headless --script FILE runs a script here" >&2
  exit 1
fi
exec "$root/build/run-java.sh" "$@"
