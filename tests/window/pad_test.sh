#!/usr/bin/env bash
# The whole program played with a game controller and no key at all: SDL's
# virtual joystick, attached inside the program as a game controller
# (KORVEX_TEST_PAD names the FIFO the test writes button names into; SDL
# turns each press into its controller events, which go the way a real
# pad's do). A through the title pages, up and down for the two speeds, A for
# the team names the first time, A and Enter; 20 pitches with X and Start and
# swings with A; the answers kept in settings.toml. Then a second run: A on
# each empty line types the answer given last time. A binding in the
# settings that cannot be had is named in one line and the default plays.
#
# Usage: pad_test.sh path/to/korvex
name=pad-test
source "$(dirname "$0")/harness.bash"

mkfifo "$work/pad" || fail "cannot make the controller's FIFO"
export KORVEX_TEST_PAD="$work/pad"
settings="$XDG_CONFIG_HOME/korvex/settings.toml"
mkdir -p "$XDG_CONFIG_HOME/korvex"
printf '[keys]\nswing = "Nonesuch"\n' >"$settings"

# Buttons pressed (SDL's names), a tenth of a second apart.
pad() {
  local button
  for button; do
    timeout 5 sh -c 'echo "$1" >"$2"' _ "$button" "$work/pad" || fail "the program takes no controller button ($button)"
    sleep 0.12
  done
}

# Waits up to $1 seconds for the window to show something other than
# screenshot $2.
picture_changes() {
  local deadline=$((SECONDS + $1)) differ
  while [ "$SECONDS" -lt "$deadline" ]; do
    shot "$work/now.png" || continue
    differ=$(compare -metric AE "$2" "$work/now.png" null: 2>&1)
    [ "${differ%% *}" != 0 ] && return 0
    sleep 0.1
  done
  return 1
}

title_shown() { page_shows 640 480 "22 27 AA0000 red pennant" "572 95 FF5555 light red pennant on the right edge"; }
park_shown() { page_shows 640 200 "400 100 00AA00 outfield grass" "201 144 FFFFFF second base"; }

# Through the title, welcome and speeds pages with A, a page at a time.
pages_with_a() {
  retry 20 title_shown || fail "no title page:$mismatch"
  pad a
  retry 10 page_shows 640 480 "572 95 000000 cleared right edge" || fail "A on the title page shows no welcome page"
  cp "$work/shot.png" "$work/welcome.png"
  pad a
  picture_changes 10 "$work/welcome.png" || fail "A on the welcome page shows no speeds page"
  cp "$work/now.png" "$work/speeds.png"
  pad a
  picture_changes 10 "$work/speeds.png" || fail "A on the speeds page shows no game speed question"
  sleep 0.3
}

# The keys of the newest recording kept, as characters ("\r" Enter), the
# keys a trap caught left out.
recorded_keys() {
  local newest
  newest=$(ls -t "$(find "$XDG_STATE_HOME" -name '*.kvxr' -printf '%h\n' | head -n1)"/*.kvxr | head -n1)
  python3 -c '
import json, sys
out = []
for line in open(sys.argv[1]):
    j = json.loads(line)
    if "key" in j and not j.get("trapped", False):
        out.append(chr(j["key"]))
print(repr("".join(out)))' "$newest"
}

# --- the first run: the defaults of everything asked
start_game
pages_with_a
pad dpup dpup dpup a                  # game speed 3
pad dpup dpup dpup dpup dpup dpdown a # pitching speed 4
pad a a                               # "Visitors", then Enter
pad a a                               # "Home", then Enter
retry 20 park_shown || fail "no ball park after the questions:$mismatch"

problems=$(grep -c 'keys.swing' "$work/game.log")
[ "$problems" = 1 ] || fail "the bad swing key is named $problems times, not once: $(cat "$work/game.log")"
grep -q 'keys.swing: "Nonesuch" is no key SDL knows; "Space" used' "$work/game.log" ||
  fail "the bad swing key is not named with its default: $(cat "$work/game.log")"

# A TOML string, in either kind of quotes.
kept_as() { grep -Eq "^$1 = [\"']$2[\"']\$" "$settings"; }
answers_kept() {
  kept_as game_speed 3 && kept_as pitching_speed 4 && kept_as visitors Visitors && kept_as home Home
}
retry 5 answers_kept || fail "the answers are not kept in settings.toml: $(cat "$settings")"

# --- 20 pitches, X or Start at the pre-pitch wait, A to swing
window_area 640 200 70 192 200 199
caption=$geometry
retry 20 caption_rests 0.3 || fail "the game page does not come to rest at the first pitch"
cp "$work/a_caption.png" "$work/caption.png"
at_pre_pitch_wait() {
  local differ
  shot "$work/wait.png" || return 1
  convert "$work/wait.png" -crop "$caption" +repage "$work/caption_now.png"
  differ=$(compare -metric AE "$work/caption.png" "$work/caption_now.png" null: 2>&1)
  [ "${differ%% *}" -lt 30 ] 2>/dev/null
}
for pitch in $(seq 1 20); do
  retry 40 at_pre_pitch_wait || fail "the game did not come back to the pre-pitch wait before pitch $pitch"
  if [ $((pitch % 2)) = 0 ]; then pad start; else pad x; fi
  sleep "0.$((2 + pitch % 6))"
  pad a
done
retry 40 at_pre_pitch_wait || fail "the game did not come back to the pre-pitch wait after pitch 20"
"$close_window" "$window" || fail "cannot send the close request"
wait_for_exit 10
[ "$status" -eq 0 ] || fail "the program ended with status $status after the window was closed"

keys=$(recorded_keys)
pitches=$(python3 -c 'import sys; print(eval(sys.argv[1]).count("p"))' "$keys")
[ "$pitches" = 20 ] || fail "the recording holds $pitches pitches, not 20: $keys"
# The numbers stepped, each Backspace and digit as typed.
case "$keys" in
  "'   1\\x082\\x083\\r1\\x082\\x083\\x084\\x085\\x084\\rVisitors\\rHome\\r"*) ;;
  *) fail "the start-up's answers are not in the recording as typed: $keys" ;;
esac

# --- the second run: A on each empty line, the answer of last time, then A
start_game
pages_with_a
pad a a a a a a a a
retry 20 park_shown || fail "no ball park after the answers of last time:$mismatch"
"$close_window" "$window" || fail "cannot send the close request"
wait_for_exit 10
keys=$(recorded_keys)
case "$keys" in
  "'   3\\r4\\rVisitors\\rHome\\r"*) ;;
  *) fail "A on the empty lines did not type the answers of last time: $keys" ;;
esac
echo "$name: the pages, both speeds, the names, 20 pitches and the answers of last time, all from the controller"
