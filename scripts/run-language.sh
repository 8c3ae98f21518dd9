# Sourced by scripts/run.sh: the interface language of a run.
# choose_run_language <tree> <profile> <language code> <shared: 1 or empty>
# The programs read the profile's copy of conv_lng.dat before the tree's: the language
# chosen stands first in that copy (English, the tree's first, needs none). A run beside
# another one (shared) writes nothing: the other's programs read the list again at every
# language change, so this run starts in the language the list names and says so. A new
# list goes in whole, renamed over the old one. Returns 2 for a language the tree lacks.
choose_run_language() {
  local languages="$1/vorlacom/tab/conv_lng.dat" chosen="$2/vorlacom/tab/conv_lng.dat"
  local language="$3" shared="$4" in_use=ENG
  if [ "$language" != ENG ] && ! grep -q "^$language " "$languages"; then
    echo "Unknown interface language '$language': the tree offers $(grep -v '^!' "$languages" | cut -c1-3 | xargs)." >&2
    return 2
  fi
  if [ -f "$chosen" ]; then
    in_use="$(head -c 3 "$chosen")"
  fi
  if [ -n "$shared" ]; then
    if [ "$language" != "$in_use" ]; then
      echo "Another run is using the demo profile in $in_use: this one starts in $in_use too." >&2
    fi
  elif [ "$language" = ENG ]; then
    rm -f "$chosen"
  else
    mkdir -p "$(dirname "$chosen")"
    { grep "^$language " "$languages"; grep -v "^$language " "$languages" | grep -v '^!' | grep -v '^$' || true; } > "$chosen.part"
    mv -f "$chosen.part" "$chosen"
  fi
}
