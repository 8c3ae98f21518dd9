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
XVFB_PID=""
WM_PID=""
cleanup() {
  if [ -n "$WM_PID" ]; then kill "$WM_PID" 2>/dev/null || true; wait "$WM_PID" 2>/dev/null || true; fi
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
export DISPLAY

# The window manager, with the settings it ships with; its files stay in the stage's
# folder. The programs start once it has taken the screen (it names itself on the root
# window), so no window of theirs is mapped unmanaged.
XDG_CONFIG_HOME="$WORK/wm-config" XDG_CACHE_HOME="$WORK/wm-cache" XDG_DATA_HOME="$WORK/wm-data" \
  openbox --sm-disable > "$WORK/openbox.log" 2>&1 &
WM_PID=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$WM_PID" 2>/dev/null || { cat "$WORK/openbox.log" >&2; exit 1; }
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "real-input: openbox did not start" >&2; exit 1; }

export VORLA_REAL_INPUT_DISPLAY="$DISPLAY" VORLA_REAL_INPUT_SHOTS="$SHOTS" VORLA_REAL_INPUT_WM=openbox
unset QT_QPA_PLATFORM
mkdir -p "$SHOTS"
# Every test of the stage, the walk of every screen of each program (Directions/Walk*)
# among them, unless a filter picks some.
TMPDIR="$WORK" "$TEST" "$@"

# The pictures the README and docs/ show of each program at work come from this stage's
# shots of a whole run: one that changed is written again.
if [ "$#" -eq 0 ]; then
  for pair in pelvo:loan catalog:catalog-road-typed-ltr murek:murek-order norrel:norrel-request \
              vorlaadm:admin-font-configuration; do
    shot="$SHOTS/${pair#*:}.png" doc="docs/images/${pair%%:*}.png"
    if [ -s "$shot" ] && ! cmp -s "$shot" "$doc"; then
      cp "$shot" "$doc"
    fi
  done
fi
