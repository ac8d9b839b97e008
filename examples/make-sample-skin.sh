#!/usr/bin/env bash
# Draws the sample skin in examples/sample-skin/: a 600 x 400 editor
# background and the images the control types of the shipped
# DefaultControls.xml use. Frames of a strip are stacked vertically, top
# frame first. The background's captions sit under the places that
# scripts/screenshot.sh drops the controls at.
# Needs ImageMagick's convert and the DejaVu fonts. The PNGs are committed;
# run this again only to change the look (the output is the same each run).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
out=sample-skin
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fonts=/usr/share/fonts/truetype/dejavu
bold="$fonts/DejaVuSans-Bold.ttf"
plain="$fonts/DejaVuSans.ttf"
mono="$fonts/DejaVuSansMono-Bold.ttf"

# A dark anodised panel with one warm accent.
panel='#2b3038'
panel_light='#3a414c'
groove='#1b1e23'
screen='#0c0e10'
rim='#4c5560'
engraving='#9aa3b0'
lettering='#e8ebef'
accent='#ff8c1a'
accent_dark='#7a3d00'
led_red='#ff3b30'
led_red_off='#4a2624'

knob_frames=61

png() {  # png CONVERT-ARGUMENTS... NAME: writes sample-skin/NAME without time stamps
  local name="${*: -1}"
  convert "${@:1:$#-1}" -strip -define png:exclude-chunks=date,time "PNG32:$out/$name"
}
polar() {  # polar CX CY R ANGLE: the point at ANGLE degrees (0 up, clockwise)
  awk -v cx="$1" -v cy="$2" -v r="$3" -v a="$4" \
    'BEGIN { t = a * 3.14159265358979 / 180; printf "%.2f,%.2f", cx + r * sin(t), cy - r * cos(t) }'
}
stack() {  # stack NAME FRAME...: the frames one above the other
  local name="$1"
  shift
  png "$@" -append "$name"
}

# --- background ---------------------------------------------------------------
caption() {  # caption CENTRE_X BASELINE TEXT: arguments for a centred engraving
  local width
  width=$(convert -font "$plain" -pointsize 10 label:"$3" -format '%w' info:)
  echo "-annotate +$(( $1 - width / 2 ))+$2"
}
captions=(-font "$plain" -pointsize 10 -fill "$engraving")
while read -r x y text; do
  # shellcheck disable=SC2207
  captions+=($(caption "$x" "$y" "$text") "$text")
