"""The study's book-shelf task: slot books, loose books with their lifted
forms, the compartment frames, the low shelf (the picture-frame task stands
its frames on it too), and the task's background with the bookcase whose
compartments hold the slots where the task places them.
"""

from svgkit import (INK, CREAM, WALL_STUDY, WOOD, WOOD_DARK, KIND_COLOURS, GREEN, BLUE, YELLOW, PURPLE,
                    ORANGE, Pic, rect, path, line, group, symbol, shade, light, mix, lifted, f, OUTLINE)
import furniture as fu

# Slot book sizes (the book drawn): narrower than the closest pair of neighbouring
# slots of their compartment (normal and tall-phone layouts), so books stand apart.
SLOT_BOOK = {1: (54, 132), 2: (60, 136), 3: (58, 130), 4: (54, 128)}
# Slot picture widths: the book stands in the middle of a clear picture as wide as the
# widest step between neighbouring slots of its compartment in either layout, so the
# slots' boxes meet and a finger between two books is over a slot, not a dead gap.
SLOT_PICTURE_WIDTH = {1: 70, 2: 80, 3: 70, 4: 68}
# Loose books: wide enough for a small finger, narrow enough to sit apart.
LOOSE_BOOK = {1: (118, 150), 2: (124, 144), 3: (116, 152), 4: (126, 140)}
# Compartment frames (w, h); centred on the task's frame positions.
FRAME = {1: (284, 204), 2: (332, 204), 3: (304, 204), 4: (284, 204)}


def slot_book(kind):
    w, h = SLOT_BOOK[kind]
    c = KIND_COLOURS[kind]
    p = Pic(SLOT_PICTURE_WIDTH[kind], h)
    x, y, bw, bh = (SLOT_PICTURE_WIDTH[kind] - w) / 2 + 2, 2, w - 4, h - 4
    p.add(rect(x, y, bw, bh, 8, c),
          rect(x + bw * 0.62, y + 2, bw * 0.38 - 2, bh - 4, 6, shade(c), False),
          rect(x + 6, y + 16, bw - 12, 9, 3, CREAM, False),
          rect(x + 6, y + bh - 25, bw - 12, 9, 3, CREAM, False),
          symbol(kind, x + bw / 2, h / 2, bw * 0.32),
          line(x + 8, y + 34, x + 8, y + bh - 34, light(c, 0.6), 3, opacity=0.8),
          rect(x, y, bw, bh, 8, None))
    return p


def loose_book(kind):
    w, h = LOOSE_BOOK[kind]
    c = KIND_COLOURS[kind]
    p = Pic(w, h)
    x, y, bw, bh = 2, 2, w - 4, h - 4
    p.add(rect(x + 8, y + 6, bw - 8, bh - 8, 8, CREAM),                  # pages behind the cover
          line(x + bw - 6, y + 20, x + bw - 6, y + bh - 18, mix(CREAM, INK, 0.25), 2),
          rect(x, y, bw - 10, bh, 10, c),
          rect(x, y, 20, bh, 8, shade(c)),                               # spine
          line(x + 20, y + 6, x + 20, y + bh - 6, INK, 3, opacity=0.5),
          rect(x + 32, y + 16, bw - 54, 16, 5, CREAM, False, opacity=0.9),
          symbol(kind, x + 20 + (bw - 30) / 2, y + bh * 0.58, min(bw, bh) * 0.26),
          path("M%s %s Q%s %s %s %s" % (f(x + 30), f(y + bh - 16), f(x + bw * 0.5), f(y + bh - 26),
                                         f(x + bw - 22), f(y + bh - 16)), None, light(c, 0.6), 4),
          rect(x, y, bw - 10, bh, 10, None))
    return p


def frame(kind):
    w, h = FRAME[kind]
    c = KIND_COLOURS[kind]
    p = Pic(w, h)
    glow = mix(c, CREAM, 0.35)
    p.add(rect(8, 8, w - 16, h - 16, 22, None, glow, 16, opacity=0.55),
          rect(8, 8, w - 16, h - 16, 22, None, c, 8),
          rect(8, 8, w - 16, h - 16, 22, None, INK, 2, opacity=0.5),
          rect(w / 2 - 26, 0, 52, 40, 14, c),
          symbol(kind, w / 2, 20, 13))
    return p


def bottom_shelf(width):
    """The low shelf the loose books stand on: its top surface spans design y ~40..95."""
    p = Pic(width, 160)
    p.add(path("M0 50 L%d 50 L%d 112 L0 112 Z" % (width, width), light(WOOD, 0.25)),    # top surface
          rect(-4, 108, width + 8, 56, 0, WOOD),                                         # front edge
          rect(-4, 146, width + 8, 18, 0, WOOD_DARK, False),
          line(0, 112, width, 112, INK, OUTLINE),
          line(0, 50, width, 50, INK, OUTLINE, opacity=0.6))
    for x in range(40, width, 180):
        p.add(path("M%d 124 q40 -6 80 0" % x, None, shade(WOOD), 3, opacity=0.6))
    return p


