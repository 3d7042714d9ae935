# The pieces the end-to-end tests share: a virtual X server of their own, the
# program in a real window with its sound written to a file by SDL's disk
# audio driver, keys typed into the window, screenshots read at page pixels,
# and the sound file cut into its notes. Sourced, not run.
#
# A test sets `name` before sourcing this file.

set -uo pipefail

binary=${1:?usage: $0 path/to/korvex}
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
window=""

follower_pid=""

cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  [ -n "$follower_pid" ] && kill "$follower_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The program keeps its settings and screenshots in folders of the test's own.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

fail() {
  echo "$name: $*" >&2
  if [ -s "$work/shot.png" ]; then
    cp "$work/shot.png" "${TMPDIR:-/tmp}/korvex-$name.png" &&
      echo "$name: last screenshot kept in ${TMPDIR:-/tmp}/korvex-$name.png" >&2
  fi
  [ -s "$work/game.log" ] && grep -v 'disk i/o audio\|Writing to file' "$work/game.log" | sed 's/^/  program said: /' >&2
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

for tool in Xvfb xdotool import convert compare timeout; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup installs it)"
done
[ -x "$binary" ] || fail "no program at $binary"

# The tests' helper programs, built with the program from tests/window/tools:
# in $KORVEX_TEST_TOOLS, or else in the tests folder of the program's build.
tools=${KORVEX_TEST_TOOLS:-$(dirname "$binary")/tests}
close_window=$tools/korvex-close-window  # closes a window as a window manager does
notes=$tools/korvex-note-finder          # the notes in a sound file
key_presser=$tools/korvex-key-presser    # keys pressed and held at chosen moments
tone_finder=$tools/korvex-tone-finder    # where a tone begins in a sound file
follower=$tools/korvex-sound-follower    # the disk driver's file kept as one stream
for helper in "$close_window" "$notes" "$key_presser" "$tone_finder" "$follower"; do
  [ -x "$helper" ] || fail "no $helper (the build makes it with the program)"
done

# A display of its own: Xvfb picks a free number and tells it.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
retry 15 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

# The game keeps a recording of every game; a test's go into its own folder.
export XDG_STATE_HOME="$work/state"

sound_file="$work/sound.raw"
sound_rate=44100  # the rate the game asks for; the disk driver keeps to it

# The title of the window start_game waits for.
window_title="Korvex Baseball"

# Starts the program (with the options given) with its sound going to
# $sound_file and waits for its window, which gets the keyboard. The disk
# driver begins its file again whenever the program opens the sound card
# again (it lets it go after a while of silence): the follower keeps all of
# it in $sound_file, the time between as silence.
start_game() {
  rm -f "$sound_file" "$work/card.raw"
  if [ -n "$follower_pid" ]; then kill "$follower_pid" 2>/dev/null; wait "$follower_pid" 2>/dev/null; fi
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/card.raw" "$binary" "$@" >"$work/game.log" 2>&1 &
  game_pid=$!
  "$follower" "$work/card.raw" "$sound_file" "$sound_rate" "$game_pid" &
  follower_pid=$!
  # xdotool gives up on an X error, such as a window of the last run going
  # away while it looks: it looks again until the time is up.
  local deadline=$((SECONDS + 20))
  window=""
  while [ -z "$window" ] && [ "$SECONDS" -lt "$deadline" ]; do
    window=$(timeout "$((deadline - SECONDS))" xdotool search --sync --onlyvisible --name "^$window_title\$" 2>/dev/null |
      head -n1)
    [ -n "$window" ] || sleep 0.1
  done
  [ -n "$window" ] || fail "no window titled \"$window_title\" appeared"
  xdotool windowfocus --sync "$window" || fail "cannot give the window the keyboard"
}

# Keys and text as a player types them.
press() { xdotool key --delay 60 "$@" || fail "cannot press $*"; }
type_line() { xdotool type --delay 60 "$1" && xdotool key Return || fail "cannot type $1"; }

# Past the title, welcome and speeds pages (a key each, half a second after
# the one before), then the game speed $1 and the pitching speed $2.
through_the_pages() {
  sleep 0.5
  press x
  sleep 0.5
  press x
  sleep 0.5
  press x
  sleep 0.5
  type_line "$1"
  type_line "$2"
}

# Samples of sound written so far: where in the sound file "now" is. While
# the sound card is let go the stream stands still; the silence is put in
# when it opens again, so a note found from here on still comes after now.
sound_now() { echo $(($(stat -c %s "$sound_file" 2>/dev/null || echo 0) / 4)); }

# The notes in the sound file from sample $1 on (see the note finder above).
notes_from() { "$notes" "$sound_file" "$sound_rate" "$1"; }

# Microseconds of the wall clock.
now_us() { echo "${EPOCHREALTIME/[.,]/}"; }

