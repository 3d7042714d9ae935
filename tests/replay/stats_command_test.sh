#!/usr/bin/env bash
# korvex --stats as a player runs it: the kept games by default, the table
# on stdout, --json that parses, a line on stderr for each file not counted,
# and the status: 0 all counted, 1 some not, 2 none readable.
#
# Usage: stats_command_test.sh path/to/korvex source-folder
set -u
binary=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "stats_command_test: $*" >&2; exit 1; }
export XDG_STATE_HOME="$work/state" HOME="$work"
kept="$work/state/korvex/replays"
mkdir -p "$kept"
cp "$source/tests/replays/sim_mix_10_10.kvxr" "$source/tests/replays/window_short.kvxr" "$kept/"

"$binary" --stats >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "the kept games gave status $status: $(cat "$work/err")"
[ ! -s "$work/err" ] || fail "all counted, yet stderr says: $(cat "$work/err")"
grep -q '^Korvex Baseball: [0-9]* games\? from 2 recordings' "$work/out" || fail "no heading: $(cat "$work/out")"
grep -q '^Total ' "$work/out" || fail "no totals row: $(cat "$work/out")"

"$binary" --stats --json >"$work/json" 2>"$work/err" || fail "--json gave status $?"
python3 -c 'import json, sys; d = json.load(open(sys.argv[1])); assert d["recordings"] == 2 and d["teams"], d' "$work/json" ||
  fail "--json does not parse as the season: $(cat "$work/json")"

echo "not a recording" >"$kept/damaged.kvxr"
"$binary" --stats "$kept" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "a damaged file among good ones gave status $status, not 1"
[ "$(wc -l <"$work/err")" -eq 1 ] && grep -q 'damaged.kvxr' "$work/err" || fail "not one line naming the damaged file: $(cat "$work/err")"
[ "$(ls "$kept" | wc -l)" -eq 3 ] || fail "--stats wrote into the folder: $(ls "$kept")"

"$binary" --stats "$kept/damaged.kvxr" "$work/none.kvxr" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 2 ] || fail "nothing readable gave status $status, not 2"
[ "$(wc -l <"$work/err")" -eq 2 ] || fail "not a line for each file: $(cat "$work/err")"
echo "stats_command_test: passed"
