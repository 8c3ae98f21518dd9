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
echo "The installation tree is laid out in $TREE; no client program is built yet."
echo "The shell's test client (main frame, menus, status bar) can be started against"
echo "the stand-in library server with: bash scripts/run-testclient.sh"