# Bookcase geometry, design coordinates of the room layer: column interiors,
# board tops. The top-right board slopes with the slots of kind 2.
CASE = {
    "normal": dict(left=(206, 506), right=(556, 896), top_board=616, right_top_board=(618, 634),
                   mid_board=386, base=366, floor=250),
    "tall": dict(left=(234, 518), right=(546, 872), top_board=616, right_top_board=(616, 624),
                 mid_board=386, base=366, floor=250),
}


def bookcase(p, g, ox):
    lx0, lx1 = g["left"]
    rx0, rx1 = g["right"]
    side, board = 20, 20
    dy = p.dy
    outer0, outer1 = lx0 - side + ox, rx1 + side + ox
    back = mix(WOOD, WALL_STUDY, 0.45)
    items = [rect(outer0, -20, outer1 - outer0, dy(g["floor"]) + 20, 10, WOOD),
             rect(lx0 + ox, -20, lx1 - lx0, dy(g["base"]) + 20, 0, back, False),
             rect(rx0 + ox, -20, rx1 - rx0, dy(g["base"]) + 20, 0, back, False)]
    # soft shadows in the back of each compartment, under the board above
    for x0, x1 in ((lx0, lx1), (rx0, rx1)):
        for top in (768, g["top_board"] - board):
            items.append(rect(x0 + ox, dy(top), x1 - x0, 14, 0, shade(back), False, opacity=0.6))
    # boards
    items.append(rect(lx0 + ox - 2, dy(g["top_board"]), lx1 - lx0 + 4, board, 4, WOOD))
    ra, rb = g["right_top_board"]      # board top at the right end, at the left end
    items.append(path("M%s %s L%s %s L%s %s L%s %s Z" % (
        f(rx0 + ox - 2), f(dy(rb)), f(rx1 + ox + 2), f(dy(ra)), f(rx1 + ox + 2), f(dy(ra) + board),
        f(rx0 + ox - 2), f(dy(rb) + board)), WOOD))
    for x0, x1 in ((lx0, lx1), (rx0, rx1)):
        items.append(rect(x0 + ox - 2, dy(g["mid_board"]), x1 - x0 + 4, board, 4, WOOD))
        items.append(rect(x0 + ox + 2, dy(g["mid_board"]) + 4, x1 - x0 - 4, 5, 2, light(WOOD, 0.4), False))
    items.append(rect(lx0 + ox + 2, dy(g["top_board"]) + 4, lx1 - lx0 - 4, 5, 2, light(WOOD, 0.4), False))
    # base cabinet with two drawers and knobs, feet on the floor
    cab_top, cab_bot = dy(g["base"]), dy(g["floor"])
    items.append(rect(outer0, cab_top, outer1 - outer0, cab_bot - cab_top, 8, WOOD))
    for x0, x1 in ((lx0, lx1), (rx0, rx1)):
        items.append(rect(x0 + ox + 10, cab_top + 18, x1 - x0 - 20, cab_bot - cab_top - 34, 10, light(WOOD, 0.2)))
        items.append(rect((x0 + x1) / 2 + ox - 22, cab_top + 42, 44, 14, 7, WOOD_DARK))
    # divider post with a little carved top
    items.append(rect(lx1 + ox - 2, -20, rx0 - lx1 + 4, cab_top + 20, 6, WOOD))
    items.append(rect(outer0, cab_bot - 6, outer1 - outer0, 12, 6, WOOD_DARK))
    p.add(group(items, extra='stroke-opacity="0.7"'))


def study_background(tall):
    """The book-shelf task's room: the bookcase whose compartments hold the slots."""
    ox = 44 if tall else 0
    p = Pic(1112 if tall else 1024, 768)
    fu.wall_and_floor(p, WALL_STUDY, 250, pattern="stripes")
    fu.rug(p, 512, 150, 420, 70, mix(GREEN, WALL_STUDY, 0.25), ox)
    bookcase(p, CASE["tall" if tall else "normal"], ox)
    fu.plant(p, 90 if not tall else 96, 240, 0.9, ox)
    # on the left wall above the plant: the right wall is too narrow beside the case, and the
    # folded-out panel covers it
    fu.wall_clock(p, 95 if not tall else 100, 560, 42, ox, ORANGE)
    return p


def pictures():
    pics = {}
    for k in range(1, 5):
        pics["Phase1_BookView_Ward_Book%d.png" % k] = lambda k=k: slot_book(k)
        pics["Phase1_BookView_Self_Book%d.png" % k] = lambda k=k: loose_book(k)
        pics["Phase1_BookView_Self_Book%d_Shadow.png" % k] = lambda k=k: lifted(loose_book(k))
        pics["Phs1_Book_View_Frame_%d.png" % k] = lambda k=k: frame(k)
    pics["Phase1_BookView_Bottom_Self_Ipad.png"] = lambda: bottom_shelf(1024)
    pics["Phase1_BookView_Bottom_Self_I5.png"] = lambda: bottom_shelf(1112)
    pics["Phase1_1_backGround.png"] = lambda: study_background(False)
    pics["Phase1_1_backGround_I5.png"] = lambda: study_background(True)
    return pics
