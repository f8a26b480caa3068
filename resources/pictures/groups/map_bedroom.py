"""The bedroom's objects in its room view on the map, dirty and finished:
vacuum cleaner, floor dirt, mirror and its dirt, the clothes shelf, the bed in
two layers with pillows and sheet, the laundry basket, teddy, six dirty
clothes, desk and clock.
"""

from svgkit import (INK, CREAM, WOOD, WOOD_DARK, GREEN, BLUE, RED, YELLOW, ORANGE, PURPLE, PINK, SKY, SKY_LIGHT,
                    WHITE, GREY, DIRT, OUTLINE, Pic, rect, circle, ellipse, path, poly, line, group, shade, light, mix, f,
                    blob, smudges)


def cleaner():
    """The vacuum task's cleaner at half its size (bedroom_vacuum.py): the red canister on its
    wheels, the blue hose up to the grip and the wand down to the nozzle, on the floor at the
    picture's bottom."""
    p = Pic(150, 200)
    body, wand = RED, mix(GREY, WHITE, 0.3)
    hose = "M98 143 Q115 100 85 86 Q55 75 38 101"
    p.add(path(hose, None, INK, 12), path(hose, None, mix(BLUE, WHITE, 0.2), 7),
          path("M37 115 L27 171", None, INK, 10), path("M37 115 L27 171", None, wand, 5),
          rect(25, 98, 22, 31, 8, shade(body)),
          rect(3, 169, 49, 19, 7, body), line(9, 190, 46, 190, GREY, 3),
          ellipse(105, 158, 39, 28, body), ellipse(103, 151, 20, 12, mix(body, CREAM, 0.55)),
          circle(80, 184, 10, INK), circle(80, 184, 4, GREY, False),
          circle(131, 184, 10, INK), circle(131, 184, 4, GREY, False),
          path("M80 146 Q88 136 102 135", None, WHITE, 4, opacity=0.6))
    return p


def floor_dirt():
    """The map places the dirt at room x 733, but the vacuum task's tap area ends at
    room x 512 (x0 on the map): the dirt lies in the picture's left part, on the floor
    between the cleaner and the rug (room x 250-495), so a tap on the dirt the child sees
    opens the vacuum task. The rest of the picture stays clear."""
    p = Pic(966, 150)
    p.add(group(smudges(8, 10, 237, 130, 303, count=8, size=1.4, opacity=0.6)))
    return p


# The mirror as the cleaning task shows it, small: a rounded pink-wood frame wider than
# high, a gold knob on top, two feet on the floor, light glass with white glints. The dirt
# picture is as large and the map draws it 2 right of and 3 above the mirror, so its glass
# box is moved by (-2, +3) in the picture.
MIRROR_SIZE = (150, 156)
MIRROR_GLASS = (19, 28, 112, 94)    # x, y, w, h in the mirror picture
MIRROR_DIRT_SHIFT = (-2, 3)


