#!/usr/bin/env bash
# Types whole sessions into the real window under Xvfb and keeps their
# recordings (korvex --record). Not a test of its own: it makes the window
# recordings of tests/replays, which ctest then replays headless.
#
# Nobody swings, so chance alone decides each game once its seed is known;
# the seed comes from the clock's seconds when the game starts (the sum of
# their two digits). The script presses Enter after the home team's name at
# the moment that gives the wanted sum; with no swings the games then run as
# they do in the simulator:
#   first game, digit sum 7, then a second game with digit sum 7: it ends on
#   a pick-off for the third out in the top of the ninth, the home team ahead;
#   first game, digit sum 7, then a second game with digit sum 3: it ends on
#   a walk with the bases loaded in the bottom of the ninth.
# A session at speeds 1 and 1 takes about 20 minutes. The short one takes
# half a minute: a few pitches with swings, H, Pause with the space bar
# pressed while paused, and Q.
#
# Usage: type_in_window.sh path/to/korvex pickoff|walkoff|short OUT.kvxr
name=type-in-window
scenario=${2:?usage: $0 path/to/korvex pickoff|walkoff|short OUT.kvxr}
out=${3:?usage: $0 path/to/korvex pickoff|walkoff|short OUT.kvxr}
source "$(dirname "$0")/../window/harness.bash"

# The pre-pitch waits of each game, as the simulator counts them for these seeds.
first_game_pitches=324
second_game_pitches_pickoff=330
second_game_pitches_walkoff=311
pitch_every=2.0  # seconds: about as slow as the game takes a pitch, so few keys pile up

[ -e "$out" ] && fail "$out is there already"
SDL_AUDIODRIVER=dummy "$binary" --record "$out" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Korvex Baseball$' 2>/dev/null | head -n1)
[ -n "$window" ] || fail "no window appeared"
xdotool windowfocus --sync "$window" || fail "cannot give the window the keyboard"

# Presses Enter at the moment that makes the game's seed from seconds whose
# digits add up to $1: the seed is read about 1.1 s after the Enter.
enter_for_digit_sum() {
  local want=$1 now sec frac next
  while :; do
    now=$EPOCHREALTIME
    sec=$(( ${now%[.,]*} % 60 ))
    frac=${now#*[.,]}
    next=$(( (sec + 1) % 60 ))
    if [ $(( next / 10 + next % 10 )) -eq "$want" ] && [ "${frac:0:2}" -ge 40 ] && [ "${frac:0:2}" -le 45 ]; then
      xdotool key Return
      return
    fi
    sleep 0.005
  done
}

# The start-up pages up to the home team's name; $1 "m" to read the advice
# page, $2 and $3 the teams, $4 the pitching speed (1 unless given).
start_up() {
  sleep 3
  press x
  sleep 1
  press x
  sleep 1
  if [ "$1" = m ]; then
    press m
    sleep 1
  fi
  press x
  sleep 1
  type_line 21   # refused: the prompt comes again
  sleep 1
  type_line 1
  type_line "${4:-1}"
  sleep 1
  type_line "$2"
  sleep 0.5
  xdotool type --delay 60 "$3"
}

# $1 pitches, with P every $pitch_every seconds; "extra" keys before chosen pitches.
pitches() {
  local n=$1 i
  for ((i = 1; i <= n; ++i)); do
    case "$scenario:$game:$i" in
      pickoff:1:40) press h; sleep 1 ;;
      pickoff:1:60)
        # S with a refused speed, then the same speeds again.
        press s; sleep 1; type_line 25; sleep 1; type_line 1; sleep 1; type_line 1; sleep 1 ;;
      walkoff:1:50)
        # Pause, a stray key and the space bar while paused (both dropped), Pause again.
        press Pause; sleep 2; press p; press space; sleep 1; press Pause; sleep 1 ;;
    esac
    press p
    sleep "$pitch_every"
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended in game $game at pitch $i"
  done
}

# Answers the question at the end of a game with $1. Only a key pressed once
# the question is asked answers it: the P presses still queued, the last
# play and the final screen's pauses are let run first.
answer() {
  sleep 40
  press "$1"
}

if [ "$scenario" = short ]; then
  start_up - Tigers Cubs 10
  xdotool key Return
  sleep 3
  for delay in 0.85 0.9 0.95 1.0 1.05 0.8 0.88 0.92; do
    press p
    sleep "$delay"
    press space
    sleep 3
  done
  press h
  sleep 1
  press Pause; sleep 1; press space; sleep 1; press Pause
  sleep 1
  press q
  wait_for_exit 30
  [ "$status" -eq 0 ] || fail "the game did not end by itself (status $status)"
  echo "$name: recorded $out"
  exit 0
fi

game=1
start_up m Tigers Cubs
enter_for_digit_sum 7
sleep 3
pitches "$first_game_pitches"
answer y
game=2
sleep 8
case "$scenario" in
  pickoff)
    start_up - Royals Mets
    enter_for_digit_sum 7
    sleep 3
    pitches "$second_game_pitches_pickoff"
    answer q  # any key but Y leaves at the end
    ;;
  walkoff)
    start_up - Royals Mets
    enter_for_digit_sum 3
    sleep 3
    pitches "$second_game_pitches_walkoff"
    answer y
    game=3
    sleep 8
    start_up - Reds Cards
    xdotool key Return
    sleep 4
    press q  # Q before a pitch leaves the game
    ;;
esac
wait_for_exit 120
[ "$status" -eq 0 ] || fail "the game did not end by itself (status $status)"
[ -s "$out" ] || fail "no recording in $out"
echo "$name: recorded $out"
