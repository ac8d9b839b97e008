#!/usr/bin/env bash
# Checks the plug-ins cross-built for Windows (build-plugin-windows.sh) in one
# scenario:
#   imports     the DLLs and the SDK's hosts import no MinGW runtime DLL
#   validator   the SDK's validator.exe passes the example as a user builds it
#               (its own factory) under Wine
# and, on the test plug-in (the tests' factory, which logs every edit), in
# editorhost.exe under Wine:
#   draws-edits the editor shows at the background's size with the background
#               and every control's image at its place, a drag on the knob changes
#               its pixels and gives begin, perform (a new value), end for its tag
#   no-image    the DLL lacks one image resource: the others still draw
#   no-background  the DLL lacks the background: the editor refuses to open
#   fail-open   the platform refuses the frame: the editor refuses to open
# A refused open makes EditorHost say "Attaching PlugView failed" in a message
# box; once that is closed, the host must end with EditorHost's own exit(-1)
# and nothing else. Every other editorhost scenario ends by closing the window
# as a user does; the host must then exit with 0.
#   run-wine.sh SCENARIO PLUGIN_OUT_DIR SKIN_DIR
# KW_KEEP_WORK=1 keeps the scenario's screenshots and logs for a look after a failure.
set -euo pipefail

scenario=$1 out=$2 skin=$3
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source_dir="$(cd "$here/../../.." && pwd)"
host="$out/build/bin/editorhost.exe"
validator="$out/build/bin/validator.exe"
example="$out/build/VST3/Release/KnobwrightExample.vst3"
built_bundle="$out/build/VST3/Release/KnobwrightExampleTest.vst3"
bundle="$built_bundle"
dll_path=Contents/x86_64-win/KnobwrightExampleTest.vst3
controls="$out/editor/controls.txt"
# In the build tree, beside the prefix it links to.
work=$(mktemp -d "$out/run-$scenario.XXXXXX")
pids=()
own_prefix=""
fail() { echo "FAIL ($scenario): $*"; [ -f "$work/host.out" ] && sed 's/^/  host: /' "$work/host.out"; exit 1; }
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  # The wineserver of this scenario's own prefix, and what it still runs.
  [ -n "$own_prefix" ] && wineserver -k 2>/dev/null || true
  [ -n "${KW_KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=/dev/null
source "$source_dir/scripts/lib/wait.sh"

case "$scenario" in
  imports)
    for file in "$example/Contents/x86_64-win/KnobwrightExample.vst3" "$bundle/$dll_path" "$host" "$validator"; do
      imports=$(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
      [ -n "$imports" ] || fail "no import table read from $file"
      if grep -iE '^(libstdc\+\+|libgcc|libwinpthread)' <<<"$imports"; then
        fail "${file##*/} needs MinGW's runtime DLLs, which a Windows host does not have"
      fi
    done
    echo "PASS ($scenario)"; exit 0 ;;
esac

# A prefix of the scenario's own, so that scenarios side by side each have
# their own wineserver (scripts/lib/wineprefix.sh).
# shellcheck source=/dev/null
source "$source_dir/scripts/lib/wineprefix.sh"
wineprefix_use "$out/wineprefix" "$work/prefix"; own_prefix=yes
# Lavapipe's compiled shaders: in the build tree, not in the user's home.
export MESA_SHADER_CACHE_DIR="$out/mesa-shader-cache"
# Windows paths for the plug-in's log and commands: Wine's drive Z: is /.
winpath() { printf 'Z:%s' "${1//\//\\}"; }

if [ "$scenario" = validator ]; then
  status=0; env -u DISPLAY wine "$validator" "$(winpath "$example")" > "$work/validator.out" 2>&1 || status=$?
  [ "$status" -eq 0 ] || { tail -40 "$work/validator.out"; fail "the validator ended with $status"; }
  grep -qE "Result: [0-9]+ tests passed, 0 tests failed" "$work/validator.out" ||
    { tail -40 "$work/validator.out"; fail "the validator did not pass the plug-in"; }
  grep -E "^Result:" "$work/validator.out"
  echo "PASS ($scenario)"; exit 0
fi

# A private X server with a window manager, to close the window as a user does.
# shellcheck source=/dev/null
source "$source_dir/scripts/lib/xserver.sh"
xserver_start --wm || fail "no X server"

# Control geometry from the design: name class x y w h tag image.
read_control() {  # sets cx cy cw ch ctag cimage for the named control
  read -r _ _ cx cy cw ch ctag cimage < <(awk -v n="$1" '$1 == n' "$controls") || fail "no control $1 in $controls"
}
# The normalized RMSE of two pictures of the same size, compared without alpha.
rmse() {
  convert "$1" -alpha off "$work/rmse-a.png"; convert "$2" -alpha off "$work/rmse-b.png"
  { compare -metric RMSE "$work/rmse-a.png" "$work/rmse-b.png" null: 2>&1 || true; } | sed -n "s/.*(\\(.*\\)).*/\\1/p"
}
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
crop() { convert "$1" -crop "$3x$4+$5+$6" +repage "$2"; }
# The picture a control should show: its image's frame over the background.
expected() {  # expected OUT NAME FRAME_Y
  read_control "$2"
  crop "$skin/background.png" "$work/bg-$2.png" "$cw" "$ch" "$cx" "$cy"
  convert "$skin/$cimage" -crop "${cw}x${ch}+0+$3" +repage "$work/frame-$2.png"
  convert "$work/bg-$2.png" "$work/frame-$2.png" -composite "$1"
}
# The window shows the control as expected: closer to its expected picture
# than the bare background is, and close to it in absolute terms.
shows_control() {  # shows_control SHOT NAME FRAME_Y
  local exp="$work/exp-$2.png" to_exp to_bg
  expected "$exp" "$2" "$3"
  crop "$1" "$work/got-$2.png" "$cw" "$ch" "$cx" "$cy"
  to_exp=$(rmse "$work/got-$2.png" "$exp")
  to_bg=$(rmse "$work/got-$2.png" "$work/bg-$2.png")
  below "$to_exp" 0.12 && below "$to_exp" "$(awk -v b="$to_bg" 'BEGIN { print b / 2 }')"
}
check_control() {  # check_control SHOT NAME FRAME_Y
  shows_control "$@" || fail "$2 at ($cx, $cy) does not show its image (RMSE $(rmse "$work/got-$2.png" "$work/exp-$2.png") to it, $(rmse "$work/got-$2.png" "$work/bg-$2.png") to the background)"
}

no_dll_resource() {  # a copy of the bundle whose DLL has no PNG resource ID
  cp -r "$built_bundle" "$work/"; bundle="$work/${built_bundle##*/}"
  rm "$bundle/$dll_path"
  python3 "$here/drop-resource.py" "$built_bundle/$dll_path" "$bundle/$dll_path" PNG "$1" ||
    fail "could not take resource $1 out of the DLL"
}
case "$scenario" in
  no-image)  no_dll_resource 137 ;;  # the reset button's, the last one
  no-background) no_dll_resource 128 ;;
  fail-open) export KW_PLUGIN_MODE=fail-open ;;
