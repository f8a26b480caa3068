"""The study's stationery task: the desk seen from above with its drawer
(the lower background with the drawer's four compartments, the desk top that
lies over the drawer's back edge, the drawer's closed front), the fifteen
pieces of stationery with their shadows, and the highlight of a compartment.

Every place in the drawer is moulded to the shape of its piece, so the child
sees where each piece goes. The drawer keeps its place at the window's left
edge on a tall phone (its places move left with the room's inset), while the
desk top moves right with the room layer.
"""

from svgkit import (INK, CREAM, WOOD, WOOD_DARK, RED, BLUE, GREEN, YELLOW, ORANGE, PURPLE, PINK, GREY, WHITE,
                    OUTLINE, Pic, rect, circle, ellipse, path, poly, line, group, shade, light, mix, f, symbol, put)
from game_table import table

BOOK = (124, 156)
PEN = (56, 210)        # sketch pens 3 and 4 are 0.9 as long (their shadows are squeezed to match)
JAR = (104, 112)
PENCIL = (52, 214)
PAINTS = {1: RED, 2: ORANGE, 3: YELLOW, 4: GREEN, 5: BLUE, 6: PURPLE, 7: PINK}
PENS = {1: RED, 2: BLUE, 3: GREEN, 4: PURPLE}

# Drawer places (design x before the tall-phone inset, y) of items 1 to 15: the game's own
# table, so a piece's mould lies where the game puts the piece.
SLOTS = [tuple(place[0]) for place in table("game/rooms/phase1_stationery.cpp", "kPlaces")[1:]]
# The compartments' inner x ranges (books, colours, sketch pens, pencils).
COMPARTMENTS = [(10, 198), (212, 456), (470, 716), (730, 1014)]
DRAWER_TOP = 240       # the desk top's front edge; the drawer lies below it
DESK_WOOD = light(WOOD, 0.18)
DRAWER_WOOD = mix(WOOD, CREAM, 0.3)


def book(n):
    w, h = BOOK
    c = (RED, BLUE)[n - 1]
    p = Pic(w, h)
    p.add(rect(10, 6, w - 14, h - 10, 8, CREAM),                       # page edges
          path("M%s 14 L%s %s" % (f(w - 8), f(w - 8), f(h - 12)), None, mix(CREAM, INK, 0.25), 2),
          rect(4, 4, w - 16, h - 8, 10, c),
          rect(4, 4, 22, h - 8, 8, shade(c)),                          # spine
          rect(36, 20, w - 62, 18, 5, CREAM, False, opacity=0.9),
          symbol(n, 26 + (w - 42) / 2, h * 0.6, 28),
          path("M34 %s Q%s %s %s %s" % (f(h - 24), f(w / 2), f(h - 32), f(w - 26), f(h - 24)), None, light(c, 0.6), 4),
          rect(4, 4, w - 16, h - 8, 10, None))
    return p


def pen(n):
    w, h = PEN
    if n >= 3:
        h = round(h * 0.9)
    c = PENS[n]
    x0, bw = (w - 26) / 2, 26
    p = Pic(w, h)
    p.add(poly([(x0 + 6, h - 22), (x0 + bw - 6, h - 22), (w / 2 + 3, h - 4), (w / 2 - 3, h - 4)], c),  # felt tip
          rect(x0 + 2, h - 40, bw - 4, 20, 4, GREY),
          rect(x0, 54, bw, h - 92, 8, WHITE),                                                    # barrel
          rect(x0 + bw * 0.62, 58, bw * 0.38 - 2, h - 100, 4, shade(WHITE), False),
          rect(x0 + 3, 70, bw - 6, 30, 4, c, False),
          rect(x0, 54, bw, h - 92, 8, None),
          rect(x0 - 2, 6, bw + 4, 58, 10, c),                                                    # cap with its clip
          rect(x0 + bw - 2, 14, 7, 40, 3, shade(c)),
          line(x0 + 6, 16, x0 + 6, 50, CREAM, 4, opacity=0.55))
    return p


def jar(n):
    w, h = JAR
    c = PAINTS[n]
    p = Pic(w, h)
    p.add(rect(12, 30, w - 24, h - 36, 16, mix(c, WHITE, 0.15)),                             # the pot of paint
          rect(w - 36, 34, 20, h - 44, 10, shade(c), False),
          rect(24, 52, w - 48, 30, 6, CREAM),
          path("M32 70 Q44 58 52 68 T72 64", None, c, 6),
          rect(8, 8, w - 16, 28, 10, shade(c)),                                               # lid
          rect(14, 12, 30, 8, 4, light(c, 0.5), False, opacity=0.8),
          rect(12, 30, w - 24, h - 36, 16, None))
    return p


