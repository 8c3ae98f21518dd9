#!/usr/bin/env bash
# The run command: installs what is missing, builds, lays out the installation
# tree and starts the suite's main program from it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh default
TREE="$PWD/build/default/tree"
for program in pelvo murek catalog norrel vorlaadm; do
  if [ -x "$TREE/$program/bin/$program" ]; then
    exec "$TREE/$program/bin/$program" "$@"
  fi
done
# No client program is built yet: start the shell's test client instead, against
# the stand-in library server, so the run command always opens the suite's frame.
echo "The installation tree is laid out in $TREE; no client program is built yet."
echo "Starting the shell's test client against the stand-in library server."
exec bash scripts/run-testclient.sh "$@"
