#!/usr/bin/env bash
# The changed copy of the SDK that a MinGW-w64 build of the example makes
# (examples/plugin/cmake/MinGW.cmake) follows the SDK it copies: a file whose
# bytes change, whatever its date and size, one added and one removed deep in
# the tree each make a new copy; an SDK that did not change keeps the copy;
# an SDK given through a symbolic link is copied, never written to.
# Runs the example's configure on a small stand-in for the SDK that holds the
# real SDK's files the copy changes, and stops where the SDK is added.
#   sdk-copy.sh SOURCE_DIR SDK_DIR
set -euo pipefail
source_dir=$1 real_sdk=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/kw-sdk-copy.XXXXXX")
trap '[ -n "${KW_KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"' EXIT
sdk="$work/sdk" build="$work/build" copy="$work/build/vst3sdk-mingw"
failures=0
fail() { echo "FAIL ($case): $*"; failures=$((failures + 1)); }

for file in cmake/modules/SMTG_VstGuiSupport.cmake cmake/modules/SMTG_AddSMTGLibrary.cmake \
            public.sdk/source/vst/utility/alignedalloc.h; do
  mkdir -p "$sdk/$(dirname "$file")"
  cp "$real_sdk/$file" "$sdk/$file"
done
mkdir -p "$sdk/pluginterfaces/base" "$sdk/vstgui4" "$sdk/base/source/deep/er"
echo 'message(FATAL_ERROR "the copy of the SDK was added")' > "$sdk/CMakeLists.txt"
echo '# VSTGUI' > "$sdk/vstgui4/CMakeLists.txt"
printf 'one\n' > "$sdk/base/source/deep/er/header.h"
printf 'kept\n' > "$sdk/pluginterfaces/base/gone.h"

# The configure must reach the SDK's own CMakeLists.txt, in the copy.
configure() {  # configure [SDK_AS_GIVEN]
  cmake -S "$source_dir/examples/plugin" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        --toolchain "$source_dir/examples/plugin/cmake/mingw-w64-x86_64.cmake" -DVST3_SDK_DIR="${1:-$sdk}" \
        > "$work/configure.log" 2>&1 && { fail "the stand-in's CMakeLists.txt was not reached"; return; }
  grep -qF "the copy of the SDK was added" "$work/configure.log" ||
    fail "the configure stopped before the SDK: $(tail -20 "$work/configure.log")"
  grep -qF "$copy/CMakeLists.txt" "$work/configure.log" || fail "the SDK added is not the copy"
}
copied() { grep -qF "MinGW: copying the SDK" "$work/configure.log"; }
holds() {  # holds FILE TEXT: the copy's FILE holds TEXT
  [ "$(cat "$copy/$1" 2>/dev/null)" = "$2" ] || fail "the copy's $1 holds '$(cat "$copy/$1" 2>/dev/null)', not '$2'"
}

case="first configure"
configure
copied || fail "no copy was made"
holds base/source/deep/er/header.h one
grep -qF "set(VSTGUI_STANDALONE OFF)" "$copy/cmake/modules/SMTG_VstGuiSupport.cmake" ||
  fail "the copy was not changed for MinGW"

case="nothing changed"
configure
copied && fail "an unchanged SDK was copied again"

case="bytes changed, date and size kept"
# The same length and the old date, and no other file touched: only the bytes tell.
touch -r "$sdk/base/source/deep/er/header.h" "$work/date"
printf 'two\n' > "$sdk/base/source/deep/er/header.h"
touch -r "$work/date" "$sdk/base/source/deep/er/header.h"
configure
copied || fail "a changed SDK kept its old copy"
holds base/source/deep/er/header.h two

case="file added"
printf 'new\n' > "$sdk/base/source/deep/added.h"
configure
holds base/source/deep/added.h new

case="file removed"
rm "$sdk/pluginterfaces/base/gone.h"
configure
[ ! -e "$copy/pluginterfaces/base/gone.h" ] || fail "the copy keeps a file the SDK no longer has"

case="copy removed"
rm -rf "$copy"
configure
copied || fail "the copy was not made again"
holds base/source/deep/er/header.h two

case="given through a symbolic link"
ln -s "$sdk" "$work/sdk-link"
rm -rf "$copy"
configure "$work/sdk-link"
[ -d "$copy" ] && [ ! -L "$copy" ] || fail "the copy is no folder of its own"
grep -qF "set(VSTGUI_STANDALONE ON)" "$sdk/cmake/modules/SMTG_VstGuiSupport.cmake" ||
  fail "the SDK given was changed"
cmp -s "$sdk/public.sdk/source/vst/utility/alignedalloc.h" "$real_sdk/public.sdk/source/vst/utility/alignedalloc.h" ||
  fail "the SDK given was changed"
holds base/source/deep/er/header.h two

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
