#!/usr/bin/env bash
# The whole program as a player meets it, in a real window on a virtual X
# server: the title page, the intro pages (with the advice page behind M), a
# refused speed that beeps, the speeds and the team names, the ball park, a few
# pitches with swings, Pause and the sound key, and Q to leave with status 0.
# The sound goes to a file (SDL's disk audio driver): the refused speed's beep
# is in it, and the opening tune starts on the B of octave 4.
#
# Usage: play_test.sh path/to/korvex
name=play-test
source "$(dirname "$0")/harness.bash"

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

# Waits up to $1 seconds for the window to show screenshot $2 again.
picture_returns() {
  local deadline=$((SECONDS + $1)) differ
  while [ "$SECONDS" -lt "$deadline" ]; do
    shot "$work/now.png" || continue
    differ=$(compare -metric AE "$2" "$work/now.png" null: 2>&1)
    [ "${differ%% *}" = 0 ] && return 0
    sleep 0.1
  done
  return 1
}

start_game

# --- the title page: the pennants along the top and down the right edge
retry 15 page_shows 640 480 \
  "22 27 AA0000 red pennant, top left" \
  "132 27 555555 grey pennant" \
  "242 27 5555FF light blue pennant" \
  "352 27 FFFF55 yellow pennant" \
  "462 27 00AA00 green pennant" \
  "572 27 00AAAA cyan pennant, top right" \
  "572 95 FF5555 light red pennant on the right edge" \
  "572 163 55FF55 light green pennant on the right edge" ||
  fail "the title page's pennants are not where they belong:$mismatch"

# --- the intro pages: any key, any key, M for the advice page, any key
press x
# The welcome page keeps the pennants on top and clears the right edge.
retry 15 page_shows 640 480 "22 27 AA0000 red pennant" "572 95 000000 cleared right edge" ||
  fail "no welcome page after a key on the title page:$mismatch"
cp "$work/shot.png" "$work/welcome.png"
press x
picture_changes 10 "$work/welcome.png" || fail "no speeds page after a key on the welcome page"
cp "$work/now.png" "$work/speeds.png"
press m
picture_changes 10 "$work/speeds.png" || fail "M on the speeds page shows no advice page"
cp "$work/now.png" "$work/advice.png"
press x
picture_changes 10 "$work/advice.png" || fail "no game speed prompt after the advice page"
sleep 0.5
shot "$work/speed_prompt.png" || fail "no screenshot of the game speed prompt"

# --- a refused speed: a beep, and the same prompt again
refused_at=$(sound_now)
type_line 21
picture_returns 10 "$work/speed_prompt.png" || fail "the game speed 21 was not refused with the prompt again"
type_line 10
type_line 10
sleep 0.5
type_line WWWWWWWWWWWW
xdotool type --delay 60 I
names_at=$(sound_now)
press Return

# --- the ball park in its place in the 4:3 picture
retry 20 page_shows 640 200 \
  "20 5 5555FF sky, left of the lights" \
  "330 6 5555FF sky between the lights" \
  "400 100 00AA00 outfield grass" \
  "300 130 00AA00 outfield grass, near" \
  "70 168 00AA00 infield grass beside the mound" \
  "90 168 AA5500 the mound" \
  "190 160 AA5500 infield dirt between first and second" \
  "60 150 AA5500 infield dirt by third" \
  "201 144 FFFFFF second base" \
  "53 144 FFFFFF third base" \
  "174 188 FFFFFF first base" ||
  fail "the ball park is not where it belongs:$mismatch"

# The names on the scoreboard: twelve wide letters for the visitors on row 4,
# one letter for the home team on row 5 and nothing after it (columns 3 on).
names_shown() {
  local visitor home_letter after_home
  shot || return 1
  window_area 640 200 16 24 111 31
  visitor=$(white_share "$work/shot.png" "$geometry")
  window_area 640 200 16 32 23 39
  home_letter=$(white_share "$work/shot.png" "$geometry")
  window_area 640 200 24 32 111 39
  after_home=$(white_share "$work/shot.png" "$geometry")
  names="visitors $visitor, home $home_letter, after it $after_home"
  awk -v v="$visitor" -v h="$home_letter" -v a="$after_home" 'BEGIN { exit !(v > 0.15 && h > 0.05 && a == 0) }'
}
retry 20 names_shown || fail "the team names are not on the scoreboard (share of white: $names)"

