"""Button symbols and the round button they sit on (STYLE.md, Buttons).

Every symbol is drawn for a unit circle of radius r around (cx, cy) in SVG
coordinates, so one symbol serves the room panel, the map and the title.
"""

import math

from svgkit import (INK, CREAM, ORANGE, GREEN, RED, GREY, WHITE, BLUE, YELLOW, OUTLINE, Pic, rect, circle,
                    ellipse, path, poly, line, group, shade, light, mix, f)


def gear(cx, cy, r, c):
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        rr = r if (i % 4) in (0, 1) else r * 0.78
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return [poly(pts, c), circle(cx, cy, r * 0.34, CREAM)]


def note(cx, cy, r, c):
    return [path("M%s %s L%s %s L%s %s L%s %s Z" % (f(cx - r * 0.28), f(cy - r * 0.55), f(cx + r * 0.62), f(cy - r * 0.8),
                                                      f(cx + r * 0.62), f(cy - r * 0.5), f(cx - r * 0.28), f(cy - r * 0.25)), c),
            line(cx - r * 0.28, cy - r * 0.5, cx - r * 0.28, cy + r * 0.45, INK, OUTLINE * 1.6),
            line(cx + r * 0.62, cy - r * 0.7, cx + r * 0.62, cy + r * 0.25, INK, OUTLINE * 1.6),
            ellipse(cx - r * 0.5, cy + r * 0.5, r * 0.3, r * 0.23, c),
            ellipse(cx + r * 0.4, cy + r * 0.3, r * 0.3, r * 0.23, c)]


def mic(cx, cy, r, c):
    return [rect(cx - r * 0.3, cy - r * 0.85, r * 0.6, r * 1.05, r * 0.3, c),
            path("M%s %s Q%s %s %s %s Q%s %s %s %s" % (f(cx - r * 0.55), f(cy - r * 0.1), f(cx - r * 0.55), f(cy + r * 0.55),
                                                        f(cx), f(cy + r * 0.55), f(cx + r * 0.55), f(cy + r * 0.55),
                                                        f(cx + r * 0.55), f(cy - r * 0.1)), None),
            line(cx, cy + r * 0.55, cx, cy + r * 0.85),
            line(cx - r * 0.32, cy + r * 0.85, cx + r * 0.32, cy + r * 0.85)]


def share(cx, cy, r, c):
    pts = [(cx + r * 0.55, cy - r * 0.55), (cx - r * 0.5, cy), (cx + r * 0.55, cy + r * 0.55)]
    return [line(pts[0][0], pts[0][1], pts[1][0], pts[1][1], INK, OUTLINE * 1.5),
            line(pts[1][0], pts[1][1], pts[2][0], pts[2][1], INK, OUTLINE * 1.5)] + \
        [circle(x, y, r * 0.25, c) for x, y in pts]


def arrow(cx, cy, r, c, right=True):
    s = 1 if right else -1
    pts = [(-0.7, -0.28), (0.05, -0.28), (0.05, -0.7), (0.75, 0), (0.05, 0.7), (0.05, 0.28), (-0.7, 0.28)]
    return [poly([(cx + s * x * r, cy + y * r) for x, y in pts], c)]


def house(cx, cy, r, c):
    return [poly([(cx, cy - r * 0.8), (cx + r * 0.8, cy - r * 0.05), (cx + r * 0.6, cy - r * 0.05),
                  (cx + r * 0.6, cy + r * 0.7), (cx - r * 0.6, cy + r * 0.7), (cx - r * 0.6, cy - r * 0.05),
                  (cx - r * 0.8, cy - r * 0.05)], c),
            rect(cx - r * 0.18, cy + r * 0.2, r * 0.36, r * 0.5, 4, mix(c, INK, 0.3))]


