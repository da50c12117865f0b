#!/usr/bin/env bash
# Installs what is missing and builds the given CMake targets in build/, with every line of
# set-up on standard error, so that the caller's standard output stays the app's own.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh >&2
CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja} cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target "$@" >&2
