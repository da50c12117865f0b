#!/usr/bin/env bash
# Measures how long the app takes from start to exit for one frame in a window, beside the
# least an SDL program does for the same (scripts/minimal-window.c: a window, one picture,
# exit): starts a virtual X display with a window manager, builds the minimal program, then
# runs the two in turn and prints each one's median wall time and their ratio.
#   bash scripts/first-frame.sh                 # 7 runs each
#   PRIMER_FIRST_RUNS=15 bash scripts/first-frame.sh
# The app measured: PRIMER_FIRST_BINARY (default build/primer), run as
#   primer --size 1024x768 --script one.txt     (one.txt: one frame)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${PRIMER_FIRST_RUNS:-7}
binary=${PRIMER_FIRST_BINARY:-build/primer}
picture=${PRIMER_FIRST_PICTURE:-build/assets/dong_37-1.png}  # a 1024x768 background
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -o "$work/minimal-window" scripts/minimal-window.c $(pkg-config --cflags --libs sdl2 SDL2_image)
[ -f "$picture" ] || picture=$(ls build/assets/*.png | head -n 1)

Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

printf 'wait 0.02\n' >"$work/one.txt"
# Milliseconds a command takes from start to exit.
took() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}
app=() minimal=()
for _ in $(seq "$runs"); do
  app+=("$(took "$binary" --size 1024x768 --script "$work/one.txt" --settings "$work/settings")")
  minimal+=("$(took "$work/minimal-window" "$picture")")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
a=$(median "${app[@]}") m=$(median "${minimal[@]}")
echo "first frame and exit, median of $runs (ms): app $a, minimal SDL program $m," \
  "ratio $(awk -v a="$a" -v m="$m" 'BEGIN {printf "%.2f", a / m}')"
echo "  app:     ${app[*]}"
echo "  minimal: ${minimal[*]}"
