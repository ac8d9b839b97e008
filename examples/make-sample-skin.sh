#!/usr/bin/env bash
# Draws the sample skin in examples/sample-skin/: a 600 x 400 editor
# background and one image (or image strip) for each control type of the
# shipped DefaultControls.xml. Strips hold their frames stacked vertically,
# as many as the type's NumStacked says, so that the canvas shows the first
# frame at the right size. Needs ImageMagick's convert and the DejaVu fonts.
# The PNGs are committed; run this again only to change the look.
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

# Palette: a dark anodised panel with one warm accent.
panel='#2b3038'
panel_light='#3a414c'
groove='#1b1e23'
engraving='#9aa3b0'
accent='#ff8c1a'
led_on='#ff3b30'
led_off='#4a2624'

# Frame counts; they must equal NumStacked of the type in DefaultControls.xml.
knob_frames=61
switch_frames=3

# Written without time stamps, so that an unchanged drawing gives unchanged files.
png() {  # png SOURCE... NAME: writes $out/NAME from the convert arguments before it
  local name="${*: -1}"
  convert "${@:1:$#-1}" -strip -define png:exclude-chunks=date,time "PNG32:$out/$name"
}

# Prints the end point of a pointer at ANGLE degrees (0 = up, clockwise).
polar() { awk -v cx="$1" -v cy="$2" -v r="$3" -v a="$4" \
  'BEGIN { t = a * 3.14159265358979 / 180; printf "%.2f,%.2f", cx + r * sin(t), cy - r * cos(t) }'; }