def pencil(n):
    w, h = PENCIL
    c = PAINTS[n]
    x0, bw = (w - 26) / 2, 26
    p = Pic(w, h)
    p.add(poly([(x0, 52), (w / 2, 8), (x0 + bw, 52)], mix(WOOD, CREAM, 0.4)),                 # sharpened wood
          poly([(w / 2 - 6, 21), (w / 2, 8), (w / 2 + 6, 21)], c, False),                        # lead
          rect(x0, 50, bw, h - 92, 3, c),                                                         # painted body
          rect(x0 + bw * 0.62, 52, bw * 0.38 - 2, h - 96, 2, shade(c), False),
          line(x0 + bw / 3, 56, x0 + bw / 3, h - 46, light(c, 0.5), 2, opacity=0.7),
          rect(x0, h - 44, bw, 14, 3, GREY),                                                      # ferrule
          rect(x0, h - 32, bw, 26, 8, PINK),                                                      # eraser
          rect(x0, 50, bw, h - 92, 3, None))
    return p


def shadow_of(pic):
    """A piece's shadow: its silhouette in ink, soft, on the same canvas (the game offsets it)."""
    s = Pic(pic.w, pic.h, defs=['<filter id="itemshadow" x="-20%%" y="-20%%" width="140%%" height="140%%">'
                               '<feFlood flood-color="%s" flood-opacity="0.35"/>'
                               '<feComposite in2="SourceAlpha" operator="in"/>'
                               '<feGaussianBlur stdDeviation="3"/></filter>' % INK] + pic.defs)
    s.add(group(pic.items, extra='filter="url(#itemshadow)"'))
    return s


def recess(pic):
    """A piece's moulded place in the drawer: its silhouette pressed into the wood."""
    fid = "recess"
    filt = ('<filter id="%s" x="-10%%" y="-10%%" width="120%%" height="120%%">'
            '<feFlood flood-color="%s" flood-opacity="0.55"/><feComposite in2="SourceAlpha" operator="in" result="fill"/>'
            '<feMorphology in="SourceAlpha" operator="dilate" radius="2" result="grow"/>'
            '<feComposite in="grow" in2="SourceAlpha" operator="out" result="rim"/>'
            '<feFlood flood-color="%s" flood-opacity="0.8"/><feComposite in2="rim" operator="in" result="rimc"/>'
            '<feMerge><feMergeNode in="fill"/><feMergeNode in="rimc"/></feMerge></filter>') % (
        fid, shade(DRAWER_WOOD), WOOD_DARK)
    return Pic(pic.w, pic.h, [group(pic.items, extra='filter="url(#%s)"' % fid)], pic.defs + [filt])


def item_picture(i):
    """The picture of item i at its place in the drawer (colours and pencils: any one of theirs)."""
    if i <= 2:
        return book(i)
    if i <= 6:
        return pen(i - 2)
    if i <= 10:
        return jar(i - 6)
    return pencil(i - 10)


def canvas(tall):
    return Pic(1112 if tall else 1024, 768), (44 if tall else 0)


def desk_top(p, ox):
    """The desk top above the drawer, with a green mat where the loose pieces lie."""
    dy = p.dy
    items = [rect(-10, -10, p.w + 20, dy(DRAWER_TOP) + 10, 0, DESK_WOOD, False)]
    for k, y in enumerate(range(300, 768, 70)):
        items.append(path("M-10 %s Q%s %s %s %s" % (f(dy(y)), f(p.w / 2), f(dy(y) + 10 - 20 * (k % 2)), f(p.w + 10),
                                                    f(dy(y))), None, shade(DESK_WOOD), 3, opacity=0.35))
    items += [rect(70 + ox, dy(690), 885, 340, 24, mix(GREEN, CREAM, 0.45), INK, OUTLINE, opacity=None,
                   extra='stroke-opacity="0.45"'),
              rect(92 + ox, dy(668), 841, 296, 16, None, mix(GREEN, CREAM, 0.25), 4, opacity=0.8)]
    # the front edge of the desk top, over the drawer's back
    items += [rect(-10, dy(DRAWER_TOP) - 26, p.w + 20, 26, 6, WOOD),
              rect(-10, dy(DRAWER_TOP) - 6, p.w + 20, 6, 0, shade(WOOD), False),
              line(-10, dy(DRAWER_TOP), p.w + 10, dy(DRAWER_TOP), INK, OUTLINE)]
    return items


