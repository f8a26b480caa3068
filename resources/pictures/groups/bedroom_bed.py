"""The bedroom's bed-making task: the bed in two layers (the frame and
mattress behind the sheet, the foot board in front of it), the rumpled and the
made sheet, the pillow and its lifted form, the arrow that points at the
basket or the sheet, and the lifted forms of the teddy and the dirty clothes
(their plain forms are the room view's pictures, map_bedroom.py).

Layout the pictures keep (design units, the task's own points): the bed's
layers are centred on (760, 433), the bed itself spans x 540..920 with the
pillows' places at (614, 492) and (782, 493) on its head end; the sheet is
centred on (729, 410) and covers the mattress below the pillows; the arrow's
tip is its picture's bottom edge.
"""

from svgkit import (INK, CREAM, WOOD, WOOD_DARK, BLUE, YELLOW, ORANGE, PINK, WHITE, Pic, rect, circle,
                    path, shade, light, mix, f, lifted)
import map_bedroom

BED_W, BED_H = 460, 420          # centred on (760, 433): design x 530..990, y 223..643
SHEET_W, SHEET_H = 400, 220      # centred on (729, 410): design x 529..929, y 300..520
PILLOW = light(BLUE, 0.55)
SHEET = BLUE                     # the room view's sheet colour (map_bedroom.py), so the map shows the same bed


def bed_y(design_y):
    """SVG y inside the bed pictures of a design y."""
    return BED_H - (design_y - (433 - BED_H / 2))


def bed_x(design_x):
    return design_x - (760 - BED_W / 2)


def bed_back():
    p = Pic(BED_W, BED_H)
    x0, x1 = bed_x(540), bed_x(920)
    head_top, head_bot = bed_y(640), bed_y(470)
    p.add(
        # the headboard with two round posts
        rect(x0 + 6, head_top + 16, x1 - x0 - 12, head_bot - head_top, 34, WOOD),
        rect(x0 + 26, head_top + 40, x1 - x0 - 52, head_bot - head_top - 60, 24, light(WOOD, 0.3), False),
        path("M%s %s Q%s %s %s %s" % (f(x0 + 40), f(head_top + 60), f((x0 + x1) / 2), f(head_top + 36),
                                       f(x1 - 40), f(head_top + 60)), None, CREAM, 6, opacity=0.5),
        rect(x0 - 4, head_top + 4, 30, bed_y(250) - head_top - 4, 14, shade(WOOD)),
        rect(x1 - 26, head_top + 4, 30, bed_y(250) - head_top - 4, 14, shade(WOOD)),
        circle(x0 + 11, head_top + 4, 18, WOOD), circle(x1 - 11, head_top + 4, 18, WOOD),
        # the mattress seen from the foot end: its top surface, then its front
        path("M%s %s L%s %s L%s %s L%s %s Z" % (f(x0 + 22), f(bed_y(540)), f(x1 - 22), f(bed_y(540)),
                                                 f(x1 - 8), f(bed_y(330)), f(x0 + 8), f(bed_y(330))), CREAM),
        rect(x0 + 8, bed_y(330), x1 - x0 - 16, 36, 10, mix(CREAM, INK, 0.12)),
        # the bed's base and legs on the floor
        rect(x0, bed_y(300), x1 - x0, 40, 10, WOOD_DARK),
        rect(x0 + 10, bed_y(262), 26, 30, 6, WOOD_DARK), rect(x1 - 36, bed_y(262), 26, 30, 6, WOOD_DARK))
    return p


def bed_front():
    """The foot board: in front of the sheet and of whatever lies on the bed."""
    p = Pic(BED_W, BED_H)
    x0, x1 = bed_x(536), bed_x(924)
    top, bot = bed_y(350), bed_y(236)
    p.add(rect(x0 + 12, top + 10, x1 - x0 - 24, bot - top - 10, 20, WOOD),
          rect(x0 + 30, top + 26, x1 - x0 - 60, bot - top - 46, 14, light(WOOD, 0.3), False),
          rect(x0 + 12, bot - 22, x1 - x0 - 24, 12, 6, shade(WOOD), False),
          rect(x0, top - 10, 30, bot - top + 14, 14, shade(WOOD)),
          rect(x1 - 30, top - 10, 30, bot - top + 14, 14, shade(WOOD)),
          circle(x0 + 15, top - 12, 17, WOOD), circle(x1 - 15, top - 12, 17, WOOD),
          # a little heart on the board, the bedroom's sign
          path("M%s %s c-10 -14 -30 -4 -20 12 l20 18 l20 -18 c10 -16 -10 -26 -20 -12 z" % (
              f((x0 + x1) / 2), f(top + 44)), PINK))
    return p


