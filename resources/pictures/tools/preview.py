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


def garbage_screen(tall):
    items = [("Phase1_2_backGround%s.png" % ("_I5" if tall else ""), 512, 384, {}),
             ("Phase1_MainView_Dustbin_Shadow.png", 880, 80, {"scale": (1.5, 1.5)}),
             ("Phase1_MainView_Dustbin.png", 880, 200, {"scale": (1.5, 1.5), "box": True})]
    homes = [(573, 235), (405, 342), (210, 308), (627, 369), (240, 445), (609, 508), (317, 188)]
    rest = [0.5, 0.6, 0.6, 0.5, 0.5, 0.5, 0.6]
    for i, ((x, y), s) in enumerate(zip(homes, rest)):
        # the shadow hangs 40 above the piece's bottom edge (its canvas is 200 high)
        items.append(("Floor_Cleaning_View_Dust_Shadow.png", x, y + (40 - 100) * s,
                      {"scale": (s * (0.8 if i < 5 else 1), s * (0.8 if i < 5 else 1))}))
        items.append(("Floor_Cleaning_View_Dust%d.png" % (1 if i < 3 else 2 if i < 5 else 3), x, y,
                      {"scale": (-s if i == 6 else s, s), "box": True}))
    items.append(("Common_Hand_Indication.png", 603, 195, {}))
    return items + panel_buttons(tall)


def frames_screen(tall):
    items = [("Phase1_3_backGround%s.png" % ("_I5" if tall else ""), 512, 384, {}),
             ("Phase1_BookView_Bottom_Self_%s.png" % ("I5" if tall else "Ipad"), 512, 80, {}),
             ("Frame_View_Frame_Shadow3.png", 512, 484, {"box": True})]
    for x, p in zip((400, 150, 900, 650), (2, 3, 6, 7)):
        items.append(("Phase1_2_Self_Item_Shadow.png", x, 110, {}))
        items.append(("Frame_View_Frame%d.png" % p, x, 180, {"scale": (0.4, 0.4), "box": True}))
    return items + panel_buttons(tall)


STATIONERY_SLOTS = [(60, 117), (112, 125), (529, 181), (561, 150), (600, 150), (640, 181), (256, 165), (290, 87),
                    (351, 78), (394, 171), (786, 136), (826, 136), (866, 136), (906, 136), (946, 136)]
STATIONERY_STARTS = {2: (260, 625), 4: (839, 498), 5: (905, 478), 6: (672, 628), 8: (433, 461), 9: (524, 645),
                     10: (587, 455), 12: (786, 422), 13: (127, 494), 14: (244, 411), 15: (293, 409)}


def stationery_file(i):
    if i <= 2:
        return "Pencil_ColorView_Book%d.png" % i
    if i <= 6:
        return "Pencil_Color_Skel%d.png" % (i - 2)
    if i <= 10:
        return "Pencil_ColorView_Color%d.png" % (i - 6)
    return "Pencil_Color_Pencil%d.png" % (i - 10)


def desk_screen(tall):
    """The stationery task mid-way: half the pieces in the drawer, the rest tilted on the desk."""
    sfx = "_I5" if tall else ""
    inset = 44 if tall else 0     # drawer places move left by the inset, the desk's starts do not
    items = [("Phase1_4_backGround_Down%s.png" % sfx, 512, 384, {})]
    loose = []
    for i, (x, y) in enumerate(STATIONERY_SLOTS, 1):
        if i not in STATIONERY_STARTS or i % 2:
            items.append((stationery_file(i), x - inset, y, {}))
        else:
            sx, sy = STATIONERY_STARTS[i]
            loose.append((stationery_file(i), sx, sy, {"rotate": (i * 67) % 360 + 1, "box": True}))
    items.append(("Phase1_4_backGround_up%s.png" % sfx, 512, 384, {}))
    items += loose
    items.append(("Phs3_DressView_basket_Hint.png", 590 - inset, 115, {"scale": (1, 2.3)}))
    items.append(("Common_Hand_Indication.png", 310, 585, {}))
    return items + [("Setting_Setting.png", 975, 700, {}), ("Setting_Prev.png", 70 - (88 if tall else 0), 700, {})]


def room_screen(name, tall):
    return [(name.replace(".png", "_I5.png") if tall else name, 512, 384, {})] + panel_buttons(tall)


def title_screen():
    return [("Baby_bg.png", 512, 384, {}), ("Baby_stul.png", 282, 186, {}), ("Baby_table.png", 515, 217, {}),
            ("Play_2.png", 515, 346, {}), ("Sound_2.png", 128, 166, {}),
            # buttons (z-order 4) under their bezels (z-order 5)
            ("Baby_sound-on.png", 81, 74, {"anchor": (0, 0)}), ("Sound_1.png", 134, 120, {}),
            ("btn_play.png", 454, 223, {"anchor": (0, 0)}), ("Play_1.png", 521, 281, {}),
            ("Baby_vocal-on.png", 61, 712, {}),
            ("Baby_multy.png", 160, 715, {}), ("Baby_title.png", 512, 616, {})]


