#!/usr/bin/env bash
# Builds Knobwright for Windows with its test suites (scripts/build-windows.sh
# --tests) into OUT_DIR, and makes the Wine prefix the Windows tests run in.
#   build-windows-tests.sh SOURCE_DIR OUT_DIR
set -euo pipefail
source_dir=$1 out=$2
# At a lower priority: the suite's windows and pictures beside it are waited
# for with limits, and a compile that takes the cores from them costs them
# time; the build itself only waits a little longer.
nice -n 10 bash "$source_dir/scripts/build-windows.sh" --tests "$out"
if command -v wine > /dev/null; then
  # shellcheck source=/dev/null
  source "$source_dir/scripts/lib/wineprefix.sh"
  wineprefix_make "$out/wineprefix" "$out/wineprefix.log"
fi
