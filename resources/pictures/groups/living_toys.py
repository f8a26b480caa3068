"""The living room's toy-box task: the sofa the toys lie on and the two toy
boxes, each a back (drawn under the toys inside) and a front (drawn over
them). The toys and their shadows are the map's room-view pictures, the same
toys the child sees on the map.

Box 1 takes toys 1 to 6, box 2 toys 7 to 10: the label on each box's front
shows two of its own toys, so a child can tell the boxes apart by what is in
them, not by their side (which the game draws at random).
"""

from svgkit import (INK, CREAM, WOOD, WOOD_DARK, BLUE, GREEN, PURPLE, Pic, rect, path, group, shade, light, mix,
                    placed, f)
from map_living import toy

BOX = (236, 190)
BOX_COLOURS = {1: BLUE, 2: GREEN}
# Toys shown on each box's label (toys of that box).
LABEL_TOYS = {1: (1, 5), 2: (7, 8)}
FRONT_TOP = 102   # SVG y of the front's upper edge: a toy landing inside (centre at y 75) shows above it


def box_back(b):
    w, h = BOX
    c = BOX_COLOURS[b]
    p = Pic(w, h)
    p.add(path("M14 %s L34 24 L%s 24 L%s %s Z" % (f(FRONT_TOP + 6), f(w - 34), f(w - 14), f(FRONT_TOP + 6)),
               shade(c)),
          path("M40 32 L%s 32 L%s %s L26 %s Z" % (f(w - 40), f(w - 26), f(FRONT_TOP + 4), f(FRONT_TOP + 4)),
               mix(c, INK, 0.5), False),
          rect(30, 20, w - 60, 10, 5, light(c, 0.3)))
    return p


def box_front(b):
    w, h = BOX
    c = BOX_COLOURS[b]
    p = Pic(w, h)
    top = FRONT_TOP
    p.add(path("M10 %s L%s %s L%s %s Q%s %s %s %s L34 %s Q22 %s 20 %s Z" % (
        f(top), f(w - 10), f(top), f(w - 20), f(h - 14), f(w - 22), f(h - 4), f(w - 34), f(h - 4), f(h - 4),
        f(h - 4), f(h - 14)), c),
          path("M%s %s L%s %s L%s %s L%s %s Z" % (f(w - 50), f(top + 4), f(w - 14), f(top + 4), f(w - 24),
                                                  f(h - 10), f(w - 56), f(h - 10)), shade(c), False),
          rect(4, top - 8, w - 8, 18, 9, light(c, 0.2)),
          path("M24 %s L24 %s" % (f(top + 20), f(h - 30)), None, light(c, 0.55), 6, opacity=0.8),
          rect(48, top + 22, w - 96, h - top - 38, 14, CREAM))
    for n, k in enumerate(LABEL_TOYS[b]):
        t = toy(k)
        scale = 44 / max(t.w, t.h)
        p.defs.extend(t.defs)
        p.add(placed(t, w / 2 - 32 + 64 * n, top + 22 + (h - top - 38) / 2, scale))
    return p


def sofa():
    """560 x 380, centred on design (39, 172): the seat's top near design y 200,
    the backrest's top near 330, the arm on the right."""
    w, h = 560, 380
    p = Pic(w, h)
    c = PURPLE
    p.add(rect(-20, 28, 500, 200, 40, c),                                  # backrest
          rect(10, 52, 200, 120, 30, light(c, 0.2), False),
          rect(230, 52, 200, 120, 30, light(c, 0.2), False),
          rect(-20, 160, 480, 100, 26, light(c, 0.1)),                      # seat cushions
          path("M220 166 L220 256", None, shade(c), 4),
          rect(-20, 240, 540, 90, 22, shade(c)),                            # base
          rect(430, 110, 110, 210, 40, c),                                  # arm
          rect(446, 124, 26, 150, 13, light(c, 0.45), False, opacity=0.7),
          rect(40, 324, 26, 34, 6, WOOD_DARK), rect(470, 324, 26, 34, 6, WOOD_DARK))
    return p


def pictures():
    pics = {"Phase2_MainView_Sofa.png": sofa}
    for b in (1, 2):
        pics["Phase2_MainView_Toy_Box%d_Back.png" % b] = lambda b=b: box_back(b)
        pics["Phase2_MainView_Toy_Box%d_Front.png" % b] = lambda b=b: box_front(b)
    return pics
