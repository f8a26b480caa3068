"""The room map's building: sky and ground (two background bands, normal and
tall-phone), clouds, trees, the paths, the storey frame and the three dirty
room pictures behind the building that carry the rooms' tap areas.

Everything is drawn in building coordinates (0 at the building's bottom, y up)
and cut into the two bands the map places (BANDS), the tall forms 88 wider
(the screen moves right by 44 there).
"""

from svgkit import (INK, CREAM, WOOD, WOOD_DARK, GREEN, BLUE, RED, YELLOW, ORANGE, PURPLE, PINK, SKY,
                    SKY_LIGHT, GRASS, WHITE, DIRT, Pic, rect, circle, ellipse, path, poly, line, group, shade, light,
                    mix, f, blob, smudges, put)
import room_backgrounds as rb

FACADE = "#F3B98A"
ROOF = "#E0584A"
STOREYS = (1160, 1775, 2390)       # frame centres
FRAME_W, FRAME_H = 836, 628        # holds a room view of 800 x 600 (1024 x 768 at 0.78)
TOP = 4284


def building_scene(W, ox):
    """All of the building in one list of SVG fragments, y measured down from TOP."""
    def Y(b):
        return TOP - b

    items = ['<rect x="0" y="0" width="%d" height="%d" fill="url(#mapsky)"/>' % (W, TOP)]
    items.append(circle(860 + ox, Y(3060), 110, "#FFEBA8", False))
    items.append(circle(860 + ox, Y(3060), 80, YELLOW, False))
    for i, (x, y, r) in enumerate([(150, 3300, 70), (700, 3500, 60), (300, 3750, 80), (880, 3800, 56)]):
        items.append(ellipse(x + ox, Y(y), r * 1.4, r * 0.6, WHITE, False, opacity=0.8))
    # ground: far hills, near lawn
    items.append(path("M0 %s Q%s %s %s %s Q%s %s %s %s L%s %s L0 %s Z" % (
        f(Y(700)), f(W * 0.3), f(Y(880)), f(W * 0.55), f(Y(700)), f(W * 0.8), f(Y(560)), f(W), f(Y(720)),
        f(W), f(TOP), f(TOP)), mix(GRASS, SKY, 0.35), False))
    items.append(rect(0, Y(600), W, 600, 0, GRASS, False))
    items.append(path("M0 %s Q%s %s %s %s L%s %s L0 %s Z" % (f(Y(600)), f(W / 2), f(Y(640)), f(W), f(Y(600)),
                                                          f(W), f(TOP), f(TOP)), GRASS, False))
    for i in range(40):
        x = (i * 197) % W
        y = 80 + (i * 131) % 480
        items.append(path("M%s %s q6 -18 12 0 q6 -14 12 0" % (f(x), f(Y(y))), None, mix(GRASS, "#3E9B3A", 0.5), 3))
    # the facade: three storeys over a ground floor, a roof on top
    x0, x1 = 66 + ox, 958 + ox
    items.append(rect(x0, Y(2712), x1 - x0, 2712 - 560, 10, FACADE, True, opacity=None))
    for i in range(60):
        bx = x0 + 20 + (i * 151) % (x1 - x0 - 60)
        by = 600 + (i * 89) % 2080
        items.append(rect(bx, Y(by), 34, 16, 4, mix(FACADE, "#C97B4A", 0.35), False, opacity=0.6))
    items.append(rect(x0 - 12, Y(2730), 30, 2730 - 560, 8, shade(FACADE)))
    items.append(rect(x1 - 18, Y(2730), 30, 2730 - 560, 8, shade(FACADE)))
    # ground floor: a door, two windows, steps
    cx = 512 + ox
    items += [rect(cx - 70, Y(800), 140, 240, 60, WOOD), rect(cx - 56, Y(786), 112, 226, 50, light(WOOD, 0.2)),
              circle(cx + 36, Y(670), 8, YELLOW), rect(cx - 110, Y(566), 220, 22, 8, "#C9B8A6"),
              rect(cx - 90, Y(588), 180, 22, 8, "#D9CCBD")]
    for wx in (230, 794):
        items += [rect(wx - 70 + ox, Y(780), 140, 120, 16, CREAM), rect(wx - 58 + ox, Y(768), 116, 96, 10, mix(SKY, SKY_LIGHT, 0.3)),
                  line(wx + ox, Y(768), wx + ox, Y(672), CREAM, 8), rect(wx - 84 + ox, Y(664), 168, 16, 6, WOOD),
                  ellipse(wx - 40 + ox, Y(660), 26, 16, PINK, True, 3), ellipse(wx + 40 + ox, Y(660), 26, 16, YELLOW, True, 3)]
    # roof with a chimney and a round attic window
    items += [rect(700 + ox, Y(3010), 70, 160, 6, shade(ROOF)),
              path("M%s %s L%s %s Q%s %s %s %s L%s %s Z" % (f(x0 - 50), f(Y(2700)), f(cx - 40), f(Y(2990)), f(cx), f(Y(3010)),
                                                          f(cx + 40), f(Y(2990)), f(x1 + 50), f(Y(2700))), ROOF),
              path("M%s %s L%s %s" % (f(x0 - 40), f(Y(2730)), f(x1 + 40), f(Y(2730))), None, shade(ROOF), 8),
              circle(cx, Y(2810), 46, CREAM), circle(cx, Y(2810), 34, mix(SKY, SKY_LIGHT, 0.3)),
              line(cx - 34, Y(2810), cx + 34, Y(2810), CREAM, 6), line(cx, Y(2776), cx, Y(2844), CREAM, 6)]
    return items


