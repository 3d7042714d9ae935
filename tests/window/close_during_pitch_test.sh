#!/usr/bin/env bash
# Closing the window in the middle of a pitch ends the program at once, with
# status 0: the slowest pitching speed keeps the ball in the air long enough
# to be sure the close comes while it travels.
#
# Usage: close_during_pitch_test.sh path/to/korvex
name=close-during-pitch-test
source "$(dirname "$0")/harness.bash"

start_game
# Title, welcome and speeds pages; game speed 1 (the shortest wind-up) and
# pitching speed 20 (the slowest pitch); two names.
sleep 0.5
through_the_pages 1 20
type_line Visitors
type_line Home

# The pre-pitch caption on the grass below the first-base line: the game
# waits for P once it is there and stays the same.
window_area 640 200 70 192 200 199
caption=$geometry
retry 30 caption_rests 0.3 || fail "the game never came to the first pitch"

press p
sleep 0.7
# The swing caption has taken the place of the pre-pitch one: the ball is on its way.
shot || fail "no screenshot during the pitch"
convert "$work/shot.png" -crop "$caption" +repage "$work/pitch_caption.png"
differ=$(compare -metric AE "$work/a_caption.png" "$work/pitch_caption.png" null: 2>&1)
[ "${differ%% *}" -gt 30 ] 2>/dev/null || fail "no pitch on its way 0.7 seconds after P"

"$close_window" "$window" || fail "cannot send the close request"
wait_for_exit 1
[ "$status" -ne 137 ] || fail "the program was still running a second after its window was closed during a pitch"
[ "$status" -eq 0 ] || fail "the program ended with status $status when its window was closed during a pitch"
echo "$name: the window closed during a pitch, the program ended with status 0"
