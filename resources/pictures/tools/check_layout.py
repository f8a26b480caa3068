"""Checks the picture sizes that decide the game's hit boxes, against the
layouts the game places them in. Run by the picture build after rendering;
a broken rule fails the build with a line per fault.

    check_layout.py RESOURCE_DIR STAMP_FILE NAMES.txt

Every picture named in NAMES.txt must also be an RGBA PNG, the game's format.
"""

import math
import os
import sys

from PIL import Image

# Book shelf: slot centres per compartment (normal, tall phone), in slot order.
SLOTS = {
    1: ([(454, 684), (390, 682), (326, 682), (264, 680)], [(464, 684), (405, 682), (340, 682), (270, 680)]),
    2: ([(855, 684), (778, 691), (703, 697), (626, 700)], [(805, 684), (740, 685), (670, 687), (590, 690)]),
    3: ([(833, 453), (766, 456), (700, 460), (634, 455)], [(790, 453), (725, 456), (660, 460), (590, 455)]),
    4: ([(456, 449), (390, 451), (325, 451), (258, 448)], [(470, 449), (410, 451), (350, 451), (285, 448)]),
}
LOOSE_REST = [(160, 121), (400, 141), (640, 142), (880, 128)]


def box(size, centre):
    w, h = size
    return (centre[0] - w / 2, centre[1] - h / 2, centre[0] + w / 2, centre[1] + h / 2)


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def inside(p, b):
    return b[0] <= p[0] <= b[2] and b[1] <= p[1] <= b[3]


def scaled(size, s):
    return (size[0] * s, size[1] * s)


def turned(size, degrees):
    """The axis-aligned box size of a picture turned by `degrees`."""
    a = math.radians(degrees)
    c, s = abs(math.cos(a)), abs(math.sin(a))
    return (size[0] * c + size[1] * s, size[0] * s + size[1] * c)


def garbage_faults(size):
    faults = []
    # the hand starts 30 right of and 40 below piece 1 (at rest scale 0.5) and ends on the bin
    if not inside((603, 195), box(scaled(size("Floor_Cleaning_View_Dust1.png"), 0.5), (573, 235))):
        faults.append("the garbage hand's start is not on piece 1")
    if not inside((875, 178), box(scaled(size("Phase1_MainView_Dustbin.png"), 1.5), (880, 200))):
        faults.append("the garbage hand's end is not on the dust bin")
    for k in (1, 2, 3):
        if min(scaled(size("Floor_Cleaning_View_Dust%d.png" % k), 0.5)) < 90:
            faults.append("garbage %d is smaller than 90 at its smallest scale" % k)
    return faults


def frame_faults(size):
    faults = []
    homes = (150, 400, 650, 900)    # every shuffle stands the frames at these x, 250 apart
    widths = [size("Frame_View_Frame%d.png" % p)[0] * 0.4 for p in range(1, 9)]
    if max(widths) >= homes[1] - homes[0]:     # two half widths together reach the step
        faults.append("two frames on the low shelf can overlap")
    if homes[0] - max(widths) / 2 < 0 or homes[-1] + max(widths) / 2 > 1024:
        faults.append("a frame on the low shelf leaves the screen")
    for p in range(1, 9):
        w, h = size("Frame_View_Frame_Shadow%d.png" % p)
        if w >= 600:
            faults.append("outline %d is as wide as the wall's step: two outlines would meet" % p)
        if 484 + h / 2 > 768:
            faults.append("outline %d reaches above the screen" % p)
        fw, fh = size("Frame_View_Frame%d.png" % p)
        if fw > w or fh > h:
            faults.append("frame %d is larger than its outline" % p)
    return faults


