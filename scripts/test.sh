#!/usr/bin/env bash
# The test command: installs what is missing, builds, runs every test suite,
# then builds the fuzz targets with clang and runs each for a short time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh default
# Configuring and building again with nothing changed must do nothing: a configure
# that changes a command line or rewrites a generated file would rebuild here, and
# the run command after this one (or the reverse) would pay for it.
again="$(bash scripts/build.sh default)"
if ! grep -qx 'ninja: no work to do.' <<<"$again"; then
  echo "test: the second build did work although nothing changed:" >&2
  echo "$again" | head -40 >&2
  exit 1
fi
export QT_QPA_PLATFORM=offscreen
ctest --preset default
bash scripts/real-input.sh
bash scripts/fuzz.sh 20
