"""The bedroom's clothes task: nappies and socks for the two baskets, dresses
lying on the shelf and the same dresses hanging on a hanger, the empty hanger,
the three-place basket (the outline of a free place is the study's
compartment highlight, study_stationery.py).

Layout the pictures keep (design units, the task's own points):
- a basket stands at (700, 443) or (910, 443) and shows three places, one over
  the other, centred 140 apart at y 280, 420 and 560 (the game's tables, read below);
- an empty hanger hangs at (190, 631) / (449, 631) with its hook's top at +50;
  a hanging dress at (187, 524) / (444, 510) draws the same hanger at its top;
- the pieces on the shelf stand 240 apart, so each stays narrower than 200.
"""

from svgkit import (INK, CREAM, WOOD, WOOD_DARK, BLUE, RED, GREEN, YELLOW, ORANGE, PURPLE, PINK, WHITE, GREY,
                    Pic, rect, circle, ellipse, path, line, group, shade, light, mix, f, lifted, target, OUTLINE)
from game_table import GameTableError, table

# Nappies: 1 blue with stars, 2 green with dots, 3 (already in the basket) yellow.
NAPPY_COLOURS = {1: light(BLUE, 0.55), 2: light(GREEN, 0.5), 3: light(YELLOW, 0.35)}
SOCK_COLOURS = {1: RED, 2: PURPLE, 3: ORANGE}
DRESS_COLOURS = {1: PINK, 2: BLUE, 3: YELLOW, 4: GREEN, 5: PURPLE, 6: RED}
BASKET_W, BASKET_H = 196, 464
# The basket's body starts this far below the picture's top: its places sit low in
# the picture (the lowest at -163), and the body must stay clear of the Next button.
BASKET_TOP = 44
PLACE_W, PLACE_H = 168, 118
CLOTHES_TASK = "game/rooms/phase3_clothes.cpp"


def basket_places():
    """The basket's places as SVG y offsets from its centre, top first: the game's basket
    places (its targets 1 to 6, each under the basket of its x) less the basket's point.
    One picture draws both baskets, so both must hold three places at the same heights."""
    baskets = table(CLOTHES_TASK, "kBasketPoints")[1:]
    places = table(CLOTHES_TASK, "kTargetPoints")[1:7]
    offsets = {tuple(sorted(by - y for x, y in places if x == bx)) for bx, by in baskets}
    if len(offsets) != 1 or len(next(iter(offsets))) != 3:
        raise GameTableError("%s: tables kBasketPoints, kTargetPoints: not three places at the same heights in "
                             "each basket" % CLOTHES_TASK)
    return next(iter(offsets))


BASKET_PLACES = basket_places()


def nappy(k):
    c = NAPPY_COLOURS[k]
    p = Pic(140, 110)
    body = "M12 18 Q70 4 128 18 L118 70 Q100 104 70 104 Q40 104 22 70 Z"
    p.add(path(body, CREAM),
          path("M12 18 Q70 4 128 18 L124 40 Q70 28 16 40 Z", c, False),       # waistband
          path("M22 70 Q40 104 70 104 Q100 104 118 70 Q96 86 70 86 Q44 86 22 70 Z", shade(CREAM), False),
          rect(14, 30, 24, 18, 6, c), rect(102, 30, 24, 18, 6, c),           # the two tabs
          path(body, None))
    if k == 1:
        from svgkit import star_points, poly
        p.add(poly(star_points(58, 60, 11), c, False), poly(star_points(84, 70, 8), c, False))
    elif k == 2:
        p.add(circle(56, 60, 7, c, False), circle(80, 58, 6, c, False), circle(68, 76, 6, c, False))
    else:
        p.add(path("M52 62 Q70 80 88 62", None, shade(c), 5))
    p.add(path("M26 22 Q60 14 96 18", None, WHITE, 4, opacity=0.6))
    return p


def sock(k):
    c = SOCK_COLOURS[k]
    p = Pic(110, 140)
    leg = "M30 8 L80 8 L80 78 Q80 112 56 126 Q40 134 20 130 Q4 126 6 110 Q8 96 30 84 Z"
    p.add(path(leg, c),
          path("M80 40 L80 78 Q80 112 56 126 Q40 134 22 130 Q56 118 62 86 L62 40 Z", shade(c), False),
          rect(28, 6, 54, 22, 6, CREAM),                                     # cuff
          line(40, 10, 40, 26, mix(CREAM, INK, 0.25), 3), line(54, 10, 54, 26, mix(CREAM, INK, 0.25), 3),
          line(68, 10, 68, 26, mix(CREAM, INK, 0.25), 3),
          path("M8 106 Q18 98 30 104 Q26 120 20 130 Q4 126 6 110 Z", CREAM, False),   # toe
          path("M34 40 L60 40 M34 58 L60 58", None, light(c, 0.5), 5),       # stripes
          path(leg, None))
    return p


def dress_shape(k):
    """The outline of dress k (its own cut), in a 160 x 190 box with the neck at the top middle."""
    if k in (1, 4):      # flared with short sleeves
        return "M60 10 Q80 24 100 10 L128 22 L146 52 L124 64 L116 54 L112 80 L150 176 Q80 192 10 176 L48 80 L44 54 L36 64 L14 52 L32 22 Z"
    if k in (2, 5):      # straight pinafore with straps
        return "M52 8 L66 8 L70 40 L90 40 L94 8 L108 8 L112 52 L134 176 Q80 188 26 176 L48 52 Z"
    return "M62 10 Q80 28 98 10 L120 18 L116 70 L142 176 Q80 190 18 176 L44 70 L40 18 Z"   # sleeveless


