#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers)
# and runs each for the given seconds on a copy of its seed corpus.
#   tools/fuzz.sh [SECONDS=60] [TARGETS="record args code update replay"]
# record: stored bytes as a save record; args: the command line; code: a pasted save
# code and the record inside one; update: the release site's answer to the update check;
# replay: a record file of a run, as a player's bug report brings one.
# Inputs reach half a megabyte (FUZZ_MAX_LEN), so records far longer than the game holds
# are tried; the update answer is read only up to a few kilobytes, so it stays at 8 KB.
# Large seed records are written into the working corpus, too large to keep in the repo.
# Findings (crash-*, leak-*, timeout-*, oom-*) land in build-fuzz/findings/<target>/; the
# script exits 1 when there are any.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
targets=${2:-"record args code update replay"}
max_len=${FUZZ_MAX_LEN:-524288}
# The build uses as many jobs as the machine has (FUZZ_JOBS to choose), and whichever
# clang is installed; the setup installs none, so say how to get one.
jobs=${FUZZ_JOBS:-$(nproc)}
cc=""
for v in clang-16 clang-15 clang-14 clang; do
  if command -v "$v" >/dev/null && command -v "${v/clang/clang++}" >/dev/null; then cc=$v; break; fi
done
if [ -z "$cc" ]; then
  echo "fuzz.sh: libFuzzer needs clang, which tools/setup.sh does not install: sudo apt-get install clang" >&2
  exit 2
fi
CC=$cc CXX=${cc/clang/clang++} cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSOAKBILL_FUZZ=ON -DSOAKBILL_TESTS=OFF -DSOAKBILL_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target $(for t in $targets; do printf 'fuzz_%s ' "$t"; done)

# `count` copies of each entry given, comma-separated, as the inside of a JSON array.
many() {
  awk -v n="$1" -v list="${*:2}" 'BEGIN {
    k = split(list, entries, " ")
    for (e = 1; e <= k; e++)
      for (i = 0; i < n; i++) printf "%s%s", (e > 1 || i > 0 ? "," : ""), entries[e]
  }'
}

# Records whose lists hold tens of thousands of entries where the game holds two or
# three, each under max_len: the shapes that once made the checks quadratic.
n=$((max_len / 8))
big_pet_on() {
  printf '{"version":1,"stage":3,"petOn":['
  many "$n" -1 0
  printf ']}'
}
big_worn() {
  printf '{"version":1,"stage":3,"skinOn":[5,'
  many $((n / 2)) -1 0
  printf '],"neckOn":[0,5,'
  many $((n / 2)) -1 0
  printf ']}'
}
big_bags() {
  printf '{"version":1,"stage":30,"bag":['
  many $((n / 12)) '{"tool":4,"tier":2}'
  printf '],"gear":['
  many $((n / 10)) 0,3,1 5,1,0
  printf '],"dex":['
  many $((n / 4)) 42
  printf '],"lv":['
  many $((n / 4)) 7
  printf ']}'
}

total=0
for t in $targets; do
  work=build-fuzz/corpus/$t findings=build-fuzz/findings/$t
  mkdir -p "$work" "$findings"
  cp -n tools/fuzz/corpus/$t/* "$work"/ 2>/dev/null || true
  len=$max_len
  case $t in
    record) for r in big_pet_on big_worn big_bags; do $r >"$work/$r.json"; done ;;
    code)
      # A record is also read as the inside of a code: one big one, as each run of it
      # costs as much as hundreds of small ones.
      cp -n tools/fuzz/corpus/record/* "$work"/ 2>/dev/null || true
      big_pet_on >"$work/big_pet_on.json"
      ;;
    update) len=8192 ;;
  esac
  echo "== fuzz_$t for ${seconds}s, inputs up to $len bytes"
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ./build-fuzz/fuzz_$t -max_total_time="$seconds" -max_len="$len" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$work" 2>&1 | tee build-fuzz/fuzz_$t.log |
    grep -E "^(stat::|#[0-9]+ +DONE|==[0-9]+==ERROR|SUMMARY)" || true
  crashes=$(find "$findings" -type f | wc -l)
  echo "fuzz_$t: findings $crashes"
  total=$((total + crashes))
done
# A finding is a failure: the run says so in its exit status too.
((total == 0))
