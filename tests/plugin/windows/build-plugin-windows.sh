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

# The prefix: no Mono or Gecko installer dialogs; Wine's Direct3D renders
# through Vulkan (lavapipe) and presents through GDI, the only way it draws
# into a plug-in's child window on a bare X server; Arial, VSTGUI's default
# font, drawn with Liberation Sans.
if command -v wine > /dev/null; then
  export WINEPREFIX="$out/wineprefix" WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
  rm -rf "$WINEPREFIX"
  {
    env -u DISPLAY wine wineboot -i
    env -u DISPLAY wine reg add 'HKCU\Software\Wine\Direct3D' /v renderer /d vulkan /f
    env -u DISPLAY wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d "Liberation Sans" /f
    wineserver -w
  } > "$out/wineprefix.log" 2>&1 || { cat "$out/wineprefix.log"; exit 1; }
fi
echo "built $out/build/VST3/Release/KnobwrightExample.vst3 and KnobwrightExampleTest.vst3"
