#!/usr/bin/env bash
# Opens the example plug-in in the SDK's EditorHost on an X server of its own
# and checks one scenario:
#   draws       the window is the background's size and shows the background and
#               every control's image at its place, at its parameter's value
#   edits       a drag on the knob gives begin, perform (a new value), end for its
#               tag; a click on the control whose tag has no parameter gives nothing
#   follows     a parameter changed as a host does redraws its control
#   reopen      the editor opened, closed and opened again still draws and edits
#   no-background, no-image   the bundle lacks the background or one image
#   fail-open   the platform refuses the frame
#   follows-plain     follows, with a plain EditController
#   attach-again      a second attach while open is refused and leaves the frame
#   terminate-first   the controller is terminated before the editor is closed
#                     (a development build with AddressSanitizer)
#   dev-messages      a development build names the control whose tag is no parameter
#   two-editors-close-first, two-editors-close-second   two editors in one
#                     process (EditorHost's --secondWindow, each of a controller
#                     of its own), one closed by its host
#                     from inside a run-loop callback, and its window's run loop
#                     ended; the other still draws and follows its parameters (the
#                     checked build)
# The refused opens (no-background, fail-open) must end the host with its own
# "Attaching PlugView failed" and its own status 255.
# Every other scenario ends by closing the window; the host must exit with 0,
# and the editor must leave no handler or timer with the host's run loop.
# EditorHost is the SDK's with the faults the scenarios meet mended in the
# tests' build (project/CMakeLists.txt says which and why).
#   run-editorhost.sh SCENARIO PLUGIN_OUT_DIR SKIN_DIR
# KW_KEEP_WORK=1 keeps the scenario's screenshots and logs for a look after a failure.
set -euo pipefail

scenario=$1 out=$2 skin=$3
host="$out/build/bin/Release/editorhost"
bundle="$out/build/VST3/Release/KnobwrightExampleTest.vst3"
host_args=()
controls="$out/editor/controls.txt"
work=$(mktemp -d "${TMPDIR:-/tmp}/kw-editorhost.XXXXXX")
pids=()
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xserver.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/wait.sh"
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  xserver_stop
  [ -n "${KW_KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL ($scenario): $*"; [ -f "$work/host.out" ] && sed 's/^/  host: /' "$work/host.out"; exit 1; }

# Polls a check of the window's picture until it passes: CHECK SHOT ARGS...
# runs in a subshell on a fresh capture, where its fail ends only the try;
# after the last try its words are the failure's. A capture that fails looks
# for the editor's window again: a reopened editor has a new one.
settled() {  # settled DESCRIPTION CHECK ARGS...
  local what=$1
  shift
  wait_for "$what" settled_once "$@" || fail "$wait_failure: $(cat "$work/settled.out" 2>/dev/null)"
  cp "$work/settled.png" "$work/$1.png"
}
settled_once() {  # settled_once CHECK ARGS...
  { shot "$work/settled.png" 2>/dev/null || { editor_frame; false; }; } &&
    ( "$1" "$work/settled.png" "${@:2}" ) > "$work/settled.out" 2>&1
}

# An X server of its own with a window manager that frames the host's window;
# Xvfb picks a free display and says which, so tests started side by side
# cannot race for one.
xserver_start --wm --screen 1280x1024x24 || fail "no X server"

# Control geometry from the design: name class x y w h tag image.
control() { awk -v n="$1" '$1 == n' "$controls"; }
read_control() {  # sets cx cy cw ch ctag cimage for the named control
  read -r _ _ cx cy cw ch ctag cimage < <(control "$1") || fail "no control $1 in $controls"
}

# The normalized RMSE of two pictures of the same size, compared without alpha.
rmse() {
  convert "$1" -alpha off "$work/rmse-a.png"; convert "$2" -alpha off "$work/rmse-b.png"
  { compare -metric RMSE "$work/rmse-a.png" "$work/rmse-b.png" null: 2>&1 || true; } | sed -n "s/.*(\\(.*\\)).*/\\1/p"
}
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
crop() { convert "$1" -crop "$3x$4+$5+$6" +repage "$2"; }
bright_pixels() { convert "$1" -alpha off -colorspace Gray -threshold 80% -format "%[fx:round(mean*w*h)]" info:; }

