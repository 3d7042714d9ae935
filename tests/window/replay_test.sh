#!/usr/bin/env bash
# A recording watched in the real window: the title says "replay", F runs it
# 8 times as fast at once (in the middle of a long wait too), the game's own keys typed meanwhile change nothing, and it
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

# F (or Tab held) reaches 8x at once, also in the middle of a long wait of
# the game: in the simulator's game at speeds 10,10 the ball park is drawn
# with waits of 1.3 s, 3.0 s and 2.2 s from 5.4 s in. The key pressed 7 s
# in, during the 3 s one, has the picture go on within a few tenths of a
# second, not when that wait is over. $1 names the key, the rest presses it.
fast_in_a_long_wait() {
  local what=$1 appeared pressed
  shift
  SDL_AUDIODRIVER=dummy "$binary" --replay "$(dirname "$0")/../replays/sim_mix_10_10.kvxr" >"$work/game.log" 2>&1 &
  game_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Korvex Baseball - replay$' 2>/dev/null | head -n1)
  [ -n "$window" ] || fail "no window titled \"Korvex Baseball - replay\" appeared"
  appeared=$(now_us)
  xdotool windowfocus --sync "$window" || fail "cannot give the window the keyboard"
  sleep "$(awk -v a="$appeared" -v n="$(now_us)" 'BEGIN { printf "%.3f", 7 - (n - a) / 1e6 }')"
  "$@" || fail "cannot press $what"
  pressed=$(now_us)
  shot "$work/at_key.png" || fail "no screenshot at $what"
  goes_on() { shot "$work/now.png" && [ "$(compare -metric AE "$work/at_key.png" "$work/now.png" null: 2>&1)" != 0 ]; }
  retry 5 goes_on || fail "the replay's picture stood still after $what"
  took_ms=$((($(now_us) - pressed) / 1000))
  [ "$took_ms" -lt 1500 ] ||
    fail "$what ran the wait in progress at 8x only after it: the picture went on $took_ms ms after the key"
  press Escape
  wait_for_exit 10
  echo "$name: the picture went on $took_ms ms after $what in a long wait"
}
fast_in_a_long_wait F press f
fast_in_a_long_wait "Tab held" xdotool keydown Tab
xdotool keyup Tab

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
