"""The study's objects in its room view on the map (dirty and finished forms).
The garbage and the dust bin the view shows are the garbage task's own
pictures (study_garbage.py).
Sizes follow the view's layout: the table top is at view y ~260, the floor
meets the wall at y 320.
"""

import math

from svgkit import (INK, CREAM, WOOD, WOOD_DARK, GREEN, BLUE, RED, YELLOW, ORANGE, PURPLE, PINK, SKY, SKY_LIGHT,
                    WHITE, GREY, DIRT, KIND_COLOURS, Pic, rect, circle, ellipse, path, poly, line, group, shade,
                    light, mix, f, blob, smudges, symbol)

RACK_W, RACK_H = 300, 380


def rack_frame():
    """Book rack 1: the empty bookcase."""
    p = Pic(RACK_W, RACK_H)
    p.add(rect(4, 4, RACK_W - 8, RACK_H - 8, 10, WOOD),
          rect(20, 20, RACK_W - 40, RACK_H - 56, 4, mix(WOOD, CREAM, 0.35), False))
    for y in (128, 244):
        p.add(rect(14, y, RACK_W - 28, 14, 4, light(WOOD, 0.15)))
    p.add(rect(14, RACK_H - 44, RACK_W - 28, 14, 4, light(WOOD, 0.15)),
          rect(4, RACK_H - 30, RACK_W - 8, 26, 8, WOOD_DARK))
    return p