# Building y ranges of the two bands. The map centres them at 1024 / 2594, on a tall
# phone at 1320 / 3314; a tall band starts at 296 (the view never shows lower than
# 770) so that no picture is taller than 2048, the texture limit of older phones.
# The upper 4:3 band reaches one unit further each way (still centred on 2594): at the map's top
# scroll limit the window shows building y up to 3141, and a band ending at 3140 left a black line.
BANDS = {False: ((0, 2048), (2046, 3142)), True: ((296, 2344), (2344, 4284))}


def band(tall, upper):
    W = 1112 if tall else 1024
    ox = 44 if tall else 0
    lo, hi = BANDS[tall][1 if upper else 0]
    p = Pic(W, hi - lo)
    p.defs.append('<linearGradient id="mapsky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="%d">'
                  '<stop offset="0" stop-color="#5FB8EC"/><stop offset="0.7" stop-color="%s"/>'
                  '<stop offset="1" stop-color="%s"/></linearGradient>' % (TOP, SKY, SKY_LIGHT))
    p.add(group(building_scene(W, ox), "translate(0 %s)" % f(hi - TOP)))
    return p


def storey_frame():
    p = Pic(FRAME_W, FRAME_H)
    bx, by = (FRAME_W - 800) / 2, (FRAME_H - 600) / 2
    ring = "M0 0 H%d V%d H0 Z M%s %s V%s H%s V%s Z" % (FRAME_W, FRAME_H, f(bx), f(by), f(by + 600), f(bx + 800), f(by))
    p.add(path(ring, WOOD, False, extra='fill-rule="evenodd"'),
          rect(2, 2, FRAME_W - 4, FRAME_H - 4, 10, None),
          rect(bx, by, 800, 600, 4, None),
          rect(2, FRAME_H - 10, FRAME_W - 4, 8, 4, WOOD_DARK, False))
    for x in (bx / 2, FRAME_W - bx / 2):
        for y in (by / 2 + 40, FRAME_H - by / 2 - 40):
            p.add(circle(x, y, 4, WOOD_DARK, False))
    return p


def cloud():
    p = Pic(320, 150)
    p.add(path("M40 120 Q6 118 14 88 Q22 60 62 66 Q70 24 120 26 Q160 4 196 36 Q236 20 258 56 Q306 58 304 94 "
               "Q302 124 262 122 Z", WHITE, True, 4, opacity=0.96),
          path("M70 110 Q140 124 240 108", None, mix(SKY, WHITE, 0.5), 6, opacity=0.8))
    return p