def mirror(dirty):
    w, h = MIRROR_SIZE
    gx, gy, gw, gh = MIRROR_GLASS
    p = Pic(w, h)
    if dirty:
        # The task's dirt: a grey film over the glass, smudges and streaks, inside its edge.
        gx, gy = gx + MIRROR_DIRT_SHIFT[0], gy + MIRROR_DIRT_SHIFT[1]
        p.defs.append('<clipPath id="mapglass"><rect x="%s" y="%s" width="%s" height="%s" rx="14"/></clipPath>' % (
            f(gx), f(gy), f(gw), f(gh)))
        items = [rect(gx, gy, gw, gh, 14, mix(DIRT, GREY, 0.5), False, opacity=0.35)]
        items += smudges(gx, gy, gw, gh, 404, count=12, size=0.75, opacity=0.6)
        for k in range(3):
            items.append(path("M%s %s q12 -9 26 -2" % (f(gx + 12 + k * 32), f(gy + 30 + k * 22)), None, DIRT, 4,
                              opacity=0.35))
        p.add(group(items, extra='clip-path="url(#mapglass)"'))
        return p
    frame = mix(PINK, WOOD, 0.35)
    p.add(rect(gx + 10, gy + gh, 12, h - 4 - gy - gh, 4, shade(frame)),
          rect(gx + gw - 22, gy + gh, 12, h - 4 - gy - gh, 4, shade(frame)),
          rect(gx - 12, gy - 10, gw + 24, gh + 20, 24, frame),
          rect(gx - 5, gy - 4, gw + 10, gh + 8, 19, shade(frame), False),
          rect(gx, gy, gw, gh, 16, mix(SKY_LIGHT, WHITE, 0.35)),
          path("M%s %s L%s %s" % (f(gx + 14), f(gy + 34), f(gx + 36), f(gy + 12)), None, WHITE, 6, opacity=0.8),
          path("M%s %s L%s %s" % (f(gx + 20), f(gy + 54), f(gx + 54), f(gy + 16)), None, WHITE, 4, opacity=0.7),
          path("M%s %s L%s %s" % (f(gx + gw - 22), f(gy + gh - 14), f(gx + gw - 12), f(gy + gh - 24)), None, WHITE, 4,
               opacity=0.6),
          circle(gx + gw / 2, gy - 11, 6, YELLOW))
    return p


# The clothes shelf as the clothes task shows it: a rail for two dresses on top, and below
# it two columns of three cubbies, socks on the left, nappies on the right.
SHELF_CELLS = [(60, y) for y in (146, 182, 218)] + [(160, y) for y in (146, 182, 218)]


def small(items_at, x, y, s):
    """Shapes drawn at scale s about (x, y), their outlines kept at the one weight."""
    return group(items_at(OUTLINE / s), "translate(%s %s) scale(%s)" % (f(x), f(y), f(s)))


def sock(colour):
    return lambda sw: [path("M-4 -26 L14 -26 L14 4 Q14 20 0 24 L-18 25 Q-27 22 -24 14 Q-20 8 -4 5 Z", colour, True, sw),
                       rect(-4, -26, 18, 9, 3, CREAM, False)]


def nappy(band):
    return lambda sw: [path("M-24 -16 L24 -16 Q26 6 12 20 Q0 26 -12 20 Q-26 6 -24 -16 Z", WHITE, True, sw),
                       rect(-24, -16, 48, 9, 3, band, False), circle(-6, 4, 3, band, False), circle(6, 8, 3, band, False)]


def dress(colour):
    return lambda sw: [path("M-12 -30 L-8 -18 L-22 30 L22 30 L8 -18 L12 -30 L4 -30 Q0 -24 -4 -30 Z", colour, True, sw),
                       circle(-8, 12, 3, WHITE, False), circle(8, 18, 3, WHITE, False), circle(0, 4, 3, WHITE, False)]


def hanger(sw):
    return [path("M-30 0 L0 -16 L30 0 Z", None, WOOD_DARK, sw * 1.4), path("M0 -16 L0 -24 Q0 -30 6 -30", None, GREY, sw)]


