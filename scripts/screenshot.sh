#!/usr/bin/env bash
# Takes the README's screenshot with the real program, and so tests that it
# renders: on a private X server it starts Knobwright in an empty folder
# beside the shipped DefaultControls.xml, loads the sample skin's background
# through Insert > New Background, inserts controls through Insert > Control,
# drags each into place with the mouse, shows one in the property panel
# and captures the window. The capture must show the workspace colour, the
# background's own pixels and each control's first frame where it was
# dropped.
#
#   scripts/screenshot.sh [--update] [--program PATH] [--keep FILE]
#     --update   write the capture to docs/screenshot.png
#     --program  the knobwright executable (default: build/app/knobwright)
#     --keep     also copy the capture to FILE
#     --config   the catalogue to start with (default: the shipped one)
# Exits 77 (skipped) when a tool it needs is missing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="$root/build/app/knobwright"
config="$root/DefaultControls.xml"
update=no
keep=""
while [ $# -gt 0 ]; do
  case "$1" in
    --update) update=yes ;;
    --program) program="$2"; shift ;;
    --keep) keep="$2"; shift ;;
    --config) config="$2"; shift ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
  shift
done

for tool in Xvfb setpriv xdotool import convert xmllint; do
  command -v "$tool" > /dev/null || { echo "$tool missing: skipped"; exit 77; }
done
[ -x "$program" ] || { echo "no program at $program (build it first)" >&2; exit 1; }
program="$(realpath "$program")"
config="$(realpath "$config")"
[ -z "$keep" ] || keep="$(realpath "$keep")"

# A display of our own: on a shared one, other programs could take the
# keyboard focus in the middle of the synthetic typing.
source "$root/scripts/lib/xserver.sh"
xserver_start --screen 1024x768x24
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1

skin="$root/examples/sample-skin"
work="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2> /dev/null; then kill "$pid" 2> /dev/null || true; fi
  xserver_stop
  rm -rf "$work"
}
trap cleanup EXIT

# Every wait below is for a state of the screen, not for a time: it polls
# until the state is there and gives up, saying what it waited for, only
# after a long while or when the program has gone.
source "$root/scripts/lib/wait.sh"
fail() {  # with --keep, the whole screen at the moment of failure goes there
  echo "FAIL: $*" >&2
  [ -z "$keep" ] || import -window root "$keep" || true
  exit 1
}
visible_windows() { xdotool search --onlyvisible --pid "$pid" --name '' 2> /dev/null | wc -l; }
more_windows_than() { [ "$(visible_windows)" -gt "$1" ]; }
open_popup() {  # open_popup DESCRIPTION COMMAND...: a menu or list, asked again if it does not open
  local what="$1" before attempt status
  shift
  before="$(visible_windows)"
  for (( attempt = 0; attempt < 20; attempt++ )); do
    "$@"
    status=0
    wait_for --limit 3 "$what" more_windows_than "$before" || status=$?
    [ "$status" -ne 0 ] || return 0
    [ "$status" -ne 2 ] || fail "$wait_failure"
  done
  fail "gave up opening $what"
}
# xdotool's own name match can take a window whose title is not set yet, so
# titles are read back and compared whole.
window_titled() {  # window_titled TITLE: prints the id of a visible window of the program
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" --name '' 2> /dev/null); do
    [ "$(xdotool getwindowname "$w" 2> /dev/null)" = "$1" ] && { echo "$w"; return 0; }
  done
  return 0
}
dialog_shown() { [ -n "$(window_titled "$1")" ]; }
dialog_gone() { ! dialog_shown "$1"; }
pixel() {  # pixel IMAGE X Y: the colour as RRGGBB
  convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6
}
capture() { import -window "$window" "$work/shot.png"; }

# --- start the program beside the shipped catalogue ------------------------
cp "$config" "$work/DefaultControls.xml"
(cd "$work" && exec "$program" > "$work/program.log" 2>&1) &
pid=$!
wait_watch "$pid" knobwright
window=""
find_window() { window="$(window_titled Knobwright)"; [ -n "$window" ]; }
wait_for "the main window" find_window || fail "$wait_failure"
dialog_gone "Please!  Not the glass figurine!" || fail "the shipped DefaultControls.xml was not read"

xdotool windowmove --sync "$window" 0 0

