#!/usr/bin/env bash
# Cross-builds for 64-bit Windows with MinGW-w64, from the tests' own project
# (../project) as the Linux build does and with an editor written here by the
# program's own generator: the example plug-in as a user builds it, the release
# test plug-in (the tests' factory), and the SDK's editorhost.exe and
# validator.exe, in one SDK build; then makes the Wine prefix the Windows
# tests run in, under the build tree.
#   build-plugin-windows.sh MAKE_EDITOR SOURCE_DIR SDK_DIR OUT_DIR
set -euo pipefail
make_editor=$1 source_dir=$2 sdk_dir=$3 out=$4
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

"$here/../build-project.sh" "$make_editor" "$source_dir" "$sdk_dir" "$out" \
  "KnobwrightExample KnobwrightExampleTest editorhost validator" \
  --toolchain "$source_dir/examples/plugin/cmake/mingw-w64-x86_64.cmake"

for plugin in KnobwrightExample KnobwrightExampleTest; do
  dll="$out/build/VST3/Release/$plugin.vst3/Contents/x86_64-win/$plugin.vst3"
  [ -f "$dll" ] || { echo "no $dll"; exit 1; }
done

# The Wine prefix the Windows tests run in (scripts/lib/wineprefix.sh).
if command -v wine > /dev/null; then
  # shellcheck source=/dev/null
  source "$source_dir/scripts/lib/wineprefix.sh"
  wineprefix_make "$out/wineprefix" "$out/wineprefix.log"
fi
echo "built $out/build/VST3/Release/KnobwrightExample.vst3 and KnobwrightExampleTest.vst3"
