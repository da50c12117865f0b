#!/usr/bin/env bash
# Installs what is missing, builds libprimer.so and the Java side, and starts the app under
# its Java host: the desktop launcher opens the SDL window and the desktop Brisel host
# records and plays back the voice. Extra arguments go to the launcher (see
# docs/java-host.md); --headless --script FILE --trace FILE runs it without a window.
# Set-up output goes to standard error; relative paths in the arguments are the caller's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" primer_java
if [ ! -x "$root/build/run-java.sh" ]; then
  echo "run-java.sh: no JDK 17 was found at configure time, so there is no Java side" >&2
  exit 1
fi
exec "$root/build/run-java.sh" "$@"
