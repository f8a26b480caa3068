"""The living room's cassette-shelf task: the wall shelf with its ten places,
the glow that shows it while a cassette is held, and ten cassettes standing
upright in their cases (with their lifted forms). Cassette 5 is the standard
one every filled place shows.

The places stand 80 apart (70 between places 4 and 5 and between 9 and 10),
so a cassette is narrower than 66: neighbours on the shelf never touch.
"""

from svgkit import (INK, CREAM, WOOD, WOOD_DARK, RED, BLUE, GREEN, YELLOW, PURPLE, ORANGE, PINK, WHITE, GREY,
                    Pic, rect, circle, path, line, shade, light, mix, lifted, f)

CASSETTE = (60, 92)
# Label colours of cassettes 1 to 10; 5 is the standard shelved one.
LABELS = {1: RED, 2: GREEN, 3: ORANGE, 4: PINK, 5: BLUE, 6: PURPLE, 7: YELLOW, 8: RED, 9: GREEN, 10: ORANGE}
# Shelf: centred on design (525, 484); its places' centres at y 484 from x 187 to 887.
SHELF = (820, 150)
PLACES_X = (887, 807, 727, 647, 577, 497, 417, 337, 257, 187)


def cassette(k):
    w, h = CASSETTE
    c = LABELS[k]
    case = mix(GREY, WHITE, 0.55)
    p = Pic(w, h)
    p.add(rect(3, 3, w - 6, h - 6, 8, case),
          rect(w - 16, 6, 10, h - 12, 5, shade(case), False),
          rect(10, 10, w - 20, h - 20, 5, c),
          rect(16, 18, w - 32, 22, 4, CREAM, False),
          line(20, 26, w - 22, 26, mix(c, INK, 0.4), 3), line(20, 33, w - 28, 33, mix(c, INK, 0.4), 3),
          # the tape window with its two reels
          rect(17, 48, w - 34, 28, 8, mix(INK, GREY, 0.35)),
          circle(w / 2 - 7, 62, 6, WHITE, INK, 2.5), circle(w / 2 + 7, 62, 6, WHITE, INK, 2.5),
          path("M9 12 L9 %s" % f(h - 24), None, WHITE, 3, opacity=0.7),
          rect(3, 3, w - 6, h - 6, 8, None))
    return p


def shelf():
    w, h = SHELF
    p = Pic(w, h)
    left = 525 - w / 2
    back = mix(WOOD, CREAM, 0.35)
    p.add(rect(4, 4, w - 8, h - 8, 18, WOOD),
          rect(22, 20, w - 44, h - 44, 10, back, False),
          rect(22, 20, w - 44, 12, 6, shade(back), False, opacity=0.7),
          rect(4, h - 30, w - 8, 26, 10, light(WOOD, 0.1)),
          rect(14, h - 14, w - 28, 6, 3, shade(WOOD), False))
    # a faint groove under each place, so the empty places read as places
    for x in PLACES_X:
        cx = x - left
        p.add(rect(cx - 26, h - 36, 52, 8, 4, shade(back), False, opacity=0.8),
              rect(cx - 24, 36, 48, h - 78, 8, None, shade(back), 3, opacity=0.45))
    p.add(rect(4, 4, w - 8, h - 8, 18, None))
    return p


def shelf_hint():
    """The glow round the shelf: wider than it on every side, drawn under it."""
    w, h = SHELF[0] + 40, SHELF[1] + 40
    p = Pic(w, h)
    p.defs.append('<filter id="shelfglow" x="-10%" y="-20%" width="120%" height="140%">'
                  '<feGaussianBlur stdDeviation="5"/></filter>')
    p.add(rect(8, 8, w - 16, h - 16, 30, YELLOW, False, opacity=0.85, extra='filter="url(#shelfglow)"'),
          rect(12, 12, w - 24, h - 24, 26, None, mix(YELLOW, WHITE, 0.4), 8))
    return p


def pictures():
    pics = {
        "Phase2_GameView_CD_Frame.png": shelf,
        "phs2_GameView_CD_Frame_Hint.png": shelf_hint,
    }
    for k in range(1, 11):
        pics["Game_View_Casstte%d.png" % k] = lambda k=k: cassette(k)
        pics["Game_View_Casstte%d_Shadow.png" % k] = lambda k=k: lifted(cassette(k))
    return pics
