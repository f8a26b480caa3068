"""The title screen (room, stool, table, buttons with their bases) and the
eleven title pictures: the game's three-line title in each language, with
the texts of the string table so the title reads the same everywhere.
"""

from svgkit import (INK, CREAM, WALL_STUDY, WOOD, WOOD_DARK, GREEN, BLUE, RED, YELLOW, ORANGE, PURPLE, PINK,
                    WHITE, Pic, rect, circle, ellipse, path, line, group, text, shade, light, mix, f, star_points,
                    poly)
import furniture as fu
import icons

# Line colours of the title (STYLE.md, Text).
LINE_COLOURS = ("#B46BE4", "#FF5C56", "#9C5235")

# language file suffix -> (font family, the three lines)
TITLES = {
    "title": ("Noto Sans", ("Wumble Nook", "Folded And", "Tidy Up")),
    "Chinese(Simplified)": ("Noto Sans CJK SC", ("温布尔小窝", "叠一叠", "收拾好")),
    "French": ("Noto Sans", ("Wumble Nook", "Plié et", "Rangé")),
    "German": ("Noto Sans", ("Wumble Nook", "Gefaltet und", "Aufgeräumt")),
    "Spanish": ("Noto Sans", ("Wumble Nook", "Doblado y", "Ordenado")),
    "Dutch": ("Noto Sans", ("Wumble Nook", "Gevouwen en", "Opgeruimd")),
    "Russian": ("Noto Sans", ("Вамбл Нук", "Сложено и", "Убрано")),
    "Korean": ("Noto Sans CJK KR", ("웜블 누크", "접고", "정리해요")),
    "Japanese": ("Noto Sans CJK JP", ("ワンブル・ヌック", "たたんで", "おかたづけ")),
    "Arabic": ("Noto Sans Arabic", ("وامبل نوك", "مطويّ", "ومرتّب")),
    "Hindi": ("Noto Sans Devanagari", ("वम्बल नुक", "तह किया और", "साफ़-सुथरा")),
}

TITLE_W, TITLE_H = 600, 290


def title_picture(lang):
    family, lines = TITLES[lang]
    p = Pic(TITLE_W, TITLE_H)
    # the lines sit 79 apart, as the title's own three labels do
    ys = (66, 145, 224)
    sizes = (80, 70, 70)
    for (s, y, size, colour) in zip(lines, ys, sizes, LINE_COLOURS):
        longest = max(len(s), 1)
        # long lines shrink to stay inside the picture
        k = min(1.0, 11.0 / longest) if family == "Noto Sans" else 1.0
        if "CJK" in family:
            # a CJK glyph is a full em wide: seven of them fill the picture at the top line's size
            k = min(1.0, 6.8 / longest)
        fs = size * k
        base = y + fs * 0.36
        p.add(text(TITLE_W / 2, base, s, fs, family, "900", INK, stroke=INK, sw=22),
              text(TITLE_W / 2, base, s, fs, family, "900", WHITE, stroke=WHITE, sw=14),
              text(TITLE_W / 2, base, s, fs, family, "900", colour))
    # the top line runs nearly edge to edge, so the stars sit in the gaps beside the shorter lines
    for x, y, r, c in ((38, 128, 14, YELLOW), (580, 150, 12, PINK), (24, 250, 11, GREEN)):
        p.add(poly(star_points(x, y, r), c, True, 3))
    return p


def title_background(tall):
    p = Pic(1112 if tall else 1024, 768)
    ox = 44 if tall else 0
    fu.wall_and_floor(p, mix(WALL_STUDY, PINK, 0.12), 250, pattern="dots")
    fu.window(p, 870, 560, 170, 150, ox)
    fu.picture_on_wall(p, 140, 450, 130, 100, ox)
    fu.plant(p, 960, 246, 0.8, ox)
    fu.rug(p, 530, 120, 430, 80, mix(PURPLE, WALL_STUDY, 0.45), ox)
    return p


