"""Builds one monkey skeleton: part pictures, atlas page, atlas text and JSON.

    make_skeleton.py OUT_DIR NAME HEIGHT SET FORM WORK_DIR

NAME is the game's file name without extension, HEIGHT the monkey's height
in units at scale 1, SET the animation set ("title" or "room"), FORM "monkey"
or "shadow". Writes OUT_DIR/NAME.json, NAME.atlas and NAME.png; the part SVGs
and renders stay in WORK_DIR/NAME for a look.

The shadow is the same rig with the same timelines, its parts the monkey's
outline parts as soft ink silhouettes drawn at 30 % by their slot colour.
"""

import json
import os
import subprocess
import sys

from PIL import Image, ImageFilter

import animations
import pack_atlas
import parts
import rig

RSVG = os.environ.get("WF_RSVG", "rsvg-convert")
SHADOW_COLOUR = "ffffff4d"    # 30 % of the ink silhouette
SHADOW_SOFTEN = 1.6            # blur radius of the silhouette's rim, units
INK_RGB = (0x4A, 0x2C, 0x1D)


def render_parts(pictures, work):
    """Renders every part SVG (all at once) and returns {name: RGBA Image} on the shared canvas."""
    os.makedirs(work, exist_ok=True)
    jobs = []
    for name, part in pictures.items():
        svg = os.path.join(work, name + ".svg")
        png = os.path.join(work, name + ".png")
        with open(svg, "w") as fh:
            fh.write(part.svg())
        jobs.append((name, png, subprocess.Popen([RSVG, "-o", png, svg])))
    images = {}
    for name, png, proc in jobs:
        if proc.wait() != 0:
            raise RuntimeError("rsvg-convert failed on " + name)
        with Image.open(png) as im:
            images[name] = im.convert("RGBA")
    return images


def silhouette(image):
    """The part as a soft flat ink shape: same outline, every pixel ink, rim blurred."""
    alpha = image.getchannel("A")
    grow = int(SHADOW_SOFTEN * 3) + 1
    wide = Image.new("L", (alpha.width + 2 * grow, alpha.height + 2 * grow), 0)
    wide.paste(alpha, (grow, grow))
    wide = wide.filter(ImageFilter.GaussianBlur(SHADOW_SOFTEN)).crop((grow, grow, grow + alpha.width,
                                                                       grow + alpha.height))
    out = Image.new("RGBA", image.size, INK_RGB + (0,))
    out.putalpha(wide)
    return out


def main(out_dir, name, height, set_name, form, work_dir):
    h = float(height)
    pictures = parts.part_pictures(h, seamless_arms=form != "shadow")
    slots = None
    if form == "shadow":
        slots = parts.silhouette_names()
        pictures = {n: p for n, p in pictures.items() if n in slots}
    rendered = render_parts(pictures, os.path.join(work_dir, name))
    if form == "shadow":
        rendered = {n: silhouette(im) for n, im in rendered.items()}

    # Crop each part and note where it was drawn: its centre in skeleton space.
    crops, placements = {}, {}
    left, top = parts.CANVAS_X[0] * h, parts.CANVAS_Y[1] * h
    for part_name, image in rendered.items():
        piece, (l, t, r, b) = pack_atlas.crop(image)
        crops[part_name] = piece
        placements[part_name] = (left + (l + r) / 2, top - (t + b) / 2, r - l, b - t)

    width, page_h, places = pack_atlas.pack(crops)
    page = name + ".png"
    pack_atlas.write_page(os.path.join(out_dir, page), width, page_h, crops, places)
    with open(os.path.join(out_dir, name + ".atlas"), "w") as fh:
        fh.write(pack_atlas.atlas_text(page, width, page_h, crops, places))
    doc = rig.skeleton_json(h, placements, animations.SETS[set_name](),
                            slot_colour=SHADOW_COLOUR if form == "shadow" else "ffffffff", slots=slots)
    with open(os.path.join(out_dir, name + ".json"), "w") as fh:
        json.dump(doc, fh, indent=1)
        fh.write("\n")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 7:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
