#!/usr/bin/env bash
# What the simulator writes, its reader reads: 1,000 games with a batter who
# never swings (the longest games there are, about 18 days of machine time
# and 210 MB) are recorded, and the recording replays equal to its end. A
# run longer than a recording may hold (1,001 games) is refused with one line
# and status 2, its recording cut short where the bounds are and readable.
#
# Usage: sim_long_run_test.sh path/to/korvex-sim
set -uo pipefail
sim=${1:?usage: $0 path/to/korvex-sim}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "sim-long-run-test: $*" >&2; exit 1; }

"$sim" --games 1000 --batter never --record "$work/never.kvxr" >"$work/run.json" 2>"$work/run.log" ||
  fail "the run ended with status $?: $(cat "$work/run.log")"
[ -s "$work/never.kvxr" ] || fail "no recording written"
"$sim" --replay "$work/never.kvxr" >"$work/replay.json" 2>"$work/replay.log" ||
  fail "its own recording did not replay (status $?): $(cat "$work/replay.log")"
grep -q '"updates":[1-9]' "$work/replay.json" || fail "the replay held no update: $(cat "$work/replay.json")"
"$sim" --games 1001 --batter contact --record "$work/over.kvxr" >"$work/over.json" 2>"$work/over.log"
status=$?
[ "$status" -eq 2 ] || fail "1,001 games recorded ended with status $status, not 2"
[ "$(wc -l <"$work/over.log")" -eq 1 ] && grep -q "longer than one recording may hold (more than 1000 games)" "$work/over.log" ||
  fail "not one line for a run too long: $(cat "$work/over.log")"
"$sim" --replay "$work/over.kvxr" >"$work/over-replay.json" 2>"$work/over-replay.log" ||
  fail "the run cut short at the bounds does not replay (status $?): $(cat "$work/over-replay.log")"
grep -q "cut short at update" "$work/over-replay.log" || fail "its replay does not say it is cut short"
echo "sim-long-run-test: 1,000 games recorded ($(($(stat -c %s "$work/never.kvxr") >> 20)) MB) and replayed"
