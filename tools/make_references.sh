#!/usr/bin/env bash
# Makes the picture reference frames again (tests/core/reference_frames/), for when the
# framing or the drawing changes on purpose. Every scene of tests/core/reference_scenes.h
# is run and shot at every size by the reference test itself, which writes the frames
# instead of comparing them.
#
#   tools/make_references.sh BUILD_DIR [SCENE]
#
# BUILD_DIR holds a built test_core (the CI's sanitizer build or a Release one: the
# frames come out alike). SCENE (busy, boss, forest) limits it to one scene. Look at
# every frame written before committing them.
set -euo pipefail

build=${1:?usage: tools/make_references.sh BUILD_DIR [SCENE]}
scene=${2:-}
root=$(cd "$(dirname "$0")/.." && pwd)
filter="Scenes/PictureReference.MatchesTheKeptFrame/${scene}*"
[[ -x "$build/test_core" ]] || { echo "no test_core in $build: build it first (ninja -C $build test_core)"; exit 1; }

SOAKBILL_WRITE_REFERENCES=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0" \
  "$build/test_core" --gtest_filter="$filter"
du -ch "$root"/tests/core/reference_frames/*.png | tail -n1
