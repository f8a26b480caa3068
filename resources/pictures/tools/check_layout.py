"""Checks what the built pictures must be whatever the game does with them: the
game's format, full-screen sizes, and sizes a child's finger needs. Run by the
picture build after rendering; a broken rule fails the build with a line per fault.

    check_layout.py RESOURCE_DIR STAMP_FILE NAMES.txt

Every picture named in NAMES.txt must be an RGBA PNG no larger than 2048 a side.
How the pictures fit the tasks' layouts (slots that meet, pieces apart at rest, the
hand on its piece, targets inside what holds them, the tall phone's backgrounds) is
checked over each task's live scene, where the layout's numbers are:
tests/game/task_layout_test.cpp.
"""

import os
import sys

from PIL import Image

# Pictures drawn for the whole 1024 x 768 screen.
FULL_SCREENS = ("Phase1_4_backGround_Down.png", "Phase1_4_backGround_Down_Close.png", "Phase1_4_backGround_up.png",
                "Transition_Round_Fade.png")


def picture_faults(size):
    faults = []
    for name in FULL_SCREENS:
        if size(name) != (1024, 768):
            faults.append("%s is not 1024 x 768" % name)
    for kind in range(1, 5):
        w, _ = size("Phase1_BookView_Self_Book%d.png" % kind)
        if not 110 <= w <= 130:
            faults.append("loose book %d is %d wide, not 110-130" % (kind, w))
        if size("Phase1_BookView_Self_Book%d_Shadow.png" % kind)[0] <= w:
            faults.append("lifted book %d is not larger than the plain one" % kind)
    for p in range(1, 9):
        fw, fh = size("Frame_View_Frame%d.png" % p)
        w, h = size("Frame_View_Frame_Shadow%d.png" % p)
        if fw > w or fh > h:
            faults.append("frame %d is larger than its outline" % p)
    for name in ["Pencil_Color_Skel%d.png" % n for n in range(1, 5)] + \
                ["Pencil_Color_Pencil%d.png" % n for n in range(1, 8)]:
        if size(name)[0] < 44:
            faults.append("%s is too narrow for a small finger" % name)
    for pair in range(1, 7):
        if min(size("ShoesView_Self_Shoes%d.png" % pair)) < 60:
            faults.append("shoe %d is smaller than 60 for a finger" % pair)
    for b in (1, 2):
        if size("Phase2_MainView_Toy_Box%d_Front.png" % b) != size("Phase2_MainView_Toy_Box%d_Back.png" % b):
            faults.append("toy box %d's front and back differ in size" % b)
    return faults


def format_faults(res, names_file):
    """Every picture: an RGBA PNG no larger than 2048 a side (older phones' texture limit)."""
    faults = []
    with open(names_file, encoding="utf-8") as fh:
        for name in (n.strip() for n in fh):
            if name:
                with open(os.path.join(res, name), "rb") as png:
                    head = png.read(26)
                if len(head) < 26 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[25] != 6:
                    faults.append("%s is not an RGBA PNG" % name)
                elif max(int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")) > 2048:
                    faults.append("%s is larger than 2048 on a side" % name)
    return faults


def design_size(im):
    """The size the game lays a picture out at: its design-size chunk (render.py), else its pixels."""
    recorded = im.info.get("wf-design-size", "").split()
    return (int(recorded[0]), int(recorded[1])) if len(recorded) == 2 else im.size


def main(res, stamp, names_file):
    sizes = {}

    def size(name):
        if name not in sizes:
            with Image.open(os.path.join(res, name)) as im:
                sizes[name] = design_size(im)
        return sizes[name]

    faults = picture_faults(size) + format_faults(res, names_file)
    for line in faults:
        print("layout:", line)
    if faults:
        return 1
    with open(stamp, "w", encoding="utf-8") as fh:
        fh.write("%d pictures checked\n" % len(sizes))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3]))