def chooser_screen():
    items = title_screen() + [("Complete_PopupBg.png", 512, 384, {"scale": (1.2, 1)}),
                              ("PopUp_Box.png", 512, 384, {"rotate": 90, "scale": (1.2, 1)}),
                              ("PopUp_Close.png", 880, 691, {})]
    spots = [(269, 594), (440, 594), (605, 594), (765, 594), (269, 393), (440, 393), (605, 393), (765, 393),
             (269, 201), (440, 201), (605, 201)]
    return items + [("Language_%d.png" % i, x, y, {}) for i, (x, y) in enumerate(spots)]


ROOM_VIEWS = {
    1: [("Phase1_MainView_background.png", 512, 384, {}), ("Phs1_MV_BookRack1.png", 726, 466, {}),
        ("Phs1_MV_BookRack2.png", 726, 466, {}), ("Phs1_MV_BookRack3.png", 730, 280, {}),
        ("Phs1_MV_Table_Chair.png", 414, 320, {}), ("Phs1_MV_Table.png", 414, 190, {}),
        ("Phs1_MV_Table_Book.png", 458, 258, {}), ("Phs1_MV_Table_Light.png", 546, 333, {}),
        ("Phs1_MV_Table_pencil.png", 269, 286, {}), ("Phs1_MV_Table_Scissors.png", 350, 266, {}),
        ("Phase1_MainView_Dustbin_Shadow.png", 641, 45, {}), ("Phase1_MainView_Dustbin.png", 637, 126, {}),
        ("Floor_Cleaning_View_Dust1.png", 807, 96, {"scale": (0.5, 0.5)}),
        ("Floor_Cleaning_View_Dust2.png", 731, 165, {"scale": (0.5, 0.5)}),
        ("Floor_Cleaning_View_Dust3.png", 816, 200, {"scale": (0.5, 0.5)}),
        ("Floor_Cleaning_View_Dust1.png", 791, 154, {"scale": (0.2, 0.2)}),
        ("Floor_Cleaning_View_Dust2.png", 889, 119, {"scale": (0.5, 0.5), "rotate": -90}),
        ("Floor_Cleaning_View_Dust3.png", 752, 66, {"scale": (-0.5, 0.5), "rotate": 45}),
        ("Phs1_MV_Painting1.png", 756, 699, {}), ("Phs1_MV_Painting2.png", 196, 341, {"rotate": -45})],
    2: [("Phase2_MainView_Background.png", 512, 384, {}), ("Phase2_MainView_Shoes_Table1.png", 919, 261, {}),
        ("Phase2_MainView_Window.png", 631, 551, {}), ("Phase2_MainView_Window_Dirt.png", 631, 551, {}),
        ("Phase2_MainView_Games_Table.png", 313, 385, {}), ("Phase2_MainView_Games_TV_Shadow.png", 307, 442, {}),
        ("Phase2_MainView_Games_TV.png", 302, 504, {}), ("Phase2_MainView_Games_Cd_Frame.png", 310, 383, {}),
        ("Phase2_MainView_Games_Cassette1.png", 311, 277, {}), ("Phase2_MainView_Games_Cassette2.png", 806, 51, {}),
        ("Phase2_MainView_Games.png", 310, 216, {})] +
       [("Phase2_MainView_Toy%d.png" % (i + 1), x, y, {}) for i, (x, y) in enumerate(
           [(502, 58), (604, 276), (489, 289), (163, 102), (407, 105), (60, 236), (200, 211), (428, 169),
            (105, 282), (639, 78)])] +
       [("Phase2_MainView_Sofa2.png", 24, 179, {}), ("Phase2_MainView_Table.png", 553, 190, {}),
        ("Phase2_MainView_Clock.png", 137, 635, {}), ("Phase2_MainView_Painting.png", 49, 497, {})],
    3: [("Phase3_MainView_Background.png", 512, 384, {}), ("Phase3_MainView_Dirt.png", 733, 127, {}),
        ("Phs3_MV_BookRack1.png", 293, 468, {}), ("Phase3_MV_Bed_Down2.png", 909, 374, {}),
        ("Phase3_MV_Bed_Pillow1.png", 936, 426, {}), ("Phase3_MV_Bed_Sheet2.png", 860, 353, {}),
        ("Phase3_Dirty_Cloth3.png", 807, 355, {}), ("Phase3_MV_Bed_Pillow2.png", 669, 298, {}),
        ("Phas3_MV_Mirror2.png", 74, 378, {}), ("Phas3_MV_Mirror_Dirt.png", 76, 381, {}),
        ("Phase3_MV_Bed_Up2.png", 909, 374, {}), ("Phs3_MV_Basket_back.png", 839, 178, {}),
        ("Phs3_MV_Basket_Front.png", 839, 178, {}), ("Phase3_MainView_Teddy.png", 447, 242, {})] +
       [("Phase3_Dirty_Cloth%d.png" % k, x, y, {}) for k, (x, y) in
        ((1, (434, 74)), (2, (291, 239)), (4, (602, 205)), (5, (985, 212)), (6, (677, 60)))] +
       [("Phs3_MV_Desk.png", 568, 383, {}), ("Phs3_MV_Clock.png", 620, 454, {}),
        ("phs3_MV_Cleaner.png", 172, 152, {})],
}