def lower(tall):
    """Under everything: the open drawer with its moulded places, and the desk top."""
    p, ox = canvas(tall)
    dy = p.dy
    p.add(rect(-10, dy(DRAWER_TOP), p.w + 20, DRAWER_TOP + 10, 0, WOOD_DARK, False))
    for x0, x1 in COMPARTMENTS:
        p.add(rect(x0, dy(DRAWER_TOP) - 10, x1 - x0, DRAWER_TOP + 30, 10, DRAWER_WOOD, INK, OUTLINE,
                   extra='stroke-opacity="0.45"'),
              rect(x0 + 6, dy(DRAWER_TOP) + 2, x1 - x0 - 12, 10, 4, shade(DRAWER_WOOD), False, opacity=0.7))
    for i, (x, y) in enumerate(SLOTS, 1):
        put(p, recess(item_picture(i)), x, y)
    p.add(*desk_top(p, ox))
    return p


def upper(tall):
    """Over the pieces in the drawer: the desk top, whose front edge hides their far ends."""
    p, ox = canvas(tall)
    p.add(*desk_top(p, ox))
    return p


def drawer_front(tall):
    """The closed drawer: its front covers the compartments until it slides down out of sight."""
    p, ox = canvas(tall)
    dy = p.dy
    top = dy(DRAWER_TOP + 6)
    p.add(rect(-10, top, p.w + 20, DRAWER_TOP + 20, 12, WOOD, INK, OUTLINE, extra='stroke-opacity="0.6"'),
          rect(30, top + 30, 964, DRAWER_TOP - 50, 16, light(WOOD, 0.2), shade(WOOD), 4),
          rect(30 + 482 - 90, top + 70, 180, 40, 20, WOOD_DARK),
          rect(30 + 482 - 70, top + 78, 60, 10, 5, light(WOOD_DARK, 0.4), False, opacity=0.8),
          rect(30 + 482 - 50, top + 130, 100, 50, 8, CREAM),
          symbol(1, 30 + 482 - 20, top + 155, 12, YELLOW), symbol(4, 30 + 482 + 20, top + 155, 12, PINK))
    return p


def compartment_hint():
    """The pulsing highlight over the held piece's compartment (also over the bedroom's baskets)."""
    w, h = 200, 100
    p = Pic(w, h)
    p.add(rect(7, 7, w - 14, h - 14, 18, None, light(YELLOW, 0.5), 12, opacity=0.6),
          rect(7, 7, w - 14, h - 14, 18, None, YELLOW, 6),
          rect(7, 7, w - 14, h - 14, 18, None, INK, 1.5, opacity=0.4))
    return p


def pictures():
    pics = {"Phs3_DressView_basket_Hint.png": compartment_hint}
    for tall, sfx in ((False, ""), (True, "_I5")):
        pics["Phase1_4_backGround_Down%s.png" % sfx] = lambda tall=tall: lower(tall)
        pics["Phase1_4_backGround_Down_Close%s.png" % sfx] = lambda tall=tall: drawer_front(tall)
        pics["Phase1_4_backGround_up%s.png" % sfx] = lambda tall=tall: upper(tall)
    for n in (1, 2):
        pics["Pencil_ColorView_Book%d.png" % n] = lambda n=n: book(n)
        pics["Pencil_ColorView_Book%d_Shadow.png" % n] = lambda n=n: shadow_of(book(n))
    for n in range(1, 5):
        pics["Pencil_Color_Skel%d.png" % n] = lambda n=n: pen(n)
    pics["Pencil_Color_Skel_Shadow.png"] = lambda: shadow_of(pen(1))
    for n in range(1, 8):
        pics["Pencil_ColorView_Color%d.png" % n] = lambda n=n: jar(n)
        pics["Pencil_Color_Pencil%d.png" % n] = lambda n=n: pencil(n)
    pics["Pencil_ColorView_Color_Shadow.png"] = lambda: shadow_of(jar(1))
    pics["Pencil_Color_Pencil_Shadow.png"] = lambda: shadow_of(pencil(1))
    return pics
