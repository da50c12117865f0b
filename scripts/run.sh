#!/usr/bin/env bash
# Installs what is missing, builds, and starts the app. Extra arguments go to primer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target primer
exec build/primer "$@"
