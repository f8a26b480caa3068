"""The living room's shoe-rack task: six pairs of shoes, each pair its own
kind and colour so that a child matches a loose shoe to its partner by shape
as well as by colour. Every shoe is drawn side on, toe to the right; the rack
shoe, its partner's place and the loose shoe are the same picture.

Heights follow the rack: a pair's two rack points differ a little in height,
so the picture is as tall as the upper shoe needs to stand on its board
(board tops at design y 290 and 570); the lower one stands a few units in
front of the board's edge.
"""

from svgkit import (INK, CREAM, WHITE, RED, BLUE, GREEN, YELLOW, PURPLE, ORANGE, Pic, rect, circle, path, line,
                    shade, light, mix, lifted, f)

# Pair colours, the same as on the map's shoe table.
COLOURS = {1: RED, 2: BLUE, 3: GREEN, 4: YELLOW, 5: PURPLE, 6: ORANGE}
# (width, height) per pair; heights from the rack points (see the module text).
SIZES = {1: (104, 148), 2: (112, 104), 3: (116, 68), 4: (120, 72), 5: (112, 92), 6: (108, 92)}


def _sole(w, h, c, m=4, t=12):
    return rect(m, h - m - t, w - 2 * m, t, 6, CREAM if c != YELLOW else WHITE)


def rain_boot(w, h, c):
    """Pair 1: tall rain boots with a cuff."""
    m = 4
    body = "M%s %s L%s %s L%s %s Q%s %s %s %s L%s %s L%s %s Z" % (
        f(m + 6), f(m), f(m + 58), f(m), f(m + 58), f(h - 58), f(w - m), f(h - 52), f(w - m), f(h - m - 16),
        f(w - m), f(h - m - 10), f(m + 2), f(h - m - 10))
    p = Pic(w, h)
    p.add(path(body, c),
          rect(m + 44, m + 4, 14, h - 70, 6, shade(c), False),
          rect(m + 2, m, 62, 22, 8, shade(c)),
          path("M%s %s L%s %s" % (f(m + 16), f(m + 34), f(m + 16), f(h - 70)), None, light(c, 0.55), 6, opacity=0.8),
          _sole(w, h, c), path(body, None))
    return p


def high_top(w, h, c):
    """Pair 2: high-top sneakers with laces and a round toe cap."""
    m = 4
    body = "M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s L%s %s Z" % (
        f(m + 4), f(m + 2), f(m + 44), f(m + 2), f(m + 50), f(h * 0.5), f(m + 70), f(h * 0.56),
        f(w - m), f(h * 0.62), f(w - m), f(h - m - 16), f(w - m), f(h - m - 10), f(m + 2), f(h - m - 10))
    p = Pic(w, h)
    p.add(path(body, c),
          path("M%s %s Q%s %s %s %s L%s %s Z" % (f(w - 38), f(h * 0.62), f(w - m), f(h * 0.62), f(w - m),
                                                  f(h - m - 12), f(w - 38), f(h - m - 12)), WHITE, False),
          circle(m + 24, h * 0.45, 12, WHITE),
          _sole(w, h, c))
    for i in range(4):
        y = m + 18 + i * 14
        p.add(line(m + 32, y, m + 48 + i * 3, y + 6, WHITE, 4))
    p.add(path(body, None))
    return p


def slipper(w, h, c):
    """Pair 3: soft slippers with a pompom."""
    m = 4
    body = "M%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Z" % (
        f(m + 2), f(h * 0.45), f(m + 30), f(m + 14), f(w * 0.62), f(m + 18), f(w - m), f(h * 0.52),
        f(w - m), f(h - m - 10), f(m + 2), f(h - m - 10))
    p = Pic(w, h)
    p.add(path(body, c),
          path("M%s %s Q%s %s %s %s" % (f(m + 8), f(h * 0.52), f(w * 0.35), f(h * 0.3), f(w * 0.7), f(h * 0.4)),
               None, light(c, 0.5), 6, opacity=0.8),
          _sole(w, h, c, t=10),
          circle(w * 0.64, m + 16, 12, WHITE), path(body, None))
    return p


def sneaker(w, h, c):
    """Pair 4: low sneakers with a stripe."""
    m = 4
    body = "M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Z" % (
        f(m + 2), f(m + 12), f(m + 36), f(m + 8), f(m + 48), f(h * 0.5), f(w * 0.7), f(h * 0.46),
        f(w - m), f(h * 0.6), f(w - m), f(h - m - 10), f(m + 2), f(h - m - 10))
    p = Pic(w, h)
    p.add(path(body, c),
          path("M%s %s Q%s %s %s %s" % (f(m + 20), f(h - 28), f(w * 0.5), f(h * 0.5), f(w - 20), f(h - 28)),
               None, BLUE, 6),
          _sole(w, h, c, t=12), path(body, None),
          line(m + 40, m + 20, m + 54, m + 26, INK, 3), line(m + 44, m + 30, m + 58, m + 36, INK, 3))
    return p


def ankle_boot(w, h, c):
    """Pair 5: ankle boots with a buckle strap."""
    m = 4
    body = "M%s %s L%s %s L%s %s Q%s %s %s %s L%s %s L%s %s Z" % (
        f(m + 4), f(m + 2), f(m + 50), f(m + 2), f(m + 52), f(h * 0.5), f(w - m), f(h * 0.5),
        f(w - m), f(h - m - 18), f(w - m), f(h - m - 10), f(m + 2), f(h - m - 10))
    p = Pic(w, h)
    p.add(path(body, c),
          rect(m + 40, m + 4, 12, h * 0.46, 5, shade(c), False),
          rect(m + 2, h * 0.36, 52, 12, 4, shade(c)), rect(m + 36, h * 0.36 - 3, 14, 18, 3, YELLOW),
          rect(m + 2, h - m - 18, w - 2 * m, 12, 5, mix(c, INK, 0.5)),
          path("M%s %s L%s %s" % (f(m + 14), f(m + 14), f(m + 14), f(h * 0.3)), None, light(c, 0.55), 5),
          path(body, None))
    return p


def wellie_short(w, h, c):
    """Pair 6: short boots with a furry top and a heart."""
    m = 4
    body = "M%s %s L%s %s L%s %s Q%s %s %s %s L%s %s L%s %s Z" % (
        f(m + 6), f(m + 16), f(m + 52), f(m + 16), f(m + 54), f(h * 0.52), f(w - m), f(h * 0.54),
        f(w - m), f(h - m - 16), f(w - m), f(h - m - 10), f(m + 4), f(h - m - 10))
    p = Pic(w, h)
    p.add(path(body, c),
          rect(m + 42, m + 18, 10, h * 0.4, 5, shade(c), False),
          rect(m, m, 60, 22, 11, CREAM),
          circle(m + 28, h * 0.58, 8, PURPLE, False),
          _sole(w, h, c), path(body, None))
    return p


SHOES = {1: rain_boot, 2: high_top, 3: slipper, 4: sneaker, 5: ankle_boot, 6: wellie_short}


def shoe(pair):
    w, h = SIZES[pair]
    return SHOES[pair](w, h, COLOURS[pair])


def pictures():
    pics = {}
    for i in range(1, 7):
        pics["ShoesView_Self_Shoes%d.png" % i] = lambda i=i: shoe(i)
        pics["ShoesView_Self_Shoes%d_Shadow.png" % i] = lambda i=i: lifted(shoe(i))
    return pics