def stationery_faults(size):
    faults = []
    book = size("Pencil_ColorView_Book2.png")
    # the hand starts 50 right of and 40 below loose book 2, whatever its tilt
    for degrees in range(0, 360):
        w, h = turned(book, degrees)
        if not (w / 2 > 50 and h / 2 > 40):
            faults.append("the stationery hand's start leaves book 2 when it lies at %d degrees" % degrees)
            break
    for name in ["Pencil_Color_Skel%d.png" % n for n in range(1, 5)] + \
                ["Pencil_Color_Pencil%d.png" % n for n in range(1, 8)]:
        w, _ = size(name)
        if w > 40 * 1.45:
            faults.append("%s is too wide for drawer places 40 apart" % name)
        if w < 44:
            faults.append("%s is too narrow for a small finger" % name)
    for name in ("Phase1_4_backGround_Down.png", "Phase1_4_backGround_Down_Close.png", "Phase1_4_backGround_up.png"):
        if size(name) != (1024, 768):
            faults.append("%s is not a full screen" % name)
    return faults


# Living room: rack points (rack shoe, partner's place) of pairs 1 to 6, on boards with tops at y 290 and 570.
RACK = {1: ((487, 364), (543, 347)), 2: ((328, 622), (282, 616)), 3: ((739, 324), (670, 323)),
        4: ((256, 326), (330, 326)), 5: ((747, 616), (673, 610)), 6: ((481, 616), (553, 601))}
CASSETTE_PLACES = (887, 807, 727, 647, 577, 497, 417, 337, 257, 187)


def living_faults(size):
    faults = []
    for pair, points in RACK.items():
        w, h = size("ShoesView_Self_Shoes%d.png" % pair)
        low, high = sorted(y for _, y in points)
        board = 290 if high < 450 else 570
        if abs(high - h / 2 - board) > 2:
            faults.append("shoe %d does not stand on its board (its bottom at %g, the board at %d)"
                          % (pair, high - h / 2, board))
        if low - h / 2 < board - 24:
            faults.append("shoe %d sinks below its board's front edge" % pair)
        if min(w, h) < 60:
            faults.append("shoe %d is smaller than 60 for a finger" % pair)
    w, _ = size("Game_View_Casstte5.png")
    if w >= min(a - b for a, b in zip(CASSETTE_PLACES, CASSETTE_PLACES[1:])):
        faults.append("shelved cassettes on neighbouring places overlap")
    shelf = box(size("Phase2_GameView_CD_Frame.png"), (525, 484))
    for x in CASSETTE_PLACES:
        place = box(size("Game_View_Casstte5.png"), (x, 484))
        if not (shelf[0] <= place[0] and place[2] <= shelf[2] and shelf[1] <= place[1] and place[3] <= shelf[3]):
            faults.append("cassette place at x %d leaves the shelf" % x)
    if not inside((116, 273), box(size("Game_View_Casstte2.png"), (116, 273))):
        faults.append("the cassette hand's start is not on cassette 2")
    # the window: every bubble spot with its bubble inside the glass picture
    window = box(size("Window_CleanerView_Window.png"), (512, 384))
    bw, bh = size("Phase3_Mirror_View_Bubble.png")   # the bedroom mirror's foam, on this glass too
    for x, y in ((210, 610), (580, 145), (670, 600), (800, 150), (580, 320), (800, 600)):
        b = box((bw, bh), (x, y))
        if b[0] < window[0] or b[2] > window[2] or b[1] < window[1] or b[3] > window[3]:
            faults.append("the bubble at (%d, %d) reaches out of the window" % (x, y))
    if not inside((-40, 100), box(size("Window_CleanerView_Spray.png"), (0, 0))):
        faults.append("the spray bottle's nozzle point lies outside its picture")
    if not inside((0, 90), box(size("Window_CleanerView_Cleaner_Tool.png"), (0, 0))):
        faults.append("the wiper's blade point lies outside its picture")
    # the toy hand starts 30 right of and 50 below toy 1 and ends on box 1's front
    if not inside((642, 17), box(size("Phase2_MainView_Toy1.png"), (612, 67))):
        faults.append("the toy hand's start is not on toy 1")
    for b in (1, 2):
        if size("Phase2_MainView_Toy_Box%d_Front.png" % b) != size("Phase2_MainView_Toy_Box%d_Back.png" % b):
            faults.append("toy box %d's front and back differ in size" % b)
    return faults


