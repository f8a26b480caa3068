"""The language chooser: its dimmed backdrop, the box (drawn upright: the
chooser turns it by 90 degrees), the close button and the eleven language
buttons, each a flag-like card with the language's own name under it.
"""

from svgkit import (INK, CREAM, RED, BLUE, GREEN, YELLOW, ORANGE, PURPLE, WHITE, Pic, rect, circle, path, poly,
                    line, group, text, star_points, shade, light, mix, f)

CARD_W, CARD_H = 150, 136
FLAG_X, FLAG_Y, FLAG_W, FLAG_H = 15, 12, 120, 80


def stripes(colours, vertical):
    n = len(colours)
    out = []
    for i, c in enumerate(colours):
        if vertical:
            out.append(rect(FLAG_X + FLAG_W * i / n, FLAG_Y, FLAG_W / n + 0.5, FLAG_H, 0, c, False))
        else:
            out.append(rect(FLAG_X, FLAG_Y + FLAG_H * i / n, FLAG_W, FLAG_H / n + 0.5, 0, c, False))
    return out


def flag(tag):
    x, y, w, h = FLAG_X, FLAG_Y, FLAG_W, FLAG_H
    cx, cy = x + w / 2, y + h / 2
    if tag == 0:     # Chinese
        return [rect(x, y, w, h, 0, "#E53B2E", False), poly(star_points(x + 24, y + 24, 14), "#FFD83A", False)] + \
            [poly(star_points(x + 46 + dx, y + 12 + dy, 5), "#FFD83A", False)
             for dx, dy in ((0, 0), (8, 10), (8, 24), (0, 34))]
    if tag == 1:     # French
        return stripes(["#2B4FA8", WHITE, "#E53B2E"], True)
    if tag == 2:     # German
        return stripes(["#2A2A2A", "#E53B2E", "#FFCC2E"], False)
    if tag == 3:     # Spanish
        return [rect(x, y, w, h, 0, "#D9352A", False), rect(x, y + h / 4, w, h / 2, 0, "#FFC82E", False)]
    if tag == 4:     # Russian
        return stripes([WHITE, "#2B5BC0", "#E53B2E"], False)
    if tag == 5:     # Korean
        bars = []
        for bx, by, a in ((x + 22, y + 18, 35), (x + w - 22, y + 18, -35), (x + 22, y + h - 18, -35),
                          (x + w - 22, y + h - 18, 35)):
            bars.append(group([rect(-10, -8 + k * 6, 20, 3.5, 0, INK, False) for k in range(3)],
                              "translate(%s %s) rotate(%s)" % (f(bx), f(by), f(a))))
        return [rect(x, y, w, h, 0, WHITE, False), circle(cx, cy, 20, "#2B5BC0", False),
                path("M%s %s A20 20 0 0 1 %s %s A10 10 0 0 1 %s %s A10 10 0 0 0 %s %s Z" % (
                    f(cx - 20), f(cy), f(cx + 20), f(cy), f(cx), f(cy), f(cx - 20), f(cy)), "#E53B2E", False)] + bars
    if tag == 6:     # Japanese
        return [rect(x, y, w, h, 0, WHITE, False), circle(cx, cy, 22, "#E53B2E", False)]
    if tag == 7:     # Dutch
        return stripes(["#D9352A", WHITE, "#2B4FA8"], False)
    if tag == 8:     # Arabic: a green field with the script's letter
        return [rect(x, y, w, h, 0, "#2E9B4E", False),
                text(cx, cy + 20, "ع", 56, "Noto Sans Arabic", "700", WHITE)]
    if tag == 9:     # Hindi
        return stripes(["#FF9A33", WHITE, "#2E9B4E"], False) + [circle(cx, cy, 10, None, "#2B3C9B", 3)]
    if tag == 10:    # English
        return [rect(x, y, w, h, 0, "#2B3F8F", False),
                line(x, y, x + w, y + h, WHITE, 16), line(x + w, y, x, y + h, WHITE, 16),
                line(x, y, x + w, y + h, "#E53B2E", 5), line(x + w, y, x, y + h, "#E53B2E", 5),
                rect(cx - 12, y, 24, h, 0, WHITE, False), rect(x, cy - 12, w, 24, 0, WHITE, False),
                rect(cx - 7, y, 14, h, 0, "#E53B2E", False), rect(x, cy - 7, w, 14, 0, "#E53B2E", False)]
    raise ValueError(tag)


NAMES = {0: ("中文", "Noto Sans CJK SC"), 1: ("Français", "Noto Sans"), 2: ("Deutsch", "Noto Sans"),
         3: ("Español", "Noto Sans"), 4: ("Русский", "Noto Sans"), 5: ("한국어", "Noto Sans CJK KR"),
         6: ("日本語", "Noto Sans CJK JP"), 7: ("Nederlands", "Noto Sans"), 8: ("العربية", "Noto Sans Arabic"),
         9: ("हिन्दी", "Noto Sans Devanagari"), 10: ("English", "Noto Sans")}


def language_button(tag):
    p = Pic(CARD_W, CARD_H)
    name, family = NAMES[tag]
    p.defs.append('<clipPath id="flag"><rect x="%d" y="%d" width="%d" height="%d" rx="10"/></clipPath>' % (
        FLAG_X, FLAG_Y, FLAG_W, FLAG_H))
    p.add(rect(4, 6, CARD_W - 8, CARD_H - 8, 20, shade(CREAM), False),
          rect(4, 2, CARD_W - 8, CARD_H - 8, 20, CREAM),
          group(flag(tag), extra='clip-path="url(#flag)"'),
          rect(FLAG_X, FLAG_Y, FLAG_W, FLAG_H, 10, None),
          text(CARD_W / 2, 119, name, 22 if len(name) < 9 else 18, family, "700", INK))
    return p


def backdrop():
    p = Pic(854, 768)
    p.add(rect(0, 0, 854, 768, 0, INK, False, opacity=0.55))
    return p


def box():
    """Upright 600 x 620; turned by 90 degrees and widened 1.2 it frames the language grid."""
    p = Pic(600, 620)
    p.add(rect(6, 12, 588, 602, 36, shade(ORANGE), False),
          rect(6, 6, 588, 602, 36, ORANGE),
          rect(26, 26, 548, 562, 24, CREAM),
          rect(26, 26, 548, 562, 24, None, mix(ORANGE, CREAM, 0.5), 6, opacity=0.6))
    for i in range(6):
        p.add(circle(16, 70 + i * 96, 5, light(ORANGE, 0.6), False), circle(584, 70 + i * 96, 5, light(ORANGE, 0.6), False))
    return p


def close():
    p = Pic(86, 86)
    p.add(circle(43, 46, 39, shade(RED), False), circle(43, 43, 39, RED), circle(43, 43, 30, light(RED, 0.15), False),
          line(29, 29, 57, 57, WHITE, 10), line(57, 29, 29, 57, WHITE, 10), circle(43, 43, 39, None))
    return p


def pictures():
    pics = {"Complete_PopupBg.png": backdrop, "PopUp_Box.png": box, "PopUp_Close.png": close}
    for tag in range(11):
        pics["Language_%d.png" % tag] = lambda tag=tag: language_button(tag)
    return pics
