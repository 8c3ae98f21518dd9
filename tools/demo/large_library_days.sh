#!/usr/bin/env bash
# The day roads of the real-input stage run on the sample library and then on a large
# library (tools/demo/large_library.py), one after the other in one run, and each road's
# wall time, its clients' CPU time and the demo server's CPU time (what its answers cost)
# set side by side: goals at most 1.1 times the sample's for the client and the wall time,
# 1.5 times for the server (on the library ten times larger, 1.2 and 2). Run by hand; the
# normal test run never builds the large library.
#
#   bash tools/demo/large_library_days.sh [--scale 10] [--rounds N] [--gtest_filter=...]
#     (default: the large library, every day, left to right; --scale 10: the library ten
#     times larger; --rounds: each library's roads run N times, 2 by default, the sample's
#     and the large library's rounds in turn, and each figure of a road is its least over
#     the rounds: a road of a second or two of CPU varies by a fifth from run to run, more
#     than a goal's margin, and the least is the figure the noise leaves alone)
#
# The large library (and the sample beside it, made the same way) is made once in
# build/default/large-library/ and kept (about 30 s to make, 175 MB), the one ten times
# larger in build/default/large-library-x10/; remove the folder to make it again.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="$PWD/build/default"
SERVER="$BUILD/tools/demo/vorla-demo-server"
filter="--gtest_filter=*Day*/LeftToRight:*Day*/ltr"
scale=1
rounds=2
while [ $# -gt 0 ]; do
  case "$1" in
    --gtest_filter=*) filter="$1" ;;
    --rounds) rounds="${2:?--rounds needs a number}"; shift ;;
    --rounds=*) rounds="${1#--rounds=}" ;;
    --scale) scale="${2:?--scale needs a number}"; shift ;;
    --scale=*) scale="${1#--scale=}" ;;
    *) echo "large_library_days: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
case "$rounds" in
  [1-9]) ;;
  *) echo "large_library_days: --rounds takes a whole number from 1 to 9" >&2; exit 2 ;;
esac
case "$scale" in
  1) LARGE="$BUILD/large-library"; goals="1.1 1.5" ;;
  [0-9]|[0-9][0-9]) LARGE="$BUILD/large-library-x$scale"; goals="1.2 2" ;;
  *) echo "large_library_days: --scale takes a whole number from 1 to 20" >&2; exit 2 ;;
esac
cmake --build "$BUILD" --target test_real_input tree vorla-demo-server >/dev/null
# Both made the same way before the run, so that neither road's server makes its database.
if [ ! -s "$LARGE/demo.sqlite" ] || [ ! -s "$LARGE/sample.sqlite" ]; then
  rm -rf "$LARGE"
  mkdir -p "$LARGE"
  python3 tools/demo/large_library.py --server "$SERVER" --db "$LARGE/sample.sqlite" --sample
  started=$(date +%s)
  python3 tools/demo/large_library.py --server "$SERVER" --db "$LARGE/demo.sqlite" --scale "$scale"
  echo "large-library days: the large library made in $(( $(date +%s) - started )) s," \
    "$(du -m "$LARGE/demo.sqlite" | cut -f1) MB"
fi
# Each library's catalogue filed into the index the server keeps in the file (nothing to do
# when it is current; a library made by an earlier server is filed now): --sample grows
# neither further.
for db in "$LARGE/sample.sqlite" "$LARGE/demo.sqlite"; do
  python3 tools/demo/large_library.py --server "$SERVER" --db "$db" --sample --scale "$scale"
done
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
load() { cut -d' ' -f1-3 /proc/loadavg; }
# The stage's output, and the logs of its runs when it ran several at once.
stage() {
  local name="$1"
  shift
  rm -rf "$BUILD/real-input-logs"
  echo "large-library days: the $name library, round $round of $rounds (load $(load))"
  # A road that failed is named (with its failure) and left out of the table.
  env "$@" bash scripts/real-input.sh "$filter" > "$OUT/$name.out" 2>&1 ||
    { grep -E '^real-input: FAILED|Failure$' -A3 "$OUT/$name.out" || true; failed=1; }
  # Each round's figures follow the one before's, after a line that says a round begins.
  echo "[ round    ]" >> "$OUT/$name.log"
  cat "$OUT/$name.out" "$BUILD"/real-input-logs/*.log >> "$OUT/$name.log" 2>/dev/null || cat "$OUT/$name.out" >> "$OUT/$name.log"
}
failed=0
for round in $(seq 1 "$rounds"); do
  stage sample VORLA_REAL_INPUT_LIBRARY="$LARGE/sample.sqlite"
  stage large VORLA_REAL_INPUT_LIBRARY="$LARGE/demo.sqlite"
done
echo "large-library days: done (load $(load))"
# Each road's figures from its log: its client and server CPU, then its wall time.
# Each road's server starts on a copy of its library of its own, made inside the road's wall
# time (the stage prints how long it took): the column "less copy" is the wall without it,
# which a desk on a large library never pays.
python3 - "$OUT/sample.log" "$OUT/large.log" $goals <<'EOF'
import re, sys
client_goal, server_goal = sys.argv[3], sys.argv[4]
# A road's figures, each the least over the rounds it passed in.
def roads(path):
    out, cpu, copy = {}, None, 0
    for line in open(path, errors="replace"):
        if line.startswith("[ round    ]"):
            cpu, copy = None, 0
        m = re.match(r"\[ client   \] CPU (\d+) ms, server CPU (\d+) ms", line)
        if m:
            cpu = (int(m.group(1)), int(m.group(2)))
        m = re.match(r"\[ library  \] copied in (\d+) ms", line)
        if m:
            copy = int(m.group(1))
        m = re.match(r"\[       OK \] (\S+) \((\d+) ms\)", line)
        if m and cpu:
            figures = (int(m.group(2)),) + cpu + (copy,)
            seen = out.get(m.group(1))
            # The wall and its copy stay together: the least wall, less its own copy.
            if seen is None:
                out[m.group(1)] = figures
            else:
                wall = figures if figures[0] - figures[3] < seen[0] - seen[3] else seen
                out[m.group(1)] = (wall[0], min(seen[1], figures[1]), min(seen[2], figures[2]), wall[3])
            cpu, copy = None, 0
    return out
sample, large = roads(sys.argv[1]), roads(sys.argv[2])
print("%-62s %9s %9s %6s %9s %9s %6s %9s %9s %6s %9s" % ("road", "wall", "large", "x", "client", "large", "x",
                                                       "server", "large", "x", "less copy"))
worst = [0, 0, 0, 0]
for name in sorted(sample):
    if name not in large:
        print("%-62s (not passed on the large library)" % name)
        continue
    s, l = sample[name], large[name]
    ratios = [l[i] / s[i] if s[i] else 0 for i in range(3)]
    bare = (l[0] - l[3]) / (s[0] - s[3]) if s[0] > s[3] else 0
    worst = [max(w, r) for w, r in zip(worst, ratios + [bare])]
    print("%-62.62s %9d %9d %6.2f %9d %9d %6.2f %9d %9d %6.2f %9.2f" % (name, s[0], l[0], ratios[0], s[1], l[1],
                                                                      ratios[1], s[2], l[2], ratios[2], bare))
for name in sorted(set(large) - set(sample)):
    print("%-62s (not passed on the sample library)" % name)
print("worst: wall %.2f (less the copy %.2f), client CPU %.2f (goal %s for both), server CPU %.2f (goal %s)"
      % (worst[0], worst[3], worst[1], client_goal, worst[2], server_goal))
EOF
exit "$failed"