# --- background ------------------------------------------------------------
screws=()
for xy in 12,12 588,12 12,388 588,388; do  # slotted screw heads in the corners
  x=${xy%,*} y=${xy#*,}
  screws+=(-fill '#59616d' -stroke '#15181c' -strokewidth 1 -draw "circle $x,$y $(( x + 5 )),$y"
           -strokewidth 2 -draw "line $(( x - 3 )),$(( y - 3 )) $(( x + 3 )),$(( y + 3 ))")
done
png -size 600x400 "gradient:$panel_light-$panel" \
  \( -size 600x400 xc:none -fill none -stroke '#000000' -strokewidth 2 \
     -draw "roundrectangle 20,58 290,378 10,10" \
     -draw "roundrectangle 310,58 580,378 10,10" -blur 0x1 \) -composite \
  -fill "$groove" -stroke '#4c5560' -strokewidth 1 \
  -draw "roundrectangle 20,58 290,378 10,10" \
  -draw "roundrectangle 310,58 580,378 10,10" \
  -fill "$accent" -stroke none -draw "rectangle 0,44 600,46" \
  -font "$bold" -pointsize 22 -fill '#e8ebef' -annotate +24+33 'KNOBWRIGHT' \
  -font "$plain" -pointsize 13 -fill "$engraving" -annotate +196+32 'sample synthesiser' \
  -font "$bold" -pointsize 11 -fill "$engraving" \
  -annotate +34+78 'OSCILLATOR' -annotate +324+78 'OUTPUT' \
  -font "$plain" -pointsize 10 \
  -annotate +44+176 'PITCH' -annotate +128+176 'SHAPE' -annotate +208+176 'DETUNE' \
  -annotate +44+360 'WAVE' -annotate +128+360 'OCTAVE' -annotate +206+360 'SYNC' \
  -annotate +330+360 'LEVEL' -annotate +400+360 'PAN' -annotate +500+360 'METER' \
  -annotate +400+176 'PRESET' \
  "${screws[@]}" \
  background.png

# --- knob: body and pointer, and the same as a strip of frames --------------
knob_body="$work/knob_body.png"
convert -size 48x48 xc:none \
  -fill '#0f1114' -draw 'circle 24,25 24,2' \
  \( -size 48x48 radial-gradient:'#7a8390'-'#252a31' \
     \( -size 48x48 xc:black -fill white -draw 'circle 24,24 24,5' \) \
     -alpha off -compose copy-opacity -composite \) -compose over -composite \
  -fill none -stroke '#15181c' -strokewidth 1 -draw 'circle 24,24 24,5' \
  "$knob_body"
frames=()
for (( i = 0; i < knob_frames; i++ )); do
  angle=$(awk -v i="$i" -v n="$knob_frames" 'BEGIN { printf "%.3f", -135 + 270 * i / (n - 1) }')
  frame="$work/knob-$(printf %03d "$i").png"
  convert "$knob_body" -stroke "$accent" -strokewidth 3 \
    -draw "line $(polar 24 24 6 "$angle") $(polar 24 24 16 "$angle")" "$frame"
  frames+=("$frame")
done
png "${frames[@]}" -append knob_strip.png
png "$knob_body" knob_body.png
png -size 8x8 xc:none -fill "$accent" -stroke '#7a3d00' -draw 'circle 4,4 4,1' knob_handle.png

# --- sliders: a slotted track and a grip ------------------------------------
png -size 28x150 xc:none -fill "$groove" -stroke '#4c5560' -draw 'roundrectangle 10,4 17,145 3,3' \
  -stroke "$engraving" -strokewidth 1 \
  -draw 'line 2,10 6,10' -draw 'line 2,42 6,42' -draw 'line 2,75 6,75' \
  -draw 'line 2,108 6,108' -draw 'line 2,140 6,140' \
  slider_track_vertical.png
png -size 28x14 gradient:'#d0d5dc'-'#6f7782' -fill none -stroke '#1b1e23' \
  -draw 'rectangle 0,0 27,13' -stroke "$accent" -strokewidth 2 -draw 'line 2,7 25,7' \
  slider_handle_vertical.png
png -size 150x28 xc:none -fill "$groove" -stroke '#4c5560' -draw 'roundrectangle 4,10 145,17 3,3' \
  -stroke "$engraving" -strokewidth 1 \
  -draw 'line 10,22 10,26' -draw 'line 42,22 42,26' -draw 'line 75,22 75,26' \
  -draw 'line 108,22 108,26' -draw 'line 140,22 140,26' \
  slider_track_horizontal.png
png -size 14x28 gradient:'#d0d5dc'-'#6f7782' -fill none -stroke '#1b1e23' \
  -draw 'rectangle 0,0 13,27' -stroke "$accent" -strokewidth 2 -draw 'line 7,2 7,25' \
  slider_handle_horizontal.png

# --- buttons: two frames, off above on --------------------------------------
button_frame() {  # button_frame LED_COLOUR LABEL FILE
  convert -size 48x24 gradient:'#59616d'-'#343a43' -fill none -stroke '#15181c' \
    -draw 'roundrectangle 0,0 47,23 4,4' -fill "$1" -stroke '#15181c' -draw 'circle 9,12 9,8' \
    -font "$bold" -pointsize 9 -fill '#e8ebef' -stroke none -annotate +17+16 "$2" "$3"
}
button_frame "$led_off" 'SYNC' "$work/button-0.png"
button_frame "$led_on" 'SYNC' "$work/button-1.png"
png "$work/button-0.png" "$work/button-1.png" -append button_strip.png
button_frame "$led_off" 'KICK' "$work/kick-0.png"
button_frame '#ffd23f' 'KICK' "$work/kick-1.png"
png "$work/kick-0.png" "$work/kick-1.png" -append kick_strip.png

# --- switches: a lever in each of its positions -----------------------------
frames=()
for (( i = 0; i < switch_frames; i++ )); do
  y=$(( 8 + i * 32 / (switch_frames - 1) ))
  frame="$work/switch-$i.png"
  convert -size 24x48 xc:none -fill "$groove" -stroke '#4c5560' -draw 'roundrectangle 6,2 17,45 4,4' \
    -fill "$accent" -stroke '#7a3d00' -draw "roundrectangle 3,$(( y - 6 )) 20,$(( y + 6 )) 3,3" "$frame"
  frames+=("$frame")
done
png "${frames[@]}" -append switch_strip_vertical.png
frames=()
for (( i = 0; i < switch_frames; i++ )); do
  x=$(( 8 + i * 32 / (switch_frames - 1) ))
  frame="$work/hswitch-$i.png"
  convert -size 48x24 xc:none -fill "$groove" -stroke '#4c5560' -draw 'roundrectangle 2,6 45,17 4,4' \
    -fill "$accent" -stroke '#7a3d00' -draw "roundrectangle $(( x - 6 )),3 $(( x + 6 )),20 3,3" "$frame"
  frames+=("$frame")
done
png "${frames[@]}" -append switch_strip_horizontal.png

# --- digits 0 to 9 for a numeric display ------------------------------------
frames=()
for d in 0 1 2 3 4 5 6 7 8 9; do
  frame="$work/digit-$d.png"
  convert -size 16x24 xc:'#0c0e10' -font "$mono" -pointsize 20 -fill "$accent" \
    -gravity center -annotate +0+0 "$d" "$frame"
  frames+=("$frame")
done
png "${frames[@]}" -append digit_strip.png

# --- VU meter: every segment lit, and every segment dark --------------------
vu() {  # vu on|off NAME
  local args=() i y colour
  for (( i = 0; i < 12; i++ )); do
    y=$(( 4 + i * 10 ))
    if [ "$1" = on ]; then
      if (( i < 2 )); then colour="$led_on"; elif (( i < 4 )); then colour='#ffd23f'; else colour='#3ddc6a'; fi
    else
      if (( i < 2 )); then colour="$led_off"; elif (( i < 4 )); then colour='#4a4224'; else colour='#22402b'; fi
    fi
    args+=(-fill "$colour" -draw "rectangle 3,$y 12,$(( y + 6 ))")
  done
  png -size 16x124 xc:'#0c0e10' "${args[@]}" "$2"
}
vu on vu_on.png
vu off vu_off.png

# --- a display field for text and menu controls -----------------------------
png -size 96x22 xc:'#0c0e10' -fill none -stroke '#4c5560' -draw 'roundrectangle 0,0 95,21 3,3' \
  display.png

echo "sample skin written to examples/$out/"