# Waits up to $1 whole seconds for the program to end; sets `status` (137:
# still running).
wait_for_exit() {
  local deadline=$(($(now_us) + $1 * 1000000))
  while kill -0 "$game_pid" 2>/dev/null && [ "$(now_us)" -lt "$deadline" ]; do sleep 0.02; done
  if kill -0 "$game_pid" 2>/dev/null; then
    status=137
    return
  fi
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  # The sound written to the last moment is in $sound_file.
  if [ -n "$follower_pid" ]; then wait "$follower_pid" 2>/dev/null; follower_pid=""; fi
}

# --- screenshots

shot() { timeout 10 import -window "$window" "${1:-$work/shot.png}" 2>/dev/null; }

# Where the middle of pixel ($3, $4) of a page $1 x $2 lands in the window:
# the largest 4:3 picture, centred. Sets wx and wy.
window_point() {
  local pagew=$1 pageh=$2 px=$3 py=$4 w h pw ph ox oy
  eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)"
  w=$WIDTH h=$HEIGHT
  if [ $((w * 3)) -gt $((h * 4)) ]; then ph=$h; pw=$((h * 4 / 3)); else pw=$w; ph=$((w * 3 / 4)); fi
  ox=$(((w - pw) / 2)); oy=$(((h - ph) / 2))
  wx=$((ox + (2 * px + 1) * pw / (2 * pagew)))
  wy=$((oy + (2 * py + 1) * ph / (2 * pageh)))
}

# The window rectangle of page pixels ($3, $4) to ($5, $6), as an ImageMagick
# geometry WxH+X+Y. Sets geometry.
window_area() {
  local x0 y0
  window_point "$1" "$2" "$3" "$4"
  x0=$wx y0=$wy
  window_point "$1" "$2" "$5" "$6"
  geometry="$((wx - x0 + 1))x$((wy - y0 + 1))+$x0+$y0"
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

# Takes a screenshot and checks the samples "x y RRGGBB what" of a page
# $1 x $2 (the remaining arguments). Leaves what went wrong in $mismatch.
page_shows() {
  local pagew=$1 pageh=$2 sample px py want what format got i
  shift 2
  mismatch=""
  shot || { mismatch=" no screenshot"; return 1; }
  local points=() wants=() whats=()
  for sample in "$@"; do
    read -r px py want what <<<"$sample"
    window_point "$pagew" "$pageh" "$px" "$py"
    points+=("$wx,$wy"); wants+=("$want"); whats+=("$what (page $px,$py)")
  done
  format=""
  for i in "${!points[@]}"; do format+="%[hex:p{${points[i]}}] "; done
  read -r -a got <<<"$(timeout 10 convert "$work/shot.png" -format "$format" info: 2>/dev/null)"
  for i in "${!points[@]}"; do
    close_to "${got[i]:-none}" "${wants[i]}" ||
      mismatch+=" ${whats[i]}: ${got[i]:-none}, not ${wants[i]};"
  done
  [ -z "$mismatch" ]
}

# The share (0 to 1) of white pixels of a screenshot $1 in the window
# rectangle $2.
white_share() {
  convert "$1" -crop "$2" +repage -colorspace gray -threshold 85% -format '%[fx:mean]' info: 2>/dev/null
}

# How many pixels of the rectangle $3 are white in screenshot $1 but not in
# screenshot $2: what has been drawn in white since.
new_white() {
  convert \( "$1" -crop "$3" +repage -channel RGB -separate -evaluate-sequence min -threshold 85% \) \
    \( "$2" -crop "$3" +repage -channel RGB -separate -evaluate-sequence min -threshold 85% -negate \) \
    -compose multiply -composite -format '%[fx:round(mean*w*h)]' info: 2>/dev/null
}

# The pre-pitch caption (the window rectangle $caption, which the test sets)
# unchanged over $1 seconds and showing: the game waits for P. Leaves the
# two crops in $work/a_caption.png and $work/b_caption.png.
caption_rests() {
  shot "$work/a.png" && sleep "$1" && shot "$work/b.png" || return 1
  convert "$work/a.png" -crop "$caption" +repage "$work/a_caption.png"
  convert "$work/b.png" -crop "$caption" +repage "$work/b_caption.png"
  [ "$(compare -metric AE "$work/a_caption.png" "$work/b_caption.png" null: 2>&1)" = 0 ] &&
    [ "$(white_share "$work/a.png" "$caption")" != 0 ]
}

# Plays the recording $1 back in the window (no sound) and presses F for 8
# times its pace once the window has the keyboard.
watch_replay() {
  SDL_AUDIODRIVER=dummy "$binary" --replay "$1" >"$work/game.log" 2>&1 &
  game_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Korvex Baseball - replay$' 2>/dev/null | head -n1)
  [ -n "$window" ] || fail "no window titled \"Korvex Baseball - replay\" appeared"
  xdotool windowfocus --sync "$window" || fail "cannot give the window the keyboard"
  press f
}
