#!/usr/bin/env bash
# Draws Knobwright's pictures: a knob with its scale, for the window icon at
# 16, 32, 48 and 128 pixels (transparent corners) and for the About box at
# 128 x 128 on a dark plate (24-bit, no alpha); for Windows, the same
# pictures as the icon file and the 24-bit bitmap that knobwright.rc names.
# The files are committed; run this with ImageMagick only to change the
# pictures.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Everything is drawn at 512 x 512 around (256, 256) and scaled down, which
# smooths the edges at the small sizes.
point() {  # point ANGLE RADIUS: x,y of a point on the knob; 0 degrees is up
  awk -v a="$1" -v r="$2" 'BEGIN { t = a * 3.14159265 / 180;
    printf "%d,%d", 256 + r * sin(t), 256 - r * cos(t) }'
}

# The scale: eleven ticks from -135 to +135 degrees, the ones up to the
# pointer lit.
ticks=()
for i in $(seq 0 10); do
  angle=$(( -135 + i * 27 ))
  colour='#f5a623'
  [ "$angle" -gt 54 ] && colour='#5b6270'
  ticks+=(-stroke "$colour" -draw "stroke-linecap round line $(point $angle 196) $(point $angle 244)")
done

convert -size 512x512 xc:none \
  -strokewidth 22 "${ticks[@]}" \
  -stroke none -fill '#00000055' -draw 'circle 262,264 262,96' \
  -fill '#15171b' -draw 'circle 256,256 256,86' \
  "$work/base.png"

# The body: a lit dome, cut to a circle.
convert -size 512x512 xc:'#23262c' \
  \( -size 360x360 radial-gradient:'#8d939e-#23262c' \) -geometry +46+40 -composite \
  -alpha set \( -size 512x512 xc:none -fill white -draw 'circle 256,256 256,98' \) \
  -compose DstIn -composite "$work/body.png"

convert "$work/base.png" "$work/body.png" -compose Over -composite \
  -stroke '#1b1d22' -strokewidth 6 -fill none -draw 'circle 256,256 256,98' \
  -stroke "#ffffff" -strokewidth 30 \
  -draw "stroke-linecap round line $(point 54 44) $(point 54 140)" \
  "$work/knob.png"

for size in 16 32 48 128; do
  convert "$work/knob.png" -filter Lanczos -resize ${size}x${size} \
    -strip -depth 8 -define png:color-type=6 "icon-$size.png"
done

# The About picture: the knob on a dark plate, opaque.
convert -size 128x128 gradient:'#3a3f48-#1c1f24' \
  \( "$work/knob.png" -filter Lanczos -resize 116x116 \) -gravity center -compose Over -composite \
  -alpha off -strip -depth 8 -type TrueColor PNG24:about-128.png

# Windows: the icon's three sizes in one file, and the About picture as a
# 24-bit bitmap (40-byte header, rows bottom up).
convert icon-16.png icon-32.png icon-48.png knobwright.ico
convert about-128.png -alpha off -type TrueColor BMP3:about-128.bmp
