#!/usr/bin/env bash
# The speaker's one voice, heard through whole games: in the notes every
# recording of tests/replays makes when played back (korvex-note-log), each
# swing tone sounds its whole length, 2 ticks of 1200 Hz for a hit and 3 of
# 150 Hz for a miss. Neither the tune of the next pitch start nor the next
# swing's tone may cut one short (at speeds 1,1 both come that soon).
#
# Usage: swing_tones_whole_test.sh path/to/korvex-note-log RECORDING...
set -uo pipefail
note_log=${1:?usage: $0 korvex-note-log RECORDING...}
shift
status=0
for recording in "$@"; do
  cut=$("$note_log" "$recording" | awk '
    ($2 == 1200 && $3 < 2 / 18.2 - 1e-6) || ($2 == 150 && $3 < 3 / 18.2 - 1e-6) { n++; if (n == 1) first = $0 }
    END { if (n) printf "%d, the first at %s", n, first }') || { echo "$recording: does not play back"; status=1; continue; }
  if [ -n "$cut" ]; then
    echo "$(basename "$recording"): swing tones cut short: $cut (seconds, Hz, length)"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "every swing tone of $# recordings sounds whole"
exit "$status"
