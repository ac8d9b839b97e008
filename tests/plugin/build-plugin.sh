#!/usr/bin/env bash
# Builds the example plug-in once per test run, with an editor written here by
# the program's own generator from the shipped catalogue and the sample skin,
# the tests' plug-ins made of the example's sources (project/CMakeLists.txt),
# and the SDK's editorhost and validator beside them, all in one SDK build
# (build-project.sh); then the state tests' small host.
#   build-plugin.sh MAKE_EDITOR SOURCE_DIR SDK_DIR OUT_DIR
set -euo pipefail
make_editor=$1 source_dir=$2 sdk_dir=$3 out=$4
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

"$here/build-project.sh" "$make_editor" "$source_dir" "$sdk_dir" "$out" \
  "KnobwrightExample KnobwrightExampleTest KnobwrightExampleChecked editorhost validator" \
  -DSMTG_RUN_VST_VALIDATOR=OFF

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
