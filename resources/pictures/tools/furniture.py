"""Room parts shared by the task backgrounds and the map's room views: walls,
floors, skirting, windows, rugs, plants, clocks. Every function draws into a
scene Pic in DESIGN coordinates of the room layer (y up); `ox` is the layer's
x offset inside the picture (44 on the 1112-wide tall-phone forms, else 0).
"""

from svgkit import (INK, CREAM, WOOD, WOOD_DARK, GREEN, BLUE, RED, YELLOW, PINK, SKY, SKY_LIGHT,
                    WHITE, SOFT, OUTLINE, rect, circle, ellipse, path, poly, line, group, mix, shade,
                    light, blob, f, Rand)


def soft(items):
    """Background furniture: the same outline weight, drawn softer (STYLE.md)."""
    return group(items, extra='stroke-opacity="%s"' % SOFT)


def place(pic, items, cx, ox):
    """Adds a decoration; on a tall-phone form (ox > 0) it is narrowed to 3/4 about its
    centre cx: a 16:9 window stretches the design space 4/3 wider, so round stays round."""
    g = soft(items)
    if ox:
        x = cx + ox
        g = group([g], "translate(%s 0) scale(0.75 1) translate(%s 0)" % (f(x), f(-x)))
    pic.add(g)


def wall_and_floor(pic, wall, floor_top, floor=WOOD, pattern="stripes", seed=1):
    """Wall above floor_top (design y), wooden floor boards below, skirting between."""
    w, h = pic.w, pic.h
    top = pic.dy(floor_top)
    items = [rect(0, 0, w, top, 0, wall, False)]
    if pattern == "stripes":
        for x in range(0, w + 60, 60):
            items.append(rect(x, 0, 26, top, 0, mix(wall, WHITE, 0.35), False, opacity=0.6))
    elif pattern == "dots":
        rnd = Rand(seed)
        for yy in range(30, int(top) - 20, 70):
            for xx in range(30 + (yy // 70 % 2) * 35, w, 70):
                items.append(circle(xx, yy, 7, mix(wall, WHITE, 0.45), False, opacity=0.8))
    elif pattern == "diamonds":
        for yy in range(0, int(top), 64):
            for xx in range(0, w + 64, 64):
                cx, cy = xx + (32 if yy // 64 % 2 else 0), yy + 32
                items.append(poly([(cx, cy - 14), (cx + 14, cy), (cx, cy + 14), (cx - 14, cy)],
                                  mix(wall, WHITE, 0.4), False, opacity=0.7))
    # floor boards
    items.append(rect(0, top, w, h - top, 0, floor, False))
    y = top + 8
    row = 0
    while y < h:
        hh = 26 + row * 6
        items.append(line(0, y + hh, w, y + hh, shade(floor), 3, opacity=0.6))
        off = (row * 137) % 211
        for x in range(-off, w, 211):
            items.append(line(x, y, x, y + hh, shade(floor), 3, opacity=0.5))
        y += hh
        row += 1
    items.append(rect(0, top - 6, w, 22, 0, mix(floor, CREAM, 0.35), False))
    items.append(rect(0, top + 14, w, 4, 0, shade(floor), False, opacity=0.6))
    pic.add(*items)


def window(pic, cx, cy, w, h, ox=0, curtains=PINK, night=False):
    x, y = cx + ox - w / 2, pic.dy(cy) - h / 2
    glass = mix(SKY, SKY_LIGHT, 0.3) if not night else "#38407A"
    items = [rect(x - 10, y - 10, w + 20, h + 20, 14, CREAM),
             rect(x, y, w, h, 8, glass),
             ellipse(x + w * 0.3, y + h * 0.72, w * 0.22, h * 0.1, WHITE, False, opacity=0.9),
             ellipse(x + w * 0.45, y + h * 0.68, w * 0.16, h * 0.09, WHITE, False, opacity=0.9),
             line(x + w / 2, y, x + w / 2, y + h, CREAM, 10), line(x, y + h / 2, x + w, y + h / 2, CREAM, 10),
             rect(x - 22, y + h + 6, w + 44, 16, 6, CREAM)]
    if curtains:
        for side in (-1, 1):
            bx = x - 26 if side < 0 else x + w - 8
            items.append(path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
                f(bx), f(y - 24), f(bx + 34 * (1 if side < 0 else 0) + 10), f(y + h * 0.5), f(bx + 8), f(y + h + 10),
                f(bx + 34), f(y + h + 10), f(bx + 30), f(y + h * 0.4), f(bx + 34), f(y - 24)), curtains))
        items.append(rect(x - 40, y - 32, w + 80, 12, 6, WOOD_DARK))
    place(pic, items, cx, ox)


def rug(pic, cx, cy, rx, ry, colour, ox=0):
    x, y = cx + ox, pic.dy(cy)
    place(pic, [ellipse(x, y, rx, ry, colour),
                ellipse(x, y, rx * 0.78, ry * 0.72, light(colour, 0.35), False),
                ellipse(x, y, rx * 0.5, ry * 0.45, colour, False)], cx, ox)


def plant(pic, cx, base, scale=1.0, ox=0):
    x, y = cx + ox, pic.dy(base)
    s = scale
    leaves = []
    for i, (dx, dy, r) in enumerate([(-30, -120, 34), (24, -130, 36), (0, -160, 34), (-10, -100, 30), (34, -95, 28)]):
        leaves.append(path(blob(x + dx * s, y + dy * s, r * s, 11 + i, 6, 0.2), mix(GREEN, "#2E8B57", 0.2 * (i % 2))))
    pot = [poly([(x - 40 * s, y - 70 * s), (x + 40 * s, y - 70 * s), (x + 30 * s, y), (x - 30 * s, y)], RED),
           rect(x - 46 * s, y - 82 * s, 92 * s, 18 * s, 6, shade(RED))]
    place(pic, leaves + pot, cx, ox)


def wall_clock(pic, cx, cy, r, ox=0, colour=BLUE):
    x, y = cx + ox, pic.dy(cy)
    place(pic, [circle(x, y, r, colour), circle(x, y, r * 0.8, CREAM),
                line(x, y, x, y - r * 0.55, INK, 5), line(x, y, x + r * 0.4, y + r * 0.1, INK, 5),
                circle(x, y, 5, INK, False)], cx, ox)


def picture_on_wall(pic, cx, cy, w, h, ox=0, frame=WOOD_DARK, scene="hills"):
    x, y = cx + ox - w / 2, pic.dy(cy) - h / 2
    items = [rect(x, y, w, h, 6, frame), rect(x + 10, y + 10, w - 20, h - 20, 3, SKY_LIGHT)]
    if scene == "hills":
        items += [path("M%s %s Q%s %s %s %s L%s %s Z" % (f(x + 10), f(y + h - 10 - (h - 20) * 0.25),
                                                          f(x + w * 0.4), f(y + h * 0.35), f(x + w - 10),
                                                          f(y + h - 10 - (h - 20) * 0.3), f(x + w - 10),
                                                          f(y + h - 10)) + " L%s %s Z" % (f(x + 10), f(y + h - 10)),
                       GREEN, False),
                  circle(x + w * 0.72, y + h * 0.32, min(w, h) * 0.12, YELLOW, False)]
    else:
        items += [circle(x + w / 2, y + h / 2, min(w, h) * 0.25, scene, False)]
    place(pic, items, cx, ox)


def shelf_plank(pic, x0, x1, top, ox=0, depth=18, colour=WOOD):
    """A plain wall shelf with its top surface at design y `top`."""
    pic.add(soft([rect(x0 + ox, pic.dy(top), x1 - x0, depth, 5, colour),
                  rect(x0 + ox + 6, pic.dy(top) + depth - 6, x1 - x0 - 12, 6, 3, shade(colour), False)]))



def wainscot(pic, bottom, top, wall):
    """Panelled lower wall between design y bottom and top, with a rail on top."""
    y0, y1 = pic.dy(top), pic.dy(bottom)
    panel = mix(wall, WOOD, 0.25)
    items = [rect(-10, y0, pic.w + 20, y1 - y0, 0, panel, False)]
    for x in range(20, pic.w - 60, 150):
        items.append(rect(x, y0 + 22, 120, y1 - y0 - 40, 10, light(panel, 0.25), shade(panel), 3, opacity=0.9))
    items.append(rect(-10, y0 - 8, pic.w + 20, 16, 6, mix(WOOD, CREAM, 0.2), False))
    items.append(rect(-10, y0 + 6, pic.w + 20, 3, 0, shade(panel), False, opacity=0.6))
    pic.add(*items)