esac
log="$work/edits.log"
# The plug-in writes its log in text mode: Windows line ends.
edits() { tr -d '\r' < "$log"; }
export KW_PLUGIN_LOG="$(winpath "$log")" KW_PLUGIN_COMMANDS="$(winpath "$work/commands")"
: > "$log"

# For a refused open, Wine's trace of the message boxes it makes: the only
# place where the box's text can be read.
case "$scenario" in no-background|fail-open) host_debug=-all,trace+msgbox ;; *) host_debug=$WINEDEBUG ;; esac
WINEDEBUG=$host_debug wine "$host" "$(winpath "$bundle")" > "$work/host.out" 2>&1 & host_pid=$!
pids=("$host_pid" "${pids[@]}")
# Every wait below also ends as soon as the host has gone.
wait_watch "$host_pid" "the host"
alive() { kill -0 "$host_pid" 2>/dev/null; }
gone() { ! alive; }
host_status() { status=0; wait "$host_pid" || status=$?; }

# A refused open: EditorHost learns it from attached and ends through its
# kill(-1, "Attaching PlugView failed"), which on Windows shows the reason in a
# message box (no caption: Wine's "Error") before exit(-1).
case "$scenario" in
  no-background|fail-open)
    find_box() { box=$(xdotool search --onlyvisible --name '^Error$' 2>/dev/null | head -1) && [ -n "$box" ]; }
    box=""
    wait_for --limit 120 "the host's message box" find_box || true
    find_box || { alive && fail "no message box from the host"; host_status; fail "the host ended with $status and said nothing"; }
    wait_for --limit 30 "the editor's log" test -s "$log" || fail "the editor was never asked to open"
    [ "$(edits | tr '\n' ';')" = "opened no;" ] || fail "the editor opened: $(edits | tr '\n' ';')"
    # The box's text, from Wine's trace of the message box it makes.
    wait_for --limit 30 "the box's text in Wine's trace" grep -qF "MSGBOX_OnInit L\"Attaching PlugView failed\"" "$work/host.out" ||
      fail "the host's message box does not say that attaching failed"
    # Closed as a user does, with a click on it and Return; again every two
    # seconds, in case the box was shown before Wine let it take keys.
    next_close=0
    closed_box() {
      gone && return 0
      if [ "$SECONDS" -ge "$next_close" ]; then
        { xdotool mousemove --window "$box" 5 5 click 1 && xdotool key --window "$box" Return; } 2>/dev/null || true
        next_close=$((SECONDS + 2))
      fi
      false
    }
    wait_for "the host to end once its box was closed" closed_box ||
      fail "the host is still running after its message box was closed"
    host_status
    # exit(-1) is 255 to the Linux side; an exception or a crash in the
    # plug-in's unloading after it would end Wine with another status.
    [ "$status" -eq 255 ] || fail "the host ended with $status after the failed attach, not with its own exit(-1)"
    # The host may remove the view before it ends; nothing else happens to it.
    [[ "$(edits | tr '\n' ';')" =~ ^"opened no;"("closed yes;")?$ ]] ||
      fail "the refused editor was used after the failed attach: $(edits | tr '\n' ';')"
    echo "PASS ($scenario)"; exit 0 ;;
