#!/usr/bin/env bash
# Builds Knobwright for 64-bit Windows on Debian, cross-compiled with
# MinGW-w64: a static knobwright.exe without a console and without DLLs of
# its own, and the zip a Windows user unpacks and runs:
#   bash scripts/build-windows.sh [--tests] [BUILD_DIR]     (default: build-windows)
# gives BUILD_DIR/Knobwright-<version>-windows-x64.zip. The libraries it links
# with are built from Debian's sources into BUILD_DIR/deps once
# (scripts/windows/dependencies.sh); a second run rebuilds nothing. With
# --tests the same build also makes the test suites that run under Wine.
set -euo pipefail
tests=OFF
while [ $# -gt 0 ]; do
  case "$1" in
    --tests) tests=ON ;;
    -*) echo "usage: build-windows.sh [--tests] [BUILD_DIR]" >&2; exit 2 ;;
    *) break ;;
  esac
  shift
done
out=$(realpath -m -- "${1:-build-windows}")
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/install-deps.sh scripts/packages/windows-program.txt

bash scripts/windows/dependencies.sh "$out/deps"
# The build type and the options are given at every run, so that a tree made
# with other ones is brought back to these.
cmake -S . -B "$out/knobwright" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      --toolchain "$PWD/examples/plugin/cmake/mingw-w64-x86_64.cmake" \
      -DKW_WINDOWS_PREFIX="$out/deps/prefix" -DKW_BUILD_TESTS="$tests" -DKW_BUILD_BENCH=OFF \
      -DKW_WINDOWS_ZIP_DIR="$out" > "$out/configure.log" || { cat "$out/configure.log"; exit 1; }
cmake --build "$out/knobwright" --target all windows_zip ${KW_WINDOWS_JOBS:+--parallel "$KW_WINDOWS_JOBS"}
ls "$out"/Knobwright-*-windows-x64.zip
