#!/usr/bin/env bash
# The real-input stage: the laid-out client programs under a private Xvfb display,
# driven by real key and mouse events (xdotool) against the demo server. Screenshots of
# the steps go to build/default/real-input-shots. Expects a built tree (scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="$PWD/build/default"
TEST="$BUILD/tests/realinput/test_real_input"
SHOTS="$BUILD/real-input-shots"
if [ ! -x "$TEST" ]; then
  cmake --build "$BUILD" --target test_real_input tree
fi
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "real-input: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

WORK="$(mktemp -d)"
XVFB_PID=""
cleanup() {
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

# A display number of its own: Xvfb picks a free one and writes it to the fd given.
exec 3> "$WORK/display"
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset > "$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
exec 3>&-
for _ in $(seq 100); do
  [ -s "$WORK/display" ] && break
  kill -0 "$XVFB_PID" 2>/dev/null || { cat "$WORK/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
DISPLAY=":$(head -n1 "$WORK/display")"
export DISPLAY VORLA_REAL_INPUT_DISPLAY="$DISPLAY" VORLA_REAL_INPUT_SHOTS="$SHOTS"
unset QT_QPA_PLATFORM
mkdir -p "$SHOTS"
TMPDIR="$WORK" "$TEST" "$@"
