# The demo server one or more run commands share (sourced by scripts/run.sh):
# the first run starts it, a later run while it answers uses it, and it stops
# when the last run that uses it ends. Runs are counted by their process ids in
# <folder>/users; a lock on <folder>/lock keeps two runs from deciding at once.
# The server runs in a session of its own, so a Ctrl-C in the terminal of the
# run that started it does not end it under another run.
#
#   acquire_demo_server <folder> <server program> [server arguments]...
#       sets DEMO_PORT, and DEMO_SHARED to 1 when another run's server answered;
#       false (with the server's log on standard error) when it does not start
#   release_demo_server <folder>
#       this run is done; the server stops when no run is left

_demo_server_answers() {
  local pid=$1 port=$2
  kill -0 "$pid" 2>/dev/null || return 1
  grep -qa vorla-demo-server "/proc/$pid/cmdline" 2>/dev/null || return 1
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null
}

_demo_server_forget_gone_runs() {
  local user
  for user in "$1"/users/*; do
    [ -e "$user" ] || continue
    kill -0 "${user##*/}" 2>/dev/null || rm -f "$user"
  done
}

acquire_demo_server() {
  local folder=$1 program=$2
  shift 2
  mkdir -p "$folder/users"
  exec 8>"$folder/lock"
  flock 8
  DEMO_PORT=""
  DEMO_SHARED=""
  local pid port
  if read -r pid 2>/dev/null < "$folder/server.pid" && read -r port 2>/dev/null < "$folder/server.port" &&
     _demo_server_answers "$pid" "$port"; then
    DEMO_PORT=$port
    DEMO_SHARED=1
  else
    rm -f "$folder/server.pid" "$folder/server.port" "$folder/server.out" "$folder"/users/*
    setsid "$program" "$@" > "$folder/server.out" 2> "$folder/server.log" < /dev/null &
    pid=$!
    local word host
    for _ in $(seq 100); do
      if read -r word host port 2>/dev/null < "$folder/server.out" && [ "${word:-}" = LISTENING ]; then
        DEMO_PORT=$port
        break
      fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if [ -z "$DEMO_PORT" ]; then
      kill "$pid" 2>/dev/null || true
      flock -u 8
      echo "The demo server did not start:" >&2
      cat "$folder/server.log" >&2 || true
      return 1
    fi
    echo "$pid" > "$folder/server.pid"
    echo "$DEMO_PORT" > "$folder/server.port"
  fi
  : > "$folder/users/$$"
  flock -u 8
}

release_demo_server() {
  local folder=$1 pid
  [ -d "$folder/users" ] || return 0
  exec 8>"$folder/lock"
  flock 8
  rm -f "$folder/users/$$"
  _demo_server_forget_gone_runs "$folder"
  if ! compgen -G "$folder/users/*" > /dev/null && read -r pid 2>/dev/null < "$folder/server.pid"; then
    if grep -qa vorla-demo-server "/proc/$pid/cmdline" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
    fi
    rm -f "$folder/server.pid" "$folder/server.port"
  fi
  flock -u 8
}
