#!/usr/bin/env bash
# A recording watched in the real window: the title says "replay", F runs it
# 8 times as fast, the game's own keys typed meanwhile change nothing, and it
# ends by itself with status 0 once every check has held. A recording whose
# check was changed stops with the line naming the update and status 1; a
# damaged file is one line and status 2, before any window opens.
#
# Usage: replay_test.sh path/to/korvex
name=replay-test
source "$(dirname "$0")/harness.bash"
recording="$(dirname "$0")/../replays/window_short.kvxr"
[ -s "$recording" ] || fail "no recording at $recording"

# Watches $1 in the window, pressing F and then some of the game's keys.
watch() {
  watch_replay "$1"
  retry 5 test "$(xdotool getwindowname "$window" 2>/dev/null)" = "Korvex Baseball - replay, 8x" ||
    fail "F does not show 8x in the title: $(xdotool getwindowname "$window")"
  press q p s
  wait_for_exit 60
}

watch "$recording"
[ "$status" -eq 0 ] || fail "the replay did not end with status 0 (status $status): $(cat "$work/game.log")"

# One check changed: the fifth update's outs.
awk '/"update":5,/ { sub(/"outs":[0-9.]+/, "\"outs\":2.0") } { print }' "$recording" >"$work/changed.kvxr"
watch "$work/changed.kvxr"
[ "$status" -eq 1 ] || fail "a changed recording ended with status $status, not 1"
grep -q '^korvex: replay differs from the recording at update 5 (inning 1, outs 2, bases 0): outs is ' "$work/game.log" ||
  fail "no line naming update 5: $(cat "$work/game.log")"

# Cut short (the program was killed while it wrote): it plays in the window
# as far as it goes, one line says where it stops, status 0.
head -n 60 "$recording" >"$work/cut.kvxr"
head -c 40 <(sed -n 61p "$recording") >>"$work/cut.kvxr"  # and half of the next line
SDL_AUDIODRIVER=dummy timeout 60 "$binary" --replay "$work/cut.kvxr" >"$work/cut.log" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "a file cut short ended with status $status, not 0: $(cat "$work/cut.log")"
grep -v 'disk i/o audio\|Writing to file' "$work/cut.log" >"$work/cut.said"
[ "$(wc -l <"$work/cut.said")" -eq 1 ] && grep -q "cut.kvxr: cut short at update [0-9]*; played as far as it goes" "$work/cut.said" ||
  fail "not one line for a file cut short: $(cat "$work/cut.log")"

# Damaged in the middle: no window, one line, status 2.
{ head -n 30 "$recording"; echo '{"t":1,"waits":[16'; sed -n '31,$p' "$recording"; } >"$work/damaged.kvxr"
"$binary" --replay "$work/damaged.kvxr" >"$work/damaged.log" 2>&1
status=$?
[ "$status" -eq 2 ] || fail "a damaged file ended with status $status, not 2"
[ "$(wc -l <"$work/damaged.log")" -eq 1 ] && grep -q "damaged.kvxr:31: not a JSON object" "$work/damaged.log" ||
  fail "not one line for a damaged file: $(cat "$work/damaged.log")"

# A pipe given as a recording is never waited on: one line, status 2, at once.
mkfifo "$work/pipe.kvxr"
timeout 5 "$binary" --replay "$work/pipe.kvxr" >"$work/pipe.log" 2>&1
status=$?
[ "$status" -eq 2 ] || fail "a pipe given to --replay ended with status $status, not 2 (124: it hung)"
grep -q "pipe.kvxr: is not a regular file" "$work/pipe.log" || fail "no line for a pipe: $(cat "$work/pipe.log")"
echo "$name: ok"