# The bedroom's tasks: where their pieces rest and what they must reach.
CLOTHES_REST = [(160, 121), (400, 141), (640, 142), (880, 128)]
CLOTHES_PIECES = ["Pamper1.png", "Pamper2.png", "Shocks1.png", "Shocks2.png"] + [
    "Dress_In_Panel%d.png" % k for k in range(1, 7)]
BASKET_PLACES = [(910, 420), (910, 280), (910, 560), (700, 420), (700, 280), (700, 560)]
NEXT_BUTTON = (824, 654, 916, 746)      # the panel's Next at (870, 700), 92 across
MIRROR_SPOTS_BOX = (250, 230, 730, 625)  # the foam spots' centres span this
VACUUM_MARKERS_BOX = (100, 80, 1000, 480)


def bedroom_faults(size):
    faults = []
    # pieces at rest on the shelf stand apart, so a finger takes one
    boxes = [box(size(CLOTHES_PIECES[i]), CLOTHES_REST[i]) for i in range(4)]
    boxes.append(box(size("Dress_In_Panel1.png"), CLOTHES_REST[3]))
    for i in range(3):
        if overlaps(boxes[i], boxes[i + 1]):
            faults.append("clothes %s and %s overlap at rest" % (CLOTHES_PIECES[i], CLOTHES_PIECES[i + 1]))
    # a dress hangs where the empty hanger was: their tops (the hook) within 16 of each other
    stick_top = 631 + size("Phs3_DressView_Dress_Hanging_Stick.png")[1] / 2
    for centre in (524, 510):
        top = centre + size("Dress_On_Hanger1.png")[1] / 2
        if abs(top - stick_top) > 16:
            faults.append("a hanging dress's hook is %d from the empty hanger's" % abs(top - stick_top))
    if overlaps(box(size("Dress_On_Hanger1.png"), (187, 524)), box(size("Dress_On_Hanger1.png"), (444, 510))):
        faults.append("the two hanging dresses overlap")
    # the three places of a basket lie inside it; the nappy basket stays clear of the Next button
    bw, bh = size("Phs3_DressView_basket.png")
    for x, y in BASKET_PLACES:
        b = box((bw, bh), (x, 443))
        if not (b[1] <= y - 50 and y + 50 <= b[3]):
            faults.append("basket place (%d, %d) is outside its basket" % (x, y))
    if box((bw, bh), (910, 443))[3] > NEXT_BUTTON[1] + 30:
        faults.append("the nappy basket reaches into the Next button")
    # every foam spot lies on the mirror's dirt; the floor dirt covers every checkpoint
    b = box(size("Phase3_Mirror_View_Dirt.png"), (480, 410))
    if not (b[0] <= MIRROR_SPOTS_BOX[0] and b[1] <= MIRROR_SPOTS_BOX[1] and MIRROR_SPOTS_BOX[2] <= b[2]
            and MIRROR_SPOTS_BOX[3] <= b[3]):
        faults.append("the mirror's dirt does not cover every foam spot")
    b = box(size("phs3_CleanerView_Floor_Dirt.png"), (512, 250))
    if not (b[0] <= VACUUM_MARKERS_BOX[0] and b[1] <= VACUUM_MARKERS_BOX[1] and VACUUM_MARKERS_BOX[2] <= b[2]
            and VACUUM_MARKERS_BOX[3] <= b[3]):
        faults.append("the floor dirt does not cover every checkpoint")
    # the vacuum's nozzle (100 left of and 120 below its centre) is inside its picture
    cw, ch = size("phs3_CleanerView_Cleaner.png")
    if cw / 2 < 100 or ch / 2 < 120:
        faults.append("the vacuum cleaner's nozzle lies outside its picture")
    # the bottle's nozzle (95 above its centre) is on the bottle; its shadow (100 below) shows under it
    bh = size("Phase3_Mirror_View_Spray.png")[1]
    if not 95 <= bh / 2 < 100 + size("Phase3_Mirror_View_Spray_Shadow.png")[1] / 2:
        faults.append("the spray bottle is %d high: its nozzle or shadow misses it" % bh)
    # the pillow fits its outline on the bed
    pw, ph = size("Phase3_4_Pillow.png")
    ow, oh = size("Phs3_DressView_basket_Hint.png")
    if pw > ow * 0.8 + 20 or ph > oh * 0.8 + 20:
        faults.append("the pillow is larger than its outline")
    return faults


