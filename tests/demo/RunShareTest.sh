#!/usr/bin/env bash
# Two run commands at once share one demo server, and closing either leaves the
# other's server working; the server stops with the last of them.
#   RunShareTest.sh <vorla-demo-server> <scripts/demo-server-share.sh>
set -euo pipefail
server=$1
share=$2
work=$(mktemp -d)
trap 'touch "$work"/a.stop "$work"/b.stop; wait; rm -rf "$work"' EXIT

# One run: takes the server, writes its port, waits for its stop file, lets the server go.
run() {
  local name=$1
  bash -c '. "$1"; acquire_demo_server "$2/demo" "$3" --db "$2/demo/demo.sqlite" --port 0 || exit 1
           echo "${DEMO_SHARED:-0}" > "$2/$4.shared"
           echo "$DEMO_PORT" > "$2/$4.port"
           while [ ! -e "$2/$4.stop" ]; do sleep 0.05; done
           release_demo_server "$2/demo"' _ "$share" "$work" "$server" "$name" &
  pids[$name]=$!
}
declare -A pids
wait_for() {
  for _ in $(seq 600); do
    [ -s "$1" ] && return 0
    sleep 0.05
  done
  echo "RunShareTest: $1 never came" >&2
  exit 1
}
answers() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
fail() {
  echo "RunShareTest: $*" >&2
  cat "$work/demo/server.log" >&2 2>/dev/null || true
  exit 1
}

mkdir -p "$work/demo"
for first_to_close in a b; do
  rm -f "$work"/*.port "$work"/*.stop "$work"/*.shared
  run a
  wait_for "$work/a.port"
  run b
  wait_for "$work/b.port"
  port=$(cat "$work/a.port")
  [ "$(cat "$work/b.port")" = "$port" ] || fail "the second run started a server of its own"
  # The second run knows it shares: its set-up leaves what the first one's programs read.
  [ "$(cat "$work/a.shared")" = 0 ] || fail "the first run took itself for a second one"
  [ "$(cat "$work/b.shared")" = 1 ] || fail "the second run did not know it shares the first one's server"
  other=$([ "$first_to_close" = a ] && echo b || echo a)
  touch "$work/$first_to_close.stop"
  wait "${pids[$first_to_close]}" || fail "run $first_to_close failed"
  answers "$port" || fail "closing run $first_to_close stopped the server under run $other"
  touch "$work/$other.stop"
  wait
  answers "$port" && fail "the server outlived the last run"
  [ ! -e "$work/demo/server.pid" ] || fail "the server's id was left behind"
done
echo "RunShareTest: two runs share one server, closing either leaves it to the other"
