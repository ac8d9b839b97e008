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
jobs=${KW_PLUGIN_JOBS:-$(nproc)}

mkdir -p "$out/editor"
"$make_editor" "$source_dir/DefaultControls.xml" "$source_dir/examples/sample-skin" \
  "$out/editor/SampleEditor" SampleEditor "$out/editor/controls.txt"

# A build tree configured from another project (the example alone, before the
# tests had a project of their own) cannot be configured again from this one.
if [ -f "$out/build/CMakeCache.txt" ] &&
   ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$source_dir/tests/plugin/project" "$out/build/CMakeCache.txt"; then
  rm -rf "$out/build"
fi
env -u CFLAGS -u CXXFLAGS -u LDFLAGS -u ASAN_OPTIONS -u UBSAN_OPTIONS \
  cmake -S "$source_dir/tests/plugin/project" -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    --toolchain "$source_dir/examples/plugin/cmake/mingw-w64-x86_64.cmake" \
    -DVST3_SDK_DIR="$sdk_dir" -DEDITOR_DIR="$out/editor" \
    -DEDITOR_BACKGROUND="$source_dir/examples/sample-skin/background.png" \
    -DCMAKE_CXX_FLAGS="-Wall -Wextra" > "$out/configure.log" 2>&1 ||
  { tail -40 "$out/configure.log"; exit 1; }
env -u CFLAGS -u CXXFLAGS -u LDFLAGS -u ASAN_OPTIONS -u UBSAN_OPTIONS \
  cmake --build "$out/build" -j "$jobs" --target KnobwrightExample KnobwrightExampleTest editorhost validator > "$out/build.log" 2>&1 ||
  { grep -E "error|Error" "$out/build.log" | head -40; tail -20 "$out/build.log"; exit 1; }

# Warnings in the generated editor are the generator's to fix.
if grep -E "SampleEditor\.(h|cpp):[0-9]+:[0-9]+: warning" "$out/build.log"; then
  echo "the generated editor compiles with warnings"; exit 1
fi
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
