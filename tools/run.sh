#!/usr/bin/env bash
# Sets up the machine, builds the game (optimised) and runs it; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DSOAKBILL_TESTS=OFF >/dev/null
cmake --build build -j "$jobs" --target soakbill
exec ./build/soakbill "$@"
