"""The living room's objects in its room view on the map, dirty and finished:
shoe table, window and its dirt, the games corner (cabinet, television, CD
rack, cassettes, controller), ten toys with their shadows, sofa, table,
clock and painting.
"""

from svgkit import (floor_shadow, INK, CREAM, WOOD, WOOD_DARK, GREEN, BLUE, RED, YELLOW, ORANGE, PURPLE, PINK, SKY, SKY_LIGHT,
                    WHITE, GREY, DIRT, Pic, rect, circle, ellipse, path, poly, line, group, shade, light, mix, f,
                    blob, smudges, star_points)

SHOE_COLOURS = (RED, BLUE, GREEN, YELLOW, PURPLE, ORANGE)


def shoe(x, y, c, angle=0, scale=1.0):
    return group([path("M-26 0 L-26 -20 Q-22 -30 -10 -28 L0 -14 Q20 -12 28 -4 L28 4 L-26 4 Z", c),
                  rect(-28, 2, 58, 8, 4, CREAM), line(-14, -18, -4, -10, WHITE, 3)],
                 "translate(%s %s) rotate(%s) scale(%s)" % (f(x), f(y), f(angle), f(scale)))


def shoe_table(neat):
    p = Pic(200, 240)
    p.add(rect(10, 10, 180, 220, 10, WOOD), rect(24, 24, 152, 192, 6, mix(WOOD, CREAM, 0.35), False))
    for y in (86, 156, 214):
        p.add(rect(18, y, 164, 12, 4, light(WOOD, 0.15)))
    if neat:
        for row, y in enumerate((84, 154)):
            for i in range(3):
                c = SHOE_COLOURS[row * 3 + i]
                p.add(shoe(42 + i * 54, y - 6, c, 0, 0.7), shoe(62 + i * 54, y - 6, c, 0, 0.7))
    else:
        p.add(shoe(60, 80, RED, 0, 0.7), shoe(130, 152, GREEN, 0, 0.7),
              shoe(40, 200, BLUE, 60, 0.7), shoe(150, 208, YELLOW, -120, 0.7), shoe(110, 60, PURPLE, 30, 0.7))
    return p


def window(dirty):
    p = Pic(300, 240)
    if dirty:
        p.add(group(smudges(24, 24, 252, 192, 77, count=9, size=1.4, opacity=0.55)))
        return p
    p.add(rect(4, 4, 292, 232, 14, CREAM), rect(22, 22, 256, 196, 8, mix(SKY, SKY_LIGHT, 0.3)),
          ellipse(90, 150, 50, 18, WHITE, False), ellipse(120, 144, 40, 16, WHITE, False),
          circle(220, 70, 22, YELLOW, False),
          line(150, 22, 150, 218, CREAM, 12), line(22, 120, 278, 120, CREAM, 12),
          path("M40 40 L70 40 M40 56 L56 56", None, WHITE, 5, opacity=0.8))
    return p


def games_table():
    p = Pic(300, 150)
    p.add(rect(8, 20, 284, 124, 12, WOOD), rect(8, 20, 284, 18, 8, light(WOOD, 0.3)),
          rect(24, 48, 252, 76, 8, shade(WOOD)), rect(20, 136, 22, 12, 4, WOOD_DARK), rect(258, 136, 22, 12, 4, WOOD_DARK))
    return p


def tv():
    p = Pic(240, 170)
    p.add(rect(6, 6, 228, 150, 18, "#5A5A6E"), rect(22, 20, 196, 120, 10, "#7FC8F0"),
          path("M36 30 L90 30 M36 44 L64 44", None, WHITE, 6, opacity=0.7),
          rect(100, 154, 40, 12, 4, "#5A5A6E"))
    return p


def tv_shadow():
    return floor_shadow(260, 60, 130, 30, 110, 16, 6, opacity=0.3)


def cd_frame(full):
    p = Pic(220, 80)
    p.add(rect(4, 4, 212, 72, 8, WOOD_DARK), rect(14, 14, 192, 52, 4, mix(WOOD_DARK, INK, 0.3), False))
    # the task's shelf fills with one standard cassette, and places 1, 4 and 5 (counted from the right) start full
    for i in range(10):
        if full or i in (5, 6, 9):
            p.add(rect(18 + i * 19, 18, 16, 46, 3, BLUE, True, 2.5))
    return p