# The canvas is the area of the workspace colour right of the panel; its
# top-left corner is where the design's origin lies on the screen.
canvas_measured() {
  capture
  workspace="$(pixel "$work/shot.png" 500 250)"
  local box
  box="$(convert "$work/shot.png" -fill '#ff00fe' -draw "color 500,250 floodfill" \
         -fill black +opaque '#ff00fe' -format '%@' info: 2> /dev/null)"
  canvas_w="${box%%x*}"; box="${box#*x}"
  canvas_h="${box%%+*}"; box="${box#*+}"
  canvas_x="${box%%+*}"; canvas_y="${box#*+}"
  [ "$canvas_w" -ge 480 ] && [ "$canvas_h" -ge 400 ]
}
wait_for "the canvas beside the panel" canvas_measured || fail "$wait_failure"
echo "canvas at $canvas_x,$canvas_y, $canvas_w x $canvas_h, workspace colour #$workspace"

# --- menus and the file dialog, from the keyboard --------------------------
menu_command() {  # menu_command MENU_INDEX ITEM_INDEX (0-based, enabled items only)
  local i
  xdotool windowfocus --sync "$window"
  open_popup "the menu bar" xdotool key F10
  for (( i = 0; i < $1; i++ )); do xdotool key Right; done
  for (( i = 0; i <= $2; i++ )); do xdotool key Down; done
  xdotool key Return
}
choose_file() {  # choose_file PATH: answers "Choose an image file"
  local dialog
  wait_for "the image file dialog" dialog_shown "Choose an image file" || fail "$wait_failure"
  dialog="$(window_titled "Choose an image file")"
  xdotool windowfocus --sync "$dialog"
  xdotool key ctrl+l
  xdotool type --delay 10 "$1"
  xdotool key Return
  wait_for "the image file dialog to close" dialog_gone "Choose an image file" || fail "$wait_failure"
}

