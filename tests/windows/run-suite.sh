#!/usr/bin/env bash
# Runs one test suite built for Windows under Wine, without a display, in a
# Wine prefix and a folder of its own; as root, with a small file system of
# its own mounted for the full-disk test (KW_TEST_FULL_DISK).
#   run-suite.sh SUITE_EXE WINE_PREFIX SOURCE_DIR
set -euo pipefail
exe=$1 base_prefix=$2 source_dir=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/kw-windows-suite.XXXXXX")
mounted=""
cleanup() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
  [ -n "$mounted" ] && umount -l "$mounted" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=/dev/null
source "$source_dir/scripts/lib/wineprefix.sh"
wineprefix_use "$base_prefix" "$work/prefix"
mkdir -p "$work/run" "$work/full"
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=256k kw-full-disk "$work/full" 2>/dev/null; then
  mounted="$work/full"
  export KW_TEST_FULL_DISK="Z:${mounted//\//\\}"
fi
# The suite's temporary folders in the work folder, as Windows names it.
export TEMP="Z:${work//\//\\}\\run" TMP="Z:${work//\//\\}\\run"
cd "$work/run"
status=0
env -u DISPLAY WINEDEBUG=-all wine "$exe" --gtest_color=no || status=$?
exit "$status"
