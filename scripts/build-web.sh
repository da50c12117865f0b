#!/usr/bin/env bash
# Installs what is missing and builds the app as a web page in build-web/site: the demo
# pack from the native build (build/assets), the sources of the libraries that the page
# compiles itself (scripts/web-sources.sh), the fonts the desktop draws with, cut down to
# the app's characters (web/fonts.py), and the WebAssembly through Debian's Emscripten.
# Set-up output goes to standard error.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/build.sh demo_assets
bash scripts/web-sources.sh build-web/sources
# Debian's Emscripten runs its JavaScript tools on the node that is on the PATH, with the
# node modules Debian installs (acorn among them).
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
fonts=$(/usr/bin/python3 web/fonts.py "$root" "$root/build/assets" "$root/build-web/fonts")
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
  -DPRIMER_ASSET_DIR="$root/build/assets" "-DPRIMER_WEB_FONTS=$fonts" >/dev/null
cmake --build build-web -j"$(nproc)" >&2
