#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz": clang, libFuzzer, address and
# undefined-behaviour sanitizers) and runs them side by side for a fixed time.
#
#   bash scripts/fuzz.sh [seconds] [target ...]
#
# Default: 20 seconds, every target. Each run keeps what it learns in
# build/fuzz/runs/<target>/corpus (the committed seeds in fuzz/corpus/<target>
# are only read). A crash, leak, timeout, memory blow-up or sanitizer report
# fails the command; the input that caused it stays in
# build/fuzz/runs/<target>/findings/ and the command that replays it is printed.
# FUZZ_JOBS bounds how many run at once (default: one per core, so that each
# target has a core of its own and its inputs a second say what it reaches),
# FUZZ_RSS_MB the memory
# of each (default 2048); FUZZ_NO_BUILD=1 skips the build.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH="${1:-20}"
shift || true
RSS_MB="${FUZZ_RSS_MB:-2048}"

if [ "${FUZZ_NO_BUILD:-}" != 1 ]; then
  bash scripts/build.sh fuzz
fi

LIST=build/fuzz/fuzzers.txt
declare -A PROGRAM SEEDS MAXLEN
NAMES=()
while IFS=$'\t' read -r name program seeds maxlen; do
  [ -n "$name" ] || continue
  PROGRAM[$name]=$program
  SEEDS[$name]=$seeds
  MAXLEN[$name]=$maxlen
  NAMES+=("$name")
done <"$LIST"
if (($#)); then
  for name in "$@"; do
    [ -n "${PROGRAM[$name]:-}" ] || { echo "fuzz: no target $name (see $LIST)" >&2; exit 2; }
  done
  NAMES=("$@")
fi
JOBS="${FUZZ_JOBS:-$(nproc)}"

# Fuzzer options of single targets. The record targets reach tens of thousands
# of features in every input: the entropic schedule's bookkeeping of each
# feature's frequency took two thirds of their time (a third of the inputs a
# second, and less coverage in the same time), so they pick inputs the plain way.
declare -A FLAGS=(
  [fuzz_records]="-entropic=0"
  [fuzz_list_requests]="-entropic=0"
  [fuzz_service_operations]="-entropic=0"
)

export QT_QPA_PLATFORM=offscreen
# Undefined behaviour stops the run (the build makes it fatal); stacks are
# printed with source lines when the symbolizer is there.
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:abort_on_error=1"
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:allocator_may_return_null=1"

run_one() {
  local name=$1 dir="build/fuzz/runs/$1"
  mkdir -p "$dir/corpus" "$dir/findings"
  rm -f "$dir/findings/"* "$dir/rc"
  local seeds=()
  [ -d "${SEEDS[$name]}" ] && seeds=("${SEEDS[$name]}")
  local rc=0 flags=()
  read -r -a flags <<<"${FLAGS[$name]:-}"
  "${PROGRAM[$name]}" -max_total_time="$SECONDS_EACH" -rss_limit_mb="$RSS_MB" -timeout=25 \
    -max_len="${MAXLEN[$name]}" -print_final_stats=1 -artifact_prefix="$dir/findings/" "${flags[@]}" \
    "$dir/corpus" "${seeds[@]}" >"$dir/log" 2>&1 || rc=$?
  echo "$rc" >"$dir/rc"
  if [ "$rc" -eq 0 ]; then
    local runs rate cov
    runs=$(grep -a -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$dir/log" | grep -o '[0-9]*$')
    rate=$(grep -a -m1 -o 'stat::average_exec_per_sec: *[0-9]*' "$dir/log" | grep -o '[0-9]*$')
    cov=$(grep -a -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE)' "$dir/log" | tail -1 | grep -o 'cov: [0-9]* ft: [0-9]*')
    echo "fuzz: $name ok, $runs runs, $rate a second, $cov"
  else
    echo "fuzz: $name FAILED"
  fi
}
export -f run_one
export SECONDS_EACH RSS_MB

echo "fuzz: ${#NAMES[@]} targets, ${SECONDS_EACH}s each, $JOBS at a time"
failed=()
running=0
for name in "${NAMES[@]}"; do
  run_one "$name" &
  running=$((running + 1))
  if ((running >= JOBS)); then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

for name in "${NAMES[@]}"; do
  if [ "$(cat "build/fuzz/runs/$name/rc" 2>/dev/null)" != 0 ]; then
    failed+=("$name")
  fi
done

if ((${#failed[@]})); then
  for name in "${failed[@]}"; do
    dir="build/fuzz/runs/$name"
    echo "---- $name: $dir/log"
    grep -a -E -A25 '== ?ERROR|runtime error|check failed' "$dir/log" | head -60 || tail -40 "$dir/log"
    for finding in "$dir"/findings/*; do
      [ -e "$finding" ] || continue
      echo "replay: ${PROGRAM[$name]} $finding"
    done
  done
  echo "fuzz: ${#failed[@]} of ${#NAMES[@]} targets failed: ${failed[*]}"
  exit 1
fi
echo "fuzz: all ${#NAMES[@]} targets ran clean"
