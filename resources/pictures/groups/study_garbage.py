"""The study's garbage task: three kinds of garbage on the floor with their
shadow, the dust bin with its shadow, and the task's background. The map's
study view shows the same garbage and bin.

The garbage pictures are larger than what they show: the game takes a piece
by its picture's box, and at the floor's small scales (0.5 to 0.6) a box no
bigger than the drawing would be too small for a small finger; the hand's
demonstration also starts 30 right of and 40 below piece 1's centre, which
must lie on the piece.
"""

from svgkit import (floor_shadow, INK, CREAM, WOOD_DARK, BLUE, RED, YELLOW, GREY, WHITE, WALL_STUDY, Pic, rect,
                    ellipse, path, group, shade, light, mix, blob, smudges)
import furniture as fu

# The garbage canvas; the drawing (150 x 130 units, drawn 1.2 times larger) sits in its middle.
DUST_W, DUST_H = 200, 200
DUST_GROW = 1.2


def dust(kind):
    """Garbage on the floor: a crumpled paper ball, a banana peel, a squashed can."""
    items = []
    if kind == 1:
        items += [path(blob(75, 70, 52, 3, 9, 0.18), CREAM),
                  path("M40 60 L70 78 L92 50 M60 100 L84 84 L110 96 M52 40 L76 56", None, GREY, 3)]
    elif kind == 2:
        items += [path("M75 60 Q40 70 20 118 Q50 96 72 86 Z", YELLOW), path("M75 60 Q110 70 130 118 Q100 96 78 86 Z", YELLOW),
                  path("M62 64 Q75 20 88 64 Q75 96 62 64 Z", light(YELLOW, 0.4)), rect(70, 14, 10, 20, 3, WOOD_DARK)]
    else:
        items += [path("M40 30 L110 30 Q120 70 108 110 L42 110 Q30 70 40 30 Z", RED),
                  ellipse(75, 30, 35, 10, GREY), path("M46 70 L70 62 L104 74", None, shade(RED), 5),
                  rect(50, 80, 50, 16, 5, WHITE, False, opacity=0.8)]
    items.append(group(smudges(10, 90, 130, 40, kind * 5, count=2, size=0.6, opacity=0.4)))
    return Pic(DUST_W, DUST_H, [group(items, "translate(%d %d) scale(%s) translate(-75 -65)" % (
        DUST_W / 2, DUST_H / 2, DUST_GROW))])


def dust_shadow():
    """Its centre goes 40 above the piece's bottom edge, where the drawing meets the floor."""
    return floor_shadow(200, 80, 100, 40, 58, 16, 6)


def dustbin():
    p = Pic(150, 190)
    p.add(path("M22 36 L128 36 L114 182 L36 182 Z", BLUE),
          path("M40 50 L50 170 M75 50 L75 170 M110 50 L100 170", None, shade(BLUE), 5),
          rect(10, 18, 130, 24, 10, light(BLUE, 0.2)), rect(58, 4, 34, 18, 8, shade(BLUE)),
          path("M30 40 Q36 30 46 40", None, WHITE, 4, opacity=0.7))
    return p


def dustbin_shadow():
    return floor_shadow(170, 50, 85, 25, 72, 14, 5)


def garbage_background(tall):
    """A wide, calm floor for the garbage (it lies as high as y 540); the bin stands on it at the right."""
    ox = 44 if tall else 0
    p = Pic(1112 if tall else 1024, 768)
    fu.wall_and_floor(p, WALL_STUDY, 575, pattern="stripes")
    fu.window(p, 440, 662, 220, 104, ox)
    fu.picture_on_wall(p, 730, 664, 110, 84, ox)
    fu.rug(p, 430, 280, 360, 150, mix(BLUE, WALL_STUDY, 0.35), ox)
    fu.plant(p, 210, 570, 0.75, ox)
    return p


def pictures():
    pics = {
        "Phase1_MainView_Dustbin.png": dustbin,
        "Phase1_MainView_Dustbin_Shadow.png": dustbin_shadow,
        "Floor_Cleaning_View_Dust_Shadow.png": dust_shadow,
        "Phase1_2_backGround.png": lambda: garbage_background(False),
        "Phase1_2_backGround_I5.png": lambda: garbage_background(True),
    }
    for k in range(1, 4):
        pics["Floor_Cleaning_View_Dust%d.png" % k] = lambda k=k: dust(k)
    return pics
