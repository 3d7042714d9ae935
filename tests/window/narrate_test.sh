#!/usr/bin/env bash
# The play-by-play in words from the real program, watching a recorded game
# in the window at 8x: --narrate=stdout prints the game's first line, every
# play's messages in the order the board showed them and a line with the
# score after each; --narrate speaks the same lines through speech-dispatcher's
# library (a stand-in of the build's on LD_LIBRARY_PATH), and so does
# narrate = true in the settings; a library missing or a service that does
# not answer is one line, and the game plays to its end with status 0, as
# it does when the reader of stdout goes away. A game played in the window
# is told as it goes too.
#
# Usage: narrate_test.sh path/to/korvex
name=narrate-test
source "$(dirname "$0")/harness.bash"
recording="$(dirname "$0")/../replays/window_short.kvxr"
fake_speech="$tools/fake-speech"
[ -f "$fake_speech/libspeechd.so.2" ] || fail "no stand-in speech library in $fake_speech"

# Watches the recording at 8x with the options given; stdout in $work/said,
# stderr in $work/game.log. Sets `status`.
narrated() {
  rm -f "$work/said" "$work/game.log"
  SDL_AUDIODRIVER=dummy "$binary" --replay "$recording" "$@" >"${said_to:-$work/said}" 2>"$work/game.log" &
  game_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Korvex Baseball - replay$' 2>/dev/null | head -n1)
  [ -n "$window" ] || fail "no replay window appeared"
  xdotool windowfocus --sync "$window" || fail "cannot give the window the keyboard"
  press f ${also_press:-}
  wait_for_exit 90
}

# The lines the program wrote for a person, without SDL's own chatter.
said_on_stderr() { grep -v 'disk i/o audio\|Writing to file' "$work/game.log"; }

narrated --narrate=stdout
[ "$status" -eq 0 ] || fail "the narrated replay ended with status $status"
[ -z "$(said_on_stderr)" ] || fail "stderr: $(said_on_stderr)"
"$binary" --box-score "$recording" --json >"$work/box.json" || fail "no box score of the recording"
python3 - "$work/box.json" "$work/said" <<'PY' || fail "the lines printed are not the game's"
import json, sys
box = json.load(open(sys.argv[1]))
said = open(sys.argv[2]).read().splitlines()
at = 0
def find(line, start):
    for i in range(start, len(said)):
        if said[i] == line:
            return i
    sys.exit(f"never said after line {start}: {line!r}")
for game in box["games"]:
    at = find(f'{game["visitor"]} at {game["home"]}. Top of the 1st.', at) + 1
    for play in game["plays"]:
        for message in play["messages"]:
            at = find(message, at) + 1
        score = f'{game["visitor"]} {play["score"][0]}, {game["home"]} {play["score"][1]}.'
        if at >= len(said) or not said[at].endswith(score):
            sys.exit(f"after update {play['update']}: {said[at] if at < len(said) else None!r}, not the score {score}")
        at += 1
print(f"{len(said)} lines, {sum(len(g['plays']) for g in box['games'])} plays told")
PY
cp "$work/said" "$work/printed"

# A reader that stops reading after the first line (head -n 1) costs the
# lines, not the game: it plays to its end with status 0.
mkfifo "$work/pipe"
head -n 1 <"$work/pipe" >"$work/first" &
said_to="$work/pipe" narrated --narrate=stdout
[ "$status" -eq 0 ] || fail "with its reader gone the narrated replay ended with status $status"
[ "$(cat "$work/first")" = "$(head -n 1 "$work/printed")" ] || fail "the reader got \"$(cat "$work/first")\""

# Spoken: the same lines reach the speech library, in the same order.
LD_LIBRARY_PATH="$fake_speech" KORVEX_FAKE_SPEECH_LOG="$work/spoken" narrated --narrate
[ "$status" -eq 0 ] || fail "the spoken replay ended with status $status"
[ -z "$(said_on_stderr)" ] || fail "stderr: $(said_on_stderr)"
cmp -s "$work/printed" "$work/spoken" || fail "the spoken lines differ from the printed: $(diff "$work/printed" "$work/spoken" | head -5)"
[ ! -s "$work/said" ] || fail "--narrate printed on stdout too"

# narrate = true in the settings does the same, and stays in the file when
# the window writes it anew (F12 turns the sound off, which is kept).
mkdir -p "$XDG_CONFIG_HOME/korvex"
printf 'narrate = true\n' >"$XDG_CONFIG_HOME/korvex/settings.toml"
rm -f "$work/spoken"
also_press=F12 LD_LIBRARY_PATH="$fake_speech" KORVEX_FAKE_SPEECH_LOG="$work/spoken" narrated
[ "$status" -eq 0 ] || fail "the replay with narrate = true ended with status $status"
grep -q '^mute = true' "$XDG_CONFIG_HOME/korvex/settings.toml" || fail "F12 was not kept: $(cat "$XDG_CONFIG_HOME/korvex/settings.toml")"
cmp -s "$work/printed" "$work/spoken" || fail "narrate = true did not speak the game's lines"
grep -q '^narrate = true' "$XDG_CONFIG_HOME/korvex/settings.toml" || fail "narrate = true was lost from the settings"
rm -f "$XDG_CONFIG_HOME/korvex/settings.toml"

# No service answers: one line, and the game plays to its end.
LD_LIBRARY_PATH="$fake_speech" KORVEX_FAKE_SPEECH_REFUSE=1 narrated --narrate
[ "$status" -eq 0 ] || fail "with no service answering the replay ended with status $status"
[ "$(said_on_stderr | wc -l)" -eq 1 ] && said_on_stderr | grep -q '^korvex: no narration: speech-dispatcher does not answer; the game plays on without it$' ||
  fail "not one line for a service that does not answer: $(said_on_stderr)"

# No library at all (unless this machine has the real one).
if ldconfig -p 2>/dev/null | grep -q 'libspeechd\.so\.2 '; then
  echo "$name: libspeechd.so.2 is installed here: the missing library is tried by the narrator's own test only"
else
  narrated --narrate
  [ "$status" -eq 0 ] || fail "with no speech library the replay ended with status $status"
  [ "$(said_on_stderr | wc -l)" -eq 1 ] && said_on_stderr | grep -q '^korvex: no narration: libspeechd.so.2 cannot be loaded' ||
    fail "not one line for a missing library: $(said_on_stderr)"
fi
# Playing, not watching: the game's first line once the names are typed,
# and what the pitches bring, as they come.
start_game --narrate=stdout
through_the_pages 1 1
type_line Tigers
type_line Cubs
retry 20 grep -qx 'Tigers at Cubs. Top of the 1st.' "$work/game.log" || fail "no first line for the game typed"
told_a_pitch() { grep -qE '^(Ball|Strike|One|Two|Three|Full)|Tigers [0-9]+, Cubs [0-9]+\.$' "$work/game.log"; }
for _ in 1 2 3 4 5 6; do
  sleep 1.5
  press p
  told_a_pitch && break
done
retry 10 told_a_pitch || fail "six pitches and nothing told of them"
sleep 2
press q
wait_for_exit 20
[ "$status" -eq 0 ] || fail "leaving the narrated game ended with status $status"
echo "$name: passed"
