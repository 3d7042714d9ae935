#!/usr/bin/env bash
# Watches a recording in the real window under Xvfb at 8 times its pace (F)
# and says whether every check held: the window half of what ctest does
# headless with each recording. A whole game takes one to three minutes.
#
# Usage: watch_in_window.sh path/to/korvex recording.kvxr
name=watch-in-window
recording=${2:?usage: $0 path/to/korvex recording.kvxr}
source "$(dirname "$0")/../window/harness.bash"
[ -s "$recording" ] || fail "no recording at $recording"

watch_replay "$recording"
started=$SECONDS
wait_for_exit 1800
[ "$status" -eq 0 ] || fail "$recording: status $status: $(cat "$work/game.log")"
echo "$name: $recording held in the window ($((SECONDS - started)) s at 8x)"
