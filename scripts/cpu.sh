#!/usr/bin/env bash
# Measures how much processor time the app needs while it shows the home screen in a window:
# starts a virtual X display with a window manager, runs build/primer in a window at
# 1024x768, waits for the start-up and the title's drop to pass, then reports the process's
# CPU time (user + system, every thread) per second of running over a steady stretch, and
# the X server's beside it.
#   bash scripts/cpu.sh                           # the renderer the app chooses
#   SDL_RENDER_DRIVER=opengl bash scripts/cpu.sh  # force a renderer (software, opengl, ...)
#   PRIMER_CPU_SCENE=7 bash scripts/cpu.sh        # scene layer 7 alone instead of the home screen
#   PRIMER_CPU_START='tap 512 377' bash scripts/cpu.sh  # script lines first (here: the chapter map)
#   PRIMER_CPU_FIT=1 bash scripts/cpu.sh          # the window fitted to the screen (scaled, bars)
#   PRIMER_CPU_SCREEN=1920x1080 PRIMER_CPU_FULL=1 bash scripts/cpu.sh  # full screen, as F11
# The screen is PRIMER_CPU_SCREEN (default 1366x768). With PRIMER_CPU_FULL=1 the window
# manager makes the window full screen (as F11 or Alt+Enter asks it to); the surface stays
# 1024x768, scaled to the screen with bars.
# Settle and measure times in seconds: PRIMER_CPU_SETTLE (default 4), PRIMER_CPU_SECONDS (10);
# the program measured: PRIMER_CPU_BINARY (default build/primer).
set -euo pipefail
cd "$(dirname "$0")/.."
settle=${PRIMER_CPU_SETTLE:-4}
seconds=${PRIMER_CPU_SECONDS:-10}
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb prints its display number on the descriptor given once it takes clients.
binary=${PRIMER_CPU_BINARY:-build/primer}
screen=${PRIMER_CPU_SCREEN:-1366x768}
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
server=$!
pids+=($server)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
wm=()
if [ -n "${PRIMER_CPU_FULL:-}" ]; then
  cat >"$work/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications><application class="*"><fullscreen>yes</fullscreen></application></applications>
</openbox_config>
XML
  wm=(--config-file "$work/rc.xml")
fi
openbox "${wm[@]}" >/dev/null 2>&1 &
pids+=($!)
sleep 1

{
  if [ -n "${PRIMER_CPU_START:-}" ]; then printf 'wait 3\n%s\n' "$PRIMER_CPU_START"; fi
  printf 'wait %s\n' "$((settle + seconds + 2))"
} >"$work/script"
args=(--script "$work/script" --settings "$work/settings")
[ -n "${PRIMER_CPU_FIT:-}" ] || args+=(--size 1024x768)
[ -z "${PRIMER_CPU_SCENE:-}" ] || args+=(--scene "$PRIMER_CPU_SCENE")
"$binary" "${args[@]}" >"$work/out" 2>&1 &
app=$!
pids+=($app)
ticks=$(getconf CLK_TCK)
cpu() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
sleep "$settle"
[ -z "${PRIMER_CPU_START:-}" ] || sleep 3
start_cpu=$(cpu "$app") start_server=$(cpu "$server")
start=$(date +%s.%N)
sleep "$seconds"
end_cpu=$(cpu "$app") end_server=$(cpu "$server")
end=$(date +%s.%N)
# The window's size as the window manager left it.
size=$(xwininfo -root -tree 2>/dev/null | awk '/primer/ { print $(NF-1); exit }' | cut -d+ -f1 || true)
[ -z "$size" ] || echo "window ${size} on a ${screen} screen"
awk -v c0="$start_cpu" -v c1="$end_cpu" -v t0="$start" -v t1="$end" -v hz="$ticks" \
  'BEGIN { cpu = (c1 - c0) / hz; wall = t1 - t0;
           printf "%.2f s of CPU in %.2f s: %.1f%% of one core\n", cpu, wall, 100 * cpu / wall }'
# The X server's share, which takes the window's pixels: not the app's own figure.
awk -v c0="$start_server" -v c1="$end_server" -v t0="$start" -v t1="$end" -v hz="$ticks" \
  'BEGIN { printf "the X server meanwhile %.1f%% of one core\n", 100 * (c1 - c0) / hz / (t1 - t0) }'
