#!/usr/bin/env bash
# A swing while the bases-loaded tune plays, heard in the real window with the
# sound going to a file through SDL's disk audio driver: the swing tone begins
# at the swing's place in the tune, not after it, and the rest of the tune is
# never heard (the speaker has one voice). How far the tone lies from the
# swing's moment is printed, a measurement (docs/timing.md), not a test.
#
# The bases cannot be loaded on purpose by typing into a game, so the
# simulator records a game at speeds 1,1 whose batter swings with the bases
# loaded about a minute in, and the window plays it back: 8 times as fast (F)
# until a few seconds before the tune, then at its own pace again (F) for the
# tune, the swing and the silence after it, which are heard as in a game. The
# same recording played without a window tells the machine time of every note
# (korvex-note-log); the tune's note before the swing is the landmark that
# ties the machine clock to the samples of the sound file.
#
# Usage: bases_loaded_swing_test.sh path/to/korvex
name=bases-loaded-swing-test
source "$(dirname "$0")/harness.bash"
sim=${KORVEX_SIM:-$(dirname "$binary")/korvex-sim}
note_log=$tools/korvex-note-log
[ -x "$sim" ] || fail "no simulator at $sim"
[ -x "$note_log" ] || fail "no $note_log (the build makes it with the program)"

recording=$work/loaded.kvxr
"$sim" --games 1 --speeds 1,1 --batter mix --batter-seed 172 --record "$recording" >/dev/null ||
  fail "the simulator could not record the game"
"$note_log" "$recording" >"$work/notes" || fail "the recording does not play back"

# The first swing with the bases loaded: a trapped space bar after a
# scoreboard update that shows them loaded, in machine seconds.
swing_t=$(awk '/"update":/ { loaded = /"bases":123,/ }
  loaded && /"key":32,/ && /"trap":true/ { match($0, /"t":[0-9]+/); printf "%.6f\n", substr($0, RSTART + 4, RLENGTH - 4) / 1e6; exit }' "$recording")
[ -n "$swing_t" ] || fail "the recorded game has no swing with the bases loaded"
# Its tone, the tune's note it cut, and the landmark: the last note before
# the tone that began after a silence.
read -r tone_t tone_hz tone_len cut_t cut_len mark_t mark_hz < <(awk -v at="$swing_t" '
  $2 > 0 && $1 >= at - 0.0000005 && $1 < at + 0.0000005 { tone = $0; exit }
  $2 > 0 { if ($1 > end + 0.01) mark = $0; prev = $0; end = $1 + $3 }
  END { split(tone, t); split(prev, p); split(mark, m)
        if (tone != "") print t[1], t[2], t[3], p[1], p[3], m[1], m[2] }' "$work/notes")
[ -n "${tone_t:-}" ] || fail "no swing tone at $swing_t s in the notes of the recording"
awk -v a="$cut_t" -v l="$cut_len" -v t="$tone_t" 'BEGIN { exit !(a + l > t - 0.000002) }' ||
  fail "the swing at $tone_t s does not cut a note of the tune (last note $cut_t s, $cut_len s)"

now() { date +%s.%N; }
window_title="Korvex Baseball - replay"
started=$(now)
start_game --replay "$recording"

# 8 times as fast until the machine clock can be no later than a few seconds
# before the landmark: at most the real time since the start before F, and 8
# times the real time after it (a window that stalls only falls behind).
f_before=$(now)
press f
f_after=$(now)
retry 10 xdotool search --onlyvisible --name "^$window_title, 8x\$" >/dev/null ||
  fail "F did not make the replay 8 times as fast (no 8x in the title)"
back_at=$(awk -v s="$started" -v b="$f_before" -v a="$f_after" -v m="$mark_t" \
  'BEGIN { printf "%.3f", b + (m - 5 - (a - s)) / 8 }')
wait_s=$(awk -v t="$back_at" -v n="$(now)" 'BEGIN { d = t - n; printf "%.3f", (d > 0 ? d : 0) }')
sleep "$wait_s"
press f
retry 10 xdotool search --onlyvisible --name "^$window_title\$" >/dev/null ||
  fail "F again did not bring the replay back to its own pace"

# The landmark note in the sound, searched from where the sound stood when
# the replay came back to its own pace (before the bases are loaded the game
# makes no note of the tune), then the swing tone after it. The replay is
# left once the sound has gone on past the next pitch's start.
sample_of() { awk -v t="$1" -v r="$sound_rate" 'BEGIN { printf "%d", t * r }'; }
next_t=$(awk -v t="$tone_t" '$2 > 0 && $1 > t + 0.0000005 { print $1; exit }' "$work/notes")
[ -n "$next_t" ] || fail "no note after the swing tone in the notes of the recording"
from=$(sound_now)
heard_past_the_swing() {
  mark=$("$tone_finder" "$sound_file" "$sound_rate" "$from" "$mark_hz") &&
    swing=$("$tone_finder" "$sound_file" "$sound_rate" "$mark" "$tone_hz") &&
    [ "$(sound_now)" -gt $((swing + $(sample_of "$(awk -v a="$next_t" -v b="$tone_t" 'BEGIN { print a - b + 0.5 }')"))) ]
}
retry 150 heard_past_the_swing ||
  fail "no swing tone of $tone_hz Hz after the tune's note of $mark_hz Hz at $mark_t s in the sound"
press Escape
wait_for_exit 10

# Where the tone begins against where the swing falls in the tune: reported,
# not held to a time (the disk driver's file runs about 5 % fast, and the
# sound re-ties its clock to real time by 30 ms steps; docs/timing.md). What
# is held is the order: the tone comes before the tune's next note would have.
offset_ms=$(awk -v s="$swing" -v m="$mark" -v r="$sound_rate" -v dt="$(awk -v a="$tone_t" -v b="$mark_t" 'BEGIN { print a - b }')" \
  'BEGIN { printf "%.1f", ((s - m) / r - dt) * 1000 }')
# The visitors' tune is in quarters at T150: its next note would have begun
# 0.4 s after the note the tone cut.
tune_next_ms=$(awk -v a="$cut_t" -v t="$tone_t" 'BEGIN { printf "%.0f", 1000 * (a + 0.4 - t) }')
awk -v o="$offset_ms" -v n="$tune_next_ms" 'BEGIN { exit !(o < n && o > -n) }' ||
  fail "the swing tone sounds $offset_ms ms from the swing's moment: after the tune's next note would have begun"

# After the tone the speaker is silent until the next pitch starts: the rest
# of the tune was cut, not played after the tone.
after=$((swing + $(sample_of "$tone_len") + sound_rate / 50))
until_sample=$((swing + $(sample_of "$(awk -v a="$next_t" -v b="$tone_t" 'BEGIN { print a - b - 0.03 }')")))
rest=$(notes_from "$after" | awk -v until="$until_sample" '$1 < until { print; exit }')
[ -z "$rest" ] || fail "the tune went on after the swing tone: $rest (samples, Hz)"
echo "$name: the swing tone sounded $offset_ms ms from the swing's moment and cut the bases-loaded tune"
