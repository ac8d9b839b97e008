#!/usr/bin/env bash
# What the Linux and the Windows plug-in builds share: an editor written here
# by the program's own generator from the shipped catalogue and the sample
# skin, and the tests' own project (project/CMakeLists.txt) configured and
# built with it. No sanitizers on the SDK: its build gets none of the test
# build's flags. Fails when the generated editor compiles with warnings.
#   build-project.sh MAKE_EDITOR SOURCE_DIR SDK_DIR OUT_DIR "TARGET..." [CMAKE_ARG...]
set -euo pipefail
make_editor=$1 source_dir=$2 sdk_dir=$3 out=$4 targets=$5
shift 5
jobs=${KW_PLUGIN_JOBS:-$(nproc)}

mkdir -p "$out/editor"
"$make_editor" "$source_dir/DefaultControls.xml" "$source_dir/examples/sample-skin" \
  "$out/editor/SampleEditor" SampleEditor "$out/editor/controls.txt"
# A second editor class for the plug-in that has two.
"$make_editor" --with-meter "$source_dir/DefaultControls.xml" "$source_dir/examples/sample-skin" \
  "$out/editor/MeterEditor" MeterEditor "$out/editor/meter-controls.txt"

# A build tree configured from another project (the example alone, before the
# tests had a project of their own) cannot be configured again from this one.
if [ -f "$out/build/CMakeCache.txt" ] &&
   ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$source_dir/tests/plugin/project" "$out/build/CMakeCache.txt"; then
  rm -rf "$out/build"
fi
env -u CFLAGS -u CXXFLAGS -u LDFLAGS -u ASAN_OPTIONS -u UBSAN_OPTIONS \
  cmake -S "$source_dir/tests/plugin/project" -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVST3_SDK_DIR="$sdk_dir" -DEDITOR_DIR="$out/editor" -DEDITOR_BACKGROUND= \
    -DCMAKE_CXX_FLAGS="-Wall -Wextra" "$@" > "$out/configure.log" 2>&1 ||
  { tail -40 "$out/configure.log"; exit 1; }
# shellcheck disable=SC2086  # the targets are one word each
env -u CFLAGS -u CXXFLAGS -u LDFLAGS -u ASAN_OPTIONS -u UBSAN_OPTIONS \
  cmake --build "$out/build" -j "$jobs" --target $targets > "$out/build.log" 2>&1 ||
  { grep -E "error|Error" "$out/build.log" | head -40; tail -20 "$out/build.log"; exit 1; }

# Warnings in the generated editor are the generator's to fix.
if grep -E "(Sample|Meter)Editor\.(h|cpp):[0-9]+:[0-9]+: warning" "$out/build.log"; then
  echo "the generated editor compiles with warnings"; exit 1
fi
