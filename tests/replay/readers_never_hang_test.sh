#!/usr/bin/env bash
# The readers of recordings answer at once whatever they are given: a pipe,
# a device, a folder or a file larger than any recording is one line and
# status 2 from `korvex --box-score`, `korvex --replay` and `korvex-sim
# --replay`, never a wait; --list-replays reads only the head and tail of a
# huge file, shows a crafted file's control characters escaped, and with no
# home to keep games in says what is missing.
#
# Usage: readers_never_hang_test.sh path/to/korvex path/to/korvex-sim
set -uo pipefail
korvex=${1:?usage: $0 path/to/korvex path/to/korvex-sim}
sim=${2:?usage: $0 path/to/korvex path/to/korvex-sim}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "readers-never-hang-test: $*" >&2; exit 1; }

mkfifo "$work/pipe.kvxr"
mkdir "$work/folder.kvxr"
truncate -s 300M "$work/huge.kvxr"
for given in "$work/pipe.kvxr" /dev/zero /dev/tty "$work/folder.kvxr" "$work/huge.kvxr"; do
  for reader in "$korvex --box-score" "$korvex --replay" "$sim --replay"; do
    # No display: a reader that let the file through would fail otherwise.
    DISPLAY= timeout 10 $reader "$given" >"$work/out" 2>"$work/err" </dev/null
    status=$?
    [ "$status" -eq 2 ] || fail "$reader $given ended with status $status, not 2 (124: it hung)"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$reader $given: not one line: $(cat "$work/err")"
    grep -q "not a regular file\|is a folder\|larger than any recording\|cannot be read" "$work/err" ||
      fail "$reader $given: the line does not say why: $(cat "$work/err")"
  done
done

# The folder of kept games with a crafted recording and a huge one.
replays="$work/state/korvex/replays"
mkdir -p "$replays"
printf '%s\n%s\n' \
  '{"format":"korvex-replay","version":1,"program":"0.1","clock":"10:31:07","platform":"window","date":"2026-12-24"}' \
  '{"t":1,"end":"quit","updates":0,"games":[{"visitor":"A\u001b[2J\u001b]0;owned\u0007\u0000","home":"B","runs":[1,0],"inning":9}]}' \
  >"$replays/2026-12-24_1031_A-B.kvxr"
{ head -n 1 "$replays/2026-12-24_1031_A-B.kvxr"; } >"$replays/2026-12-23_1000_Big-Game.kvxr"
truncate -s 1G "$replays/2026-12-23_1000_Big-Game.kvxr"
XDG_STATE_HOME="$work/state" timeout 10 "$korvex" --list-replays >"$work/list" 2>&1 ||
  fail "--list-replays failed or hung (status $?)"
LC_ALL=C grep -q '[^ -~]' "$work/list" && fail "--list-replays let control characters through: $(cat -v "$work/list")"
grep -q 'A\\x1b\[2J\\x1b\]0;owned\\x07\\x00 - B  1-0' "$work/list" || fail "the crafted names are not shown escaped: $(cat "$work/list")"
grep -q 'Big-Game.kvxr  2026-12-23 10:00  cut short' "$work/list" || fail "the huge file is not listed: $(cat "$work/list")"

# No home: the line says what is missing.
env -u HOME -u XDG_STATE_HOME "$korvex" --list-replays >"$work/nohome" 2>&1
grep -q "neither HOME nor XDG_STATE_HOME is set" "$work/nohome" || fail "no home: $(cat "$work/nohome")"
echo "readers-never-hang-test: ok"