# The picture a control should show: its image's frame over the background.
expected() {  # expected OUT NAME FRAME_Y
  local frame=$3
  read_control "$2"
  crop "$skin/background.png" "$work/bg-$2.png" "$cw" "$ch" "$cx" "$cy"
  if [ "$cimage" = "-" ]; then
    cp "$work/bg-$2.png" "$1"
  else
    convert "$skin/$cimage" -crop "${cw}x${ch}+0+$frame" +repage "$work/frame-$2.png"
    convert "$work/bg-$2.png" "$work/frame-$2.png" -composite "$1"
  fi
}

# Checks that the window shows the control as expected: closer to its expected
# picture than the bare background is, and close to it in absolute terms.
check_control() {  # check_control SHOT NAME FRAME_Y [EXPECTED_PICTURE]
  local shot=$1 name=$2 frame=$3 exp=${4:-} max=0.12
  read_control "$name"
  [ -n "$exp" ] || { exp="$work/exp-$name.png"; expected "$exp" "$name" "$frame"; }
  crop "$shot" "$work/got-$name.png" "$cw" "$ch" "$cx" "$cy"
  crop "$skin/background.png" "$work/bg-$name.png" "$cw" "$ch" "$cx" "$cy"
  local to_exp to_bg
  to_exp=$(rmse "$work/got-$name.png" "$exp")
  to_bg=$(rmse "$work/got-$name.png" "$work/bg-$name.png")
  below "$to_exp" "$max" || fail "$name at ($cx, $cy) does not show its image (RMSE $to_exp)"
  below "$to_exp" "$(awk -v b="$to_bg" 'BEGIN { print b / 2 }')" ||
    fail "$name at ($cx, $cy) looks like the bare background (RMSE $to_exp to its image, $to_bg to the background)"
}

# EditorHost asserts that the XEMBED atoms exist.
xprop -root -f _XEMBED_INFO 32c -set _XEMBED_INFO 0
xprop -root -f _XEMBED 32c -set _XEMBED 0

case "$scenario" in
  no-background) cp -r "$bundle" "$work/"; bundle="$work/KnobwrightExampleTest.vst3"
                 rm "$bundle/Contents/Resources/bmp00128.png" ;;
  no-image)      cp -r "$bundle" "$work/"; bundle="$work/KnobwrightExampleTest.vst3"
                 rm "$bundle/Contents/Resources/bmp00129.png" ;;  # the knob's body
  fail-open)     export KW_PLUGIN_MODE=fail-open ;;
  follows-plain) export KW_PLUGIN_MODE=plain ;;
  terminate-first|dev-messages|two-editors-*)
    # The checked build; its sanitizer runtime must come first in the host process.
    bundle="$out/build/VST3/Release/KnobwrightExampleChecked.vst3"
    export LD_PRELOAD="$(gcc -print-file-name=libasan.so)" ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 ;;
esac
# Editors closed from inside the run loop's callbacks, with the sanitizer watching.
case "$scenario" in two-editors-*) host_args=(--secondWindow); export KW_PLUGIN_MODE=two-controllers ;; esac
export KW_PLUGIN_LOG="$work/edits.log" KW_PLUGIN_COMMANDS="$work/commands" KW_PLUGIN_WINDOWS="$work/windows"
: > "$KW_PLUGIN_LOG"

# Line-buffered, so that what the host says before it ends is kept (see below).
stdbuf -oL "$host" "${host_args[@]}" "$bundle" > "$work/host.out" 2>&1 & host_pid=$!
unset LD_PRELOAD
pids=("$host_pid" "${pids[@]}")
# Every wait is for a state, polled with a limit far beyond what it takes on a
# loaded machine; a wait ends early, failing, when the host has gone.
wait_watch "$host_pid" "the host"
host_gone() { ! kill -0 "$host_pid" 2>/dev/null; }

