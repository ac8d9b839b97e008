"""Reads a window's _NET_WM_ICON (xprop -notype 32c output on stdin) and
checks that it holds a SIZE x SIZE picture equal to the RGBA file given.
    icon-pixels.py RGBA_FILE SIZE < xprop output
Exits 0 when one of the window's pictures matches: every pixel within 2 of
the file's in each channel of ARGB (Wine hands the icon over as it got it
from the resource, but may round where it blends the mask)."""
import re
import sys

rgba_file, size = sys.argv[1], int(sys.argv[2])
with open(rgba_file, "rb") as f:
    rgba = f.read()
want = [(rgba[i + 3], rgba[i], rgba[i + 1], rgba[i + 2]) for i in range(0, len(rgba), 4)]
if len(want) != size * size:
    sys.exit(f"{rgba_file} holds {len(want)} pixels, not {size * size}")

numbers = [int(n, 0) for n in re.findall(r"0x[0-9a-fA-F]+|\b\d+\b", sys.stdin.read().split("=", 1)[-1])]
at = 0
while at + 2 <= len(numbers):
    width, height = numbers[at], numbers[at + 1]
    pixels = numbers[at + 2: at + 2 + width * height]
    at += 2 + width * height
    if (width, height) != (size, size) or len(pixels) != size * size:
        continue
    got = [((p >> 24) & 255, (p >> 16) & 255, (p >> 8) & 255, p & 255) for p in pixels]
    # A transparent pixel's colour does not show.
    if all(abs(g[0] - w[0]) <= 2 and (w[0] == 0 or all(abs(a - b) <= 2 for a, b in zip(g[1:], w[1:])))
           for g, w in zip(got, want)):
        sys.exit(0)
sys.exit(1)