# The caption on the grass below the first-base line asks for P; nothing
# moves while the game waits for it.
window_area 640 200 70 192 200 199
caption=$geometry
picture_settles() {
  shot "$work/settled.png" && sleep 0.3 && shot "$work/now.png" &&
    [ "$(compare -metric AE "$work/settled.png" "$work/now.png" null: 2>&1)" = 0 ] &&
    [ "$(white_share "$work/settled.png" "$caption")" != 0 ]
}
retry 20 picture_settles || fail "the game page does not come to rest at the first pitch"

# --- pitches with swings. The ball is a white dot in the lane between the
# mound and the batter; the pre-pitch caption at the bottom tells that the
# game waits for P again.
window_area 640 200 24 160 95 195
lane=$geometry
convert "$work/settled.png" -crop "$caption" +repage "$work/caption.png"
# The caption "PRESS P TO PITCH" is back (a letter of a field mark may lie
# on it; the swing caption differs in hundreds of pixels).
at_pre_pitch_wait() {
  local differ
  shot "$work/wait.png" || return 1
  convert "$work/wait.png" -crop "$caption" +repage "$work/caption_now.png"
  differ=$(compare -metric AE "$work/caption.png" "$work/caption_now.png" null: 2>&1)
  [ "${differ%% *}" -lt 30 ] 2>/dev/null
}

ball_seen=0
for pitch in 1 2 3 4; do
  retry 40 at_pre_pitch_wait || fail "the game did not come back to the pre-pitch wait before pitch $pitch"
  cp "$work/wait.png" "$work/before.png"
  press p
  for look in 1 2 3 4 5 6 7 8 9 10 11 12; do
    shot "$work/pitch.png" || continue
    [ "$(new_white "$work/pitch.png" "$work/before.png" "$lane")" -gt 0 ] && ball_seen=1
    # The swings come at different moments of the pitch.
    [ "$look" -eq $((4 + pitch)) ] && press space
  done
done
[ "$ball_seen" = 1 ] || fail "no screenshot showed the ball on its way to the plate"

# --- Pause stops everything until pressed again; F12 turns the sound off and on
title_is() { [ "$(xdotool getwindowname "$window")" = "$1" ]; }
retry 40 at_pre_pitch_wait || fail "the game did not come back to the pre-pitch wait before the paused pitch"
press p
sleep 0.8
press Pause
retry 5 title_is "Korvex Baseball - paused" ||
  fail "Pause does not show in the title: $(xdotool getwindowname "$window")"
shot "$work/paused.png"
sleep 0.6
shot "$work/still_paused.png"
[ "$(compare -metric AE "$work/paused.png" "$work/still_paused.png" null: 2>&1)" = 0 ] ||
  fail "the picture moved while the game was paused"
press Pause
retry 5 title_is "Korvex Baseball" || fail "Pause pressed again does not resume"
press F12
retry 5 title_is "Korvex Baseball - sound off" || fail "F12 does not turn the sound off"
press F12
retry 5 title_is "Korvex Baseball" || fail "F12 again does not turn the sound on"

# --- Q before a pitch ends the program with status 0
retry 40 at_pre_pitch_wait || fail "the game did not come back to the pre-pitch wait before Q"
press q
wait_for_exit 10
[ "$status" -ne 137 ] || fail "the program was still running 10 seconds after Q"
[ "$status" -eq 0 ] || fail "the program ended with status $status after Q"

# --- the sound: the beep of the refused speed (800 Hz, a quarter second) and
# the first note of the opening tune, the B of octave 4 (octave 3 begins at
# middle C, so its A is 440 Hz and this B is 440 x 2^(14/12) Hz)
beep=$(notes_from "$refused_at" | awk -v rate="$sound_rate" '
  { len = ($2 - $1) / rate; if (len > 0.15 && len < 0.35 && $3 > 790 && $3 < 810) { print; exit } }')
[ -n "$beep" ] || fail "no beep in the sound after the refused speed: $(notes_from "$refused_at" | head -3)"
first_note=$(notes_from "$names_at" | head -n1)
awk -v note="$first_note" 'BEGIN {
  split(note, f, " "); want = 440 * 2 ^ (14 / 12)
  exit !(f[3] > want * 0.99 && f[3] < want * 1.01) }' ||
  fail "the opening tune's first note is \"$first_note\" (samples, Hz), not B of octave 4"
echo "$name: title, intro pages, refused speed and beep, ball park, names, pitches, pause, sound key, Q and the opening tune all right"
