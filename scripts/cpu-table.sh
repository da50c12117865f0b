#!/usr/bin/env bash
# Prints, in one run, the processor time of every screen and scene layer in the three windows
# a user meets, side by side: 1024x768 pixel for pixel (on a 1366x768 screen), fitted to a
# 1366x768 screen (988x741, scaled, with bars) and full screen on 1920x1080 (1440x1080 and
# bars), each with its ratio to the 1024x768 figure. Each figure is scripts/cpu.sh's (% of
# one core, process CPU over PRIMER_CPU_SECONDS); the three windows of a row are measured in
# turn, round after round, and the table shows each one's median.
#   bash scripts/cpu-table.sh                                 # every row, 3 rounds of 30 s
#   PRIMER_CPU_ROWS='home reading 3 9' bash scripts/cpu-table.sh
#   PRIMER_CPU_ROUNDS=5 PRIMER_CPU_SECONDS=20 bash scripts/cpu-table.sh
#   PRIMER_CPU_CPUS=0-3 bash scripts/cpu-table.sh             # pinned to these cores
# Rows: home, chapters (the chapter map), readthrough, reading (passage 8) and every scene
# layer by number (as many as the program's help names). PRIMER_CPU_BINARY names the program measured, as for scripts/cpu.sh;
# SDL_RENDER_DRIVER and the like pass through to it.
set -euo pipefail
cd "$(dirname "$0")/.."
# The help says "--scene N ... (1 to N)": every layer the program has, not a count written here.
layers=$("${PRIMER_CPU_BINARY:-build/primer}" --help | sed -n 's/.*--scene N.*(1 to \([0-9]*\)).*/\1/p')
[ -n "$layers" ] || { echo "cpu-table.sh: the program's help names no scene layers" >&2; exit 1; }
rows=${PRIMER_CPU_ROWS:-home chapters readthrough reading $(seq -s ' ' "$layers")}
rounds=${PRIMER_CPU_ROUNDS:-3}
export PRIMER_CPU_SECONDS=${PRIMER_CPU_SECONDS:-30}
pin=()
[ -z "${PRIMER_CPU_CPUS:-}" ] || pin=(taskset -c "$PRIMER_CPU_CPUS")

# One figure (% of one core) of row $1 in window $2 (one, fit or full).
measure() {
  local start='' scene='' out
  case $1 in
    home) ;;
    chapters) start='tap 512 377' ;;
    readthrough) start=$'tap 512 377\nwait 1.5\ntap 836 217' ;;
    reading) start=$'tap 512 377\nwait 1.5\ntap 522 285' ;;
    [0-9] | [0-9][0-9]) scene=$1 ;;
    *) echo "cpu-table.sh: unknown row $1" >&2; exit 2 ;;
  esac
  # A screen reached by taps gets two more seconds to come in, however slow the start.
  local settle=${PRIMER_CPU_SETTLE:-4}
  [ -z "$start" ] || settle=$((settle + 2))
  local env=(PRIMER_CPU_START="$start" PRIMER_CPU_SCENE="$scene" PRIMER_CPU_SETTLE="$settle")
  case $2 in
    one) env+=(PRIMER_CPU_SCREEN=1366x768 PRIMER_CPU_FIT= PRIMER_CPU_FULL=) ;;
    fit) env+=(PRIMER_CPU_SCREEN=1366x768 PRIMER_CPU_FIT=1 PRIMER_CPU_FULL=) ;;
    full) env+=(PRIMER_CPU_SCREEN=1920x1080 PRIMER_CPU_FIT= PRIMER_CPU_FULL=1) ;;
  esac
  out=$(env "${env[@]}" "${pin[@]}" bash scripts/cpu.sh)
  # From the seconds of CPU and of running, to more places than cpu.sh prints.
  awk '/ s of CPU in / { printf "%.3f\n", 100 * $1 / $6 }' <<<"$out"
}
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

echo "% of one core, median of $rounds rounds of ${PRIMER_CPU_SECONDS} s" \
  "(${PRIMER_CPU_BINARY:-build/primer}${PRIMER_CPU_CPUS:+, cores $PRIMER_CPU_CPUS})"
printf '%-12s %9s %9s %9s %7s %7s\n' row 1024x768 fitted full fit/1 full/1
for row in $rows; do
  one=() fit=() full=()
  for _ in $(seq "$rounds"); do
    one+=("$(measure "$row" one)")
    fit+=("$(measure "$row" fit)")
    full+=("$(measure "$row" full)")
  done
  o=$(median "${one[@]}") f=$(median "${fit[@]}") u=$(median "${full[@]}")
  awk -v r="$row" -v o="$o" -v f="$f" -v u="$u" 'BEGIN {
    printf "%-12s %8.2f%% %8.2f%% %8.2f%% %6.2fx %6.2fx\n", r, o, f, u,
      (o > 0 ? f / o : 0), (o > 0 ? u / o : 0) }'
done
