#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them; arguments go to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs" --target soakbill_bench
exec ./build/soakbill_bench "$@"
