#!/usr/bin/env bash
# The real program in a real window on a virtual X server: the title page
# shows in its 4:3 place, keeps its shape with black bars when the window is
# made wide, and closing the window ends the program with status 0. Without a
# display the program says so in one line and ends with status 1.
#
# Usage: window_test.sh path/to/korvex
name=window-test
source "$(dirname "$0")/harness.bash"

# With no display at all: one line saying so, and status 1. (Where the machine
# has a graphics card of its own, SDL could take over its console instead.)
mkdir -m 700 "$work/runtime"
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" SDL_AUDIODRIVER=dummy)
compgen -G '/dev/dri/card*' >/dev/null && no_display+=(SDL_VIDEODRIVER=x11)
status=0
timeout 10 "${no_display[@]}" "$binary" >/dev/null 2>"$work/no_display.log" || status=$?
[ "$status" -eq 1 ] || fail "without a display the program ended with status $status, not 1"
[ "$(wc -l <"$work/no_display.log")" -eq 1 ] && grep -q '^korvex: .*display' "$work/no_display.log" ||
  fail "without a display the program said: $(cat "$work/no_display.log")"

start_game

# Pixels of the 640 x 480 title page and their colours, each well inside its
# area so the smoothing at the edges does not matter: the pennants along the
# top and down the right edge, the rings of the bunting, the black between.
samples=(
  "22 27 AA0000 red pennant, top left"
  "132 27 555555 grey pennant"
  "242 27 5555FF light blue pennant"
  "352 27 FFFF55 yellow pennant"
  "462 27 00AA00 green pennant"
  "572 27 00AAAA cyan pennant, top right"
  "572 95 FF5555 light red pennant on the right edge"
  "572 163 55FF55 light green pennant on the right edge"
  "84 412 AA0000 red middle of the first bunting fan"
  "36 404 FFFFFF white ring of the first fan"
  "16 404 0000AA blue ring of the first fan"
  "561 412 AA0000 red middle of the last fan"
  "470 110 000000 black beside the title"
)
# Beside the picture, in the middle of each bar of a window wider than 4:3.
bars=(
  "-80 240 000000 black bar on the left"
  "720 240 000000 black bar on the right"
)

retry 15 page_shows 640 480 "${samples[@]}" || fail "the title page is not where it belongs:$mismatch"
[ "$WIDTH" -ge 640 ] && [ "$HEIGHT" -ge 480 ] || fail "the window is only ${WIDTH}x${HEIGHT}"

# A wide window: the picture keeps its 4:3 shape in the middle.
xdotool windowsize "$window" 1000 500 || fail "cannot resize the window"
retry 15 page_shows 640 480 "${samples[@]}" "${bars[@]}" ||
  fail "the picture in a wide window is wrong:$mismatch"

"$close_window" "$window" || fail "cannot send the close request"
wait_for_exit 10
[ "$status" -ne 137 ] || fail "the program was still running 10 seconds after its window was closed"
[ "$status" -eq 0 ] || fail "the program ended with status $status after its window was closed"
echo "window test: no display, picture, wide window and close all right"
