#!/usr/bin/env bash
# The speaker and the keyboard as a player meets them in the real window, with
# the sound going to a file through SDL's disk audio driver:
# - a swing while the opening tune still plays is heard at once: the miss tone
#   begins before the tune would have ended, and the rest of the tune is never
#   heard (the speaker has one voice);
# - P held down with the keyboard's auto-repeat on pitches once;
# - after a rest that lets the sound card go, the next swing is heard;
# - the space bar held through a pitch is one press, while a letter held at a
#   name prompt repeats as typing does (the keys as the game took them, read
#   from the run's recording).
#
# Usage: speaker_and_keys_test.sh path/to/korvex
name=speaker-and-keys-test
source "$(dirname "$0")/harness.bash"

# Back at the pre-pitch caption, unchanged over a tenth of a second.
at_pre_pitch_wait() {
  retry 20 caption_rests 0.1 || fail "the game did not come back to the pre-pitch wait"
  sleep 0.3
}

# The program from its start to the first pitch at game speed 1 and pitching
# speed 1: a short wind-up, and a pitch that polls the keyboard every half
# millisecond. Sets names_at, the sound file's place before the names.
to_the_first_pitch() {
  start_game
  sleep 0.5
  through_the_pages 1 1
  type_line Visitors
  names_at=$(sound_now)
  type_line Home
  window_area 640 200 70 192 200 199
  caption=$geometry
  at_pre_pitch_wait
}

# Q at the pre-pitch wait, again each second until the program has ended.
# The space taps that come after a pitch has ended wait in the key queue,
# which holds 15: through the pause after a strikeout (the caption is up
# already) it can be full, and a Q pressed then is lost, as on the PC.
leave() {
  at_pre_pitch_wait
  for _ in $(seq 10); do
    press q
    wait_for_exit 1
    [ "$status" -ne 137 ] && break
  done
  [ "$status" -eq 0 ] || fail "the program ended with status $status after Q"
}

to_the_first_pitch

# The opening tune starts on the B of octave 4 and lasts 4.25 seconds.
tune=$(notes_from "$names_at" | awk '$3 > 980 && $3 < 995 { print $1; exit }')
[ -n "$tune" ] || fail "the opening tune is not in the sound: $(notes_from "$names_at" | head -3)"
tune_end=$((tune + 425 * sound_rate / 100))

# --- a swing while the tune plays. The whole pitch at pitching speed 1 lasts
# a few hundredths of a second, so the space bar is tapped again and again
# right after P: taps during the wind-up only wait in the key queue, the first
# one during the pitch swings, the later ones find the swing taken. Should no
# tap meet the pitch, the next pitch tries again while the tune is still on.
taps=(down:p sleep:10 up:p)
for _ in $(seq 30); do taps+=(down:space up:space sleep:2); done
# One try: P and the taps, then the miss tone looked for $1 seconds later;
# sets pressed_at and, if it was heard, swing. Back at the pre-pitch wait.
try_a_swing() {
  pressed_at=$(sound_now)
  "$key_presser" "${taps[@]}" >/dev/null || fail "cannot press P and the space bar"
  sleep "$1"
  swing=$("$tone_finder" "$sound_file" "$sound_rate" "$pressed_at" 150) && return 0
  swing=""
  at_pre_pitch_wait
  return 1
}
swing=""
first_try=""
for _ in 1 2 3; do
  [ "$(sound_now)" -lt $((tune_end - sound_rate)) ] || break
  first_try=${first_try:-$(sound_now)}
  try_a_swing 0.3 && break
done
if [ -z "$swing" ]; then
  # A swing tone held back until the tune is over comes later.
  sound_past() { [ "$(sound_now)" -gt "$1" ]; }
  retry 10 sound_past $((tune_end + sound_rate)) || fail "the sound stopped"
  swing=$("$tone_finder" "$sound_file" "$sound_rate" "${first_try:-$tune_end}" 150) ||
    fail "no swing met a pitch while the opening tune played"
