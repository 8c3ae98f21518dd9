#!/usr/bin/env bash
# The run command's interface language (scripts/run-language.sh): a run alone puts the
# language asked for first in the profile's list; a run beside another one leaves the
# list the other's programs read as it is, whatever it asks for.
#   RunLanguageTest.sh <scripts/run-language.sh>
set -euo pipefail
# shellcheck source=scripts/run-language.sh
. "$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/vorlacom/tab"
printf '! languages\r\nENG L English\r\nARA R Arabic\r\n' > "$work/tree/vorlacom/tab/conv_lng.dat"
list="$work/profile/vorlacom/tab/conv_lng.dat"
failures=0
fail() { echo "RunLanguageTest: $*" >&2; failures=$((failures + 1)); }

# name | list before (none, ARA: a run's Arabic list) | language | shared | result | first language after | list kept as it was
while IFS='|' read -r name before language shared result first kept; do
  rm -rf "$work/profile"
  if [ "$before" = ARA ]; then
    mkdir -p "$(dirname "$list")"
    printf 'ARA R Arabic\r\nENG L English\r\n' > "$list"
    touch -d '2020-01-01' "$list"
  fi
  stamp=$( [ -f "$list" ] && stat -c '%i %Y' "$list" || echo none)
  rc=0
  choose_run_language "$work/tree" "$work/profile" "$language" "$shared" 2> "$work/said" || rc=$?
  [ "$rc" = "$result" ] || fail "$name: returned $rc, not $result"
  now=$( [ -f "$list" ] && head -c 3 "$list" || echo none)
  [ "$now" = "$first" ] || fail "$name: the list begins with $now, not $first"
  if [ "$kept" = yes ] && [ "$(stat -c '%i %Y' "$list" 2>/dev/null || echo none)" != "$stamp" ]; then
    fail "$name: the list the other run's programs read was written again"
  fi
  [ ! -e "$list.part" ] || fail "$name: a part of the list was left behind"
done <<'CASES'
alone, Arabic|none|ARA||0|ARA|no
alone, English after Arabic|ARA|ENG||0|none|no
alone, a language the tree lacks|none|XYZ||2|none|yes
beside an Arabic run, Arabic|ARA|ARA|1|0|ARA|yes
beside an Arabic run, English|ARA|ENG|1|0|ARA|yes
beside an English run, Arabic|none|ARA|1|0|none|yes
CASES
grep -q "starts in ENG" "$work/said" || fail "the run beside an English one did not say which language it starts in"
[ "$failures" = 0 ] || exit 1
echo "RunLanguageTest: a run alone chooses the language, a run beside another leaves its list"
