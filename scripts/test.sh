#!/usr/bin/env bash
# The test command: installs what is missing, builds, runs every test suite,
# then builds the fuzz targets with clang and runs each for a short time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh default
export QT_QPA_PLATFORM=offscreen
ctest --preset default
bash scripts/real-input.sh
bash scripts/fuzz.sh 20
