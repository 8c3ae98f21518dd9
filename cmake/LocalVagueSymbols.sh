#!/bin/sh
# Writes the version script that keeps a shared library's own copies of vtables and type
# information out of its export table.
#
#   LocalVagueSymbols.sh <nm> <c++filt> <version script> <object file>...
#
# A class without a key function (every class template, every class whose virtual functions
# are all inline) has its vtable and type information emitted in each file that uses them,
# so every library that needs them holds its own copy and none needs another's. Exported,
# they made up some two fifths of the suite's dynamic symbols: names looked up and pages
# made resident in every program that loads the library. Type information compares by
# name, so a library's own copy behaves as the shared one did.
#
# The compiler marks a key function's vtable weak as well, and that one other libraries
# do take from its library. So a vtable or type information is kept local only when
#  - no file of the library refers to it without holding it (a key function's file alone
#    holds it), and
#  - more than one file holds it, or it belongs to a class template's instance (a
#    template has no key function of its own).
# Only vtables, VTTs, construction vtables and type information are considered: a weak
# variable (a template's static member, a function's static) stays exported, so that the
# program keeps one of it.
set -eu
nm=$1
filt=$2
out=$3
shift 3
work="$out.work"
"$nm" -P "$@" |
  awk '$1 ~ /^_ZT[VTCIS]/ { if ($2 == "V") held[$1]++; else if ($2 == "U") wanted[$1] = 1 }
       END { for (s in held) if (!(s in wanted)) print held[s], s }' > "$work"
{
  awk '$1 > 1 { print $2 }' "$work"
  awk '$1 == 1 { print $2 }' "$work" > "$work.one"
  "$filt" < "$work.one" | paste "$work.one" - | awk -F '\t' 'index($2, "<") { print $1 }'
} | LC_ALL=C sort -u | sed 's/^\(.*\)$/    \1;/' > "$work.names"
# A library with nothing to keep local gets a script without a "local:" list: GNU ld and
# gold refuse an empty one, lld takes either.
{
  echo '{'
  if [ -s "$work.names" ]; then
    echo '  local:'
    cat "$work.names"
  fi
  echo '};'
} > "$out.tmp"
rm -f "$work" "$work.one" "$work.names"
mv "$out.tmp" "$out"
