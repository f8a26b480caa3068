"""Composes a few game screens from the built pictures at the game's own
positions, to see that rooms, shelves and items fit together.

    preview.py RESOURCE_DIR OUTDIR

Each screen is a list of (file, x, y, options) in design coordinates (y up,
anchor at the picture's centre unless given). Tall-phone screens shift the
room layer right by 44 and are also written squeezed to a 1136 x 640 window,
as a 16:9 phone shows them.
"""

import os
import sys

from PIL import Image, ImageDraw

BOOK_SLOTS = [(454, 684), (390, 682), (326, 682), (264, 680), (855, 684), (778, 691), (703, 697),
              (626, 700), (833, 453), (766, 456), (700, 460), (634, 455), (456, 449), (390, 451),
              (325, 451), (258, 448)]
BOOK_SLOTS_TALL = [(464, 684), (405, 682), (340, 682), (270, 680), (805, 684), (740, 685), (670, 687),
                   (590, 690), (790, 453), (725, 456), (660, 460), (590, 455), (470, 449), (410, 451),
                   (350, 451), (285, 448)]
FRAMES = [(349, 659), (724, 660), (714, 453), (357, 452)]
FRAMES_TALL = [(370, 659), (704, 660), (694, 453), (377, 452)]
LOOSE = [(160, 121), (400, 141), (640, 142), (880, 128)]


def shelf_screen(tall):
    suffix = "_I5" if tall else ""
    slots = BOOK_SLOTS_TALL if tall else BOOK_SLOTS
    frames = FRAMES_TALL if tall else FRAMES
    items = [("Phase1_1_backGround%s.png" % suffix, 512, 384, {}),
             ("Phase1_BookView_Bottom_Self_%s.png" % ("I5" if tall else "Ipad"), 512, 80, {})]
    for s, (x, y) in enumerate(slots):
        kind = s // 4 + 1
        if s % 4 != 3:      # most slots filled, one left empty per compartment
            items.append(("Phase1_BookView_Ward_Book%d.png" % kind, x, y, {"box": s % 4 == 0}))
    for i, (x, y) in enumerate(LOOSE):
        name = "Phase1_BookView_Self_Book%d%s.png" % (i + 1, "_Shadow" if i == 1 else "")
        items.append((name, x, y + (30 if i == 1 else 0), {"box": True}))
    items.append(("Phs1_Book_View_Frame_2.png", frames[1][0], frames[1][1], {"scale": (0.9 if tall else 1, 1)}))
    items.append(("Phs1_Book_View_Frame_4.png", frames[3][0], frames[3][1], {"scale": (0.9 if tall else 1, 1)}))
    items.append(("Common_Hand_Indication.png", 454, 684, {}))
    items += panel_buttons(tall)
    return items


def panel_buttons(tall):
    return [("Setting_Setting.png", 975, 700, {}), ("Setting_Next.png", 870, 700, {}),
            ("Setting_Prev.png", 70 - (88 if tall else 0), 700, {})]


def room_screen(name, tall):
    return [(name.replace(".png", "_I5.png") if tall else name, 512, 384, {})] + panel_buttons(tall)


def draw(res, items, tall, notes):
    canvas = Image.new("RGBA", (1024, 768), (40, 40, 40, 255))
    boxes = ImageDraw.Draw(canvas)
    shift = 44 if tall else 0
    for name, x, y, opt in items:
        path = os.path.join(res, name)
        if not os.path.exists(path):
            notes.append("missing " + name)
            continue
        im = Image.open(path).convert("RGBA")
        sx, sy = opt.get("scale", (1, 1))
        if (sx, sy) != (1, 1):
            im = im.resize((max(1, round(im.width * sx)), max(1, round(im.height * sy))))
        left = round(x + shift - im.width / 2)
        top = round(768 - y - im.height / 2)
        canvas.alpha_composite(im, (left, top)) if left >= 0 and top >= 0 else _paste(canvas, im, left, top)
        if opt.get("box"):
            boxes.rectangle([left, top, left + im.width - 1, top + im.height - 1], outline=(255, 0, 255, 255))
    return canvas


def _paste(canvas, im, left, top):
    layer = Image.new("RGBA", canvas.size, (0, 0, 0, 0))
    layer.paste(im, (left, top))
    canvas.alpha_composite(layer)


def main(res, out):
    os.makedirs(out, exist_ok=True)
    notes = []
    screens = {"shelf": (shelf_screen(False), False), "shelf_tall": (shelf_screen(True), True)}
    for room in ("Phase1_2_backGround.png", "Phase1_3_backGround.png", "Phase2_1_Background.png",
                 "Phase3_1_Background.png"):
        screens[room[:-4]] = (room_screen(room, False), False)
        screens[room[:-4] + "_tall"] = (room_screen(room, True), True)
    for key, (items, tall) in screens.items():
        im = draw(res, items, tall, notes)
        im.convert("RGB").save(os.path.join(out, "screen_%s.png" % key))
        if tall:
            im.resize((1136, 640)).convert("RGB").save(os.path.join(out, "screen_%s_16x9.png" % key))
    for n in sorted(set(notes)):
        print("preview:", n)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
