#!/usr/bin/env bash
# Starts the test client (the smallest client the shell runs: a main frame with its
# menus, status bar and one empty view) in a private copy of the installation tree,
# against the stand-in library server of the tests, so the frame can be looked at
# before the real clients and the demo server exist. Closing the window ends both.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh default
BUILD="$PWD/build/default"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/vorla-testclient.XXXXXX")"
trap 'exec 3>&- 2>/dev/null || true; rm -rf "$WORK"' EXIT
cp -r "$BUILD/tree" "$WORK/root"
mkdir -p "$WORK/root/pelvo/bin" "$WORK/root/pelvo/tab" "$WORK/run"
chmod 700 "$WORK/run"
ln -s "$BUILD/tests/shell/frame/vorla-testclient" "$WORK/root/pelvo/bin/pelvo"
for lib in "$BUILD"/bidi/bidorra/libBidorra.so "$BUILD"/bidi/glyphett/libGlyphett.so; do
  [ -e "$lib" ] && ln -s "$lib" "$WORK/root/pelvo/bin/"
done

# The stand-in server answers every request with status 0 until its input closes.
mkfifo "$WORK/standin-in"
"$BUILD/tests/support/vorla-standin" --version 20.1 < "$WORK/standin-in" > "$WORK/standin-port" &
exec 3> "$WORK/standin-in"
for _ in $(seq 50); do [ -s "$WORK/standin-port" ] && break; sleep 0.1; done
PORT="$(head -n 1 "$WORK/standin-port")"
printf '[Main]\nVersion=20.1\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n' \
  > "$WORK/root/vorlacom/tab/vorlacom.ini"
printf '%-31s%-6s127.0.0.1:%s\n' "Stand-in Library" "LIB01" "$PORT" > "$WORK/root/vorlacom/tab/library.ini"
printf 'LIB01\n' > "$WORK/root/pelvo/tab/per_lib.ini"

echo "The test client runs against the stand-in server on port $PORT."
echo "Without a stored login the login dialog opens: the stand-in accepts any user name and password."
XDG_RUNTIME_DIR="$WORK/run" XDG_CONFIG_HOME="$WORK/config" "$WORK/root/pelvo/bin/pelvo" "$@"
