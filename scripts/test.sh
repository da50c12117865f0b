#!/usr/bin/env bash
# Installs what is missing, builds, and runs the test suite: once in a normal build and
# once under AddressSanitizer and UndefinedBehaviorSanitizer; then the web page in a
# headless browser; then the fuzzers, 30 s each.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
# A new build folder is made for Ninja (scripts/deps.sh installs it), which keeps both cores
# busy across the targets; a folder made before keeps its own generator.
generator=${CMAKE_GENERATOR:-Ninja}

CMAKE_GENERATOR=$generator cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
# The plain run waits more than it computes (browsers, JVMs, windows, other processes):
# twice as many tests as cores at once (on two cores 40 s instead of 70).
(cd build && ctest --output-on-failure -j"$((jobs * 2))")

CMAKE_GENERATOR=$generator cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPRIMER_SANITIZE=ON -DPRIMER_BENCH=OFF
cmake --build build-asan -j"$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs")

# The app as a web page, in Debian's headless Chromium.
bash scripts/test-web.sh

# Every reader of outside input under libFuzzer for a short fixed time (needs clang).
bash scripts/fuzz.sh
