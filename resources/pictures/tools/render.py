"""Renders one SVG to the PNG the game loads: always RGBA with straight alpha.

    render.py RSVG_CONVERT IN.svg OUT.png

rsvg-convert writes a fully opaque picture (a background) as plain RGB; the
game's picture format is RGBA throughout, so such a file is widened to RGBA
here. The PNG header tells which it is, so PIL is loaded only when needed.
"""

import os
import subprocess
import sys

RGBA = 6      # PNG colour type of RGBA, byte 25 of the file


def main(rsvg, svg, png):
    tmp = png + ".tmp.png"
    subprocess.run([rsvg, "-o", tmp, svg], check=True)
    with open(tmp, "rb") as fh:
        head = fh.read(26)
    if len(head) < 26 or head[25] != RGBA:
        from PIL import Image
        with Image.open(tmp) as im:
            im.convert("RGBA").save(tmp, optimize=False)
    os.replace(tmp, png)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
