"""Renders one SVG to the PNG the game loads: always RGBA with straight alpha.

    render.py RSVG_CONVERT IN.svg OUT.png [DRAWN_SCALE]

rsvg-convert writes a fully opaque picture (a background) as plain RGB; the
game's picture format is RGBA throughout, so such a file is widened to RGBA
here. The PNG header tells which it is, so PIL is loaded only when needed.

DRAWN_SCALE is the largest scale the game ever draws the picture at
(drawn_scales.txt). A picture never drawn larger than SMALL_ENOUGH of its size
is rendered at that scale, rounded up to whole pixels, so it is as sharp as it is
drawn and takes less memory; its size at scale 1, which the game lays it out
at, goes into a "wf-design-size" text chunk ("WIDTH HEIGHT") right after the
header (engine/render/picture_decoder.h).
"""

import math
import os
import re
import struct
import subprocess
import sys
import zlib

RGBA = 6      # PNG colour type of RGBA, byte 25 of the file
SMALL_ENOUGH = 0.8
DESIGN_SIZE_KEY = b"wf-design-size"


def svg_size(svg):
    """The width and height the SVG's root declares (our kit writes plain numbers)."""
    with open(svg, encoding="utf-8") as fh:
        head = fh.read(2000)
    root = re.search(r"<svg\b[^>]*>", head)
    w = re.search(r'\bwidth="([0-9.]+)"', root.group(0)) if root else None
    h = re.search(r'\bheight="([0-9.]+)"', root.group(0)) if root else None
    if not w or not h:
        sys.exit("render.py: %s declares no plain width and height" % svg)
    return math.ceil(float(w.group(1))), math.ceil(float(h.group(1)))


def pixel_size(design, scale):
    """The picture's pixels at `scale`: whole pixels, never fewer than it is drawn at."""
    return tuple(max(1, math.ceil(side * scale - 1e-6)) for side in design)


def with_design_size(png_bytes, design):
    """The PNG with the design-size text chunk after its header chunk."""
    data = DESIGN_SIZE_KEY + b"\0" + ("%d %d" % design).encode()
    chunk = struct.pack(">I", len(data)) + b"tEXt" + data + struct.pack(">I", zlib.crc32(b"tEXt" + data))
    header_end = 8 + 8 + 13 + 4  # signature, IHDR's length and type, its data, its CRC
    return png_bytes[:header_end] + chunk + png_bytes[header_end:]


def main(rsvg, svg, png, drawn_scale=None):
    tmp = png + ".tmp.png"
    design = svg_size(svg)
    scale = float(drawn_scale) if drawn_scale else 1.0
    small = scale <= SMALL_ENOUGH
    command = [rsvg, "-o", tmp, svg]
    if small:
        w, h = pixel_size(design, scale)
        command[1:1] = ["-w", str(w), "-h", str(h)]
    subprocess.run(command, check=True)
    with open(tmp, "rb") as fh:
        head = fh.read(26)
    if len(head) < 26 or head[25] != RGBA:
        from PIL import Image
        with Image.open(tmp) as im:
            im.convert("RGBA").save(tmp, optimize=False)
    if small:
        with open(tmp, "rb") as fh:
            data = fh.read()
        with open(tmp, "wb") as fh:
            fh.write(with_design_size(data, design))
    os.replace(tmp, png)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:5]))
