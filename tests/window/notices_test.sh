#!/usr/bin/env bash
# The window's own notices over the game's page, as a player sees them: the
# volume, the picture mode and PAUSED go on an opaque box that leaves the
# scoreboard whole (nothing of it is covered, nothing of the page shows
# between the letters), PAUSED says how to go on, and when a notice goes the
# page is as it was. A screenshot or settings that cannot be written are
# told the same way, not only on stderr, and so is a game that cannot be kept.
#
# Usage: notices_test.sh path/to/korvex
name=notices-test
source "$(dirname "$0")/harness.bash"

start_game
through_the_pages 5 5
type_line Visitors
type_line Home
window_area 640 200 70 192 200 199
caption=$geometry
retry 20 caption_rests 0.3 || fail "the game did not come to the pre-pitch wait"
cp "$work/b.png" "$work/before.png"

window_area 640 200 0 0 639 49
board=$geometry
# Where the notices go, below the board and clear of the crowd on both sides
# (whose dots twinkle on their own).
window_area 640 200 96 50 511 130
field=$geometry
eval "$(xdotool getwindowgeometry --shell "$window")"
picture_h=$HEIGHT
[ $((WIDTH * 3)) -gt $((HEIGHT * 4)) ] || picture_h=$((WIDTH * 3 / 4))
unit=$((picture_h / 320 > 1 ? picture_h / 320 : 1))

# What a notice changed against the page before it, in screenshot $1: the
# board left alone, and the changed pixels all black or white (an opaque
# box and its letters). Sets changed_width, the width of what changed.
notice_over_the_page() {
  local board_differ mixed
  convert "$1" -crop "$board" +repage "$work/board_now.png"
  convert "$work/before.png" -crop "$board" +repage "$work/board_before.png"
  board_differ=$(compare -metric AE "$work/board_before.png" "$work/board_now.png" null: 2>&1)
  [ "${board_differ%% *}" = 0 ] || { mismatch="the notice covers ${board_differ%% *} pixels of the scoreboard"; return 1; }
  # Changed pixels of the notice as white on black.
  convert "$work/before.png" "$1" -compose difference -composite -crop "$field" +repage \
    -colorspace gray -threshold 0 "$work/changed.png"
  changed_width=$(convert "$work/changed.png" -trim -format '%w' info: 2>/dev/null)
  [ "${changed_width:-1}" -gt 1 ] || { mismatch="no notice"; return 1; }
  # Of those, the ones that are neither black nor white in the screenshot.
  mixed=$(convert "$1" -crop "$field" +repage -fuzz 3% -fill black -opaque white -colorspace gray -threshold 1% \
    "$work/changed.png" -compose multiply -composite -format '%[fx:round(mean*w*h)]' info: 2>/dev/null)
  [ "${mixed:-1}" = 0 ] || { mismatch="$mixed pixels of the page show through the notice"; return 1; }
}

# Takes a screenshot until what it shows passes notice_over_the_page.
# Leaves in $mismatch what was wrong with a notice seen, if one was seen.
notice_shows() {
  local tries seen="no notice"
  for tries in $(seq 20); do
    shot "$work/notice.png" && notice_over_the_page "$work/notice.png" && return 0
    if [ "$mismatch" != "no notice" ]; then
      seen=$mismatch
      cp "$work/notice.png" "$work/shot.png"
    fi
    sleep 0.1
  done
  mismatch=$seen
  return 1
}

# The board and the field as they were before any notice.
page_back() {
  local area differ
  shot "$work/now.png" || return 1
  for area in "$board" "$field"; do
    differ=$(compare -metric AE "$work/before.png[$area]" "$work/now.png[$area]" null: 2>&1)
    [ "${differ%% *}" = 0 ] || return 1
  done
}

# --- the volume: "VOLUME 90%", eight letters and more
press ctrl+minus
notice_shows || fail "VOLUME: $mismatch"
[ "${changed_width:-0}" -ge $((10 * 8 * unit)) ] || fail "the volume notice is $changed_width pixels wide"
retry 5 page_back || fail "the volume notice did not go after its two seconds"
press ctrl+plus
retry 5 page_back || fail "the volume notice did not go after its two seconds"

# --- the picture mode: Ctrl+F11 three times comes back to where it began
for mode in 1 2 3; do
  press ctrl+F11
  sleep 0.5
done
retry 5 page_back || fail "the picture notice did not go, or the picture mode did not come back"

# --- PAUSED, with how to go on: "PAUSED: press Pause to go on", 28 letters
press Pause
notice_shows || fail "PAUSED: $mismatch"
[ "${changed_width:-0}" -ge $((28 * 8 * unit)) ] ||
  fail "the pause notice is $changed_width pixels wide: not \"PAUSED: press Pause to go on\""
sleep 2.5
notice_shows || fail "PAUSED after two seconds: $mismatch"
press Pause
retry 5 page_back || fail "Pause did not go on, or PAUSED stays over the picture"

press q
wait_for_exit 10
[ "$status" -eq 0 ] || fail "the program ended with status $status after Q"

# --- a file of the player's that cannot be written is told in the window
# (the player never sees stderr): the screenshot, the settings. Both folders
# lie under a file.
printf 'not a folder\n' >"$work/file"
XDG_DATA_HOME="$work/file/data" XDG_CONFIG_HOME="$work/file/config" start_game
retry 15 page_shows 640 480 "22 27 AA0000 red pennant, top left" || fail "no title page:$mismatch"
sleep 6  # the title page's ball has rolled and its credits are up
title_starts() { case "$(xdotool getwindowname "$window")" in "$1"*) return 0 ;; esac; return 1; }
window_area 640 480 20 130 620 230
words=$geometry
told_over_the_picture() {
  shot "$work/told.png" && [ "$(new_white "$work/told.png" "$work/title.png" "$words")" -gt 200 ]
}
shot "$work/title.png"
press Print
retry 5 title_starts "Korvex Baseball - screenshot not saved: " ||
  fail "a screenshot that cannot be saved: the title says \"$(xdotool getwindowname "$window")\""
retry 5 told_over_the_picture || fail "a screenshot that cannot be saved is not told over the picture"
press ctrl+minus
retry 5 title_starts "Korvex Baseball - cannot keep the settings" ||
  fail "settings that cannot be kept: the title says \"$(xdotool getwindowname "$window")\""
retry 5 told_over_the_picture || fail "settings that cannot be kept are not told over the picture"
"$close_window" "$window" || fail "cannot send the close request"
wait_for_exit 5
[ "$status" -eq 0 ] || fail "the program ended with status $status after the failed writes"
grep -q '^korvex: screenshot not saved: ' "$work/game.log" && grep -q '^korvex: cannot keep the settings' "$work/game.log" ||
  fail "the failed writes are not on stderr as well: $(cat "$work/game.log")"
# A game that cannot be kept is told in the window as soon as it opens.
SDL_AUDIODRIVER=dummy XDG_STATE_HOME="$work/file/state" "$binary" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$window_title - cannot keep this game's recording" 2>/dev/null | head -n1)
[ -n "$window" ] || fail "a game that cannot be kept is not told in the title: $(cat "$work/game.log")"
"$close_window" "$window" || fail "cannot send the close request"
wait_for_exit 5
[ "$status" -eq 0 ] || fail "the program ended with status $status when no game could be kept"
grep -q "^korvex: cannot keep this game's recording" "$work/game.log" || fail "not on stderr as well: $(cat "$work/game.log")"
echo "$name: the notices leave the scoreboard whole on an opaque box, PAUSED says how to go on, failed writes are told in the window"