def cassette(colour):
    p = Pic(96, 62)
    p.add(rect(4, 4, 88, 54, 8, colour), rect(16, 14, 64, 22, 5, CREAM), circle(32, 25, 6, INK, False),
          circle(64, 25, 6, INK, False), poly([(22, 58), (28, 44), (68, 44), (74, 58)], shade(colour)))
    return p


def controller():
    p = Pic(120, 66)
    p.add(path("M22 12 Q60 4 98 12 Q118 18 114 48 Q110 62 94 58 L80 44 L40 44 L26 58 Q10 62 6 48 Q2 18 22 12 Z", GREY),
          rect(26, 20, 8, 22, 2, INK, False), rect(19, 27, 22, 8, 2, INK, False),
          circle(86, 24, 6, RED, False), circle(98, 34, 6, BLUE, False), circle(74, 34, 6, GREEN, False))
    return p


def toy(k):
    """Ten toys a child knows at a glance."""
    if k == 1:      # ball: big enough that the toy task's hand, 50 below its centre, still points at it
        p = Pic(104, 104)
        p.add(circle(52, 52, 47, RED), path("M6 52 Q52 28 98 52", None, WHITE, 10),
              path("M52 6 Q74 52 52 98", None, YELLOW, 10), circle(52, 52, 47, None))
    elif k == 2:    # rubber duck
        p = Pic(90, 80)
        p.add(ellipse(48, 54, 36, 22, YELLOW), circle(30, 28, 18, YELLOW), poly([(12, 28), (0, 34), (12, 38)], ORANGE),
              circle(26, 24, 3.5, INK, False), path("M44 50 Q56 60 70 48", None, shade(YELLOW), 4))
    elif k == 3:    # toy car
        p = Pic(100, 64)
        p.add(path("M8 40 L8 28 Q10 20 24 20 L34 6 L68 6 L80 20 Q94 22 94 34 L94 44 L8 44 Z", BLUE),
              rect(38, 10, 14, 12, 3, SKY_LIGHT), rect(56, 10, 14, 12, 3, SKY_LIGHT),
              circle(28, 46, 12, INK), circle(28, 46, 5, GREY, False), circle(74, 46, 12, INK), circle(74, 46, 5, GREY, False))
    elif k == 4:    # building blocks
        p = Pic(90, 84)
        p.add(rect(6, 40, 38, 38, 6, RED), rect(46, 40, 38, 38, 6, BLUE), rect(26, 4, 38, 38, 6, GREEN),
              path("M16 60 L34 60 M25 50 L25 70", None, WHITE, 4), circle(65, 59, 8, None, WHITE, 4),
              poly([(45, 14), (54, 32), (36, 32)], None, WHITE, 4))
    elif k == 5:    # teddy bear
        p = Pic(80, 90)
        p.add(circle(20, 20, 11, WOOD), circle(60, 20, 11, WOOD), ellipse(40, 66, 26, 22, WOOD), circle(40, 34, 22, WOOD),
              ellipse(40, 40, 10, 8, light(WOOD, 0.5), False), circle(32, 30, 3, INK, False), circle(48, 30, 3, INK, False),
              circle(40, 38, 3, INK, False))
    elif k == 6:    # robot
        p = Pic(70, 92)
        p.add(rect(14, 14, 42, 32, 8, GREY), rect(8, 48, 54, 30, 8, mix(GREY, BLUE, 0.4)), circle(27, 30, 5, YELLOW),
              circle(43, 30, 5, YELLOW), line(35, 14, 35, 4, INK, 4), circle(35, 4, 4, RED, False),
              rect(16, 78, 12, 12, 3, INK, False), rect(42, 78, 12, 12, 3, INK, False))
    elif k == 7:    # rocket
        p = Pic(64, 100)
        p.add(path("M32 4 Q56 30 50 76 L14 76 Q8 30 32 4 Z", WHITE), circle(32, 40, 9, SKY), poly([(14, 60), (2, 88), (16, 78)], RED),
              poly([(50, 60), (62, 88), (48, 78)], RED), path("M22 78 L32 98 L42 78 Z", ORANGE))
    elif k == 8:    # drum
        p = Pic(90, 76)
        p.add(rect(10, 22, 70, 44, 8, RED), ellipse(45, 22, 35, 12, CREAM), path("M12 30 L30 62 L48 30 L66 62 L78 30", None, YELLOW, 4),
              line(56, 6, 80, 0, WOOD_DARK, 5), line(30, 6, 10, 0, WOOD_DARK, 5))
    elif k == 9:    # star cushion
        p = Pic(84, 84)
        p.add(poly(star_points(42, 44, 38, 0.52), YELLOW), circle(34, 40, 3, INK, False), circle(50, 40, 3, INK, False),
              path("M36 52 Q42 57 48 52", None, INK, 3))
    else:           # xylophone
        p = Pic(104, 66)
        cols = (RED, ORANGE, YELLOW, GREEN, BLUE)
        p.add(rect(6, 44, 92, 12, 5, WOOD_DARK))
        for i, c in enumerate(cols):
            p.add(rect(10 + i * 18, 8 + i * 4, 14, 46 - i * 6, 4, c))
    return p


