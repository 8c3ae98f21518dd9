#!/usr/bin/env bash
# The pictures the README and docs/ show of each program (docs/images/*.png), made on
# request from the real-input stage's shots: the roads that take them are run, and a
# picture is written again only when more than its title line changed (each run's demo
# server has a port of its own, and the frame's title shows it). Expects a built tree.
# With --keep the roads are not run again: the shots of the stage's last run are used.
set -euo pipefail
cd "$(dirname "$0")/.."
SHOTS="$PWD/build/default/real-input-shots"
# picture in docs/images: the shot it comes from
pairs=(pelvo:loan catalog:catalog-road-typed-ltr murek:murek-order norrel:norrel-request
       vorlaadm:admin-font-configuration)
for program in pelvo catalog murek norrel vorlaadm; do
  for direction in ltr rtl; do pairs+=("$program-frame-$direction:$program-frame-$direction"); done
done
if [ "${1:-}" != "--keep" ]; then
  bash scripts/real-input.sh \
    --gtest_filter='RealInputTest.ALoanByTypingThePatronAndTheItemEachWithEnter:Catalog/CatalogRoadTest.ALockedRecordTypedInto*:AcquisitionsRealInputTest.AnOrderFoundByItsNumber*:InterlibraryRealInputTest.ARequestFoundByItsNumber*:AdministrationRealInputTest.FontConfiguration*:Programs/FramePicturesRealInputTest.*'
fi
for pair in "${pairs[@]}"; do
  shot="$SHOTS/${pair#*:}.png" doc="docs/images/${pair%%:*}.png"
  [ -s "$shot" ] || { echo "pictures: no shot $shot" >&2; continue; }
  if python3 scripts/picture_changed.py "$doc" "$shot"; then
    cp "$shot" "$doc"
    echo "pictures: $doc written"
  fi
done
