#!/usr/bin/env bash
# Builds the example plug-in once per test run, with an editor written here by
# the program's own generator from the shipped catalogue and the sample skin,
# the tests' plug-ins made of the example's sources (project/CMakeLists.txt),
# and the SDK's editorhost and validator beside them, all in one SDK build
# (build-project.sh), with the tests' own hosts.
#   build-plugin.sh MAKE_EDITOR SOURCE_DIR SDK_DIR OUT_DIR
set -euo pipefail
make_editor=$1 source_dir=$2 sdk_dir=$3 out=$4
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

"$here/build-project.sh" "$make_editor" "$source_dir" "$sdk_dir" "$out" \
  "KnobwrightExample KnobwrightExampleTest KnobwrightExampleChecked editorhost validator \
   KnobwrightExampleTwoEditors kw_state_host kw_view_host kw_bridge_tests" \
  -DSMTG_RUN_VST_VALIDATOR=OFF

echo "built $out/build/VST3/Release/KnobwrightExample.vst3 and the tests' hosts in $out/build"