def sheet(made):
    w, h = SHEET_W, SHEET_H
    p = Pic(w, h)
    if made:
        # flat and square, its top folded back in a cream band under the pillows
        body = "M16 40 L384 40 L396 176 Q200 192 4 176 Z"
        p.add(path(body, SHEET),
              path("M396 176 Q200 192 4 176 L6 150 Q200 166 394 150 Z", shade(SHEET), False),
              rect(12, 22, 376, 40, 12, CREAM),
              path("M30 42 L370 42", None, mix(CREAM, INK, 0.2), 3))
        for x in range(60, 360, 70):
            for y in (96, 140):
                p.add(circle(x + (35 if y == 140 else 0), y, 9, YELLOW, False, opacity=0.9))
        p.add(path(body, None), path("M40 80 Q120 70 200 76", None, WHITE, 5, opacity=0.5))
        return p
    # rumpled: pushed to one side in waves, a corner hanging over the edge
    body = ("M30 70 Q80 30 140 60 Q190 20 250 58 Q310 26 370 66 Q398 110 380 150 L392 204 Q340 214 300 196 "
            "Q220 214 150 192 Q80 210 20 186 Q2 130 30 70 Z")
    p.add(path(body, SHEET),
          path("M60 120 Q110 96 160 128 Q210 100 260 130 Q300 110 350 132", None, shade(SHEET), 6),
          path("M80 166 Q140 150 190 170 Q250 150 320 170", None, shade(SHEET), 5, opacity=0.8),
          path("M380 150 L392 204 Q340 214 300 196 Q350 180 380 150 Z", shade(SHEET), False))
    for (x, y) in ((90, 100), (170, 150), (250, 96), (320, 150), (120, 180), (230, 186)):
        p.add(circle(x, y, 9, YELLOW, False, opacity=0.9))
    p.add(path(body, None), path("M60 80 Q100 56 140 70", None, WHITE, 5, opacity=0.5))
    return p


def pillow():
    p = Pic(150, 96)
    body = "M14 18 Q75 2 136 18 Q150 48 136 78 Q75 94 14 78 Q0 48 14 18 Z"
    p.add(path(body, PILLOW),
          path("M136 18 Q150 48 136 78 Q100 88 80 88 Q128 60 120 20 Z", shade(PILLOW), False),
          path("M34 40 Q75 30 116 40", None, shade(PILLOW), 3, opacity=0.6),
          circle(75, 56, 10, CREAM, False, opacity=0.8),
          path(body, None),
          path("M24 24 Q50 14 80 14", None, WHITE, 5, opacity=0.6))
    return p


def arrow():
    """A fat arrow pointing down; its tip is the picture's bottom edge."""
    p = Pic(96, 150)
    d = "M30 8 L66 8 L66 76 L90 76 L48 146 L6 76 L30 76 Z"
    p.add(path(d, ORANGE, True, 6),
          path("M48 146 L90 76 L66 76 L66 8 L54 8 L54 88 L74 88 Z", shade(ORANGE), False),
          path(d, None, INK, 5),
          path("M38 18 L38 70", None, CREAM, 6, opacity=0.6))
    return p


def pictures():
    pics = {
        "Phase3_4_Bed1.png": bed_back,
        "Phase3_4_Bed2.png": bed_front,
        "Phase3_4_BedSheet1.png": lambda: sheet(False),
        "Phase3_4_BedSheet2.png": lambda: sheet(True),
        "Phase3_4_Pillow.png": pillow,
        "Phase3_4_Pillow_Shadow.png": lambda: lifted(pillow()),
        "Indication2.png": arrow,
        "Phase3_MainView_Teddy_Shadow.png": lambda: lifted(map_bedroom.teddy()),
    }
    for k in range(1, 7):
        pics["Phase3_Dirty_Cloth%d_Shadow.png" % k] = lambda k=k: lifted(map_bedroom.dirty_cloth(k))
    return pics
