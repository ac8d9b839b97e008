#!/usr/bin/env bash
# Builds the example plug-in once per test run, with an editor written here by
# the program's own generator from the shipped catalogue and the sample skin,
# the tests' plug-ins made of the example's sources (project/CMakeLists.txt),
# and the SDK's editorhost and validator beside them, all in one SDK build. No
# sanitizers on the SDK: its build gets none of the test build's flags.
#   build-plugin.sh MAKE_EDITOR SOURCE_DIR SDK_DIR OUT_DIR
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
    -DVST3_SDK_DIR="$sdk_dir" -DEDITOR_DIR="$out/editor" \
    -DEDITOR_BACKGROUND="$source_dir/examples/sample-skin/background.png" \
    -DCMAKE_CXX_FLAGS="-Wall -Wextra" -DSMTG_RUN_VST_VALIDATOR=OFF > "$out/configure.log" 2>&1 ||
  { tail -40 "$out/configure.log"; exit 1; }
env -u CFLAGS -u CXXFLAGS -u LDFLAGS -u ASAN_OPTIONS -u UBSAN_OPTIONS \
  cmake --build "$out/build" -j "$jobs" --target KnobwrightExample KnobwrightExampleTest KnobwrightExampleChecked editorhost validator > "$out/build.log" 2>&1 ||
  { grep -E "error|Error" "$out/build.log" | head -40; tail -20 "$out/build.log"; exit 1; }

# Warnings in the generated editor are the generator's to fix.
if grep -E "SampleEditor\.(h|cpp):[0-9]+:[0-9]+: warning" "$out/build.log"; then
  echo "the generated editor compiles with warnings"; exit 1
fi

# A small host for the state tests, on the SDK's hosting classes as this build
# compiled them.
lib="$out/build/lib/Release"
env -u CFLAGS -u CXXFLAGS -u LDFLAGS \
  c++ -std=c++17 -O1 -DNDEBUG -DRELEASE=1 -Wall -Wextra -isystem "$sdk_dir" \
    "$source_dir/tests/plugin/StateHost.cpp" \
    "$sdk_dir/public.sdk/source/common/memorystream.cpp" \
    "$sdk_dir/public.sdk/source/vst/hosting/module_linux.cpp" \
    "$lib/libsdk_hosting.a" "$lib/libsdk_common.a" "$lib/libbase.a" "$lib/libpluginterfaces.a" \
    -lgtest -pthread -ldl -o "$out/state-host" > "$out/state-host.log" 2>&1 ||
  { head -40 "$out/state-host.log"; exit 1; }
echo "built $out/build/VST3/Release/KnobwrightExample.vst3 and $out/state-host"
