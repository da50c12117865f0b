#!/usr/bin/env bash
# Installs what is missing, builds, and starts the app in a window. Extra arguments go to
# primer. Without a display (no DISPLAY or WAYLAND_DISPLAY, or a DISPLAY that does not
# answer) it takes the built-in tour on SDL's offscreen driver instead and says where the
# screenshots are. Set-up output goes to standard error, so that standard output is the
# app's own (a trace with --trace -); relative paths in the arguments are the caller's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" primer

wants_window=1
for arg in "$@"; do
  case "$arg" in
    --headless | --tour | --tour=* | --script | --script=* | --help | -h | --check-assets | \
      --check-assets=*) wants_window=0 ;;
  esac
done
. "$root/scripts/display.sh"
if [ $wants_window -eq 1 ] && ! has_display; then
  tour="$root/build/tour"
  mkdir -p "$tour"
  echo "$(display_problem): taking the tour offscreen instead; screenshots and trace go to $tour" >&2
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    exec "$root/build/primer" --tour "$tour" --trace "$tour/trace.txt" "$@"
fi
exec "$root/build/primer" "$@"