esac

find_window() { window=$(xdotool search --name '^Editor$' 2>/dev/null | head -1) && [ -n "$window" ]; }
window=""
# Wine's start-up is slow and varies: a long limit, and a host that ends is seen at once.
wait_for --limit 120 "the editor window" find_window || true
find_window || { alive || { status=0; wait "$host_pid" || status=$?; fail "the host ended with $status before its window appeared"; }; fail "no editor window"; }
wait_for --limit 30 "the editor's log" test -s "$log" || fail "the editor was never opened"
size() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }
# The window's size as the host sets it, which may come after the window.
check_size() {  # check_size WxH WHAT
  is_size() { [ "$(size)" = "$1" ]; }
  wait_for --limit 30 "the window at $1" is_size "$1" || fail "window is $(size), not $2 $1"
}
shot() { import -window "$window" "$1"; }

# Until the window shows the background: Wine presents the first frames late.
background_drawn() {
  shot "$work/shot.png"
  crop "$work/shot.png" "$work/got-title.png" 600 50 0 0
  crop "$skin/background.png" "$work/exp-title.png" 600 50 0 0
  below "$(rmse "$work/got-title.png" "$work/exp-title.png")" 0.02
}
drag_knob() {  # circular knob: from its top (0.5) towards its right
  read_control gainKnob
  local mx=$((cx + cw / 2)) my=$((cy + ch / 2))
  xdotool mousemove --window "$window" "$mx" "$((my - 20))" mousedown 1
  for step in 4 8 12 16 20; do xdotool mousemove --window "$window" "$((mx + step))" "$((my - 20 + step))"; done
  xdotool mouseup 1
}

