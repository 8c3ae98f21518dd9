#!/usr/bin/env bash
# Configures and builds one preset (default: "default"); the installation tree
# is laid out in build/<preset>/tree by the same build.
#
#   bash scripts/build.sh [preset] [all | configure | compile] [target ...]
#
# "configure" only configures the preset; "compile" only builds one configured
# already (the build configures again by itself when a CMakeLists.txt changed).
# Targets named after the step build only those and what they need (the run
# command builds "tree", the programs and the demo server, not the test suites);
# without any the whole preset is built.
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET="${1:-default}"
STEP="${2:-all}"
TARGETS=("${@:3}")

# The compiler cache (when ccache is installed): paths below the clone are hashed
# relative to it and the build folder's own path is left out, so another clone or
# worktree of the same sources reuses what this one compiled. Anything set already
# (in the environment or ccache's own configuration) is kept; CCACHE_DIR picks the cache.
if [ -z "${CCACHE_BASEDIR:-}" ] && ! ccache -k base_dir 2>/dev/null | grep -q .; then
  export CCACHE_BASEDIR="$PWD"
fi
if [ -z "${CCACHE_NOHASHDIR:-}${CCACHE_HASHDIR:-}" ] && [ "$(ccache -k hash_dir 2>/dev/null)" != false ]; then
  export CCACHE_NOHASHDIR=1
fi

case "$STEP" in
  all | configure | compile) ;;
  *) echo "build: unknown step $STEP (configure or compile)" >&2; exit 2 ;;
esac
if [ "$STEP" != compile ]; then
  cmake --preset "$PRESET" >/dev/null
fi
if [ "$STEP" != configure ]; then
  if ((${#TARGETS[@]} > 0)); then
    cmake --build --preset "$PRESET" -j "$(nproc)" --target "${TARGETS[@]}"
  else
    cmake --build --preset "$PRESET" -j "$(nproc)"
  fi
fi
