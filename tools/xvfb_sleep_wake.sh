#!/usr/bin/env bash
# Leaves the game alone in a window under a virtual X server: after its idle time (tuned
# down from three minutes to 20 s, so the test takes about a minute) it must fall
# asleep, keep clearing floors while asleep, and wake when the slider is dragged with a
# real mouse, as the event log shows.
#
#   tools/xvfb_sleep_wake.sh PATH/TO/soakbill
#
# Exits 77 (skipped) when Xvfb or xdotool is missing, 0 when all of that happened.
set -uo pipefail

game=${1:-}
source "$(dirname "$0")/xvfb_common.sh"

# A strong squad, so floors go by quickly, asleep as awake. The clock of -quitafter is
# the game's; idle time is real time, and the two run together at the normal speed.
# The software renderer draws this minute of play in under half the processor time of
# the default one, and leaves the rest to the tests running beside it.
idle=20
SOAKBILL_DATA_DIR="$work/data" SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
  ASAN_OPTIONS=detect_leaks=0 \
  "$game" -squad 3 -tier 6 -size 540x960 -seed 1 -tune "SleepAfter=$idle" -quitafter $((idle + 45)) \
  -outdir "$work/out" >"$work/game.log" 2>&1 &
gpid=$!

win=$(timeout 10 xdotool search --sync --onlyvisible --name '^Soakbill$' | head -n1)
[[ -n "$win" ]] || { echo "FAIL: the game window never showed"; cat "$work/game.log"; exit 1; }

# Hands off for the idle time and the time it takes to notice, then 30 s of sleep.
sleep $((idle + 30))

# 540 x 960 pixels show the 1080 x 1920 canvas at half scale: the track runs from 115
# to 425 px at y 857, the knob (55 px) rests at its left end.
at() { xdotool mousemove --window "$win" "$1" "$2"; }
at 142 857; xdotool mousedown 1; sleep 0.1
for x in 160 200 250 300 340 370 380; do at "$x" 857; sleep 0.05; done
sleep 0.1; xdotool mouseup 1

wait "$gpid"; gpid=""
log="$work/out/metrics.csv"
[[ -f "$log" ]] || { echo "FAIL: no metrics.csv"; cat "$work/game.log"; exit 1; }
grep -E '^sleep,' "$log"
on=$(awk -F, '$1 == "sleep" && $3 == "on" { print $2; exit }' "$log")
off=$(awk -F, '$1 == "sleep" && $3 ~ /^off / { print $2; exit }' "$log")
[[ -n "$on" ]] || { echo "FAIL: the game never fell asleep"; exit 1; }
[[ -n "$off" ]] || { echo "FAIL: the slider did not wake the game"; exit 1; }
# Idle time is real time; the log's clock is game time, which the hit-stops of big fires
# hold back by a little. Sleep must come at the idle time, not before, not much after.
awk -v t="$on" -v i="$idle" 'BEGIN { exit !(t >= i - 2 && t <= i + 12) }' ||
  { echo "FAIL: asleep at ${on}s, not after $idle idle seconds"; exit 1; }
clears=$(awk -F, -v a="$on" -v b="$off" '$1 == "clear" && $2 > a && $2 < b' "$log" | wc -l)
echo "asleep from ${on}s to ${off}s, floors cleared meanwhile: $clears"
[[ "$clears" -ge 1 ]] || { echo "FAIL: no floor was cleared while asleep"; exit 1; }
echo "ok: asleep after the idle time, still clearing floors, woken by the slider"
