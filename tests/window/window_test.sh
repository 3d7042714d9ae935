#!/usr/bin/env bash
# The real program in a real window on a virtual X server: the title page
# shows in its 4:3 place, keeps its shape with black bars when the window is
# made wide, and closing the window ends the program with status 0. Without a
# display the program says so in one line and ends with status 1.
#
# Usage: window_test.sh path/to/korvex
set -uo pipefail

binary=${1:?usage: window_test.sh path/to/korvex}
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
watchdog=""

cleanup() {
  [ -n "$watchdog" ] && kill "$watchdog" 2>/dev/null
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "window test: $*" >&2
  if [ -s "$work/shot.png" ]; then
    cp "$work/shot.png" "${TMPDIR:-/tmp}/korvex-window-test.png" &&
      echo "window test: last screenshot kept in ${TMPDIR:-/tmp}/korvex-window-test.png" >&2
  fi
  [ -s "$work/game.log" ] && sed 's/^/  program said: /' "$work/game.log" >&2
  exit 1
}

# Runs the rest of the line every tenth of a second until it succeeds, for at
# most $1 seconds.
retry() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.1
  done
}

for tool in Xvfb xdotool import convert c++ timeout; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup installs it)"
done
[ -x "$binary" ] || fail "no program at $binary"

# Closing a window the way a window manager does: WM_DELETE_WINDOW. (Destroying
# the window from outside, as xdotool's windowclose does, is not a close.)
c++ -x c++ -o "$work/close_window" - -lX11 <<'EOF' || fail "cannot build the window closer"
#include <X11/Xlib.h>
#include <cstdlib>
int main(int argc, char** argv) {
  if (argc != 2) return 2;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  const Window window = std::strtoul(argv[1], nullptr, 0);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &e);
  XCloseDisplay(display);
  return 0;
}
EOF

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

# A display of its own: Xvfb picks a free number and tells it.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
retry 15 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

SDL_AUDIODRIVER=dummy "$binary" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Korvex Baseball$' 2>/dev/null | head -n1)
[ -n "$window" ] || fail "no window titled \"Korvex Baseball\" appeared"

# Pixels of the 640 x 480 title page and their colours, each well inside its
# area so the smoothing at the edges does not matter: the pennants along the
# top and down the right edge, the rings of the bunting, the black between.
page_width=640
page_height=480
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

# Where a page pixel's middle lands in a window of $1 x $2: the largest 4:3
# picture, centred. Sets wx and wy.
window_point() {
  local w=$1 h=$2 px=$3 py=$4 pw ph ox oy
  if [ $((w * 3)) -gt $((h * 4)) ]; then ph=$h; pw=$((h * 4 / 3)); else pw=$w; ph=$((w * 3 / 4)); fi
  ox=$(((w - pw) / 2)); oy=$(((h - ph) / 2))
  wx=$((ox + (2 * px + 1) * pw / (2 * page_width)))
  wy=$((oy + (2 * py + 1) * ph / (2 * page_height)))
}

# Within a few steps per channel of the expected colour.
close_to() {
  local got=$1 want=$2 i a b
  [ ${#got} -ge 6 ] || return 1
  for i in 0 2 4; do
    a=$((16#${got:i:2})); b=$((16#${want:i:2}))
    [ $(((a - b) * (a - b))) -le 64 ] || return 1
  done
}

# Takes a screenshot and checks every sample (and, with the bars, the black on
# both sides of the picture). Leaves what went wrong in $mismatch.
picture_shows() {
  local expect_bars=$1 w h sample px py want what format got i
  mismatch=""
  eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)" || { mismatch="no geometry"; return 1; }
  w=$WIDTH; h=$HEIGHT
  timeout 10 import -window "$window" "$work/shot.png" 2>/dev/null || { mismatch="no screenshot"; return 1; }
  local points=() wants=() whats=()
  for sample in "${samples[@]}"; do
    read -r px py want what <<<"$sample"
    window_point "$w" "$h" "$px" "$py"
    points+=("$wx,$wy"); wants+=("$want"); whats+=("$what (page $px,$py)")
  done
  if [ "$expect_bars" = bars ]; then
    window_point "$w" "$h" 0 240
    points+=("$((wx / 2)),$wy"); wants+=(000000); whats+=("black bar on the left")
    window_point "$w" "$h" 639 240
    points+=("$(((wx + w) / 2)),$wy"); wants+=(000000); whats+=("black bar on the right")
  fi
  format=""
  for i in "${!points[@]}"; do format+="%[hex:p{${points[i]}}] "; done
  read -r -a got <<<"$(timeout 10 convert "$work/shot.png" -format "$format" info: 2>/dev/null)"
  for i in "${!points[@]}"; do
    close_to "${got[i]:-none}" "${wants[i]}" ||
      mismatch+=" ${whats[i]} at window ${points[i]} of ${w}x${h}: ${got[i]:-none}, not ${wants[i]};"
  done
  [ -z "$mismatch" ]
}

retry 15 picture_shows no-bars || fail "the title page is not where it belongs:$mismatch"
[ "$WIDTH" -ge 640 ] && [ "$HEIGHT" -ge 480 ] || fail "the window is only ${WIDTH}x${HEIGHT}"

# A wide window: the picture keeps its 4:3 shape in the middle.
xdotool windowsize "$window" 1000 500 || fail "cannot resize the window"
retry 15 picture_shows bars || fail "the picture in a wide window is wrong:$mismatch"

"$work/close_window" "$window" || fail "cannot send the close request"
# A program that has not ended within 10 seconds is stopped by the watchdog.
(for _ in $(seq 100); do sleep 0.1; done; kill -9 "$game_pid") >/dev/null 2>&1 &
watchdog=$!
status=0
wait "$game_pid" || status=$?
game_pid=""
kill "$watchdog" 2>/dev/null
[ "$status" -ne 137 ] || fail "the program was still running 10 seconds after its window was closed"
[ "$status" -eq 0 ] || fail "the program ended with status $status after its window was closed"
echo "window test: no display, picture, wide window and close all right"