def clothes_shelf(neat):
    p = Pic(220, 260)
    p.add(rect(6, 6, 208, 248, 10, WOOD), rect(20, 20, 180, 220, 4, mix(WOOD, CREAM, 0.35), False),
          rect(24, 26, 172, 8, 4, WOOD_DARK))
    for y in (120, 164, 200):
        p.add(rect(14, y, 192, 10, 4, light(WOOD, 0.15)))
    p.add(rect(105, 128, 10, 110, 4, light(WOOD, 0.15)), rect(14, 238, 192, 12, 4, WOOD_DARK))
    for x in (66, 154):
        p.add(small(hanger, x, 52, 0.6))
    if neat:
        p.add(small(dress(PURPLE), 66, 78, 0.6), small(dress(RED), 154, 78, 0.6))
        for (x, y), c in zip(SHELF_CELLS[:3], (ORANGE, RED, PURPLE)):
            p.add(small(sock(c), x, y, 0.55))
        for (x, y), c in zip(SHELF_CELLS[3:], (YELLOW, SKY, GREEN)):
            p.add(small(nappy(c), x, y, 0.55))
    else:
        # the task as it starts: one sock and one nappy put away, the rest in a heap
        p.add(small(sock(ORANGE), *SHELF_CELLS[0], 0.55), small(nappy(YELLOW), *SHELF_CELLS[3], 0.55),
              path(blob(70, 218, 30, 5, 6, 0.3), PINK), path(blob(150, 212, 34, 6, 6, 0.3), BLUE),
              path("M40 170 Q60 196 90 186", None, YELLOW, 10), path(blob(160, 180, 22, 7, 6, 0.3), GREEN))
    return p


def bed_lower():
    # The room view puts this picture's middle 115 units from the room's right wall, so the
    # right 65 units of the canvas lie outside the room: the headboard stands at the wall.
    p = Pic(360, 260)
    p.add(rect(190, 6, 100, 240, 30, WOOD), rect(206, 24, 68, 120, 20, light(WOOD, 0.25), False),
          rect(10, 120, 280, 90, 20, CREAM), rect(20, 200, 270, 40, 10, WOOD))
    return p


def bed_upper():
    p = Pic(360, 260)
    p.add(rect(4, 110, 34, 146, 14, WOOD), rect(4, 216, 288, 40, 12, WOOD_DARK))
    return p


def pillow(k):
    p = Pic(110, 70)
    c = light(BLUE, 0.55)  # both alike, as the bed task's pillows are (bedroom_bed.py)
    p.add(path("M12 14 Q55 2 98 14 Q108 35 98 56 Q55 68 12 56 Q2 35 12 14 Z", c),
          path("M30 30 Q55 24 80 30", None, shade(c), 3, opacity=0.7))
    return p


def bed_sheet():
    p = Pic(300, 140)
    p.add(path("M10 20 Q150 0 290 20 L290 110 Q150 140 10 120 Z", BLUE),
          path("M10 20 Q150 0 290 20 L290 44 Q150 30 10 44 Z", light(BLUE, 0.4)))
    for x in range(40, 280, 50):
        p.add(circle(x, 80, 8, YELLOW, False, opacity=0.9))
    return p


def basket(front):
    p = Pic(150, 130)
    if not front:
        p.add(ellipse(75, 34, 66, 18, shade(WOOD)))
        return p
    p.add(path("M10 34 L140 34 L124 124 L26 124 Z", WOOD))
    for x in range(30, 130, 22):
        p.add(line(x, 40, x - 4 + (x - 75) * 0.1, 118, WOOD_DARK, 3))
    for y in (60, 86, 110):
        p.add(line(18, y, 132, y, WOOD_DARK, 3, opacity=0.6))
    p.add(path("M10 34 Q75 50 140 34", None, INK, 4))
    return p


def basket_dresses():
    p = Pic(120, 60)
    p.add(path(blob(40, 34, 30, 8, 6, 0.2), PINK), path(blob(80, 30, 30, 9, 6, 0.2), SKY), path(blob(60, 22, 24, 10, 6, 0.2), YELLOW))
    return p


def teddy():
    p = Pic(100, 120)
    fur = mix(WOOD, ORANGE, 0.3)
    p.add(circle(24, 22, 14, fur), circle(76, 22, 14, fur), ellipse(50, 88, 34, 28, fur),
          ellipse(20, 100, 14, 12, fur), ellipse(80, 100, 14, 12, fur), circle(50, 44, 28, fur),
          ellipse(50, 52, 13, 10, light(fur, 0.5), False), circle(40, 38, 4, INK, False), circle(60, 38, 4, INK, False),
          circle(50, 48, 4, INK, False), ellipse(50, 88, 16, 14, light(fur, 0.4), False), circle(24, 22, 6, PINK, False),
          circle(76, 22, 6, PINK, False))
    return p


