#!/usr/bin/env bash
# A player's run recorded in a window and replayed headless: under a virtual X server
# the game plays on from a saved record in a data folder of its own, with -record, while
# a real mouse taps and holds the upgrade cards, walks the camera, throws the joystick
# and changes a setting in the sound panel. The headless replay of the record must write
# the same event log, and leave the saved record as the recorded run left it.
#
#   tools/xvfb_record_replay.sh PATH/TO/soakbill
#
# Exits 77 (skipped) when Xvfb or xdotool is missing, 0 when the logs agree.
set -uo pipefail

game=${1:-}
source "$(dirname "$0")/xvfb_common.sh"

data="$work/data"
export SOAKBILL_DATA_DIR="$data" SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
# The saved record: a minute of play, headless, saved on quit.
"$game" -headless -seed 4 -quitafter 60 -outdir "$work/first" >"$work/first.log" 2>&1 ||
  { echo "FAIL: the first run failed"; cat "$work/first.log"; exit 1; }

# 540 x 960 pixels show the 1080 x 1920 canvas at half scale.
SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software \
  "$game" -size 540x960 -seed 1 -quitafter 40 -record "$work/run.txt" -outdir "$work/a" >"$work/game.log" 2>&1 &
gpid=$!

win=$(timeout 10 xdotool search --sync --onlyvisible --name '^Soakbill$' | head -n1)
[[ -n "$win" ]] || { echo "FAIL: the game window never showed"; cat "$work/game.log"; exit 1; }
sleep 2  # the first frames build the floor; the loading screen goes

at() { xdotool mousemove --window "$win" "$1" "$2"; }
tap() { at "$1" "$2"; xdotool mousedown 1; sleep "${3:-0.1}"; xdotool mouseup 1; sleep 0.3; }
# The upgrade cards (centres 93, 270 and 446 px at y 879): two taps and a long hold.
tap 93 879; tap 270 879; tap 446 879 1.2
# The camera button, twice: the first duck, then the second.
tap 490 169; tap 490 169
# The joystick: pressed in the middle, thrown to the right, let go.
at 270 450; xdotool mousedown 1; sleep 0.1
for x in 280 295 310 325 330; do at "$x" 450; sleep 0.05; done
sleep 0.2; xdotool mouseup 1; sleep 0.3
# The sound panel: opened, shaking set to "약하게", closed.
tap 430 169; tap 345 422; tap 484 214
tap 93 879

wait "$gpid"; gpid=""
[[ -f "$work/a/metrics.csv" && -f "$work/run.txt" ]] || { echo "FAIL: no log or record"; cat "$work/game.log"; exit 1; }
cp "$data/prefs.db" "$work/saved.db"

"$game" -headless -replay "$work/run.txt" -outdir "$work/b" >"$work/replay.log" 2>&1 ||
  { echo "FAIL: the replay failed"; cat "$work/replay.log"; exit 1; }

echo "record: $(wc -l <"$work/run.txt") lines, $(grep -c '^dt ' "$work/run.txt") frame times"
echo "commands:" $(awk '$1 == "c" { print $3 }' "$work/run.txt" | sort | uniq -c | awk '{ print $2 "x" $1 }')
grep -q '^save ' "$work/run.txt" || { echo "FAIL: the record does not hold the saved record"; exit 1; }
for kind in hold camera steer comfort; do
  grep -q "^c [0-9]* $kind " "$work/run.txt" || { echo "FAIL: no $kind command was recorded"; exit 1; }
done
cmp -s "$work/a/metrics.csv" "$work/b/metrics.csv" || {
  echo "FAIL: the replay's log differs"; diff "$work/a/metrics.csv" "$work/b/metrics.csv" | head -20; exit 1; }
cmp -s "$data/prefs.db" "$work/saved.db" || { echo "FAIL: the replay changed the saved record"; exit 1; }
echo "ok: $(wc -l <"$work/a/metrics.csv") log lines alike; the store untouched by the replay"
