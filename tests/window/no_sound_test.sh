#!/usr/bin/env bash
# Without a sound device the program says so in one line of its own and
# plays on silently: the sound library's own lines (ALSA's complaints of the
# missing card, SDL's log) do not show. The card asked for is one that is
# never there, so that the test holds on a machine with sound too.
#
# Usage: no_sound_test.sh path/to/korvex
name=no-sound-test
source "$(dirname "$0")/harness.bash"

SDL_AUDIODRIVER=alsa AUDIODEV=hw:99 "$binary" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Korvex Baseball$' 2>/dev/null | head -n1)
[ -n "$window" ] || fail "no window appeared without a sound device"
retry 15 page_shows 640 480 "22 27 AA0000 red pennant, top left" || fail "no title page without sound:$mismatch"
"$close_window" "$window" || fail "cannot send the close request"
wait_for_exit 5
[ "$status" -eq 0 ] || fail "the program ended with status $status without a sound device"
[ "$(wc -l <"$work/game.log")" -eq 1 ] && grep -q '^korvex: no sound (.*), playing silently$' "$work/game.log" ||
  fail "not the program's one line without a sound device: $(cat "$work/game.log")"
echo "$name: $(cat "$work/game.log")"