done << 'EOF'
66 170 PITCH
150 170 SHAPE
234 170 DETUNE
68 262 OCTAVE
144 262 FINE
228 262 RESET
68 342 SYNC
195 342 GLIDE
390 234 CUTOFF
490 262 LEVEL
540 262 VU
EOF
screws=()
for xy in 12,12 588,12 12,388 588,388; do
  x=${xy%,*} y=${xy#*,}
  screws+=(-fill '#59616d' -stroke '#15181c' -strokewidth 1 -draw "circle $x,$y $(( x + 5 )),$y"
           -strokewidth 2 -draw "line $(( x - 3 )),$(( y - 3 )) $(( x + 3 )),$(( y + 3 ))")
done
png -size 600x400 "gradient:$panel_light-$panel" \
  -fill "$groove" -stroke "$rim" -strokewidth 1 \
  -draw "roundrectangle 20,58 290,378 10,10" -draw "roundrectangle 310,58 580,378 10,10" \
  -fill "$screen" -draw "roundrectangle 56,216 80,248 3,3" \
  -draw "roundrectangle 330,292 560,322 4,4" \
  -fill "$accent" -stroke none -draw "rectangle 0,44 600,46" \
  -font "$bold" -pointsize 22 -fill "$lettering" -annotate +24+33 'KNOBWRIGHT' \
  -font "$plain" -pointsize 13 -fill "$engraving" -annotate +200+32 'sample synthesiser' \
  -font "$bold" -pointsize 11 -annotate +34+78 'OSCILLATOR' -annotate +324+78 'FILTER AND OUTPUT' \
  -font "$mono" -pointsize 13 -fill "$accent" -annotate +340+312 'INIT PATCH' \
  "${captions[@]}" "${screws[@]}" \
  background.png

# --- knobs: a body with a scale, a handle, and a strip of the turned knob -------
ticks=()
for (( i = 0; i <= 10; i++ )); do
  angle=$(( -135 + 27 * i ))
  ticks+=(-draw "line $(polar 28 28 23 "$angle") $(polar 28 28 27 "$angle")")
done
knob_body="$work/knob_body.png"
convert -size 56x56 xc:none -stroke "$engraving" -strokewidth 1 "${ticks[@]}" \
  -stroke none -fill '#0f1114' -draw 'circle 28,29 28,8' \
  \( -size 56x56 radial-gradient:'#7a8390'-'#252a31' \
     \( -size 56x56 xc:black -fill white -draw 'circle 28,28 28,9' \) \
     -alpha off -compose copy-opacity -composite \) -compose over -composite \
  -fill none -stroke '#15181c' -strokewidth 1 -draw 'circle 28,28 28,9' \
  "$knob_body"
png "$knob_body" knob_body.png
png -size 8x8 xc:none -fill "$accent" -stroke "$accent_dark" -draw 'circle 4,4 4,1' knob_handle.png
frames=()
for (( i = 0; i < knob_frames; i++ )); do
  angle=$(awk -v i="$i" -v n="$knob_frames" 'BEGIN { printf "%.3f", -135 + 270 * i / (n - 1) }')
  frames+=("$work/knob_$(printf %03d "$i").png")
  convert "$knob_body" -stroke "$accent" -strokewidth 3 \
    -draw "line $(polar 28 28 6 "$angle") $(polar 28 28 16 "$angle")" "${frames[-1]}"
done
stack knob_strip.png "${frames[@]}"

# --- sliders: a slotted track with a scale, and a grip -------------------------
png -size 28x150 xc:none -fill "$groove" -stroke "$rim" -draw 'roundrectangle 10,4 17,145 3,3' \
  -stroke "$engraving" -draw 'line 1,10 5,10' -draw 'line 1,42 5,42' -draw 'line 1,75 5,75' \
  -draw 'line 1,108 5,108' -draw 'line 1,140 5,140' slider_track_vertical.png
png -size 28x14 gradient:'#d0d5dc'-'#6f7782' -fill none -stroke '#1b1e23' \
  -draw 'rectangle 0,0 27,13' -stroke "$accent" -strokewidth 2 -draw 'line 2,7 25,7' \
  slider_handle_vertical.png
png -size 150x28 xc:none -fill "$groove" -stroke "$rim" -draw 'roundrectangle 4,10 145,17 3,3' \
  -stroke "$engraving" -draw 'line 10,22 10,26' -draw 'line 42,22 42,26' -draw 'line 75,22 75,26' \
  -draw 'line 108,22 108,26' -draw 'line 140,22 140,26' slider_track_horizontal.png
png -size 14x28 gradient:'#d0d5dc'-'#6f7782' -fill none -stroke '#1b1e23' \
  -draw 'rectangle 0,0 13,27' -stroke "$accent" -strokewidth 2 -draw 'line 7,2 7,25' \
  slider_handle_horizontal.png

# --- buttons: off (or up) above on (or down) -----------------------------------
button() {  # button LED_COLOUR LABEL FILE
  convert -size 48x24 gradient:'#59616d'-'#343a43' -fill none -stroke '#15181c' \
    -draw 'roundrectangle 0,0 47,23 4,4' -fill "$1" -draw 'circle 9,12 9,8' \
    -font "$bold" -pointsize 9 -fill "$lettering" -stroke none -annotate +17+16 "$2" "$3"
}
button "$led_red_off" SYNC "$work/sync_0.png"
button "$led_red" SYNC "$work/sync_1.png"
stack button_strip.png "$work/sync_0.png" "$work/sync_1.png"
button "$led_red_off" KICK "$work/kick_0.png"
button '#ffd23f' KICK "$work/kick_1.png"
stack kick_strip.png "$work/kick_0.png" "$work/kick_1.png"

# --- switches: a lever at each of three positions ------------------------------
for i in 0 1 2; do
  y=$(( 8 + i * 16 ))
  convert -size 24x48 xc:none -fill "$groove" -stroke "$rim" -draw 'roundrectangle 6,2 17,45 4,4' \
    -fill "$accent" -stroke "$accent_dark" -draw "roundrectangle 3,$(( y - 6 )) 20,$(( y + 6 )) 3,3" \
    "$work/vswitch_$i.png"
  convert -size 48x24 xc:none -fill "$groove" -stroke "$rim" -draw 'roundrectangle 2,6 45,17 4,4' \
    -fill "$accent" -stroke "$accent_dark" -draw "roundrectangle $(( y - 6 )),3 $(( y + 6 )),20 3,3" \
    "$work/hswitch_$i.png"
done
stack switch_strip_vertical.png "$work"/vswitch_{0,1,2}.png
stack switch_strip_horizontal.png "$work"/hswitch_{0,1,2}.png

# --- rocker: pressed at its minimum, at rest, pressed at its maximum -----------
rocker() {  # rocker LEFT_FILL RIGHT_FILL FILE
  convert -size 48x24 xc:none -fill '#15181c' -draw 'roundrectangle 0,0 47,23 4,4' \
    -fill "$1" -draw 'roundrectangle 2,2 23,21 3,3' -fill "$2" -draw 'roundrectangle 24,2 45,21 3,3' \
    -font "$bold" -pointsize 12 -fill "$lettering" -annotate +9+17 '-' -annotate +31+17 '+' "$3"
}
rocker "$accent" "$panel_light" "$work/rocker_0.png"
rocker "$panel_light" "$panel_light" "$work/rocker_1.png"
rocker "$panel_light" "$accent" "$work/rocker_2.png"
stack rocker_strip.png "$work"/rocker_{0,1,2}.png

# --- digits 0 to 9 --------------------------------------------------------------
for d in 0 1 2 3 4 5 6 7 8 9; do
  convert -size 16x24 xc:"$screen" -font "$mono" -pointsize 20 -fill "$accent" \
    -gravity center -annotate +0+0 "$d" "$work/digit_$d.png"
done
stack digit_strip.png "$work"/digit_{0,1,2,3,4,5,6,7,8,9}.png

# --- VU meter: every segment lit, and every segment dark -----------------------
vu() {  # vu on|off NAME
  local args=() i y colour
  for (( i = 0; i < 12; i++ )); do
    y=$(( 4 + i * 10 ))
    case "$1:$i" in
      on:[01]) colour="$led_red" ;;  on:[23]) colour='#ffd23f' ;;  on:*) colour='#3ddc6a' ;;
      off:[01]) colour="$led_red_off" ;;  off:[23]) colour='#4a4224' ;;  off:*) colour='#22402b' ;;
    esac
    args+=(-fill "$colour" -draw "rectangle 3,$y 12,$(( y + 6 ))")
  done
  png -size 16x124 xc:"$screen" "${args[@]}" "$2"
}
vu on vu_on.png
vu off vu_off.png

