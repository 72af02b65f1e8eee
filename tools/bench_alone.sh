#!/usr/bin/env bash
# Does each benchmark give the same figure alone as in the full program? Runs the whole
# benchmark program and, beside it, every benchmark in a process of its own, each pinned
# to one core; swaps the two cores every round so neither side keeps the better one; and
# prints, per benchmark, the median over the rounds of both and their ratio
# (full / alone). A ratio outside 0.90-1.10 is marked.
#
#   tools/bench_alone.sh [-r ROUNDS] [-c CORE_A,CORE_B] [-b BENCH_BINARY] [-o OUT_DIR] [FILTER]
#
# FILTER is a Google Benchmark regular expression: only the matching benchmarks are run
# alone (the full program always runs everything). The binary defaults to
# build-rel/soakbill_bench (cmake -DCMAKE_BUILD_TYPE=Release -DSOAKBILL_BENCH=ON); a copy
# of it is run, so a rebuild meanwhile changes nothing. Every round already in OUT_DIR
# counts: -r 0 -o OUT_DIR prints the table of an earlier call again. With
# SOAKBILL_BENCH_ONE_PROCESS=1 the full program runs every benchmark in one process, as
# it once did, to see what an earlier benchmark's leftovers change.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=3
cores=6,7
bin=build-rel/soakbill_bench
out=""
while getopts "r:c:b:o:" opt; do
  case $opt in
    r) rounds=$OPTARG ;;
    c) cores=$OPTARG ;;
    b) bin=$OPTARG ;;
    o) out=$OPTARG ;;
    *) sed -n '2,12p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
filter=${1:-.}
core_a=${cores%,*}
core_b=${cores#*,}
[[ -x $bin ]] || { echo "no benchmark program at $bin" >&2; exit 1; }
out=${out:-$(mktemp -d /tmp/bench_alone_XXXXXX)}
mkdir -p "$out"
first=$(find "$out" -name 'full_*.json' | wc -l)
if ((rounds > 0)); then
  cp "$bin" "$out/soakbill_bench.$$"
  bin=$out/soakbill_bench.$$
  "$bin" --benchmark_list_tests --benchmark_filter="$filter" 2>/dev/null >"$out/names.txt"
fi
mapfile -t names <"$out/names.txt"
echo "${#names[@]} benchmarks alone, ${rounds} more rounds on cores $core_a and $core_b; results in $out" >&2

# Every benchmark alone, one process each, one after the other on core $1.
run_alone() {
  local core=$1 round=$2 i=0 name
  for name in "${names[@]}"; do
    local pattern
    pattern="^$(printf '%s' "$name" | sed 's/[][().*+?^$|\\{}]/\\&/g')\$"
    taskset -c "$core" "$bin" --benchmark_filter="$pattern" \
      --benchmark_out="$out/alone_${round}_$i.json" --benchmark_out_format=json \
      >/dev/null 2>>"$out/alone_$round.log" || echo "failed: $name" >>"$out/alone_$round.log"
    i=$((i + 1))
  done
}

for ((r = first; r < first + rounds; r++)); do
  if ((r % 2 == 0)); then full=$core_a alone=$core_b; else full=$core_b alone=$core_a; fi
  echo "round $((r + 1)): full program on core $full, alone on core $alone" >&2
  taskset -c "$full" "$bin" --benchmark_out="$out/full_$r.json" --benchmark_out_format=json \
    >/dev/null 2>"$out/full_$r.log" &
  full_pid=$!
  run_alone "$alone" "$r"
  wait "$full_pid"
done
rm -f "$out/soakbill_bench.$$"

python3 - "$out" "${names[@]}" <<'EOF'
import glob, json, statistics, sys

out, names = sys.argv[1], sys.argv[2:]
rounds = len(glob.glob(f"{out}/full_*.json"))

def figures(path):
    """Benchmark name -> (time, unit): the median of its repetitions where it has them."""
    try:
        data = json.load(open(path))
    except (OSError, ValueError):
        return {}
    got = {}
    for b in data.get("benchmarks", []):
        if b.get("error_occurred"):
            got[b["run_name"]] = (None, b.get("error_message", "error"))
            continue
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                got[b["run_name"]] = (b["real_time"], b["time_unit"])
        elif b["run_name"] not in got:
            got[b["run_name"]] = (b["real_time"], b["time_unit"])
    return got

full, alone = {}, {}
for r in range(rounds):
    for name, v in figures(f"{out}/full_{r}.json").items():
        full.setdefault(name, []).append(v)
    for path in glob.glob(f"{out}/alone_{r}_*.json"):
        for name, v in figures(path).items():
            alone.setdefault(name, []).append(v)

def median(vs):
    times = [t for t, _ in vs if t is not None]
    return (statistics.median(times), vs[0][1]) if times else (None, vs[0][1] if vs else "")

width = max(len(n) for n in names)
print(f"{'benchmark':<{width}} {'alone':>12} {'full':>12} {'unit':>4}  full/alone  spread(alone,full)")
outside = 0
for n in names:
    a, unit = median(alone.get(n, []))
    f, _ = median(full.get(n, []))
    if a is None or f is None:
        print(f"{n:<{width}} {'-':>12} {'-':>12}        missing {alone.get(n)} {full.get(n)}")
        outside += 1
        continue
    ratio = f / a
    def spread(vs):
        ts = [t for t, _ in vs if t is not None]
        return (max(ts) - min(ts)) / statistics.median(ts) if ts else 0
    mark = "" if 0.9 <= ratio <= 1.1 else "  <-- outside 10 %"
    outside += mark != ""
    print(f"{n:<{width}} {a:>12.4g} {f:>12.4g} {unit:>4}  {ratio:>10.3f}  "
          f"{spread(alone[n]):>5.0%} {spread(full[n]):>5.0%}{mark}")
print(f"{len(names) - outside} of {len(names)} within 10 %, medians of {rounds} rounds")
EOF