fi
[ "$swing" -lt $((tune_end - sound_rate / 4)) ] ||
  fail "the swing tone began at sample $swing, as the opening tune ended at $tune_end: it waited for the tune"
# The miss tone lasts 3 ticks; after it the speaker is silent: the rest of
# the tune was cut, not played after the tone.
sleep 1.2
after=$((swing + 3 * sound_rate * 10 / 182 + sound_rate / 50))
rest=$(notes_from "$after" | awk -v until="$tune_end" '$1 < until { print; exit }')
[ -z "$rest" ] || fail "the opening tune went on after the swing tone: $rest (samples, Hz)"
leave

# --- P held for a second and a half with auto-repeat on, at the second pitch
# of a new program: one pitch only. The scoreboard then differs from before
# only in the count's digits (after two pitches no batter is done yet; a few
# more would end an at-bat and change the strikeouts or walks, the outs and
# the batter).
to_the_first_pitch
press p
sleep 1
at_pre_pitch_wait
window_area 640 200 0 0 639 39
board=$geometry
window_point 640 200 0 0
bx=$wx by=$wy
window_point 640 200 498 14
x0=$((wx - bx)) y0=$((wy - by))
window_point 640 200 525 33
x1=$((wx - bx)) y1=$((wy - by))
board_now() {
  convert "$work/b.png" -crop "$board" +repage "$work/board_$1.png"
  convert "$work/board_$1.png" -fill black -draw "rectangle $x0,$y0 $x1,$y1" "$work/rest_$1.png"
}
board_now before
"$key_presser" repeat down:p sleep:1500 up:p >/dev/null || fail "cannot hold P"
sleep 2
at_pre_pitch_wait
board_now after
changed=$(compare -metric AE "$work/board_before.png" "$work/board_after.png" null: 2>&1)
[ "${changed%% *}" != 0 ] || fail "P held down did not pitch at all"
differ=$(compare -metric AE "$work/rest_before.png" "$work/rest_after.png" null: 2>&1)
[ "${differ%% *}" = 0 ] 2>/dev/null || {
  cp "$work/b.png" "$work/shot.png"
  fail "P held down pitched more than once: the scoreboard changed beyond the count (${differ%% *} pixels)"
}

# --- a swing after a rest long enough for the program to let the sound card
# go (2 s of silence at a key wait): P opens it again, and the miss tone is heard.
swing=""
for _ in 1 2 3; do
  sleep 3
  try_a_swing 0.5 && break
done
[ -n "$swing" ] || fail "no swing tone after the sound card had rested: $(notes_from "$pressed_at" | head -3)"
leave

# --- a letter held for a second at the visitors' prompt, then the space bar
# held for a second and a half from the moment P is pressed, through the
# wind-up and the pitch.
start_game --record "$work/held.kvxr"
sleep 0.5
through_the_pages 1 1
"$key_presser" repeat down:v sleep:1000 up:v >/dev/null || fail "cannot hold V"
press Return
type_line Home
window_area 640 200 70 192 200 199
caption=$geometry
at_pre_pitch_wait
"$key_presser" repeat down:p sleep:10 up:p down:space sleep:1500 up:space >/dev/null ||
  fail "cannot hold the space bar"
sleep 1
leave
[ -s "$work/held.kvxr" ] || fail "the run left no recording"
spaces=$(grep -c '"key":32,' "$work/held.kvxr")
vees=$(grep -c '"key":118,' "$work/held.kvxr")
[ "$spaces" -eq 1 ] || fail "the space bar held down reached the game $spaces times"
[ "$vees" -ge 10 ] || fail "V held down at the name prompt typed $vees letters: typing lost its repeat"
echo "$name: the swing tone cut the opening tune, a held P pitched once, the sound came back after a rest," \
  "a held space bar pressed once and a held V typed $vees"
