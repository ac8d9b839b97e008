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
# "Attaching PlugView failed".
# Every scenario ends by closing the window; the host must exit with 0 (where
# EditorHost itself cannot see the close, see the end, it must take SIGTERM),
# and the editor must leave no handler or timer with the host's run loop.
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
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  [ -n "${KW_KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

# An X server of its own: Xvfb picks a free display and says which, so tests
# started side by side cannot race for one as xvfb-run -a can.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3> "$work/display" 2> "$work/xvfb.out" & pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.out")"
export DISPLAY=":$(head -1 "$work/display")"
fail() { echo "FAIL ($scenario): $*"; [ -f "$work/host.out" ] && sed 's/^/  host: /' "$work/host.out"; exit 1; }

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

# Whether the shot shows the control as check_control wants it, without failing.
shows_control() {  # shows_control SHOT NAME FRAME_Y
  ( fail() { exit 1; }; check_control "$@" ) > /dev/null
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

openbox > "$work/openbox.out" 2>&1 & pids+=($!)
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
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

# A host started while openbox is still taking over the screen can lose its
# window at once; openbox announces itself before it is done.
sleep 1
# Line-buffered, so that what the host says before it ends is kept (see below).
stdbuf -oL "$host" "${host_args[@]}" "$bundle" > "$work/host.out" 2>&1 & host_pid=$!
unset LD_PRELOAD
pids=("$host_pid" "${pids[@]}")

# A refused open: the host learns it from attached and ends with its own word.
case "$scenario" in
  no-background|fail-open)
    for _ in $(seq 100); do kill -0 "$host_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$host_pid" 2>/dev/null && fail "the host goes on as if the refused editor were open"
    status=0; wait "$host_pid" || status=$?
    grep -q "Attaching PlugView failed" "$work/host.out" || fail "the host was not told that the editor did not open (exit $status)"
    # EditorHost ends with exit(-1) from inside its start-up, and its exit
    # handlers then unload the plug-in after the plug-in's own static objects
    # are gone: VSTGUI's exit (VSTGUI::exit, CFontDesc::cleanup) can crash
    # there, as it does when EditorHost exits for missing XEMBED atoms before
    # any editor exists. Either way the host has ended on the failed attach.
    [ "$status" -eq 255 ] || [ "$status" -eq 139 ] || fail "the host ended with $status after the failed attach"
    # The host may still remove the view as it ends; nothing is left either way.
    [[ "$(tr '\n' ';' < "$KW_PLUGIN_LOG")" =~ ^"opened no;runloop 0 0;"("closed yes;runloop 0 0;")?$ ]] ||
      fail "the refused open left something with the host: $(tr '\n' ';' < "$KW_PLUGIN_LOG")"
    # A release build prints nothing of its own.
    ! grep -q "SampleEditor" "$work/host.out" || fail "a release build printed: $(grep SampleEditor "$work/host.out")"
    echo "PASS ($scenario)"
    exit 0 ;;
esac
window=""
for _ in $(seq 100); do
  window=$(xdotool search --name '^Editor$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  kill -0 "$host_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$window" ] || { kill -0 "$host_pid" 2>/dev/null || { status=0; wait "$host_pid" || status=$?; fail "the host ended with $status before its window appeared"; }; fail "no editor window"; }
sleep 1.5  # the first frames are drawn from the host's timer
kill -0 "$host_pid" 2>/dev/null || fail "the host died after opening the editor"
size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
# The editor's own window, the innermost one below the host's: its pixels and
# coordinates are the editor's.
frame=$(xwininfo -tree -id "$window" | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | tail -1)
[ -n "$frame" ] || frame=$window

shot() { import -window "$frame" "$1"; }
wait_shows() {  # wait_shows NAME FRAME_Y: until the editor shows it (the shot in shown.png)
  for _ in $(seq 50); do
    shot "$work/shown.png"
    shows_control "$work/shown.png" "$1" "$2" && return 0
    sleep 0.1
  done
  check_control "$work/shown.png" "$1" "$2"
}
wait_log() {  # wait_log PATTERN: until the edit log has a matching line
  for _ in $(seq 50); do grep -q "$1" "$KW_PLUGIN_LOG" && return 0; sleep 0.1; done
  fail "the log never got '$1': $(tr '\n' ';' < "$KW_PLUGIN_LOG")"
}
drag_knob() {  # circular knob: from its top (0.5) towards its right
  read_control gainKnob
  local mx=$((cx + cw / 2)) my=$((cy + ch / 2))
  xdotool mousemove --window "$frame" "$mx" "$((my - 20))" mousedown 1
  for step in 4 8 12 16 20; do xdotool mousemove --window "$frame" "$((mx + step))" "$((my - 20 + step))"; sleep 0.05; done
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
    shot "$work/shot.png"
    # The background away from the controls: the panel titles and the patch display.
    crop "$work/shot.png" "$work/got-title.png" 600 50 0 0
    crop "$skin/background.png" "$work/exp-title.png" 600 50 0 0
    below "$(rmse "$work/got-title.png" "$work/exp-title.png")" 0.02 || fail "the background is not drawn"
    start_frames "$work/shot.png"
    ;;
  edits)
    check_edits
    read_control resetButton
    : > "$KW_PLUGIN_LOG"
    xdotool mousemove --window "$frame" $((cx + cw / 2)) $((cy + ch / 2)) click 1
    sleep 0.5
    [ ! -s "$KW_PLUGIN_LOG" ] || fail "a control without parameter sent edits: $(tr '\n' ';' < "$KW_PLUGIN_LOG")"
    ;;
  follows|follows-plain)
    shot "$work/before.png"
    check_control "$work/before.png" shapeKnob $((15 * 56))
    echo "set 3 0.9" > "$KW_PLUGIN_COMMANDS.tmp" && mv "$KW_PLUGIN_COMMANDS.tmp" "$KW_PLUGIN_COMMANDS"
    echo "set 4 1" > "$KW_PLUGIN_COMMANDS.tmp2"
    wait_log "^set 3 0.9$"
    mv "$KW_PLUGIN_COMMANDS.tmp2" "$KW_PLUGIN_COMMANDS"
    wait_log "^set 4 1$"
    # At the bottom of its travel the slider's handle is still inside the view.
    echo "set 1 0" > "$KW_PLUGIN_COMMANDS.tmp3" && mv "$KW_PLUGIN_COMMANDS.tmp3" "$KW_PLUGIN_COMMANDS"
    wait_log "^set 1 0$"
    sleep 0.5
    shot "$work/after.png"
    check_control "$work/after.png" shapeKnob $((54 * 56))  # 0.9 of 60 steps
    check_control "$work/after.png" octaveSwitch 96
    check_slider "$work/after.png" 136
    ;;
  reopen)
    echo reopen > "$KW_PLUGIN_COMMANDS.tmp" && mv "$KW_PLUGIN_COMMANDS.tmp" "$KW_PLUGIN_COMMANDS"
    for _ in $(seq 50); do [ "$(grep -c "^runloop " "$KW_PLUGIN_LOG")" -ge 3 ] && break; sleep 0.1; done
    # The close leaves nothing with the host's run loop, and the second open
    # registers what the first did, no more.
    opened=$(sed -n 2p "$KW_PLUGIN_LOG")
    [[ $opened == "runloop "* && $opened != "runloop 0 0" ]] &&
      [ "$(tr '\n' ';' < "$KW_PLUGIN_LOG")" = "opened yes;$opened;closed yes;runloop 0 0;opened yes;$opened;" ] ||
      fail "open, close, open: $(tr '\n' ';' < "$KW_PLUGIN_LOG")"
    sleep 1
    kill -0 "$host_pid" 2>/dev/null || fail "the host died when the editor was opened again"
    frame=$(xwininfo -tree -id "$window" | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | tail -1)
    size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
    [ "$size" = "600x400" ] || fail "window is $size after reopening"
    shot "$work/shot.png"
    start_frames "$work/shot.png"
    check_edits
    # The reopened editor follows its parameters again.
    echo "set 3 0.9" > "$KW_PLUGIN_COMMANDS.tmp" && mv "$KW_PLUGIN_COMMANDS.tmp" "$KW_PLUGIN_COMMANDS"
    wait_log "^set 3 0.9$"
    sleep 0.5
    shot "$work/after.png"
    check_control "$work/after.png" shapeKnob $((54 * 56))
    ;;
  no-image)
    [ "$size" = "600x400" ] || fail "window is $size"
    shot "$work/shot.png"
    check_control "$work/shot.png" shapeKnob $((15 * 56))
    check_control "$work/shot.png" bypassButton 0
    ;;
  attach-again)
    echo attach-again > "$KW_PLUGIN_COMMANDS.tmp" && mv "$KW_PLUGIN_COMMANDS.tmp" "$KW_PLUGIN_COMMANDS"
    wait_log "^frame "
    grep -qx "attach-again refused" "$KW_PLUGIN_LOG" || fail "the second attach was not refused: $(tr '\n' ';' < "$KW_PLUGIN_LOG")"
    grep -qx "frame kept" "$KW_PLUGIN_LOG" || fail "the second attach moved the open frame"
    shot "$work/shot.png"
    start_frames "$work/shot.png"
    check_edits
    ;;
  terminate-first)
    echo terminate > "$KW_PLUGIN_COMMANDS.tmp" && mv "$KW_PLUGIN_COMMANDS.tmp" "$KW_PLUGIN_COMMANDS"
    wait_log "^terminate$"
    ;;
  dev-messages)
    read_control resetButton
    expect="CKickButton \"resetButton\" at ($cx, $cy): tag $ctag is no parameter of this controller"
    grep -qxF "$expect" "$work/host.out" || fail "no line '$expect'"
    [ "$(grep -c "no parameter" "$work/host.out")" -eq 1 ] || fail "more than the one control named: $(cat "$work/host.out")"
    ;;
  two-editors-close-first|two-editors-close-second)
    for _ in $(seq 100); do [ "$(grep -c "^opened yes" "$KW_PLUGIN_LOG")" -ge 2 ] && break; sleep 0.1; done
    [ "$(grep -c "^opened yes" "$KW_PLUGIN_LOG")" -eq 2 ] || fail "two editors did not open: $(tr '\n' ';' < "$KW_PLUGIN_LOG")"
    if [ "$scenario" = two-editors-close-first ]; then closed=1 left=2; else closed=2 left=1; fi
    # The editor left, in its own window, moved clear of the other one.
    parent=$(awk -v n="$left" '$1 == n { print $2; exit }' "$KW_PLUGIN_WINDOWS")
    window=$(xwininfo -children -id "$parent" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    xdotool windowmove --sync "$window" 640 0 2>/dev/null || xdotool windowmove "$window" 640 0
    frame=$(xwininfo -tree -id "$parent" | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | tail -1)
    [ -n "$frame" ] || fail "no frame in the window of editor $left"
    echo "close $closed" > "$KW_PLUGIN_COMMANDS.tmp" && mv "$KW_PLUGIN_COMMANDS.tmp" "$KW_PLUGIN_COMMANDS"
    wait_log "^closed $closed "
    after=$(grep -A1 "^closed $closed " "$KW_PLUGIN_LOG" | tail -1)
    [ "$after" = "runloop 0 0" ] || fail "editor $closed left with its host's run loop: $after"
    xdotool windowraise "$window"
    wait_shows shapeKnob $((15 * 56))
    start_frames "$work/shown.png"
    echo "set 3 0.9" > "$KW_PLUGIN_COMMANDS.tmp" && mv "$KW_PLUGIN_COMMANDS.tmp" "$KW_PLUGIN_COMMANDS"
    wait_log "^set 3 0.9$"
    wait_shows shapeKnob $((54 * 56))
    size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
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

# Close as a user does: a click on the window (on the background, away from
# the controls, inside a window of any size) gives it the focus, then the
# window manager's close key.
xdotool mousemove --window "$window" $(( ${size%x*} / 2 )) 5 click 1
sleep 0.3
xdotool key alt+F4

case "$scenario" in
  reopen|two-editors-*)
    # reopen: EditorHost's run loop forgets the window it embeds editors in
    # when the first editor's window goes: it drops the window an X DestroyNotify is
    # reported to (RunLoop::handleEvents in editorhost/source/platform/linux/
    # runloop.cpp), which for a child's destruction is the parent it listens on
    # (window.cpp selects SubstructureNotifyMask there). The reopened editor's
    # CreateNotify then finds no window, is put back at the head of the queue,
    # and every later event, the close request too, waits behind it for ever
    # while the loop spins. So the host is ended by SIGTERM here; it must still
    # be alive to take it. What the editor leaves with the host's run loop is
    # checked above from the log instead.
    #
    # two-editors: the window whose editor was closed stays, and closing the
    # other one leaves EditorHost in that same state.
    sleep 1
    kill -0 "$host_pid" 2>/dev/null || exited_cleanly
    kill -TERM "$host_pid"
    status=0; wait "$host_pid" || status=$?
    [ "$status" -eq 143 ] || fail "the host ended with $status on SIGTERM"
    ! grep -q "AddressSanitizer" "$work/host.out" || fail "the sanitizer found a fault"
    echo "PASS ($scenario)"
    exit 0 ;;
esac
for _ in $(seq 100); do kill -0 "$host_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$host_pid" 2>/dev/null; then fail "the host is still running after the window was closed"; fi
exited_cleanly
