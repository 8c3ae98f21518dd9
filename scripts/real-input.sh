#!/usr/bin/env bash
# The real-input stage: the laid-out client programs under a private Xvfb display with a
# window manager (openbox) as on a user's desktop, driven by real key and mouse events
# (xdotool) against the demo server. Screenshots of the steps go to
# build/default/real-input-shots. Expects a built tree (scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="$PWD/build/default"
TEST="$BUILD/tests/realinput/test_real_input"
SHOTS="$BUILD/real-input-shots"
if [ ! -x "$TEST" ]; then
  cmake --build "$BUILD" --target test_real_input tree
fi
for tool in Xvfb xdotool openbox xprop xev; do
  command -v "$tool" >/dev/null || { echo "real-input: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

WORK="$(mktemp -d)"
cleanup() { stop_display; rm -rf "$WORK"; }
trap cleanup EXIT

# A private display in the folder given: Xvfb on a display number of its own (it picks a
# free one and writes it to the fd given) and the window manager, with the settings it
# ships with and its files in that folder. The programs start once it has taken the
# screen (it names itself on the root window), so no window of theirs is mapped
# unmanaged. Sets DISPLAY, XVFB_PID and WM_PID.
start_display() {
  local dir="$1"
  mkdir -p "$dir"
  exec 3> "$dir/display"
  # (At another resolution the screen has as many more pixels, as a finer monitor does: the
  # desktop stays 1280x900 in the programs' own measure.)
  local dpi="${VORLA_REAL_INPUT_DPI:-96}"
  Xvfb -displayfd 3 -screen 0 "$((1280 * dpi / 96))x$((900 * dpi / 96))x24" -dpi "$dpi" -nolisten tcp -noreset \
    > "$dir/xvfb.log" 2>&1 &
  XVFB_PID=$!
  exec 3>&-
  for _ in $(seq 100); do
    [ -s "$dir/display" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || { cat "$dir/xvfb.log" >&2; return 1; }
    sleep 0.1
  done
  [ -s "$dir/display" ] || { echo "real-input: Xvfb did not start" >&2; return 1; }
  DISPLAY=":$(head -n1 "$dir/display")"
  export DISPLAY
  # A desktop set to another resolution (VORLA_REAL_INPUT_DPI=120) says so as the desktops
  # do, by the font resolution on the root window, which the toolkit scales its windows by.
  if [ "${VORLA_REAL_INPUT_DPI:-96}" != 96 ]; then
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	${VORLA_REAL_INPUT_DPI}"
  fi
  XDG_CONFIG_HOME="$dir/wm-config" XDG_CACHE_HOME="$dir/wm-cache" XDG_DATA_HOME="$dir/wm-data" \
    openbox --sm-disable > "$dir/openbox.log" 2>&1 &
  WM_PID=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$WM_PID" 2>/dev/null || { cat "$dir/openbox.log" >&2; return 1; }
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "real-input: openbox did not start" >&2; return 1; }
}
# Each is asked to end and given five seconds; an X server that took the request while
# it was still starting up once stayed for good, so what is left then is killed.
stop_process() {
  local pid="$1"
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 50); do
    # (An ended child stays a zombie until it is waited for.)
    [ -r "/proc/$pid/stat" ] && [ "$(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null)" != Z ] || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
stop_display() {
  stop_process "${WM_PID:-}"
  stop_process "${XVFB_PID:-}"
  WM_PID="" XVFB_PID=""
}

# The test binary on a display of its own, with its own temporary folder (demo server
# database, profiles, settings): run_on_display FOLDER ARGS...
run_on_display() {
  local dir="$1"
  shift
  start_display "$dir" || return 1
  mkdir -p "$dir/tmp"
  VORLA_REAL_INPUT_DISPLAY="$DISPLAY" VORLA_REAL_INPUT_SHOTS="$SHOTS" VORLA_REAL_INPUT_WM=openbox \
    TMPDIR="$dir/tmp" "$TEST" "$@"
}

unset QT_QPA_PLATFORM
mkdir -p "$SHOTS"

# Every test of the stage, the walk of every screen of each program (Directions/Walk*)
# among them, unless a filter picks some. Each walk (a program in one reading direction)
# and each suite of the other tests runs on a display of its own, several at once. The
# walks' memory runs (three walks each in one session, minutes long) are a measurement
# taken on request: --gtest_filter='Directions/Walk*/memory'.
filter="*-Directions/Walk*/memory" rest=()
for arg in "$@"; do
  case "$arg" in
    --gtest_filter=*) filter="${arg#--gtest_filter=}" ;;
    *) rest+=("$arg") ;;
  esac
done
units=() suites=()
declare -A members=() counts=()
suite=""
while IFS= read -r line; do
  case "$line" in
    "  "*) name="${line#  }"; name="${name%% *}"
           if [[ "$suite" == Directions/Walk* ]]; then
             units+=("$suite$name")
           else
             [ -n "${members[$suite]:-}" ] || suites+=("$suite")
             members[$suite]="${members[$suite]:+${members[$suite]}:}$suite$name"
             counts[$suite]=$(( ${counts[$suite]:-0} + 1 ))
           fi ;;
    *.) suite="$line" ;;
  esac
