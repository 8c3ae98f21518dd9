#!/usr/bin/env bash
# The test command: installs what is missing, builds, runs every test suite,
# then builds the fuzz targets with clang and runs each for a short time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The fuzz targets' configure runs beside the default build's: configuring is
# mostly one core's work.
mkdir -p build
fuzz_log=build/fuzz-build.log
bash scripts/build.sh fuzz configure >"$fuzz_log" 2>&1 &
fuzz_configure=$!
bash scripts/build.sh default
fuzz_configured=0
wait "$fuzz_configure" || fuzz_configured=$?
if ((fuzz_configured != 0)); then
  echo "test: the fuzz targets did not configure:" >&2
  tail -60 "$fuzz_log" >&2
  exit "$fuzz_configured"
fi
# The fuzz targets build with clang from here on, beside the check below and the
# suites: the suites leave most cores idle, and the build is done before the
# real-input stage, which wants a machine without a build.
# (In a session of its own, so that a failure below ends the whole build.)
setsid bash scripts/build.sh fuzz compile >>"$fuzz_log" 2>&1 &
fuzz_build=$!
trap 'kill -- -"$fuzz_build" 2>/dev/null || true' INT TERM
# Configuring and building again with nothing changed must do nothing: a configure
# that changes a command line or rewrites a generated file would rebuild here, and
# the run command after this one (or the reverse) would pay for it.
again="$(bash scripts/build.sh default)"
if ! grep -qx 'ninja: no work to do.' <<<"$again"; then
  echo "test: the second build did work although nothing changed:" >&2
  echo "$again" | head -40 >&2
  kill -- -"$fuzz_build" 2>/dev/null || true
  exit 1
fi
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
