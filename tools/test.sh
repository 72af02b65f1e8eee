#!/usr/bin/env bash
# Sets up the machine, builds with sanitizers and warnings as errors, runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSOAKBILL_SANITIZE=ON -DSOAKBILL_WERROR=ON -DSOAKBILL_BENCH=OFF >/dev/null
cmake --build build-test -j "$jobs"
# One cpu slot per processor for the tests that compute; the few that mostly wait in real
# time (under a virtual X server, or killing the game) take none and run beside them.
cat >build-test/cpus.json <<JSON
{"version": {"major": 1, "minor": 0},
 "local": [{"cpu": [{"id": "0", "slots": $jobs}]}]}
JSON
ctest --test-dir build-test -j "$((jobs + 5))" --resource-spec-file "$PWD/build-test/cpus.json" \
  --output-on-failure --timeout 600
