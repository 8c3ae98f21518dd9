#!/usr/bin/env bash
# Installs the Debian packages the suite builds, runs and tests with.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config git
  # the linker the default and fuzz presets use (much faster than ld.bfd on the test programs);
  # the default preset links with lld 16, which packs relocations
  lld lld-16
  # libraries the code links
  qt6-base-dev zlib1g-dev libssl-dev libkrb5-dev libxml2-dev libgsoap-dev gsoap
  # the demo library server's database
  libsqlite3-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the start-up benchmark watches the windows through an X connection of its own
  libxcb1-dev
  # fuzz targets: clang with the fuzzer and sanitizer run-times, llvm-symbolizer for their reports
  clang libclang-rt-14-dev llvm
  # real peers used by tests: Kerberos KDC, gzip, openssl, Unicode data
  krb5-kdc krb5-admin-server krb5-user gzip openssl unicode-data
  # outside bibliographic records: yaz-marcdump and a MARC 21 sample
  yaz idzebra-2.0-examples
  # the Z39.50 client library for the CALIS upload stand-in
  libyaz-dev
  # printouts: Saxon-B on a Java runtime for the stylesheets, pdftotext to read printed PDFs
  libsaxonb-java default-jre-headless poppler-utils
  # headless rendering: same fonts everywhere, with Chinese, Japanese, Korean and
  # Devanagari glyphs for the cataloguing records in those scripts
  fonts-dejavu-core fonts-liberation fonts-wqy-microhei fonts-lohit-deva
  # the real-input stage: a private X server, real key and mouse events, a window
  # manager, and xprop and xev (x11-utils) to watch the windows it manages
  xvfb xdotool openbox x11-utils
  # the pictures the build makes (tools/icons): the Tango icon theme (public domain),
  # read by a Python 3 script from the standard library alone
  tango-icon-theme python3
  # the list of start-up functions the libraries are linked in the order of
  # (scripts/startup-order.sh runs the programs under callgrind)
  valgrind
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