# A refused open: the host learns it from attached and ends with its own word.
case "$scenario" in
  no-background|fail-open)
    # The host's end is the state waited for.
    wait_for "the host to end" host_gone || fail "the host goes on as if the refused editor were open"
    status=0; wait "$host_pid" || status=$?
    grep -q "Attaching PlugView failed" "$work/host.out" || fail "the host was not told that the editor did not open (exit $status)"
    # EditorHost ends with exit(-1) from inside its start-up (its kill() is
    # mended in the tests' build to let the plug-in go first: see
    # project/CMakeLists.txt), so with its own 255 and nothing else.
    [ "$status" -eq 255 ] || fail "the host ended with $status after the failed attach"
    # The host may still remove the view as it ends; nothing is left either way.
    [[ "$(tr '\n' ';' < "$KW_PLUGIN_LOG")" =~ ^"opened no;runloop 0 0;"("closed yes;runloop 0 0;")?$ ]] ||
      fail "the refused open left something with the host: $(tr '\n' ';' < "$KW_PLUGIN_LOG")"
    # A release build prints nothing of its own.
    ! grep -q "SampleEditor" "$work/host.out" || fail "a release build printed: $(grep SampleEditor "$work/host.out")"
    echo "PASS ($scenario)"
    exit 0 ;;