# --- X/Y pad and its handle -----------------------------------------------------
png -size 120x120 xc:"$screen" -fill none -stroke '#2a3a30' \
  -draw 'line 30,0 30,119' -draw 'line 60,0 60,119' -draw 'line 90,0 90,119' \
  -draw 'line 0,30 119,30' -draw 'line 0,60 119,60' -draw 'line 0,90 119,90' \
  -stroke "$rim" -draw 'rectangle 0,0 119,119' xypad.png
png -size 14x14 xc:none -fill '#3ddc6a' -stroke '#0f3a1c' -draw 'circle 7,7 7,2' xypad_handle.png

# --- text fields, a menu, a check box, an icon, a splash picture ---------------
png -size 96x22 xc:"$screen" -fill none -stroke "$rim" -draw 'roundrectangle 0,0 95,21 3,3' display.png
png -size 96x22 xc:'#1b2a20' -fill none -stroke "$accent" -draw 'roundrectangle 0,0 95,21 3,3' \
  display_pressed.png
# The six frames VSTGUI's CCheckBox draws from (it divides the height by 6):
# off, mixed and on, then the same three while the mouse presses it.
check() {  # check FRAME_COLOUR MARK NAME: a box with no mark, a dash or a square
  local mark=()
  case "$2" in
    mixed) mark=(-fill "$accent" -stroke none -draw 'rectangle 4,7 11,8') ;;
    on) mark=(-fill "$accent" -stroke none -draw 'rectangle 4,4 11,11') ;;
  esac
  convert -size 16x16 xc:"$screen" -fill none -stroke "$1" -draw 'rectangle 0,0 15,15' "${mark[@]}" "$work/$3"
}
for state in off mixed on; do
  check "$rim" "$state" "check_$state.png"
  check "$lettering" "$state" "check_pressed_$state.png"
done
stack checkbox_strip.png "$work"/check_{off,mixed,on}.png "$work"/check_pressed_{off,mixed,on}.png
png -size 16x16 xc:none -fill "$accent" -draw 'polygon 3,2 13,8 3,14' icon_play.png
png -size 300x180 gradient:"$panel_light-$groove" -fill none -stroke "$accent" -strokewidth 2 \
  -draw 'rectangle 1,1 298,178' -font "$bold" -pointsize 20 -fill "$lettering" -stroke none \
  -annotate +20+44 'KNOBWRIGHT' -font "$plain" -pointsize 12 -fill "$engraving" \
  -annotate +20+70 'sample synthesiser, version 1.0' -annotate +20+160 'click to close' \
  splash.png

echo "sample skin written to examples/$out/"
