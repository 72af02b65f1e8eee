#!/usr/bin/env bash
# Sets up the machine, builds with sanitizers and warnings as errors, runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSOAKBILL_SANITIZE=ON -DSOAKBILL_WERROR=ON -DSOAKBILL_BENCH=OFF >/dev/null
cmake --build build-test -j "$jobs"
ctest --test-dir build-test -j "$jobs" --output-on-failure --timeout 600
