#!/usr/bin/env bash
# Configures and builds one preset (default: "default"); the installation tree
# is laid out in build/<preset>/tree by the same build.
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET="${1:-default}"
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET" -j "$(nproc)"
