#!/usr/bin/env bash
# Plays the bag with a real mouse: under a virtual X server the game opens windowed on
# the bag ("-bag": free boxes), two taps on the draw button bring two tier-1 tools, and
# a drag of the first onto the second must merge them, as the event log shows.
#
#   tools/xvfb_bag_drag.sh PATH/TO/soakbill
#
# Exits 77 (skipped) when Xvfb or xdotool is missing, 0 when the merge happened.
set -uo pipefail

game=${1:-}
source "$(dirname "$0")/xvfb_common.sh"

# 540 x 960 pixels: the canvas is 1080 x 1920 units at half scale.
SOAKBILL_DATA_DIR="$work/data" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
  "$game" -bag -size 540x960 -seed 1 -quitafter 8 -outdir "$work/out" >"$work/game.log" 2>&1 &
gpid=$!

win=$(timeout 10 xdotool search --sync --onlyvisible --name '^Soakbill$' | head -n1)
[[ -n "$win" ]] || { echo "FAIL: the game window never showed"; cat "$work/game.log"; exit 1; }
sleep 1.5  # the first frames build the floor

at() { xdotool mousemove --window "$win" "$1" "$2"; }
# The draw button (canvas 28, 1510, 504 x 96) twice: two boxes, two tier-1 tools.
for _ in 1 2; do
  at 140 779; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.4
done
# Slot 0 (centre 124, 958) dragged onto slot 1 (332, 958), in small steps.
at 62 479; xdotool mousedown 1; sleep 0.1
for x in 70 85 100 120 140 160 166; do at "$x" 481; sleep 0.05; done
sleep 0.1; xdotool mouseup 1

wait "$gpid"; gpid=""
log="$work/out/metrics.csv"
[[ -f "$log" ]] || { echo "FAIL: no metrics.csv"; cat "$work/game.log"; exit 1; }
boxes=$(grep -c '^box,' "$log")
merges=$(grep -c '^merge,' "$log")
echo "boxes opened: $boxes, merges: $merges"
grep -E '^(box|merge),' "$log"
[[ "$boxes" -eq 2 && "$merges" -eq 1 ]] || { echo "FAIL: the drag did not merge two tools"; exit 1; }
echo "ok: the dragged tool merged"
