#!/usr/bin/env bash
# Knobwright for Windows, as a user gets it, under Wine on a private X server
# with a window manager: the zip unpacked into a folder whose name is not in
# any ANSI code page, knobwright.exe started there, and then, with real key
# presses and mouse moves:
#   the window icon is the program's own (its 32-pixel picture, from the
#     icon resource), and the catalogue is read without a word;
#   Help > About shows the About picture (the bitmap resource) at its place;
#   Insert > New Background loads a picture from a folder named in Japanese;
#   Insert > Control, Enter in the "Insert CControl" box inserts the first
#     type (CKnob), whose picture comes from that folder too;
#   a drag moves the knob by (100, 80);
#   File > Generate C++ Code writes SampleEditor.h and .cpp into a folder
#     named Grüße, whose characters are in the ANSI code page: the header byte for byte as the Linux build writes it for the
#     same design, the source too but for the image line, which names the
#     picture by its Windows path in UTF-8;
#   File > Exit asks about the design, which was never saved; Save asks for
#     its name and saves it in the folder named in Japanese, naming its
#     pictures and the folder generated into relative to it; the program then
#     ends with 0;
#   started again with that design, knobwright.exe shows it, the knob drawn
#     where it was dragged as it was when it was saved (opaque: Generate
#     filled its transparent with 0), and File > Exit ends it with 0 without
#     a question.
#   program-scenario.sh ZIP WINE_PREFIX REFERENCE_TOOL SOURCE_DIR
# KW_KEEP_WORK=1 keeps the screenshots and files for a look after a failure.
set -euo pipefail
zip=$1 base_prefix=$2 reference=$3 source_dir=$4
skin="$source_dir/examples/sample-skin"
work=$(mktemp -d "${TMPDIR:-/tmp}/kw-windows-scenario.XXXXXX")
pid=""
fail() {
  echo "FAIL: $*"
  [ -f "$work/program.out" ] && sed 's/^/  wine: /' "$work/program.out" | tail -20
  exit 1
}
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
  [ -n "${KW_KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=/dev/null
source "$source_dir/scripts/lib/wineprefix.sh"
wineprefix_use "$base_prefix" "$work/prefix"
# shellcheck source=/dev/null
source "$source_dir/scripts/lib/xserver.sh"
xserver_start --wm --screen 1280x1024x24 || fail "no X server"

# Windows paths of files here: Wine's drive Z: is /.
winpath() { printf 'Z:%s' "${1//\//\\}"; }
pictures="$work/日本"; output="$work/Grüße"; program_dir="$work/ユーザー"
mkdir -p "$pictures" "$output" "$program_dir"
cp "$skin/background.png" "$skin/knob_body.png" "$pictures/"
(cd "$program_dir" && unzip -q "$zip") || fail "cannot unpack $zip"
program_dir=$(echo "$program_dir"/Knobwright-*-windows-x64)
[ -f "$program_dir/knobwright.exe" ] || fail "no knobwright.exe in the zip"

# Polls CONDITION until it holds, for at most LIMIT seconds; a program that
# has gone ends every wait at once.
gone() { [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; }
wait_for() {  # wait_for LIMIT CONDITION...
  local end=$((SECONDS + $1)); shift
  until "$@"; do
    gone && return 1
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
has_window() { [ -n "$(window_named "$1")" ]; }
no_window() { [ -z "$(window_named "$1")" ]; }
shot() { import -window "$1" "$2"; }
rmse() {  # rmse A B: normalized RMSE of two pictures of one size, without alpha
  convert "$1" -alpha off "$work/rmse-a.png"; convert "$2" -alpha off "$work/rmse-b.png"
  { compare -metric RMSE "$work/rmse-a.png" "$work/rmse-b.png" null: 2>&1 || true; } | sed -n 's/.*(\(.*\)).*/\1/p'
}
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
crop() { convert "$1" -crop "$3x$4+$5+$6" +repage "$2"; }

cd "$program_dir"
WINEDEBUG="${KW_WINEDEBUG:-$WINEDEBUG}" wine knobwright.exe > "$work/program.out" 2>&1 & pid=$!
main=""
main_shown() { main=$(window_named '^Knobwright$'); [ -n "$main" ]; }
wait_for 120 main_shown || { gone && fail "knobwright.exe ended before its window showed"; fail "no main window"; }
# The catalogue box would have come before the window.
no_window '^Please!  Not the glass figurine!$' || fail "the catalogue was not read"

# The window's icon, as Wine hands it to the window manager: the 32-pixel
# picture of the icon resource, pixel for pixel (ARGB, from the ICO file).
convert "$source_dir/resources/icon-32.png" -depth 8 "rgba:$work/icon-32.rgba"
icon_matches() {
  xprop -id "$main" -notype 32c _NET_WM_ICON 2>/dev/null |
    python3 "$source_dir/tests/windows/icon-pixels.py" "$work/icon-32.rgba" 32
}
wait_for 30 icon_matches || fail "the window's icon is not the program's 32-pixel icon"

# Keys go to the window that has the focus: a click on the canvas below
# where any picture of this scenario reaches, then the menus from the
# keyboard. F10 and the keys up to the menu's opening, then, once its popup
# shows, the keys that choose in it; all again until WINDOW shows, when a key
# was lost on the way.
focus_main() {
  xdotool mousemove --window "$main" 500 445 click 1 2>/dev/null || true
  xdotool windowactivate --sync "$main" 2>/dev/null || true
}
program_windows() { xdotool search --onlyvisible --class knobwright 2>/dev/null | wc -l; }
more_program_windows() { [ "$(program_windows)" -gt "$1" ]; }
menu() {  # menu "OPEN KEYS" "CHOOSE KEYS" CONDITION...
  local open=$1 choose=$2 tries before; shift 2
  for tries in 1 2 3 4 5; do
    gone && return 1
    focus_main
    before=$(program_windows)
    # shellcheck disable=SC2086
    xdotool key Escape F10 $open 2>/dev/null || true
    wait_for 10 more_program_windows "$before" || continue
    # shellcheck disable=SC2086
    xdotool key $choose 2>/dev/null || true
    wait_for 15 "$@" && return 0
  done
  return 1
}
menu_until() {  # menu_until WINDOW_NAME "OPEN KEYS" "CHOOSE KEYS"
  menu "$2" "$3" has_window "$1"
}

# Help > About: the picture at (10, 10) of the box, as the resource holds it.
menu_until '^About Knobwright$' 'Right Right Down' Return || fail "Help > About showed no box"
about=$(window_named '^About Knobwright$')
about_drawn() {
  shot "$about" "$work/about.png"
  crop "$work/about.png" "$work/about-pic.png" 128 128 10 10
  below "$(rmse "$work/about-pic.png" "$source_dir/resources/about-128.png")" 0.01
}
wait_for 30 about_drawn ||
  fail "the About box does not show its picture (RMSE $(rmse "$work/about-pic.png" "$source_dir/resources/about-128.png"))"
xdotool key --window "$about" Escape 2>/dev/null || true
wait_for 30 no_window '^About Knobwright$' || fail "the About box did not close on Escape"

# open_file TITLE PATH: gives PATH to the file dialog of that title, Return.
# The path goes through the clipboard: typed, a character outside the
# keyboard's map needs a key of its own remapped for it, and one remapped
# while Wine still reads the one before can arrive as the wrong character.
open_file() {
  local title=$1 path=$2 dialog
  wait_for 30 has_window "$title" || fail "no dialog \"$title\""
  dialog=$(window_named "$title")
  printf '%s' "$path" | xclip -selection clipboard -in 2>/dev/null
  xdotool windowactivate --sync "$dialog" 2>/dev/null || true
  xdotool key ctrl+a ctrl+v Return
  wait_for 60 no_window "$title" || fail "the dialog \"$title\" stayed open"
}

# Insert > New Background, from the folder named in Japanese. The canvas
# starts right of the 200-pixel panel, inside its border and below the menu
# bar; where exactly depends on Wine's metrics, so the place where the
# background shows is looked for in a small range.
menu_until '^Choose an image file$' 'Right Down' Return || fail "Insert > New Background showed no dialog"
open_file '^Choose an image file$' "$(winpath "$pictures/background.png")"
crop "$skin/background.png" "$work/bg-strip.png" 600 40 0 0
canvas_x="" canvas_y=""
background_shown() {
  local x y
  shot "$main" "$work/main.png"
  for y in $(seq 16 30); do
    for x in 200 201 202 203; do
      crop "$work/main.png" "$work/strip.png" 600 40 "$x" "$y"
      if below "$(rmse "$work/strip.png" "$work/bg-strip.png")" 0.02; then
        canvas_x=$x canvas_y=$y; return 0
      fi
    done
  done
  return 1
}
wait_for 60 background_shown || { for w in $(xdotool search --onlyvisible --class knobwright); do echo "window: $(xdotool getwindowname $w)"; done; import -window root "$work/root.png"; fail "the background from $(winpath "$pictures/background.png") is not drawn"; }
echo "the canvas is at ($canvas_x, $canvas_y) in the frame"

# A place on the canvas shows the knob's picture over the background.
knob_at() {  # knob_at X Y
  shot "$main" "$work/main.png"
  crop "$work/main.png" "$work/got-knob.png" 56 56 $((canvas_x + $1)) $((canvas_y + $2))
  crop "$skin/background.png" "$work/bg-knob.png" 56 56 "$1" "$2"
  convert "$work/bg-knob.png" "$skin/knob_body.png" -composite "$work/exp-knob.png"
  below "$(rmse "$work/got-knob.png" "$work/exp-knob.png")" 0.05
}
background_at() {  # background_at X Y: no control drawn there
  shot "$main" "$work/main.png"
  crop "$work/main.png" "$work/got-bg.png" 56 56 $((canvas_x + $1)) $((canvas_y + $2))
  crop "$skin/background.png" "$work/exp-bg.png" 56 56 "$1" "$2"
  below "$(rmse "$work/got-bg.png" "$work/exp-bg.png")" 0.02
}

# Insert > Control; Enter in the box inserts the first type, CKnob.
menu_until '^Insert CControl$' 'Right Down' 'Down Return' || fail "Insert > Control showed no box"
insert_box=$(window_named '^Insert CControl$')
xdotool windowactivate --sync "$insert_box" 2>/dev/null || true
xdotool key Return
wait_for 30 has_window '^Choose an image file$' ||
  fail "Enter in the Insert CControl box did not insert (no picture asked for)"
open_file '^Choose an image file$' "$(winpath "$pictures/knob_body.png")"
wait_for 30 knob_at 0 0 || fail "the new knob is not drawn at (0, 0)"

# The drag: pressed on the knob, moved by (100, 80) in steps, released.
xdotool mousemove --window "$main" $((canvas_x + 28)) $((canvas_y + 28)) mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove --window "$main" $((canvas_x + 28 + step * 10)) $((canvas_y + 28 + step * 8))
done
xdotool mouseup 1
wait_for 30 knob_at 100 80 || fail "the knob is not drawn at (100, 80) after the drag"
background_at 0 0 || fail "the knob is still drawn at (0, 0) after the drag"

# File > Generate C++ Code: the save dialog's title, then the files.
menu_until '^Editor Name\? \(no extension\)$' Down 'Up Up Return' || fail "File > Generate C++ Code showed no dialog"
open_file '^Editor Name\? \(no extension\)$' "$(winpath "$output/SampleEditor")"
both_written() { [ -s "$output/SampleEditor.h" ] && [ -s "$output/SampleEditor.cpp" ]; }
wait_for 30 both_written || fail "Generate wrote no SampleEditor.h and .cpp into $output"
[ "$(ls -A "$output")" = "$(printf 'SampleEditor.cpp\nSampleEditor.h')" ] ||
  fail "Generate left other files beside the two: $(ls -A "$output" | tr '\n' ' ')"

# The Linux build's files for the same design, from the same catalogue.
mkdir -p "$work/linux"
"$reference" "$program_dir/DefaultControls.xml" CKnob "$pictures/knob_body.png" 100 80 \
  "$work/linux/SampleEditor" SampleEditor || fail "the Linux build could not generate the design"
cmp "$work/linux/SampleEditor.h" "$output/SampleEditor.h" ||
  { diff "$work/linux/SampleEditor.h" "$output/SampleEditor.h" | head -20; fail "the headers differ"; }
image_line="// image kknob_body $(winpath "$pictures/knob_body.png")"
grep -qxF "$image_line" "$output/SampleEditor.cpp" ||
  fail "the source does not name the picture as '$image_line': $(grep '^// image' "$output/SampleEditor.cpp")"
diff <(grep -v '^// image ' "$work/linux/SampleEditor.cpp") <(grep -v '^// image ' "$output/SampleEditor.cpp") ||
  fail "the sources differ beyond the image line"

# Generate wrote "0" into the knob's empty transparent, in the design too:
# the canvas now draws it on its black box.
convert -size 56x56 xc:black "$skin/knob_body.png" -composite "$work/opaque-knob.png"
crop "$work/opaque-knob.png" "$work/exp-opaque.png" 54 54 1 1
opaque_knob_at() {  # opaque_knob_at X Y: inside the box's white outline
  shot "$main" "$work/main.png"
  crop "$work/main.png" "$work/got-opaque.png" 54 54 $((canvas_x + $1 + 1)) $((canvas_y + $2 + 1))
  below "$(rmse "$work/got-opaque.png" "$work/exp-opaque.png")" 0.05
}
wait_for 30 opaque_knob_at 100 80 || fail "after Generate the knob is not drawn on its black box at (100, 80)"

# File > Exit: Generate is no save, so the design's question comes, titled
# as the main window is. Its default is Cancel; Tab from there reaches Save.
# A lost key shows as Cancel (the question goes, the program stays), and the
# whole is tried again.
question=""
question_shown() {
  local w
  for w in $(xdotool search --onlyvisible --name '^Knobwright$' 2>/dev/null); do
    [ "$w" != "$main" ] && { question=$w; return 0; }
  done
  return 1
}
saved="$pictures/SampleEditor.knobwright"
for tries in 1 2 3 4 5; do
  menu Down "Up Return" question_shown || fail "File > Exit asked nothing about the generated, unsaved design"
  xdotool windowactivate --sync "$question" 2>/dev/null || true
  xdotool key Tab Return
  wait_for 15 has_window '^Save the design as$' && break
  gone && fail "knobwright.exe ended without saving the design: Tab did not reach Save"
done
open_file '^Save the design as$' "$(winpath "$saved")"
wait_for 60 gone || fail "knobwright.exe still runs after File > Exit and Save"
status=0; wait "$pid" || status=$?; pid=""
[ "$status" -eq 0 ] || fail "knobwright.exe ended with $status"
[ -f "$saved" ] || fail "Save wrote no $saved"
for line in '<background file="background.png"/>' '<generate folder="../Grüße" editor="SampleEditor"/>' \
            '<image name="background" file="knob_body.png"'; do
  grep -qF "$line" "$saved" || { cat "$saved"; fail "the saved design has no line '$line'"; }
done

# The design given on the command line, as Explorer hands it over: shown
# under its name, the knob where it was dragged; nothing changed, so File >
# Exit asks nothing.
WINEDEBUG="${KW_WINEDEBUG:-$WINEDEBUG}" wine knobwright.exe "$(winpath "$saved")" > "$work/program.out" 2>&1 & pid=$!
opened_shown() { main=$(window_named '^SampleEditor\.knobwright - Knobwright$'); [ -n "$main" ]; }
wait_for 120 opened_shown || { gone && fail "knobwright.exe ended before the design showed"; fail "no window titled for the design"; }
wait_for 30 opaque_knob_at 100 80 || fail "the opened design does not draw the knob as it was saved, at (100, 80)"
background_at 0 0 || fail "the opened design draws something at (0, 0)"
menu Down "Up Return" gone || true
gone || fail "knobwright.exe still runs after File > Exit"
status=0; wait "$pid" || status=$?; pid=""
[ "$status" -eq 0 ] || fail "knobwright.exe ended with $status"
echo "PASS"