def globe(cx, cy, r, c):
    rr = r * 0.78
    return [circle(cx, cy, rr, c),
            ellipse(cx, cy, rr * 0.42, rr, None),
            line(cx - rr, cy, cx + rr, cy, INK, OUTLINE * 0.8),
            path("M%s %s Q%s %s %s %s" % (f(cx - rr * 0.85), f(cy - rr * 0.5), f(cx), f(cy - rr * 0.3),
                                           f(cx + rr * 0.85), f(cy - rr * 0.5)), None, INK, OUTLINE * 0.8),
            path("M%s %s Q%s %s %s %s" % (f(cx - rr * 0.85), f(cy + rr * 0.5), f(cx), f(cy + rr * 0.3),
                                           f(cx + rr * 0.85), f(cy + rr * 0.5)), None, INK, OUTLINE * 0.8)]


def rooms(cx, cy, r, c):
    """The room map: a small three-storey building."""
    return [rect(cx - r * 0.55, cy - r * 0.8, r * 1.1, r * 1.6, 6, c)] + \
        [rect(cx - r * 0.36, cy - r * 0.6 + i * r * 0.5, r * 0.72, r * 0.32, 3, CREAM) for i in range(3)]


def grid(cx, cy, r, c):
    """The menu: three by three rounded tiles."""
    s = r * 0.46
    return [rect(cx + (i - 1) * s * 1.25 - s / 2, cy + (j - 1) * s * 1.25 - s / 2, s, s, s * 0.3, c, True, OUTLINE * 0.6)
            for i in range(3) for j in range(3)]


def play(cx, cy, r, c):
    return [path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(cx - r * 0.38), f(cy - r * 0.62), f(cx - r * 0.38), f(cy - r * 0.8), f(cx - r * 0.2), f(cy - r * 0.7),
        f(cx + r * 0.66), f(cy - r * 0.06), f(cx - r * 0.38), f(cy + r * 0.8), f(cx - r * 0.38), f(cy + r * 0.62)), c)]


def slash(cx, cy, r):
    return [line(cx - r * 0.7, cy - r * 0.7, cx + r * 0.7, cy + r * 0.7, WHITE, OUTLINE * 4),
            line(cx - r * 0.7, cy - r * 0.7, cx + r * 0.7, cy + r * 0.7, RED, OUTLINE * 2.4)]


SYMBOLS = {"gear": gear, "note": note, "mic": mic, "share": share, "next": arrow,
           "prev": lambda cx, cy, r, c: arrow(cx, cy, r, c, False), "house": house, "globe": globe,
           "rooms": rooms, "grid": grid, "play": play}


def button(size, symbol, rim=ORANGE, face=CREAM, colour=None, off=False):
    """A round button: rim, face, shade crescent, highlight and its symbol."""
    p = Pic(size, size)
    c = size / 2
    r = c - 3
    rim_w = max(8, size * 0.09)
    sym_colour = GREY if off else (colour or rim)
    p.add(circle(c, c + 3, r - 2, shade(rim), False),
          circle(c, c, r - 2, rim),
          circle(c, c, r - rim_w, face),
          path("M%s %s A%s %s 0 0 0 %s %s" % (f(c - (r - rim_w) * 0.8), f(c + (r - rim_w) * 0.6), f(r - rim_w), f(r - rim_w),
                                             f(c + (r - rim_w) * 0.8), f(c + (r - rim_w) * 0.6)),
               None, mix(face, INK, 0.12), OUTLINE * 1.5),
          path("M%s %s A%s %s 0 0 1 %s %s" % (f(c - r * 0.62), f(c - r * 0.45), f(r * 0.8), f(r * 0.8),
                                             f(c - r * 0.1), f(c - r * 0.8)), None, WHITE, OUTLINE * 1.5, opacity=0.7),
          group(SYMBOLS[symbol](c, c, (r - rim_w) * 0.72, sym_colour),
                opacity=0.8 if off else None),
          circle(c, c, r - 2, None))
    if off:
        p.add(slash(c, c, (r - rim_w) * 0.8))
    return p