def map_screen(res, notes, y=-770):
    """The map with the building at height y: bands, frames, trees, room views at 0.78."""
    canvas = Image.new("RGBA", (1024, 768), (0, 0, 0, 255))
    building = [("Level_BG_1_Ipad.png", 512, 1024, {}), ("Level_BG_2_Ipad.png", 512, 2594, {}),
                ("Level_Building_Down_Path.png", 512, 464, {}), ("Level_Building_Upper_Path.png", 512, 2880, {}),
                ("Level_Cloud.png", 200, 1500, {}), ("Level_Cloud.png", 800, 2650, {})]
    building += [("Level3_Levels_Frame.png", 512, cy, {}) for cy in (1160, 1775, 2390)]
    building += [("Level_Tree%d.png" % (i + 1), x, ty, {}) for i, (x, ty) in
                 enumerate([(879, 314), (200, 250), (130, 290), (925, 250)])]
    for name, x, by, opt in building:
        _draw_one(canvas, res, name, x, by + y, opt, notes)
    for room, base in ((1, 770), (2, 1385), (3, 2010)):
        view = draw(res, ROOM_VIEWS[room], False, notes, transparent=True)
        view = view.resize((round(1024 * 0.78), round(768 * 0.78)), Image.LANCZOS)
        cx, cy = 512, base + 384 + y
        _paste(canvas, view, round(cx - view.width / 2), round(768 - cy - view.height / 2))
    for name, x, yy in (("Setting_Home.png", 60, 710), ("Setting_Multi.png", 60, 610)):
        _draw_one(canvas, res, name, x, yy, {}, notes)
    return canvas


def _draw_one(canvas, res, name, x, y, opt, notes, shift=0, boxes=None):
    path = os.path.join(res, name)
    if not os.path.exists(path):
        notes.append("missing " + name)
        return
    im = Image.open(path).convert("RGBA")
    sx, sy = opt.get("scale", (1, 1))
    if sx < 0:
        im = im.transpose(Image.FLIP_LEFT_RIGHT)
        sx = -sx
    if opt.get("rotate"):
        im = im.rotate(-opt["rotate"], expand=True, resample=Image.BICUBIC)
    if (sx, sy) != (1, 1):
        # a rotated child of a scaled parent: turned first, then scaled in the parent
        im = im.resize((max(1, round(im.width * sx)), max(1, round(im.height * sy))))
    ax, ay = opt.get("anchor", (0.5, 0.5))
    left = round(x + shift - im.width * ax)
    top = round(768 - y - im.height * (1 - ay))
    _paste(canvas, im, left, top)
    if boxes is not None and opt.get("box"):
        boxes.rectangle([left, top, left + im.width - 1, top + im.height - 1], outline=(255, 0, 255, 255))


def draw(res, items, tall, notes, transparent=False):
    canvas = Image.new("RGBA", (1024, 768), (0, 0, 0, 0) if transparent else (40, 40, 40, 255))
    boxes = ImageDraw.Draw(canvas)
    shift = 44 if tall else 0
    for name, x, y, opt in items:
        _draw_one(canvas, res, name, x, y, opt, notes, shift, boxes)
    return canvas


def _paste(canvas, im, left, top):
    layer = Image.new("RGBA", canvas.size, (0, 0, 0, 0))
    layer.paste(im, (left, top))
    canvas.alpha_composite(layer)


def main(res, out):
    os.makedirs(out, exist_ok=True)
    notes = []
    screens = {"shelf": (shelf_screen(False), False), "shelf_tall": (shelf_screen(True), True)}
    for key, screen in (("garbage", garbage_screen), ("frames", frames_screen), ("desk", desk_screen)):
        screens[key] = (screen(False), False)
        screens[key + "_tall"] = (screen(True), True)
    for room in ("Phase2_1_Background.png", "Phase3_1_Background.png"):
        screens[room[:-4]] = (room_screen(room, False), False)
        screens[room[:-4] + "_tall"] = (room_screen(room, True), True)
    screens["title"] = (title_screen(), False)
    screens["chooser"] = (chooser_screen(), False)
    for room in ROOM_VIEWS:
        screens["room_view_%d" % room] = (ROOM_VIEWS[room], False)
    for name, y in (("map_room1", -770), ("map_room2", -1370), ("map_room3", -2000), ("map_top", -2373)):
        map_screen(res, notes, y).convert("RGB").save(os.path.join(out, "screen_%s.png" % name))
    for key, (items, tall) in screens.items():
        im = draw(res, items, tall, notes)
        im.convert("RGB").save(os.path.join(out, "screen_%s.png" % key))
        if tall:
            im.resize((1136, 640)).convert("RGB").save(os.path.join(out, "screen_%s_16x9.png" % key))
    for n in sorted(set(notes)):
        print("preview:", n)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
