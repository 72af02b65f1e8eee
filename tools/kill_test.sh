#!/usr/bin/env bash
# Kills a saving game with SIGKILL at random moments and checks after every kill what
# the next start would find: the store opens cleanly, the record reads, and its stage
# is never below the stage found after the previous kill (a kill may lose only the
# time since the last save, never progress that was already on disk). The last LOCKED
# runs also have another program take the store's lock at a random moment, for a random
# while (as a backup tool or a sync client does): the game must never write over a
# record it could not read, nor lose one.
#   tools/kill_test.sh [KILLS=200] [MAX_SECONDS=1.5] [GAME=build/soakbill] [CHECK=build/save_check] [LOCKED=0]
# Prints one line per kill and a summary; exits 1 when any record was lost, unreadable
# or went back, and 77 (skipped) when the game, the checker or a tool it needs is missing.
set -uo pipefail
cd "$(dirname "$0")/.."
kills=${1:-200}
maxSeconds=${2:-1.5}
game=${3:-build/soakbill}
check=${4:-build/save_check}
locked=${5:-0}
for tool in awk mktemp; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is missing"
    exit 77
  fi
done
for exe in "$game" "$check"; do
  if [[ ! -x $exe ]]; then
    echo "skipped: $exe is missing"
    exit 77
  fi
done
work=$(mktemp -d "${TMPDIR:-/tmp}/sb_kill_XXXXXX")
trap 'rm -rf "$work"' EXIT
data=$work/data

# A random number of seconds from lo to hi.
between() { awk -v s="$RANDOM" -v lo="$1" -v hi="$2" 'BEGIN { srand(s); printf "%.3f", lo + rand() * (hi - lo) }'; }

prev=0 lost=0 unreadable=0 back=0 saved=0 midSave=0 holds=0
for ((i = 1; i <= kills; i++)); do
  holder=""
  if ((i > kills - locked)) && [[ -f $data/prefs.db ]]; then
    # Another program takes the lock a little before or after the start, for a while.
    (sleep "$(between 0 "$maxSeconds")"; exec "$check" --hold "$data" "$(between 50 2500 | cut -d. -f1)") >/dev/null 2>&1 &
    holder=$!
    ((holds++))
  fi
  # A saving run: not throw-away, game time sped up so the floors go by.
  SOAKBILL_DATA_DIR=$data "$game" -headless -timescale 6 -seed "$i" -size 270x480 >/dev/null 2>&1 &
  pid=$!
  sleep "$(between 0.02 "$maxSeconds")"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if [[ -n $holder ]]; then
    kill -KILL "$holder" 2>/dev/null
    wait "$holder" 2>/dev/null
  fi
  # A journal left with content means the kill cut a flush off half-way.
  cut=""
  if [[ -s $data/prefs.db-journal ]]; then
    cut=", cut a save off"
    ((midSave++))
  fi
  out=$("$check" "$data" 2>&1)
  rc=$?
  verdict=ok
  if ls "$data" 2>/dev/null | grep -q corrupt; then
    verdict="store moved aside"
    ((unreadable++))
    rm -f "$data"/*corrupt*
  elif ((rc == 0)); then
    stage=${out#stage }
    ((saved++))
    if ((stage < prev)); then
      verdict="stage went back from $prev"
      ((back++))
    fi
    prev=$stage
  elif ((rc == 2)); then
    if ((prev > 0)); then
      verdict="record lost"
      ((lost++))
    else
      verdict="no save yet"
    fi
  else
    verdict="unreadable"
    ((unreadable++))
  fi
  echo "kill $i: $out ($verdict$cut)"
done
echo "kills $kills (with another program taking the lock $holds): during a save $midSave, with a record" \
  "$saved, lost $lost, unreadable $unreadable, went back $back, last stage $prev"
((lost == 0 && unreadable == 0 && back == 0))