def stool():
    p = Pic(170, 200)
    p.add(rect(28, 60, 16, 136, 6, WOOD_DARK), rect(126, 60, 16, 136, 6, WOOD_DARK),
          rect(36, 130, 98, 12, 5, WOOD),
          ellipse(85, 48, 80, 34, RED), ellipse(85, 38, 74, 26, light(RED, 0.25), False),
          path("M15 48 Q85 100 155 48", None, INK, 4))
    return p


def table():
    p = Pic(440, 240)
    p.add(rect(54, 70, 26, 166, 8, WOOD_DARK), rect(360, 70, 26, 166, 8, WOOD_DARK),
          rect(10, 40, 420, 40, 16, WOOD), rect(10, 40, 420, 14, 10, light(WOOD, 0.3), False),
          rect(30, 80, 380, 22, 8, shade(WOOD)),
          rect(10, 40, 420, 40, 16, None))
    return p


def base(size, colour, hole, lift):
    """The bezel round a title button: the game draws it above its button, so it is a ring
    whose hole (radius `hole`) sits `lift` units above the ring's centre, over the button."""
    p = Pic(size, size)
    c = size / 2
    r = c - 6
    ring = ("M{0} {1} m-{2} 0 a{2} {2} 0 1 0 {3} 0 a{2} {2} 0 1 0 -{3} 0 Z "
            "M{0} {4} m-{5} 0 a{5} {5} 0 1 1 {6} 0 a{5} {5} 0 1 1 -{6} 0 Z").format(
        f(c), f(c), f(r), f(2 * r), f(c - lift), f(hole), f(2 * hole))
    p.add(path(ring, shade(colour), False, extra='fill-rule="evenodd" transform="translate(0 4)"'),
          path(ring, colour, True, extra='fill-rule="evenodd"'),
          circle(c, c - lift, hole + 6, None, light(colour, 0.45), 5),
          path("M%s %s A%s %s 0 0 1 %s %s" % (f(c - r * 0.75), f(c - r * 0.35), f(r * 0.85), f(r * 0.85),
                                             f(c - r * 0.2), f(c - r * 0.83)), None, WHITE, 5, opacity=0.6))
    return p


def glow(w, h, colour):
    """The soft halo behind a title button's base."""
    p = Pic(w, h)
    p.defs.append('<radialGradient id="halo"><stop offset="0" stop-color="%s" stop-opacity="0.55"/>'
                  '<stop offset="0.7" stop-color="%s" stop-opacity="0.25"/>'
                  '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (colour, colour, colour))
    p.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#halo)"/>' % (f(w / 2), f(h / 2), f(w / 2), f(h / 2)))
    return p


def pictures():
    pics = {}
    for lang in TITLES:
        name = "Baby_title.png" if lang == "title" else "Baby_%s.png" % lang
        pics[name] = lambda lang=lang: title_picture(lang)
    pics.update({
        "Baby_bg.png": lambda: title_background(False),
        "Baby_iphone-bg.png": lambda: title_background(True),
        "Baby_stul.png": stool,
        "Baby_table.png": table,
        "Baby_sound-on.png": lambda: icons.button(106, "note", ORANGE, colour=BLUE),
        "Baby_sound-off.png": lambda: icons.button(106, "note", ORANGE, colour=BLUE, off=True),
        "Baby_vocal-on.png": lambda: icons.button(86, "mic", PURPLE, colour=RED),
        "Baby_vocal-off.png": lambda: icons.button(86, "mic", PURPLE, colour=RED, off=True),
        "Baby_multy.png": lambda: icons.button(86, "globe", PURPLE, colour=BLUE),
        "btn_play.png": lambda: icons.button(134, "play", GREEN, colour=GREEN),
        "Play_1.png": lambda: base(200, ORANGE, 70, 9),
        "Play_2.png": lambda: glow(300, 240, YELLOW),
        "Sound_1.png": lambda: base(160, BLUE, 55, 7),
        "Sound_2.png": lambda: glow(220, 190, YELLOW),
    })
    return pics