def tree(kind):
    sizes = {1: (200, 300), 2: (180, 260), 3: (150, 240), 4: (190, 250)}
    w, h = sizes[kind]
    p = Pic(w, h)
    trunk_h = h * 0.36
    p.add(rect(w / 2 - 14, h - trunk_h - 6, 28, trunk_h, 8, WOOD_DARK))
    greens = (GREEN, mix(GREEN, "#2E8B57", 0.35), mix(GREEN, YELLOW, 0.2))
    if kind == 3:      # a tall cypress
        p.add(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(w / 2), f(8), f(w - 8), f(h * 0.45), f(w / 2), f(h - trunk_h),
                                                          f(8), f(h * 0.45), f(w / 2), f(8)), greens[1]))
    else:
        crown = h - trunk_h
        for i, (dx, dy, r) in enumerate([(0, 0.42, 0.36), (-0.22, 0.58, 0.26), (0.22, 0.58, 0.26), (0, 0.26, 0.28)]):
            p.add(path(blob(w / 2 + dx * w, crown * dy + 4, r * w, kind * 7 + i, 7, 0.15), greens[(i + kind) % 3]))
        if kind in (1, 4):
            for fx, fy in ((0.35, 0.35), (0.62, 0.5), (0.45, 0.62)):
                p.add(circle(w * fx, crown * fy, 8, RED if kind == 1 else PINK, True, 3))
    return p


def down_path():
    p = Pic(320, 200)
    p.add(path("M120 4 L200 4 L300 196 L20 196 Z", "#E8D9C4", True, 4))
    for i, (y, x) in enumerate([(30, 150), (70, 130), (70, 190), (116, 110), (116, 200), (164, 90), (164, 230)]):
        p.add(ellipse(x, y, 26 + i * 2, 12 + i, "#CDBBA2", False))
    return p


def upper_path():
    """A garland of little flags across the roof."""
    p = Pic(760, 110)
    p.add(path("M10 20 Q380 100 750 20", None, INK, 4))
    cols = (RED, YELLOW, BLUE, GREEN, PURPLE, ORANGE, PINK)
    for i in range(13):
        t = (i + 0.5) / 13
        x = 10 + 740 * t
        y = 20 + 160 * t * (1 - t) - 2
        p.add(poly([(x - 18, y), (x + 18, y), (x, y + 38)], cols[i % len(cols)], True, 3))
    return p


# Room pictures: the map centres them at building y 1160, 1750 and 2390, and a tap
# counts for the first room whose picture holds it, so each one covers its own storey
# and no more. The three room views show 855-1454, 1469-2068 and 2094-2693 of the
# building, 112-911 across: the study and the living room meet at 1461 in the gap
# between them; the living room's picture (centred 19 below its view) reaches 2039,
# under its ceiling, and the bedroom's starts at 2081 in the next gap. All three are
# as wide as the storey frame. The rooms' tap rectangles are cut to these pictures,
# so a tap in one storey never opens another storey's task.
ROOM_PICTURE = {1: (836, 602), 2: (836, 578), 3: (836, 618)}


def dirty_room(room):
    w, h = ROOM_PICTURE[room]
    p = Pic(w, h)
    inner = {1: rb.study_main, 2: lambda: rb.living_background(4, False), 3: lambda: rb.bedroom_background(4, False)}[room]()
    put(p, inner, w / 2, h / 2, scale=0.78)
    p.add(group(smudges(w / 2 - 400, h / 2 - 300, 800, 600, room * 31, count=10, size=1.3, opacity=0.6)))
    return p


def pictures():
    pics = {
        "Level_BG_1_Ipad.png": lambda: band(False, False),
        "Level_BG_2_Ipad.png": lambda: band(False, True),
        "Level_BG_1_i5.png": lambda: band(True, False),
        "Level_BG_2_i5.png": lambda: band(True, True),
        "Level3_Levels_Frame.png": storey_frame,
        "Level_Cloud.png": cloud,
        "Level_Building_Down_Path.png": down_path,
        "Level_Building_Upper_Path.png": upper_path,
    }
    for k in range(1, 5):
        pics["Level_Tree%d.png" % k] = lambda k=k: tree(k)
    for r in range(1, 4):
        pics["Level%d_Dirty_Room.png" % r] = lambda r=r: dirty_room(r)
    return pics