case "$scenario" in
  draws-edits)
    check_size 600x400 "the background's"
    wait_for --limit 120 "the background" background_drawn || fail "the background is not drawn (RMSE $(rmse "$work/got-title.png" "$work/exp-title.png"))"
    # Frames at the parameters' start values (the controller's defaults): the
    # anim knob 0.25 of 61 frames, the switch 0.5 of 3.
    gain_knob_drawn() { shot "$work/shot.png"; shows_control "$work/shot.png" gainKnob 0; }
    wait_for --limit 10 "the gain knob" gain_knob_drawn || true
    shot "$work/shot.png"
    check_control "$work/shot.png" gainKnob 0
    check_control "$work/shot.png" shapeKnob $((15 * 56))
    check_control "$work/shot.png" octaveSwitch 48
    check_control "$work/shot.png" bypassButton 0
    check_control "$work/shot.png" resetButton 0
    # The slider's handle at 0.8 from the bottom of its travel of 150 pixels
    # (min_pos 100 to max_pos 250): 30 pixels below the top.
    expected "$work/exp-levelSlider.png" levelSlider 0
    convert "$work/exp-levelSlider.png" "$skin/slider_handle_vertical.png" -geometry +0+30 -composite \
      "$work/exp-levelSlider.png"
    crop "$work/shot.png" "$work/got-levelSlider.png" "$cw" "$ch" "$cx" "$cy"
    below "$(rmse "$work/got-levelSlider.png" "$work/exp-levelSlider.png")" 0.12 ||
      fail "the slider at ($cx, $cy) does not show its track and handle"
    # The label: its picture (dark, like the panel under it) and white text on
    # it, which Wine draws only with a font for Arial.
    read_control titleLabel
    crop "$work/shot.png" "$work/got-titleLabel.png" "$cw" "$ch" "$cx" "$cy"
    below "$(rmse "$work/got-titleLabel.png" "$skin/display.png")" 0.3 || fail "the label does not show its picture"
    bright=$(convert "$work/got-titleLabel.png" -alpha off -colorspace Gray -threshold 80% -format "%[fx:round(mean*w*h)]" info:)
    [ "$bright" -gt 40 ] || fail "the label shows no text"
    read_control gainKnob
    crop "$work/shot.png" "$work/knob-before.png" "$cw" "$ch" "$cx" "$cy"

    : > "$log"
    drag_knob
    ended() { edits | grep -q "^end 0$"; }
    wait_for --limit 30 "the knob's end of edit" ended || fail "no endEdit for the knob's tag 0: $(edits | tr '\n' ';')"
    [ "$(edits | head -1)" = "begin 0" ] && [ "$(edits | tail -1)" = "end 0" ] ||
      fail "edits out of order: $(edits | tr '\n' ';')"
    edits | awk '$1 == "perform" && $2 == 0 && ($3 < 0.49 || $3 > 0.51) { found = 1 } END { exit !found }' ||
      fail "the drag did not change the value: $(edits | tr '\n' ';')"
    knob_turned() {
      shot "$work/after.png"
      crop "$work/after.png" "$work/knob-after.png" "$cw" "$ch" "$cx" "$cy"
      ! below "$(rmse "$work/knob-after.png" "$work/knob-before.png")" 0.01
    }
    wait_for --limit 10 "the knob to turn" knob_turned || fail "the knob's pixels did not change on the drag"
    ;;
  no-image)
    check_size 600x400 "the background's"
    wait_for --limit 120 "the background" background_drawn || fail "the background is not drawn"
    check_control "$work/shot.png" gainKnob 0
    check_control "$work/shot.png" bypassButton 0
    # Where the reset button's image is missing, the background shows.
    read_control resetButton
    crop "$work/shot.png" "$work/got-resetButton.png" "$cw" "$ch" "$cx" "$cy"
    crop "$skin/background.png" "$work/bg-resetButton.png" "$cw" "$ch" "$cx" "$cy"
    below "$(rmse "$work/got-resetButton.png" "$work/bg-resetButton.png")" 0.05 ||
      fail "something is drawn where the reset button's image is missing"
    ;;
  *) fail "unknown scenario" ;;
esac
alive || fail "the host died with the editor open"

# Close as a user does: a click on the window (on the background, away from
# the controls, inside a window of any size), then the close key, sent to the
# window itself so that it cannot go to another window before the focus moves.
width=$(size); width=${width%x*}
xdotool mousemove --window "$window" $((width / 2)) 5 click 1
xdotool key --window "$window" alt+F4
wait_for "the host to end" gone || fail "the host is still running after the window was closed"
status=0; wait "$host_pid" || status=$?
[ "$status" -eq 0 ] || fail "the host exited with $status"
echo "PASS ($scenario)"
