#!/usr/bin/env bash
# The kept games as a player meets them in the real window: a program killed
# (kill -9) in the middle of a game leaves what it played, and the next
# start keeps it as a recording cut short under its own name, which
# --list-replays shows and --box-score prints as far as it goes; a launch
# closed at the title page keeps nothing; hangup, quit and terminate end the
# program as closing the window does, the game kept; --record to a file
# already there (or a link to nowhere) is refused before any window opens.
#
# Usage: kept_games_test.sh path/to/korvex
name=kept-games-test
source "$(dirname "$0")/harness.bash"
replays="$XDG_STATE_HOME/korvex/replays"

kept() { find "$replays" -maxdepth 1 -name '*.kvxr' 2>/dev/null | sort; }
parts() { find "$replays" -maxdepth 1 -name '.recording-*.part' 2>/dev/null; }

# Through the pages and the team names to the first pitch, then $1 pitches.
into_a_game() {
  through_the_pages 1 1
  type_line Tigers
  type_line Cubs
  local i
  for ((i = 0; i < $1; i++)); do
    sleep 1.5
    press p
  done
}

# --- refused before any window opens
echo "mine" >"$work/mine.kvxr"
ln -s "$work/nowhere" "$work/dangling.kvxr"
for there in mine.kvxr dangling.kvxr; do
  timeout 10 "$binary" --record "$work/$there" >"$work/refused.log" 2>&1
  status=$?
  [ "$status" -eq 2 ] || fail "--record to $there (already there) ended with status $status, not 2"
  grep -q "$there is there already" "$work/refused.log" || fail "no line for $there: $(cat "$work/refused.log")"
done
[ "$(cat "$work/mine.kvxr")" = mine ] || fail "the file already there was changed"
[ ! -e "$work/nowhere" ] || fail "a file was made through the link"

# --- killed in the middle of a game
start_game
into_a_game 4
retry 20 sh -c "grep -qs '\"update\":4,' $replays/.recording-$game_pid.part" ||
  fail "the game being played is not on the disk as it goes: $(ls -la "$replays")"
kill -9 "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=""
[ -z "$(kept)" ] || fail "a game was kept before it ended: $(kept)"

# The next start finishes it; closed at the title page, the launch keeps nothing more.
start_game
sleep 1
"$close_window" "$window" || fail "cannot send the close request"
wait_for_exit 5
[ "$status" -eq 0 ] || fail "the program closed at the title page ended with status $status"
[ -z "$(parts)" ] || fail "a part is left behind: $(parts)"
[ "$(kept | wc -l)" -eq 1 ] || fail "not one game kept after the kill and a launch left at the title: $(kept)"
cut=$(kept)
case "$cut" in *_Tigers-Cubs.kvxr) ;; *) fail "the game cut short is not named by its teams: $cut" ;; esac
grep -q "a game cut short (its program was gone) is kept as $cut" "$work/game.log" ||
  fail "the start did not say what it kept: $(cat "$work/game.log")"

"$binary" --list-replays >"$work/list.txt" 2>&1 || fail "--list-replays failed"
grep -q "Tigers - Cubs  0-0  cut short, left in the top of the 1st" "$work/list.txt" ||
  fail "--list-replays does not show the game cut short: $(cat "$work/list.txt")"

"$binary" --box-score "$cut" >"$work/box.txt" 2>"$work/box.err"
status=$?
[ "$status" -eq 0 ] || fail "--box-score of the game cut short ended with status $status: $(cat "$work/box.err")"
updates=$(grep -o 'cut short at update [0-9]*' "$work/box.txt" | grep -o '[0-9]*$')
[ "${updates:-0}" -ge 4 ] || fail "the box score is not marked cut short at update 4 or later: $(cat "$work/box.txt")"
[ "$(cat "$work/box.err")" = "korvex: $cut: cut short at update $updates" ] ||
  fail "not one line on stderr for the box score cut short: $(cat "$work/box.err")"
grep -q "^Game 1: Tigers 0, Cubs 0, left in the top of the 1st" "$work/box.txt" ||
  fail "the box score has not the game as far as it went: $(cat "$work/box.txt")"

# --- no home to keep games in: the line says what is missing, and the game plays on
env -u HOME -u XDG_STATE_HOME SDL_AUDIODRIVER=dummy "$binary" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$window_title\$" 2>/dev/null | head -n1)
[ -n "$window" ] || fail "no window without a home"
"$close_window" "$window" || fail "cannot send the close request"
wait_for_exit 5
[ "$status" -eq 0 ] || fail "the program with no home ended with status $status"
grep -q "cannot keep this game's recording (neither HOME nor XDG_STATE_HOME is set)" "$work/game.log" ||
  fail "no line naming what is missing: $(cat "$work/game.log")"

# --- hangup, quit, terminate: as if the window were closed
for signal in HUP QUIT TERM; do
  rm -f "$replays"/*.kvxr
  start_game
  into_a_game 1
  sleep 1
  kill -s "$signal" "$game_pid"
  wait_for_exit 5
  [ "$status" -eq 0 ] || fail "SIG$signal ended the program with status $status, not 0"
  [ "$(kept | wc -l)" -eq 1 ] || fail "SIG$signal: the game was not kept: $(ls -la "$replays")"
  tail -n 1 "$(kept)" | grep -q '"end":"closed"' || fail "SIG$signal: the recording does not end as closed: $(tail -c 300 "$(kept)")"
done
echo "$name: ok"