def books_on_rack(neat):
    """Book rack 2 (messy: leaning, gaps, upside down) or 4 (neat rows by kind)."""
    p = Pic(RACK_W, RACK_H)
    shelves = (128, 244, RACK_H - 44)
    for row, base in enumerate(shelves):
        x = 26
        for i in range(7 if neat else 5):
            kind = (row + (i // 2 if neat else i * 3 + row)) % 4 + 1
            if neat:
                kind = (row * 2 + i // 4) % 4 + 1
            w, h = 30, 92 - (i % 3) * 6
            if not neat and i in (1, 3):
                tilt = -24 if i == 1 else 32
                p.add(group([rect(-w / 2, -h, w, h, 5, KIND_COLOURS[kind]), symbol(kind, 0, -h / 2, 8, sw=2)],
                            "translate(%s %s) rotate(%s)" % (f(x + w / 2), f(base), f(tilt))))
                x += w + 26
            else:
                p.add(rect(x, base - h, w, h, 5, KIND_COLOURS[kind]), symbol(kind, x + w / 2, base - h / 2, 8, sw=2))
                x += w + (4 if neat else 14)
            if x > RACK_W - 60:
                break
    return p


def fallen_books():
    """Book rack 3: books fallen in a heap in front of the rack."""
    p = Pic(260, 90)
    for i, (x, y, a, k) in enumerate([(60, 62, -8, 1), (130, 70, 6, 3), (190, 58, -14, 2), (110, 40, 18, 4)]):
        p.add(group([rect(-40, -14, 80, 28, 6, KIND_COLOURS[k]), rect(-34, -10, 10, 20, 3, CREAM, False)],
                    "translate(%d %d) rotate(%d)" % (x, y, a)))
    return p


def chair():
    p = Pic(160, 220)
    p.add(rect(30, 10, 100, 130, 24, RED), rect(44, 26, 72, 90, 18, light(RED, 0.3), False),
          rect(34, 136, 14, 80, 6, WOOD_DARK), rect(112, 136, 14, 80, 6, WOOD_DARK),
          rect(20, 132, 120, 18, 8, shade(RED)))
    return p


def desk():
    p = Pic(380, 200)
    p.add(rect(30, 40, 24, 156, 8, WOOD_DARK), rect(326, 40, 24, 156, 8, WOOD_DARK),
          rect(220, 40, 130, 120, 8, WOOD), rect(232, 58, 106, 40, 6, light(WOOD, 0.2)),
          rect(232, 108, 106, 40, 6, light(WOOD, 0.2)), rect(272, 72, 26, 10, 5, WOOD_DARK, False),
          rect(272, 122, 26, 10, 5, WOOD_DARK, False),
          rect(6, 14, 368, 34, 12, WOOD), rect(6, 14, 368, 12, 8, light(WOOD, 0.3), False), rect(6, 14, 368, 34, 12, None))
    return p


def table_book():
    p = Pic(90, 46)
    p.add(path("M45 12 Q24 2 6 8 L6 38 Q24 32 45 42 Q66 32 84 38 L84 8 Q66 2 45 12 Z", CREAM),
          line(45, 12, 45, 42, INK, 3), path("M14 16 L36 18 M14 24 L36 26 M54 18 L76 16 M54 26 L76 24", None, GREY, 2.5),
          rect(4, 36, 82, 8, 3, BLUE))
    return p


def lamp():
    p = Pic(100, 160)
    p.add(ellipse(50, 150, 36, 8, WOOD_DARK), path("M50 148 L50 96 L24 60", None, INK, 6),
          path("M50 148 L50 96 L24 60", None, GREEN, 3),
          path("M6 66 L30 16 Q52 6 70 26 L46 78 Z", GREEN), ellipse(24, 74, 16, 6, YELLOW, False, opacity=0.8))
    return p


def pencil():
    p = Pic(110, 30)
    p.add(group([rect(0, -9, 80, 18, 4, YELLOW), poly([(80, -9), (102, 0), (80, 9)], CREAM),
                 poly([(95, -3), (102, 0), (95, 3)], INK, False), rect(-10, -9, 14, 18, 4, PINK)],
                "translate(12 15)"))
    return p


def scissors():
    p = Pic(80, 46)
    p.add(circle(16, 14, 11, None, RED, 5), circle(16, 34, 11, None, RED, 5),
          poly([(26, 18), (76, 30), (28, 26)], GREY), poly([(26, 30), (76, 16), (28, 22)], mix(GREY, WHITE, 0.3)),
          circle(34, 24, 3, INK, False))
    return p


def painting(kind):
    """Two of the picture-frame task's frames: the orange rectangle with the sun over the
    hills, and the blue oval with the big flower (study_frames.py, frames 1 and 2)."""
    if kind == 1:
        p = Pic(150, 120)
        p.add(rect(4, 4, 142, 112, 12, ORANGE), rect(18, 18, 114, 84, 4, mix(SKY, SKY_LIGHT, 0.5)),
              path("M18 82 Q60 50 96 76 Q116 66 132 74 L132 102 L18 102 Z", GREEN, False),
              circle(104, 42, 14, YELLOW, False), path("M14 34 Q14 14 34 12", None, CREAM, 5, opacity=0.55))
        return p
    p = Pic(110, 130)
    cx, cy = 55, 65
    p.defs.append('<clipPath id="mapoval"><ellipse cx="%s" cy="%s" rx="37" ry="47"/></clipPath>' % (f(cx), f(cy)))
    flower = [rect(0, 0, 110, 130, 0, mix(PINK, CREAM, 0.75), False),
              path("M55 68 Q50 90 55 130", None, GREEN, 6), ellipse(44, 96, 12, 6, GREEN, False)]
    for i in range(6):
        a = math.radians(i * 60)
        flower.append(circle(cx + 15 * math.cos(a), 52 + 15 * math.sin(a), 10, RED, False))
    flower.append(circle(cx, 52, 10, YELLOW, False))
    p.add(ellipse(cx, cy, 50, 60, BLUE), group(flower, extra='clip-path="url(#mapoval)"'),
          ellipse(cx, cy, 37, 47, None), path("M16 70 Q18 30 46 12", None, CREAM, 5, opacity=0.55))
    return p


def pictures():
    pics = {
        "Phs1_MV_BookRack1.png": rack_frame,
        "Phs1_MV_BookRack2.png": lambda: books_on_rack(False),
        "Phs1_MV_BookRack3.png": fallen_books,
        "Phs1_MV_BookRack4.png": lambda: books_on_rack(True),
        "Phs1_MV_Table_Chair.png": chair,
        "Phs1_MV_Table.png": desk,
        "Phs1_MV_Table_Book.png": table_book,
        "Phs1_MV_Table_Light.png": lamp,
        "Phs1_MV_Table_pencil.png": pencil,
        "Phs1_MV_Table_Scissors.png": scissors,
        "Phs1_MV_Painting1.png": lambda: painting(1),
        "Phs1_MV_Painting2.png": lambda: painting(2),
    }
    return pics