def dress_body(k, ox=0, oy=0):
    c = DRESS_COLOURS[k]
    d = dress_shape(k)
    items = [path(d, c),
             path("M112 80 L150 176 Q118 184 96 186 Q116 140 104 80 Z" if k in (1, 4) else
                  "M112 52 L134 176 Q110 184 94 186 Q114 130 100 52 Z" if k in (2, 5) else
                  "M116 70 L142 176 Q116 184 96 186 Q118 130 104 70 Z", shade(c), False),
             path("M%s Z" % d[1:].split(" Z")[0], None)]
    # a belt, a hem ribbon and a pattern, so every dress looks its own
    if k in (1, 4):
        items += [rect(46, 78, 68, 12, 5, CREAM, False), circle(80, 84, 7, YELLOW if k == 1 else PINK)]
    elif k in (2, 5):
        items += [rect(56, 84, 48, 34, 8, light(c, 0.5)), circle(80, 100, 6, CREAM, False)]
    else:
        items += [path("M46 70 Q80 80 116 70", None, CREAM, 6)]
    for i, (x, y) in enumerate(((50, 140), (80, 150), (110, 140), (64, 116), (96, 116))):
        items.append(circle(x, y, 5, CREAM, False, opacity=0.85))
    items.append(path("M20 172 Q80 186 140 172", None, light(c, 0.6), 5, opacity=0.9))
    items.append(path(d, None))
    return group(items, "translate(%s %s)" % (f(ox), f(oy)))


def dress_in_panel(k):
    """The dress lying on the shelf, a little tilted, as a child drops it."""
    p = Pic(176, 200)
    p.add(group([dress_body(k)], "translate(88 100) rotate(-6) translate(-80 -96)"))
    return p


def hanger(ox=0, oy=0):
    """An empty hanger: the hook's top at (ox + 85, oy), the bar 84 below."""
    items = [path("M85 34 L85 22 Q85 4 98 6 Q110 8 108 20", None, INK, 10),
             path("M85 34 L85 22 Q85 4 98 6 Q110 8 108 20", None, GREY, 5),
             path("M85 30 L10 80 Q4 86 12 88 L158 88 Q166 86 160 80 Z", WOOD),
             path("M30 84 L140 84", None, light(WOOD, 0.4), 3)]
    return group(items, "translate(%s %s)" % (f(ox), f(oy)))


def hanging_stick():
    p = Pic(170, 100)
    p.add(hanger(0, 0))
    return p


def dress_on_hanger(k):
    """The dress on its hanger; the hook's top is the picture's top edge, as on the empty hanger."""
    p = Pic(196, 316)
    p.add(hanger(13, 0), dress_body(k, 18, 76))
    # the shoulders rest on the hanger's bar
    p.add(path("M88 76 L30 86 L166 86 Z", None, WOOD_DARK, 3, opacity=0.6))
    return p


def basket():
    """A tall wicker organiser with three open places, one over the other."""
    w, h = BASKET_W, BASKET_H
    p = Pic(w, h)
    wick, dark = mix(WOOD, YELLOW, 0.25), shade(mix(WOOD, YELLOW, 0.25))
    t = BASKET_TOP
    p.add(rect(4, t, w - 8, h - t - 4, 22, wick),
          rect(w - 40, t + 4, 32, h - t - 12, 16, dark, False, opacity=0.7))
    for cy in (h / 2 + d for d in BASKET_PLACES):
        top = cy - PLACE_H / 2
        p.add(rect(14, top, w - 28, PLACE_H, 16, mix(wick, INK, 0.45)),
              rect(18, top + PLACE_H - 22, w - 36, 18, 8, shade(mix(wick, INK, 0.45)), False))
        for x in range(26, w - 20, 22):
            p.add(line(x, top - 10, x, top - 2, dark, 3, opacity=0.7))
    # weave lines across the rims between the places
    for y in [t + 10] + [h / 2 + d + PLACE_H / 2 + 10 for d in BASKET_PLACES[:2]]:
        p.add(path("M12 %s Q%s %s %s %s" % (f(y), f(w / 2), f(y + 8), f(w - 12), f(y)), None, dark, 3))
    p.add(rect(4, t, w - 8, h - t - 4, 22, None),
          path("M20 %s Q60 %s 110 %s" % (f(t + 14), f(t + 6), f(t + 10)), None, CREAM, 5, opacity=0.5))
    return p


def pictures():
    pics = {}
    for k in (1, 2, 3):
        pics["Pamper%d.png" % k] = lambda k=k: nappy(k)
        pics["Shocks%d.png" % k] = lambda k=k: sock(k)
    for k in (1, 2):
        pics["Shocks%d_Shadow.png" % k] = lambda k=k: lifted(sock(k))
    for k in range(1, 7):
        pics["Dress_In_Panel%d.png" % k] = lambda k=k: dress_in_panel(k)
        pics["Dress_On_Hanger%d.png" % k] = lambda k=k: dress_on_hanger(k)
    pics["Phs3_DressView_Dress_Hanging_Stick.png"] = hanging_stick
    pics["Phs3_DressView_basket.png"] = basket
    return pics