done < <("$TEST" --gtest_list_tests "--gtest_filter=$filter")
for s in "${suites[@]}"; do units+=("$s"); done
# The longest first, so that the last to start is a short one: the walks of acquisitions
# and circulation (about a minute each), every program's twenty starts, the cataloguing
# walks and its roads, then the rest.
order=(Directions/WalkAcquisitions Directions/WalkCirculation Programs/StartupRealInputTest. Directions/WalkCatalog
       Catalog/CatalogRoadTest. Directions/WalkInterlibrary Directions/WalkAdministration)
sorted=()
for first in "${order[@]}"; do
  for u in "${units[@]}"; do [[ "$u" == "$first"* ]] && sorted+=("$u"); done
done
for u in "${units[@]}"; do [[ " ${sorted[*]} " == *" $u "* ]] || sorted+=("$u"); done
shards=() labels=()
for u in "${sorted[@]}"; do
  if [ -n "${members[$u]:-}" ]; then
    shards+=("${members[$u]}") labels+=("${u%.} (${counts[$u]})")
  else
    shards+=("$u") labels+=("$u")
  fi
done

if ((${#shards[@]} <= 1)); then
  # One display is enough: the output as it comes.
  run_on_display "$WORK/display-0" "$@"
else
  # How many at once: a display, a demo server and a client each; half the machine's
  # cores, at most eight (VORLA_REAL_INPUT_JOBS sets it).
  jobs="${VORLA_REAL_INPUT_JOBS:-$(( $(nproc) / 2 ))}"
  ((jobs >= 1)) || jobs=1
  [ -n "${VORLA_REAL_INPUT_JOBS:-}" ] || ((jobs <= 8)) || jobs=8
  LOGS="$BUILD/real-input-logs"
  rm -rf "$LOGS"
  mkdir -p "$LOGS"
  echo "real-input: ${#shards[@]} runs, $jobs at once (logs in $LOGS)"
  started_at=$SECONDS
  start_of=() pids=()
  for i in "${!shards[@]}"; do
    # A free place: fewer runs than that still going.
    while :; do
      alive=()
      for p in "${pids[@]}"; do kill -0 "$p" 2>/dev/null && alive+=("$p"); done
      pids=("${alive[@]}")
      ((${#pids[@]} < jobs)) && break
      wait -n || true
    done
    log="$LOGS/$i-$(tr -c 'A-Za-z0-9\n' '-' <<<"${labels[$i]:0:60}" | tr -s '-').log"
    echo "$log" > "$WORK/log-$i"
    start_of[$i]=$SECONDS
    ( trap stop_display EXIT
      rc=0
      VORLA_REAL_INPUT_TABLE="$WORK/table-$i.tsv" \
        run_on_display "$WORK/display-$i" "${rest[@]}" "--gtest_filter=${shards[$i]}" > "$log" 2>&1 || rc=$?
      echo "$rc" > "$WORK/rc-$i"
      echo "$SECONDS" > "$WORK/end-$i" ) &
    pids+=("$!")
  done
  wait || true
  failed=0
  for i in "${!shards[@]}"; do
    log="$(cat "$WORK/log-$i")"
    rc="$(cat "$WORK/rc-$i" 2>/dev/null || echo 1)"
    took=$(( $(cat "$WORK/end-$i" 2>/dev/null || echo "$SECONDS") - ${start_of[$i]} ))
    label="${labels[$i]}"
    if [ "$rc" = 0 ]; then
      echo "real-input: passed in ${took}s: $label"
    else
      failed=1
      echo "real-input: FAILED (exit $rc) in ${took}s: $label"
      echo "----- $log"
      cat "$log"
      echo "-----"
    fi
    grep -E '^\[  (PASSED|FAILED|SKIPPED) ' "$log" | sed 's/^/    /' || true
  done
  # The walk's table, of every program in the order above.
  if compgen -G "$WORK/table-*.tsv" > /dev/null; then
    for i in "${!shards[@]}"; do if [ -f "$WORK/table-$i.tsv" ]; then cat "$WORK/table-$i.tsv"; fi; done |
      awk -F'\t' '
        BEGIN { printf "\n%-14s %-58s %-28s %7s\n", "program", "step", "result", "seconds" }
        { printf "%-14s %-58.58s %-28.60s %7.2f\n", $1, $2, $3, $4
          if (!($1 in steps)) names[++n] = $1
          steps[$1]++
          if ($3 ~ /^(pass|listed|memory)/) good[$1]++ }
        END { printf "\n"; for (k = 1; k <= n; k++) printf "%-14s %d steps, %d passed or listed\n", names[k], steps[names[k]], good[names[k]] + 0 }'
  fi
  echo "real-input: the stage took $((SECONDS - started_at))s"
  ((failed == 0)) || exit 1
fi