def dirty_cloth(k):
    cols = (BLUE, RED, GREEN, YELLOW, PINK, PURPLE)
    c = cols[k - 1]
    p = Pic(100, 80)
    if k in (1, 4):     # t-shirt
        p.add(path("M30 10 L44 10 Q50 18 56 10 L70 10 L94 28 L82 42 L72 34 L72 72 L28 72 L28 34 L18 42 L6 28 Z", c))
    elif k in (2, 5):   # sock
        p.add(path("M36 6 L62 6 L62 46 Q62 66 44 72 L20 74 Q8 70 12 60 Q18 52 36 48 Z", c),
              rect(36, 6, 26, 12, 3, CREAM, False))
    else:               # shorts
        p.add(path("M18 10 L82 10 L90 70 L58 70 L50 34 L42 70 L10 70 Z", c), rect(18, 10, 64, 10, 3, shade(c), False))
    p.add(group(smudges(14, 24, 70, 44, k * 13, count=2, size=0.7, opacity=0.5)))
    return p


def desk():
    """Its top's upper edge is 45 below the picture's: the map puts the clock and the finished
    teddy there (their feet at view y 418), so both stand on the desk, as the bed task leaves
    the teddy on a shelf beside its clock."""
    p = Pic(260, 160)
    p.add(rect(20, 65, 20, 91, 6, WOOD_DARK), rect(220, 65, 20, 91, 6, WOOD_DARK),
          rect(130, 65, 110, 76, 6, WOOD), rect(142, 78, 86, 24, 6, light(WOOD, 0.2)), rect(142, 108, 86, 24, 6, light(WOOD, 0.2)),
          rect(4, 45, 252, 28, 10, WOOD), rect(4, 45, 252, 10, 8, light(WOOD, 0.3), False), rect(4, 45, 252, 28, 10, None))
    return p


def clock():
    p = Pic(72, 76)
    p.add(circle(36, 36, 30, BLUE), circle(36, 36, 22, CREAM), line(36, 36, 36, 20, INK, 4), line(36, 36, 48, 40, INK, 4),
          circle(18, 10, 9, YELLOW), circle(54, 10, 9, YELLOW), rect(20, 62, 8, 12, 3, INK, False), rect(44, 62, 8, 12, 3, INK, False))
    return p


def pictures():
    pics = {
        "phs3_MV_Cleaner.png": cleaner,
        "Phase3_MainView_Dirt.png": floor_dirt,
        "Phas3_MV_Mirror2.png": lambda: mirror(False),
        "Phas3_MV_Mirror_Dirt.png": lambda: mirror(True),
        "Phs3_MV_BookRack1.png": lambda: clothes_shelf(False),
        "Phs3_MV_BookRack2.png": lambda: clothes_shelf(True),
        "Phase3_MV_Bed_Down2.png": bed_lower,
        "Phase3_MV_Bed_Up2.png": bed_upper,
        "Phase3_MV_Bed_Pillow1.png": lambda: pillow(1),
        "Phase3_MV_Bed_Pillow2.png": lambda: pillow(2),
        "Phase3_MV_Bed_Sheet2.png": bed_sheet,
        "Phs3_MV_Basket_back.png": lambda: basket(False),
        "Phs3_MV_Basket_Front.png": lambda: basket(True),
        "Phs3_MV_Basket_Dresses.png": basket_dresses,
        "Phase3_MainView_Teddy.png": teddy,
        "Phs3_MV_Desk.png": desk,
        "Phs3_MV_Clock.png": clock,
    }
    for k in range(1, 7):
        pics["Phase3_Dirty_Cloth%d.png" % k] = lambda k=k: dirty_cloth(k)
    return pics