esac
window=""
editor_window() {
  window=$(xdotool search --name '^Editor$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] || kill -0 "$host_pid" 2>/dev/null || { status=0; wait "$host_pid" || status=$?; fail "the host ended with $status before its window appeared"; }
  [ -n "$window" ]
}
wait_for "the editor window" editor_window || fail "$wait_failure"
# The plug-in has answered the host's attach, whether it opened or not.
opened_count() { grep -c "^opened " "$KW_PLUGIN_LOG" || true; }
attach_answered() { [ "$(opened_count)" -ge "$1" ]; }
wait_for "the plug-in to answer the attach" attach_answered 1 || fail "$wait_failure"
size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
# The editor's own window, the innermost one below the host's: its pixels and
# coordinates are the editor's. An editor that opened has one two levels down
# (below the host's parent for plug-ins); one that did not leaves the host's.
frame=""
innermost() { xwininfo -tree -id "$window" | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | tail -1; }
levels() { xwininfo -tree -id "$window" | grep -c '^ *0x' || true; }
editor_frame() {
  [ "$(levels)" -ge 2 ] || return 1
  frame=$(innermost)
  [ -n "$frame" ]
}
if grep -q "^opened yes" "$KW_PLUGIN_LOG"; then
  wait_for "the editor's own window" editor_frame || fail "$wait_failure"
else
  frame=$(innermost)
  [ -n "$frame" ] || frame=$window
fi

shot() { import -window "$frame" "$1"; }
wait_log() {  # wait_log PATTERN: until the edit log has a matching line
  wait_for "the log to get '$1'" grep -q "$1" "$KW_PLUGIN_LOG" ||
    fail "$wait_failure: $(tr '\n' ';' < "$KW_PLUGIN_LOG")"
}
# The press, the moves and the release reach the editor in the order they
# were sent; the edits it logs say when each has been handled.
drag_knob() {  # circular knob: from its top (0.5) towards its right
  read_control gainKnob
  local mx=$((cx + cw / 2)) my=$((cy + ch / 2))
  xdotool mousemove --window "$frame" "$mx" "$((my - 20))" mousedown 1
  wait_log "^begin 0$"
  for step in 4 8 12 16 20; do xdotool mousemove --window "$frame" "$((mx + step))" "$((my - 20 + step))"; done
  wait_log "^perform 0 "
  xdotool mouseup 1
}
check_slider() {  # check_slider SHOT HANDLE_TOP: the level slider's handle that far below its top
  expected "$work/exp-levelSlider.png" levelSlider 0
  convert "$work/exp-levelSlider.png" "$skin/slider_handle_vertical.png" -geometry "+0+$2" -composite \
    "$work/exp-levelSlider.png"
  check_control "$1" levelSlider 0 "$work/exp-levelSlider.png"
}
# Frames of the filmstrips at the parameters' start values (the controller's
# defaults): the anim knob 0.25 of 61 frames, the switch 0.5 of 3.
start_frames() {
  check_control "$1" shapeKnob $((15 * 56))
  check_control "$1" octaveSwitch 48
  check_control "$1" bypassButton 0
  check_control "$1" resetButton 0
  check_control "$1" gainKnob 0
  # The slider's handle at 0.8 from the bottom of its travel: min_pos 100 to
  # max_pos 236, the 150-pixel track less the 14-pixel handle, so 0.2 of 136
  # pixels below the top.
  check_slider "$1" 27
  # The label: its picture (dark, like the panel under it) and white text on it.
  read_control titleLabel
  crop "$1" "$work/got-titleLabel.png" "$cw" "$ch" "$cx" "$cy"
  below "$(rmse "$work/got-titleLabel.png" "$skin/display.png")" 0.3 || fail "the label does not show its picture"
  [ "$(bright_pixels "$work/got-titleLabel.png")" -gt 40 ] || fail "the label shows no text"
}
check_edits() {
  : > "$KW_PLUGIN_LOG"
  drag_knob
  wait_log "^end 0$"
  grep -q "^begin 0$" "$KW_PLUGIN_LOG" || fail "no beginEdit for tag 0"
  grep -qE "^perform 0 " "$KW_PLUGIN_LOG" || fail "no performEdit for tag 0"
  awk '$1 == "perform" && $2 == 0 && ($3 < 0.49 || $3 > 0.51) { found = 1 } END { exit !found }' "$KW_PLUGIN_LOG" ||
    fail "the drag did not change the value: $(tr '\n' ';' < "$KW_PLUGIN_LOG")"
  [ "$(head -1 "$KW_PLUGIN_LOG")" = "begin 0" ] && [ "$(tail -1 "$KW_PLUGIN_LOG")" = "end 0" ] ||
    fail "edits out of order: $(tr '\n' ';' < "$KW_PLUGIN_LOG")"
}

case "$scenario" in
  draws)
    [ "$size" = "600x400" ] || fail "window is $size, not the background's 600x400"
    ! grep -q "no parameter" "$work/host.out" || fail "a release build printed: $(cat "$work/host.out")"
    draws_all() {
      # The background away from the controls: the panel titles and the patch display.
      crop "$1" "$work/got-title.png" 600 50 0 0
      crop "$skin/background.png" "$work/exp-title.png" 600 50 0 0
      below "$(rmse "$work/got-title.png" "$work/exp-title.png")" 0.02 || fail "the background is not drawn"
      start_frames "$1"
    }
    settled "the background and every control" draws_all
    ;;
  edits)
    check_edits
    # The click on the control without parameter is handled before the drag
    # that follows it: once the drag's edits are in, anything the click sent
    # would be in the log before them.
    read_control resetButton
    : > "$KW_PLUGIN_LOG"
    xdotool mousemove --window "$frame" $((cx + cw / 2)) $((cy + ch / 2)) click 1
    drag_knob
    wait_log "^end 0$"
    awk '$2 != 0 { found = 1 } END { exit !found }' "$KW_PLUGIN_LOG" &&
      fail "a control without parameter sent edits: $(tr '\n' ';' < "$KW_PLUGIN_LOG")"
    [ "$(head -1 "$KW_PLUGIN_LOG")" = "begin 0" ] || fail "edits before the drag: $(tr '\n' ';' < "$KW_PLUGIN_LOG")"
    ;;
  follows|follows-plain)
    shape_at_start() { check_control "$1" shapeKnob $((15 * 56)); }
    settled "the anim knob at its start value" shape_at_start
    echo "set 3 0.9" > "$KW_PLUGIN_COMMANDS.tmp" && mv "$KW_PLUGIN_COMMANDS.tmp" "$KW_PLUGIN_COMMANDS"
    echo "set 4 1" > "$KW_PLUGIN_COMMANDS.tmp2"
    wait_log "^set 3 0.9$"
    mv "$KW_PLUGIN_COMMANDS.tmp2" "$KW_PLUGIN_COMMANDS"
    wait_log "^set 4 1$"
    # At the bottom of its travel the slider's handle is still inside the view.
    echo "set 1 0" > "$KW_PLUGIN_COMMANDS.tmp3" && mv "$KW_PLUGIN_COMMANDS.tmp3" "$KW_PLUGIN_COMMANDS"
    wait_log "^set 1 0$"
    followed() {
      check_control "$1" shapeKnob $((54 * 56))  # 0.9 of 60 steps
      check_control "$1" octaveSwitch 96
      check_slider "$1" 136
    }
    settled "the knob and the switch at their new values" followed
    ;;
  reopen)
    echo reopen > "$KW_PLUGIN_COMMANDS.tmp" && mv "$KW_PLUGIN_COMMANDS.tmp" "$KW_PLUGIN_COMMANDS"
    runloop_lines() { [ "$(grep -c "^runloop " "$KW_PLUGIN_LOG")" -ge 3 ]; }
    wait_for "the editor to close and open again" runloop_lines || fail "$wait_failure"
    # The close leaves nothing with the host's run loop, and the second open
    # registers what the first did, no more.
    opened=$(sed -n 2p "$KW_PLUGIN_LOG")
    [[ $opened == "runloop "* && $opened != "runloop 0 0" ]] &&
      [ "$(tr '\n' ';' < "$KW_PLUGIN_LOG")" = "opened yes;$opened;closed yes;runloop 0 0;opened yes;$opened;" ] ||
      fail "open, close, open: $(tr '\n' ';' < "$KW_PLUGIN_LOG")"
    # Its window may well have the same id as the first one's: the new X
    # connection can take the slot the old one left.
    wait_for "the reopened editor's own window" editor_frame || fail "$wait_failure"
    kill -0 "$host_pid" 2>/dev/null || fail "the host died when the editor was opened again"
    size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
    [ "$size" = "600x400" ] || fail "window is $size after reopening"
    settled "the reopened editor's controls" start_frames
    check_edits
    # The reopened editor follows its parameters again.
    echo "set 3 0.9" > "$KW_PLUGIN_COMMANDS.tmp" && mv "$KW_PLUGIN_COMMANDS.tmp" "$KW_PLUGIN_COMMANDS"
    wait_log "^set 3 0.9$"
    shape_followed() { check_control "$1" shapeKnob $((54 * 56)); }
    settled "the reopened anim knob at its new value" shape_followed
    ;;
  no-image)
    [ "$size" = "600x400" ] || fail "window is $size"
    others_drawn() {
      check_control "$1" shapeKnob $((15 * 56))
      check_control "$1" bypassButton 0
    }
    settled "the controls whose images are there" others_drawn
    ;;
  attach-again)
    echo attach-again > "$KW_PLUGIN_COMMANDS.tmp" && mv "$KW_PLUGIN_COMMANDS.tmp" "$KW_PLUGIN_COMMANDS"
    wait_log "^frame "
    grep -qx "attach-again refused" "$KW_PLUGIN_LOG" || fail "the second attach was not refused: $(tr '\n' ';' < "$KW_PLUGIN_LOG")"
    grep -qx "frame kept" "$KW_PLUGIN_LOG" || fail "the second attach moved the open frame"
    settled "the editor's controls after the second attach" start_frames
    check_edits
    ;;
  terminate-first)
    echo terminate > "$KW_PLUGIN_COMMANDS.tmp" && mv "$KW_PLUGIN_COMMANDS.tmp" "$KW_PLUGIN_COMMANDS"
    wait_log "^terminate$"
    ;;
  dev-messages)
    # The editor names such controls as it opens, before it answers the attach.
    read_control resetButton
    expect="CKickButton \"resetButton\" at ($cx, $cy): tag $ctag is no parameter of this controller"
    grep -qxF "$expect" "$work/host.out" || fail "no line '$expect'"
    [ "$(grep -c "no parameter" "$work/host.out")" -eq 1 ] || fail "more than the one control named: $(cat "$work/host.out")"
    ;;
  two-editors-close-first|two-editors-close-second)
    opened_yes() { [ "$(grep -c "^opened yes" "$KW_PLUGIN_LOG")" -ge 2 ]; }
    wait_for "the second editor to open" opened_yes || fail "$wait_failure"
    [ "$(grep -c "^opened yes" "$KW_PLUGIN_LOG")" -eq 2 ] || fail "two editors did not open: $(tr '\n' ';' < "$KW_PLUGIN_LOG")"
    if [ "$scenario" = two-editors-close-first ]; then closed=1 left=2; else closed=2 left=1; fi
    # The editor left, in its own window, moved clear of the other one.
    parent=$(awk -v n="$left" '$1 == n { print $2; exit }' "$KW_PLUGIN_WINDOWS")
    window=$(xwininfo -children -id "$parent" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    [ -n "$window" ] || fail "no host window around editor $left's parent $parent"
    # In decimal, as xdotool names windows (the focus check compares them).
    window=$((window))
    xdotool windowmove --sync "$window" 640 0 2>/dev/null || xdotool windowmove "$window" 640 0
    frame=$(xwininfo -tree -id "$parent" | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | tail -1)
    [ -n "$frame" ] || fail "no frame in the window of editor $left"
    echo "close $closed" > "$KW_PLUGIN_COMMANDS.tmp" && mv "$KW_PLUGIN_COMMANDS.tmp" "$KW_PLUGIN_COMMANDS"
    wait_log "^closed $closed "
    after=$(grep -A1 "^closed $closed " "$KW_PLUGIN_LOG" | tail -1)
    [ "$after" = "runloop 0 0" ] || fail "editor $closed left with its host's run loop: $after"
    xdotool windowraise "$window"
    settled "editor $left's controls after editor $closed closed" start_frames
    echo "set 3 0.9" > "$KW_PLUGIN_COMMANDS.tmp" && mv "$KW_PLUGIN_COMMANDS.tmp" "$KW_PLUGIN_COMMANDS"
    wait_log "^set 3 0.9$"
    shape_followed() { check_control "$1" shapeKnob $((54 * 56)); }
    settled "editor $left's anim knob at its new value" shape_followed
    ;;
  *) fail "unknown scenario" ;;
esac

# The host has ended after its window closed: with 0, and the editor's close
# left nothing with the host's run loop.
exited_cleanly() {
  local status=0
  wait "$host_pid" || status=$?
  [ "$status" -eq 0 ] || fail "the host exited with $status"
  ! grep -q "AddressSanitizer" "$work/host.out" || fail "the sanitizer found a fault"
  [ "$(tail -2 "$KW_PLUGIN_LOG" | tr '\n' ';')" = "closed yes;runloop 0 0;" ] ||
    fail "the close left something with the host: $(tail -2 "$KW_PLUGIN_LOG" | tr '\n' ';')"
  echo "PASS ($scenario)"
  exit 0
}

# Close as a user does with the window manager's close button: openbox is
# asked to close the window (_NET_CLOSE_WINDOW) and sends the host its
# WM_DELETE_WINDOW. Not its close key: now and then openbox drops the key
# given right after the focus, and the host never hears of it (seen in about 1
# of 20 runs on 2 cores).
wmctrl -i -c "$window"

wait_for "the host to end" host_gone || fail "the host is still running after the window was closed"
exited_cleanly
