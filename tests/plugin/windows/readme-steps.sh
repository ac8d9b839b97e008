#!/usr/bin/env bash
# The README's steps for Windows with MinGW-w64 and Wine, run exactly as the
# README writes them: its block "With MinGW-w64" (configure, build, the SDK's
# validator.exe under Wine) and its block "Under Wine" (the two settings of
# the Wine prefix, then editorhost.exe on the plug-in). They run in a folder
# where examples/ is the repository's, with HOME set to a folder holding
# vst3sdk (the SDK) and my-editor (the example's editor as Knobwright writes
# it, its background and images named in it), as the README's paths expect,
# and a Wine prefix made fresh by the first wine command, the README's
# ~/.wine. The host must show the editor at the background's size with the
# background drawn, and end with 0 when its window is closed.
#   readme-steps.sh MAKE_EDITOR SOURCE_DIR SDK_DIR OUT_DIR
# The build tree is kept in OUT_DIR between runs, as a user keeps it, and
# made again when the README's MinGW block changes.
set -euo pipefail
make_editor=$1 source_dir=$2 sdk_dir=$3 out=$4
readme="$source_dir/README.md" skin="$source_dir/examples/sample-skin"
home="$out/home" work="$out/work"
pids=()
fail() { echo "FAIL: $*"; exit 1; }
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  # The wineserver of the README's prefix, and what it still runs.
  [ -d "$home/.wine" ] && env -u WINEPREFIX HOME="$home" wineserver -k 2>/dev/null || true
}
trap cleanup EXIT

# The first sh block after the line that starts with MARK, in the section
# on the plug-in for Windows, byte for byte.
block() {  # block MARK
  awk -v mark="$1" '
    /^### / { section = ($0 == "### The plug-in for Windows") }
    section && index($0, mark) == 1 { found = 1; next }
    found && !inside && $0 == "```sh" { inside = 1; next }
    inside && $0 == "```" { exit }
    inside { print }' "$readme"
}
mkdir -p "$out"
block "**With MinGW-w64**" > "$out/mingw.sh"
block "**Under Wine**" > "$out/wine.sh"
grep -q "^cmake -S examples/plugin -B build-win" "$out/mingw.sh" ||
  fail "the README's MinGW block has no configure: $(cat "$out/mingw.sh")"
grep -q "editorhost.exe" "$out/wine.sh" || fail "the README's Wine block does not start editorhost.exe: $(cat "$out/wine.sh")"

# The folders the README's paths name.
mkdir -p "$home/my-editor" "$work"
ln -sfn "$sdk_dir" "$home/vst3sdk"
ln -sfn "$source_dir/examples" "$work/examples"
"$make_editor" "$source_dir/DefaultControls.xml" "$skin" "$home/my-editor/SampleEditor" SampleEditor
# A tree that other commands configured is not what the README's leave.
if ! cmp -s "$out/mingw.sh" "$out/configured.sh"; then rm -rf "$work/build-win"; fi
# The README's ~/.wine, made by its first wine command.
rm -rf "$home/.wine"

# The user's environment, not the README's commands: no flags of the test
# build, no Mono or Gecko installer dialogs, Wine quiet, Mesa's shader cache
# in the build tree, as many build jobs as the tests' plug-in builds take.
steps_env=(env -u CFLAGS -u CXXFLAGS -u LDFLAGS -u ASAN_OPTIONS -u UBSAN_OPTIONS -u WINEPREFIX
           HOME="$home" WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
           MESA_SHADER_CACHE_DIR="$out/mesa-shader-cache"
           CMAKE_BUILD_PARALLEL_LEVEL="${KW_PLUGIN_JOBS:-$(nproc)}")

# Both blocks on one private X server with a window manager, as a user runs
# them in one desktop session; the window manager closes the host's window as
# a user does.
# shellcheck source=/dev/null
source "$source_dir/scripts/lib/xserver.sh"
source "$source_dir/scripts/lib/wait.sh"
xserver_start --wm || fail "no X server"

status=0
(cd "$work" && "${steps_env[@]}" bash -eu "$out/mingw.sh") > "$out/mingw.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || { tail -40 "$out/mingw.log"; fail "the README's MinGW block ended with $status"; }
cp "$out/mingw.sh" "$out/configured.sh"
grep -qE "Result: [0-9]+ tests passed, 0 tests failed" "$out/mingw.log" ||
  { tail -40 "$out/mingw.log"; fail "the validator did not pass the plug-in"; }
grep -E "^Result:" "$out/mingw.log"

(cd "$work" && exec "${steps_env[@]}" bash -eu "$out/wine.sh") > "$out/wine.log" 2>&1 & steps_pid=$!
pids=("$steps_pid")
alive() { kill -0 "$steps_pid" 2>/dev/null; }
steps_status() { status=0; wait "$steps_pid" || status=$?; }
find_window() { window=$(xdotool search --name '^Editor$' 2>/dev/null | head -1) && [ -n "$window" ]; }
window_or_gone() { find_window || ! alive; }
window=""
# Wine's start-up is slow and varies: a long limit, and steps that end are seen at once.
wait_for --limit 180 "the editor window or the end of the steps" window_or_gone || true
if ! find_window; then
  alive && fail "no editor window: $(cat "$out/wine.log")"
  steps_status; fail "the README's Wine block ended with $status before the editor showed: $(cat "$out/wine.log")"
fi
size() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }
is_size() { [ "$(size)" = "$1" ]; }
wait_for --limit 30 "the window at the background's size" is_size 600x400 || fail "the window is $(size), not the background's 600x400"
# The background's top band, drawn: Wine presents the first frames late.
convert "$skin/background.png" -crop 600x50+0+0 +repage -alpha off "$out/expected.png"
background_drawn() {
  import -window "$window" "$out/shot.png" 2>/dev/null || return 1
  convert "$out/shot.png" -crop 600x50+0+0 +repage -alpha off "$out/got.png"
  local rmse
  rmse=$({ compare -metric RMSE "$out/got.png" "$out/expected.png" null: 2>&1 || true; } | sed -n 's/.*(\(.*\)).*/\1/p')
  awk -v a="${rmse:-1}" 'BEGIN { exit !(a < 0.02) }'
}
wait_for --limit 120 "the background drawn" background_drawn || fail "the editor does not show the background (see $out/shot.png)"

# Closed as a user does: a click on the window's background, then the close key.
xdotool mousemove --window "$window" 300 5 click 1
xdotool key --window "$window" alt+F4
gone() { ! alive; }
wait_for "the host to end" gone || fail "the host is still running after its window was closed"
steps_status
[ "$status" -eq 0 ] || fail "the README's Wine block ended with $status: $(cat "$out/wine.log")"
pids=()
echo "PASS"
