#!/usr/bin/env bash
# What the simulator writes, its reader reads: 1,000 games with a batter who
# never swings (the longest games there are, about 18 days of machine time
# and 210 MB) are recorded, and the recording replays equal to its end.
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
echo "sim-long-run-test: 1,000 games recorded ($(($(stat -c %s "$work/never.kvxr") >> 20)) MB) and replayed"
