#!/usr/bin/env bash
# Installs what is missing, builds libprimer.so and the Java side, and starts the app under
# its Java host: the desktop launcher opens the SDL window and the desktop Brisel host
# records and plays back the voice. Extra arguments go to the launcher (see
# docs/java-host.md); --headless --script FILE --trace FILE runs it without a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target primer_java
if [ ! -x build/run-java.sh ]; then
  echo "run-java.sh: no JDK 17 was found at configure time, so there is no Java side" >&2
  exit 1
fi
exec build/run-java.sh "$@"