catalogue_index() {  # the position of a class in the catalogue, which is the chooser's order
  local n count
  count="$(xmllint --xpath 'count(/root/available_CControls/*)' "$config")"
  for (( n = 1; n <= count; n++ )); do
    if [ "$(xmllint --xpath "name(/root/available_CControls/*[$n])" "$config")" = "$1" ]; then
      echo $((n - 1)); return 0
    fi
  done
  fail "no control type $1 in DefaultControls.xml"
}
setting() {  # setting CLASS NAME
  xmllint --xpath "string(/root/available_CControls/$1/settings/$2)" "$config" | tr -d '[:space:]'
}

# The expected colour of a placed control: the centre of its first frame, or
# the inside of the black box drawn for a type without picture.
expected_centre() {  # expected_centre CLASS IMAGE: prints "DX DY RRGGBB"
  local class="$1" image="$2" w h stacked
  if [ "$image" = - ]; then echo "10 10 000000"; return; fi
  read -r w h <<< "$(identify -format "%w %h" "$skin/$image")"
  stacked="$(setting "$class" NumStacked)"
  [ -n "$stacked" ] && [ "$stacked" -gt 0 ] && h=$((h / stacked))
  echo "$((w / 2)) $((h / 2)) $(pixel "$skin/$image" $((w / 2)) $((h / 2)))"
}
# The canvas asks for motion hints: X reports one motion and no more until
# the program has answered it, so a pointer that is already still when the
# answer comes moves the control no further. Stepping off the target and
# back gives each answer a fresh motion, until the control is seen there.
step_to() {  # step_to CLASS IMAGE X Y, with the left button held
  xdotool mousemove --sync $((canvas_x + 2 + $3)) $((canvas_y + 1 + $4))
  xdotool mousemove --sync $((canvas_x + 1 + $3)) $((canvas_y + 1 + $4))
  shown_at "$@"
}
placed=()
shown_at() {  # shown_at CLASS IMAGE X Y: the control's picture is on the screen at X,Y
  local dx dy colour
  read -r dx dy colour <<< "$(expected_centre "$1" "$2")"
  capture
  [ "$(pixel "$work/shot.png" $((canvas_x + $3 + dx)) $((canvas_y + $4 + dy)))" = "$colour" ]
}
insert_control() {  # insert_control CLASS IMAGE|- X Y: inserts at the origin, drags to X,Y
  local class="$1" image="$2" x="$3" y="$4" index dialog i
  index="$(catalogue_index "$class")"
  menu_command 1 1
  wait_for "the Insert CControl dialog" dialog_shown "Insert CControl" || fail "$wait_failure"
  dialog="$(window_titled "Insert CControl")"
  xdotool windowfocus --sync "$dialog"
  # The chooser has the focus with the first type chosen: Down picks by
  # position, Enter inserts.
  for (( i = 0; i < index; i++ )); do xdotool key Down; done
  xdotool key Return
  wait_for "the Insert CControl dialog to close" dialog_gone "Insert CControl" || fail "$wait_failure"
  [ "$image" = - ] || choose_file "$skin/$image"
  # A new control lies at the design's origin; the press picks it up there.
  wait_for "the new $class at the origin" shown_at "$class" "$image" 0 0 || fail "$wait_failure"
  xdotool mousemove --sync $((canvas_x + 1)) $((canvas_y + 1)) mousedown 1
  wait_for "$class to follow the mouse to $x,$y" step_to "$class" "$image" "$x" "$y" || fail "$wait_failure"
  xdotool mouseup 1
  placed+=("$class $image $x $y")
}

# --- the design --------------------------------------------------------------
# Class, sample image (- for a type drawn without one), and where it goes on
# the 600 x 400 background.
layout=(
  "CKnob knob_body.png 38 96"
  "CKnob knob_body.png 122 96"
  "CKnob knob_body.png 206 96"
  "CSpecialDigit digit_strip.png 60 220"
  "CRockerSwitch rocker_strip.png 120 220"
  "CKickButton kick_strip.png 204 220"
  "COnOffButton button_strip.png 44 300"
  "CHorizontalSlider slider_track_horizontal.png 120 298"
  "CXYPad xypad.png 330 96"
  "CVerticalSlider slider_track_vertical.png 476 92"
  "CVuMeter vu_on.png 532 100"
)
menu_command 1 0
choose_file "$skin/background.png"
# The frame grows until the canvas shows the whole background; widened a
# little more, the workspace colour shows beyond its right and bottom edges.
background_whole() {
  capture
  [ "$(pixel "$work/shot.png" $((canvas_x + 599)) $((canvas_y + 399)))" = "$(pixel "$skin/background.png" 599 399)" ]
}
wait_for "the frame to grow to the whole background" background_whole || fail "$wait_failure"
xdotool windowsize --sync "$window" 830 470

for row in "${layout[@]}"; do
  # shellcheck disable=SC2086
  insert_control $row
done

# --- the panel filled: the first knob shown, a name typed for it -----------
panel_shot() {  # panel_shot NAME: the property panel's part of a capture
  capture
  convert "$work/shot.png" -crop "200x440+0+$canvas_y" +repage "$work/panel-$1.png"
}
panel_changed_from() {  # panel_changed_from NAME
  panel_shot now
  [ "$(compare -metric AE "$work/panel-$1.png" "$work/panel-now.png" null: 2>&1)" != 0 ]
}
read -r class image x y <<< "${placed[0]}"
panel_shot empty
xdotool mousemove --sync $((canvas_x + x + 4)) $((canvas_y + y + 4)) click 1
wait_for "the panel to show the $class" panel_changed_from empty || fail "$wait_failure"
panel_shot shown
# The Value cell of the first row, "name": typing starts the cell editor and
# Enter stores the text.
xdotool mousemove --sync $((canvas_x - 60)) $((canvas_y + 110)) click 1
xdotool type --delay 20 "pitch_knob"
xdotool key Return
wait_for "the name in the panel" panel_changed_from shown || fail "$wait_failure"

# --- checks ------------------------------------------------------------------
background_points=("300 8" "8 200" "300 52" "150 190" "450 270" "590 395")
design_matches() {
  capture
  local shot="$work/shot.png" p bx by row class image x y dx dy colour
  [ "$(pixel "$shot" $((canvas_x + 610)) $((canvas_y + 200)))" = "$workspace" ] || { why="no workspace colour right of the background"; return 1; }
  [ "$(pixel "$shot" $((canvas_x + 300)) $((canvas_y + 405)))" = "$workspace" ] || { why="no workspace colour below the background"; return 1; }
  for p in "${background_points[@]}"; do
    read -r bx by <<< "$p"
    [ "$(pixel "$shot" $((canvas_x + bx)) $((canvas_y + by)))" = "$(pixel "$skin/background.png" "$bx" "$by")" ] \
      || { why="background pixel $bx,$by not shown"; return 1; }
  done
  for row in "${placed[@]}"; do
    read -r class image x y <<< "$row"
    read -r dx dy colour <<< "$(expected_centre "$class" "$image")"
    [ "$(pixel "$shot" $((canvas_x + x + dx)) $((canvas_y + y + dy)))" = "$colour" ] \
      || { why="$class not drawn at $x,$y"; return 1; }
  done
}
why=""
wait_for "the whole design on the screen" design_matches || fail "$wait_failure: $why"
echo "the window shows the workspace, the background and ${#placed[@]} placed controls"

[ -z "$keep" ] || cp "$work/shot.png" "$keep"
if [ "$update" = yes ]; then
  mkdir -p "$root/docs"
  convert "$work/shot.png" -strip -define png:exclude-chunks=date,time "$root/docs/screenshot.png"
  echo "wrote docs/screenshot.png"
fi