def main(res, stamp, names_file):
    sizes = {}

    def size(name):
        if name not in sizes:
            with Image.open(os.path.join(res, name)) as im:
                sizes[name] = im.size
        return sizes[name]

    faults = []
    for kind, layouts in SLOTS.items():
        s = size("Phase1_BookView_Ward_Book%d.png" % kind)
        for label, slots in zip(("normal", "tall phone"), layouts):
            boxes = [box(s, c) for c in slots]
            # neighbouring slots of a compartment meet: a finger between two books is over a slot
            for i in range(len(boxes) - 1):
                if boxes[i + 1][2] < boxes[i][0]:
                    faults.append("slot book %d (%s): a gap between slots %d and %d" % (kind, label, i + 1, i + 2))
            if max(b[3] for b in boxes) > 768:
                faults.append("slot book %d (%s) reaches above the screen" % (kind, label))
        w, h = size("Phase1_BookView_Self_Book%d.png" % kind)
        if not 110 <= w <= 130:
            faults.append("loose book %d is %d wide, not 110-130" % (kind, w))
        if size("Phase1_BookView_Self_Book%d_Shadow.png" % kind)[0] <= w:
            faults.append("lifted book %d is not larger than the plain one" % kind)
    # neighbouring loose books at rest must not touch, so a finger picks one
    for i in range(3):
        a = box(size("Phase1_BookView_Self_Book%d.png" % (i + 1)), LOOSE_REST[i])
        b = box(size("Phase1_BookView_Self_Book%d.png" % (i + 2)), LOOSE_REST[i + 1])
        if overlaps(a, b):
            faults.append("loose books %d and %d overlap at rest" % (i + 1, i + 2))
    # the hand's demonstration: from book 1's box into slot 1's box
    if not inside((160, 121), box(size("Phase1_BookView_Self_Book1.png"), LOOSE_REST[0])):
        faults.append("the hand's start is not on book 1")
    faults += garbage_faults(size) + frame_faults(size) + stationery_faults(size)
    faults += living_faults(size)
    # (The room map's pictures and tap areas: RoomMapTest.EveryTapAreaLiesOnItsRoomPicture.)
    faults += bedroom_faults(size)
    for name in ("Phase1_1_backGround_I5.png", "Phase1_2_backGround_I5.png", "Phase1_3_backGround_I5.png",
                 "Phase1_4_backGround_Down_I5.png", "Phase1_4_backGround_Down_Close_I5.png",
                 "Phase1_4_backGround_up_I5.png", "Phase2_MainView_Background_I5.png", "Phase3_4_Background_I5.png",
                 "Phase1_BookView_Bottom_Self_I5.png"):
        if size(name)[0] < 1024 + 88:
            faults.append("%s does not cover the window when shifted by 44" % name)
    if size("Transition_Round_Fade.png") != (1024, 768):
        faults.append("the round-fade overlay is not 1024 x 768")
    # every picture: an RGBA PNG no larger than 2048 a side (older phones' texture limit)
    with open(names_file, encoding="utf-8") as fh:
        for name in (n.strip() for n in fh):
            if name:
                with open(os.path.join(res, name), "rb") as png:
                    head = png.read(26)
                if len(head) < 26 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[25] != 6:
                    faults.append("%s is not an RGBA PNG" % name)
                elif max(int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")) > 2048:
                    faults.append("%s is larger than 2048 on a side" % name)
    for line in faults:
        print("layout:", line)
    if faults:
        return 1
    with open(stamp, "w", encoding="utf-8") as fh:
        fh.write("%d pictures checked\n" % len(sizes))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3]))
