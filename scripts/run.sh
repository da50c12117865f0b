#!/usr/bin/env bash
# Installs what is missing, builds, and starts the app in a window. Extra arguments go to
# primer. Without a display (no DISPLAY or WAYLAND_DISPLAY) it takes the built-in tour on
# SDL's offscreen driver instead and says where the screenshots are.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target primer

wants_window=1
for arg in "$@"; do
  case "$arg" in
    --headless | --tour | --tour=* | --script | --script=* | --help) wants_window=0 ;;
  esac
done
if [ $wants_window -eq 1 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  tour="$PWD/build/tour"
  mkdir -p "$tour"
  echo "No display: taking the tour offscreen instead; screenshots and trace go to $tour"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    exec build/primer --tour "$tour" --trace "$tour/trace.txt" "$@"
fi
exec build/primer "$@"
