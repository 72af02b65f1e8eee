#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers)
# and runs each for the given seconds on a copy of its seed corpus.
#   tools/fuzz.sh [SECONDS=60] [TARGETS="record args replay"]
# Findings (crash-*, leak-*, timeout-*) land in build-fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
targets=${2:-"record args replay"}
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSOAKBILL_FUZZ=ON -DSOAKBILL_TESTS=OFF -DSOAKBILL_BENCH=OFF >/dev/null
cmake --build build-fuzz -j 6 --target $(for t in $targets; do printf 'fuzz_%s ' "$t"; done)
for t in $targets; do
  work=build-fuzz/corpus/$t findings=build-fuzz/findings/$t
  mkdir -p "$work" "$findings"
  cp -n tools/fuzz/corpus/$t/* "$work"/ 2>/dev/null || true
  echo "== fuzz_$t for ${seconds}s"
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ./build-fuzz/fuzz_$t -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$work" 2>&1 | tee build-fuzz/fuzz_$t.log |
    grep -E "^(stat::|#[0-9]+ +DONE|==[0-9]+==ERROR|SUMMARY)" || true
  crashes=$(find "$findings" -type f | wc -l)
  echo "fuzz_$t: findings $crashes"
done