def toy_shadow(k):
    t = toy(k)
    p = Pic(t.w, t.h)
    p.add(group(t.items, extra='filter="url(#toyshadow)"'))
    p.defs += t.defs + ['<filter id="toyshadow"><feFlood flood-color="#4A2C1D" flood-opacity="0.35"/>'
                        '<feComposite in2="SourceAlpha" operator="in"/><feGaussianBlur stdDeviation="3"/></filter>']
    return p


def sofa():
    # The room view puts this picture's middle 24 units from the room's left wall, so the left
    # 150 units of the canvas lie outside the room: the sofa stands in the right part, its arm
    # against the wall.
    p = Pic(340, 220)
    p.add(rect(176, 10, 150, 130, 36, PURPLE), rect(154, 80, 58, 120, 24, shade(PURPLE)), rect(278, 80, 58, 120, 24, shade(PURPLE)),
          rect(196, 104, 96, 70, 20, light(PURPLE, 0.25)), rect(172, 170, 150, 32, 12, PURPLE),
          rect(180, 200, 16, 16, 4, WOOD_DARK), rect(300, 200, 16, 16, 4, WOOD_DARK))
    return p


def coffee_table():
    p = Pic(220, 110)
    p.add(rect(30, 30, 18, 76, 6, WOOD_DARK), rect(172, 30, 18, 76, 6, WOOD_DARK),
          ellipse(110, 30, 104, 24, WOOD), ellipse(110, 24, 92, 14, light(WOOD, 0.3), False))
    return p


def clock():
    p = Pic(100, 100)
    p.add(circle(50, 50, 44, ORANGE), circle(50, 50, 34, CREAM), line(50, 50, 50, 24, INK, 5), line(50, 50, 68, 58, INK, 5),
          circle(50, 50, 5, INK, False))
    return p


def wall_painting():
    p = Pic(120, 150)
    p.add(rect(4, 4, 112, 142, 8, WOOD_DARK), rect(16, 16, 88, 118, 4, SKY_LIGHT),
          path("M16 110 Q50 80 104 100 L104 134 L16 134 Z", GREEN, False), circle(60, 58, 16, PINK, False),
          rect(58, 72, 4, 40, 2, GREEN, False))
    return p


def pictures():
    pics = {
        "Phase2_MainView_Shoes_Table1.png": lambda: shoe_table(False),
        "Phase2_MainView_Shoes_Table3.png": lambda: shoe_table(True),
        "Phase2_MainView_Window.png": lambda: window(False),
        "Phase2_MainView_Window_Dirt.png": lambda: window(True),
        "Phase2_MainView_Games_Table.png": games_table,
        "Phase2_MainView_Games_TV.png": tv,
        "Phase2_MainView_Games_TV_Shadow.png": tv_shadow,
        "Phase2_MainView_Games_Cd_Frame.png": lambda: cd_frame(False),
        "Phase2_MainView_Games_Cd_Frame2.png": lambda: cd_frame(True),
        "Phase2_MainView_Games_Cassette1.png": lambda: cassette(RED),
        "Phase2_MainView_Games_Cassette2.png": lambda: cassette(GREEN),
        "Phase2_MainView_Games.png": controller,
        "Phase2_MainView_Sofa2.png": sofa,
        "Phase2_MainView_Table.png": coffee_table,
        "Phase2_MainView_Clock.png": clock,
        "Phase2_MainView_Painting.png": wall_painting,
    }
    for k in range(1, 11):
        pics["Phase2_MainView_Toy%d.png" % k] = lambda k=k: toy(k)
        pics["Phase2_MainView_Toy%d_Shadow.png" % k] = lambda k=k: toy_shadow(k)
    return pics
