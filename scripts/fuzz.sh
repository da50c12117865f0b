#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each one, all at once,
# for FUZZ_SECONDS seconds (default 30) from its seed corpus in fuzz/corpus. Fails when a
# target finds a crash or a broken promise; what it found is kept in build-fuzz/findings.
#
# A longer run, for instance an hour each:   FUZZ_SECONDS=3600 bash scripts/fuzz.sh
# One target only:                           bash scripts/fuzz.sh settings
# New inputs the fuzzers find go to build-fuzz/corpus/<target>, never into the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-30}
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(settings script png passages wav pngagree)

if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: no clang++; the seed corpora still run as the FuzzCorpus tests" >&2
  exit 0
fi
CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja} cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ \
  -DPRIMER_FUZZ=ON -DPRIMER_BENCH=OFF -DPRIMER_DESKTOP=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_targets

pids=()
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/findings/$t"
  build-fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$t/" \
    "build-fuzz/corpus/$t" "fuzz/corpus/$t" >"build-fuzz/fuzz_$t.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    stats=$(grep -E '^#[0-9]+.*DONE' "build-fuzz/fuzz_$t.log" | tail -1 || true)
    echo "fuzz $t: ${seconds}s clean: ${stats#*DONE}"
  else
    echo "fuzz $t: FAILED, see build-fuzz/fuzz_$t.log and build-fuzz/findings/$t" >&2
    tail -40 "build-fuzz/fuzz_$t.log" >&2
    failed=1
  fi
done
exit $failed
