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
# The fuzz targets build with clang while the suites run: the suites leave most
# cores idle, and the build is done before the real-input stage, which wants a
# quiet machine.
mkdir -p build
fuzz_log=build/fuzz-build.log
bash scripts/build.sh fuzz >"$fuzz_log" 2>&1 &
fuzz_build=$!
export QT_QPA_PLATFORM=offscreen
suites=0
ctest --preset default || suites=$?
fuzz_built=0
wait "$fuzz_build" || fuzz_built=$?
if ((suites != 0)); then
  exit "$suites"
fi
if ((fuzz_built != 0)); then
  echo "test: the fuzz targets did not build:" >&2
  tail -60 "$fuzz_log" >&2
  exit "$fuzz_built"
fi
bash scripts/real-input.sh
FUZZ_NO_BUILD=1 bash scripts/fuzz.sh 20
