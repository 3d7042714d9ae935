#!/usr/bin/env bash
# docs/fidelity.md says which tests hold each mend, choice and quirk, and the
# code marks each mend with "Mend: <title> (docs/fidelity.md)". This holds
# both to the truth: every test the document names exists (a GoogleTest, a
# whole suite as `Suite.*`, a window test or the replays), every file it names
# is there, every marker names a heading of its Mends, and every mend is
# marked somewhere.
#
# Usage: fidelity_names_test.sh [source folder]
set -uo pipefail
cd "${1:-$(dirname "$0")/../..}" || exit 2
doc=docs/fidelity.md
status=0
fail() { echo "$doc: $*"; status=1; }

# Every GoogleTest of the tree as Suite.Name, a TEST_F's name split over lines too.
tests=$(find tests -name '*.cpp' -print0 | xargs -0 perl -0777 -ne \
  'while (/\bTEST(?:_F|_P)?\s*\(\s*(\w+)\s*,\s*(\w+)\s*\)/g) { print "$1.$2\n" }' | sort -u)

# The names in backquotes that look like tests: Suite.Name, Suite.*, window.name, replay.*.
while read -r name; do
  case $name in
    window.*) [ -f "tests/window/${name#window.}.sh" ] || fail "no window test $name" ;;
    replay.\*) compgen -G 'tests/replays/*.kvxr' >/dev/null || fail "no recordings for $name" ;;
    *.\*) grep -q "^${name%.\*}\." <<<"$tests" || fail "no test of the suite $name" ;;
    *) grep -qxF "$name" <<<"$tests" || fail "no test $name" ;;
  esac
done < <(grep -oE '`[A-Za-z][A-Za-z0-9_]*\.([A-Z][A-Za-z0-9_]*|\*|[a-z_]+_test)`' "$doc" | tr -d '`' | sort -u)

# The files it names.
while read -r path; do
  [ -e "$path" ] || fail "no file $path"
done < <(grep -oE '\b(src|tests|tools|app|web|docs)/[A-Za-z0-9_./-]*[A-Za-z0-9_]' "$doc" | sort -u)

# The markers and the headings of the Mends.
mends=$(awk '/^## /{ inside = ($0 == "## Mends") } inside && /^### /{ sub(/^### /, ""); print tolower($0) }' "$doc")
[ -n "$mends" ] || fail "no headings under \"## Mends\""
markers=$(grep -rhoE 'Mend: .* \(docs/fidelity\.md\)' src app tools web 2>/dev/null |
  sed -E 's/^Mend: (.*) \(docs\/fidelity\.md\)$/\1/' | tr '[:upper:]' '[:lower:]' | sort -u)
while read -r marker; do
  [ -z "$marker" ] || grep -qxF "$marker" <<<"$mends" || fail "the code's \"Mend: $marker\" names no heading of the Mends"
done <<<"$markers"
while read -r mend; do
  grep -qxF "$mend" <<<"$markers" || fail "the mend \"$mend\" is marked nowhere in the code"
done <<<"$mends"
exit $status
