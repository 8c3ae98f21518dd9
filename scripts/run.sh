#!/usr/bin/env bash
# The run command: installs what is missing, builds, lays out the installation
# tree, starts the demo library server on a free port with a persistent demo
# database in the build folder, writes the tree's settings for it and starts the
# circulation client logged in. A run started while another one's server answers
# uses that server (scripts/demo-server-share.sh), so two programs tried side by
# side talk to one server; it stops when the last client ends or fails.
# Nothing outside the build folder is touched; QT_QPA_PLATFORM is passed on.
#   bash scripts/run.sh [program] [program's arguments]
# program: pelvo (the circulation client, the default), catalog (the cataloguing
# client), murek (the acquisitions and serials client), norrel (the interlibrary-loan
# client) or vorlaadm (the administration client). VORLA_LANGUAGE=ARA starts it in
# Arabic, right to left (the English tables); ENG, the default, in English.
set -euo pipefail
cd "$(dirname "$0")/.."
PROGRAM=pelvo
case "${1:-}" in
  pelvo) shift ;;
  vorlaadm) PROGRAM=vorlaadm; shift ;;
  catalog) PROGRAM=catalog; shift ;;
  murek) PROGRAM=murek; shift ;;
  norrel) PROGRAM=norrel; shift ;;
  ""|-*) ;;
  *)
    echo "Unknown program '$1': choose pelvo, catalog, murek, norrel or vorlaadm." >&2
    exit 2 ;;
esac
bash scripts/install-deps.sh
# Only what this command starts: the programs, the tree they are laid out in and the
# demo server with its set-up (the test command builds the rest in the same folder).
bash scripts/build.sh default all tree
BUILD="$PWD/build/default"
TREE="$BUILD/tree"
DEMO="$BUILD/demo-run"
mkdir -p "$DEMO"
chmod 700 "$DEMO"
mkdir -p "$DEMO/run" "$DEMO/config"
chmod 700 "$DEMO/run"

# shellcheck source=scripts/demo-server-share.sh
. scripts/demo-server-share.sh
CLIENT_PID=""
ACQUIRED=""
stop_server() {
  if [ -n "$CLIENT_PID" ]; then
    kill "$CLIENT_PID" 2>/dev/null || true
    CLIENT_PID=""
  fi
  if [ -n "$ACQUIRED" ]; then
    release_demo_server "$DEMO"
    ACQUIRED=""
  fi
}
trap stop_server EXIT
trap 'exit 130' INT TERM

# The run mode: compression 3, no encryption, loopback only. A second run while the
# first one's server answers uses that server; it stops when the last run ends.
acquire_demo_server "$DEMO" "$TREE/demo/bin/vorla-demo-server" --db "$DEMO/demo.sqlite" --port 0 \
  --compression 3 --encryption 0 || exit 1
ACQUIRED=1
PORT="$DEMO_PORT"

export XDG_CONFIG_HOME="$DEMO/config" XDG_RUNTIME_DIR="$DEMO/run"
# Beside another run, the libraries its programs work with stay in the tree's list.
"$TREE/demo/bin/vorla-demo-setup" --root "$TREE" --profile "$DEMO/profile" --port "$PORT" \
  --compression 3 --encryption 0 --user DEMO --password demo --program "$PROGRAM" ${DEMO_SHARED:+--beside}

# The interface language: the first of the tree's conv_lng.dat (English), or the one
# VORLA_LANGUAGE names (ARA: Arabic, right to left), put first in the profile's copy of
# the list, which the programs read before the tree's. A run beside another one keeps
# the language the other's programs read and leaves their list alone.
# shellcheck source=scripts/run-language.sh
. scripts/run-language.sh
choose_run_language "$TREE" "$DEMO/profile" "$(tr '[:lower:]' '[:upper:]' <<<"${VORLA_LANGUAGE:-ENG}")" \
  "${DEMO_SHARED:-}" || exit 2

cat <<TEXT
The demo library server listens on 127.0.0.1:$PORT (database $DEMO/demo.sqlite).
Demo login: staff DEMO (every privilege), CLERK or CATALOG, password demo; library DEMO
with sub-libraries MAIN, WEST, CHILD (the acquisitions client works in DEMOA, whose
related bibliographic library is DEMO). The $PROGRAM client starts logged in as DEMO.
Patrons: P0001 (barcode PB0001, two loans, one overdue), P0002 (PB0002, a block
staff may override), P0003 (PB0003, may not borrow), P0004 (PB0004, holds).
Items: B1001, B1002 on the shelf; B1003 on the hold shelf for P0004; B1004 lost;
B1005 overdue with P0001; B1006 lent to P0001, held for P0004; B1007 requested
by P0004; B1008 claimed returned. Forty catalogue records (books in Latin,
Hebrew and Arabic script, a serial, two audio-visual items) with items B1009 on.
TEXT
if [ "$PROGRAM" = murek ]; then
  cat <<TEXT
Acquisitions: order M-2026-0001 (a monograph, title 1002 "Rivers of the North",
vendor HARBOUR) and S-2026-0001 (a subscription, title 1007 "Lighthouse Keepers",
vendor NORDIC, with its serial); invoice HARBOUR / INV-1001. Find an order in the
order bar by "ON" (order number), "ADM-SYS" or "BIB-SYS" (1002, 1007) or by title
words ("BIB-WTI"); a new invoice number in the invoice bar creates the invoice.
"Orders of the title" lists the title's orders above the order form: New,
Duplicate, Update, Cancel and Delete; the vendor picker offers HARBOUR and
NORDIC, the budget picker BOOKS-2026 and SERIALS-2026.
TEXT
fi
if [ "$PROGRAM" = norrel ]; then
  cat <<TEXT
Interlibrary loan: unit DEMO-ILL of library DEMO. Borrowing requests 1001 (on loan
from NORDLIB), 1002 (sent to WESTLIB), 1003 (new); lending requests 2001 (new, for
NORDLIB), 2002 (shipped to WESTLIB). Type a request number in the borrowing bar
(index "Number") and press Enter; Requests > New borrowing request makes one.
TEXT
fi
# The client runs in the background so that a signal to this script reaches the
# trap at once; the trap ends both.
status=0
"$TREE/$PROGRAM/bin/$PROGRAM" "$@" &
CLIENT_PID=$!
wait "$CLIENT_PID" || status=$?
CLIENT_PID=""
stop_server
exit "$status"
