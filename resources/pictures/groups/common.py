"""Pictures every screen shares: the demonstrating hand, the round-fade
overlay, the splash, the particle textures and the room panel's buttons.
"""

import math

from svgkit import (INK, CREAM, ORANGE, GREEN, BLUE, RED, YELLOW, PURPLE, PINK, SKY, SKY_LIGHT, GRASS, WHITE,
                    WALL_STUDY, OUTLINE, Pic, rect, circle, ellipse, path, poly, line, group, text, star_points,
                    shade, light, mix, f, blob)
import icons


def hand():
    """A pointing glove hand; the fingertip is the picture's centre, the hand hangs below right."""
    w, h = 200, 340
    p = Pic(w, h)
    glove, cuff = WHITE, BLUE
    body = [
        # index finger, fingertip at (0, 0) before the tilt
        rect(-15, -6, 30, 78, 15, glove),
        # palm with the curled fingers and the thumb
        path("M-16 60 Q-42 66 -40 96 Q-38 128 -6 140 L34 140 Q60 124 58 92 L54 62 Q40 52 26 60 "
             "Q14 50 2 58 Z", glove),
        path("M18 62 Q20 78 16 92 M36 64 Q38 80 34 92", None, INK, 3, opacity=0.7),
        path("M-40 96 Q-60 84 -54 70 Q-46 62 -30 76", glove),
        rect(-14, 136, 56, 30, 10, cuff),
        rect(-14, 136, 56, 9, 5, light(cuff, 0.5), False),
        ellipse(-5, 14, 5, 12, WHITE, False, opacity=0.9),
        path("M-8 20 L8 20", None, mix(WHITE, INK, 0.25), 3),
    ]
    p.add(group(body, "translate(%s %s) rotate(-18) scale(0.95)" % (f(w / 2), f(h / 2))))
    return p


def round_fade():
    """Opaque warm field with a soft transparent round hole of radius 44 at the centre."""
    p = Pic(1024, 768)
    p.defs.append('<radialGradient id="hole" gradientUnits="userSpaceOnUse" cx="512" cy="384" r="48">'
                  '<stop offset="0" stop-color="#FF9F45" stop-opacity="0"/>'
                  '<stop offset="0.78" stop-color="#FF9F45" stop-opacity="0"/>'
                  '<stop offset="0.96" stop-color="#FF9F45" stop-opacity="1"/>'
                  '<stop offset="1" stop-color="#FF9F45" stop-opacity="1"/></radialGradient>')
    p.add('<rect width="1024" height="768" fill="url(#hole)"/>')
    return p


def particle_star():
    p = Pic(64, 64)
    p.defs.append('<filter id="glow"><feGaussianBlur stdDeviation="1.6"/></filter>')
    p.add(poly(star_points(32, 33, 27, 0.48), WHITE, False, extra='filter="url(#glow)"'),
          poly(star_points(32, 33, 24, 0.48), WHITE, False))
    return p


def particle_dot():
    p = Pic(32, 32)
    p.defs.append('<radialGradient id="dot"><stop offset="0" stop-color="#fff"/>'
                  '<stop offset="0.55" stop-color="#fff" stop-opacity="0.85"/>'
                  '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>')
    p.add('<circle cx="16" cy="16" r="16" fill="url(#dot)"/>')
    return p


def particle_puff():
    p = Pic(64, 64)
    p.defs.append('<filter id="puff"><feGaussianBlur stdDeviation="3"/></filter>')
    p.add(path(blob(32, 34, 22, 5, 7, 0.22), WHITE, False, opacity=0.9, extra='filter="url(#puff)"'))
    return p


def particle_sparkle():
    p = Pic(48, 48)
    p.defs.append('<filter id="spk"><feGaussianBlur stdDeviation="1.2"/></filter>')
    d = "M24 1 Q27 21 47 24 Q27 27 24 47 Q21 27 1 24 Q21 21 24 1 Z"
    p.add(path(d, WHITE, False, extra='filter="url(#spk)"'), path(d, WHITE, False, opacity=0.9),
          circle(24, 24, 5, WHITE, False))
    return p


FUR, FUR_SHADE, FACE = "#9A6237", "#7A4A28", "#F6D3A4"


def monkey_face(cx, cy, r):
    """The monkey's head as STYLE.md draws it: round head, side ears, and a face mask of two
    eye rounds and a muzzle, outlined once around the whole mask."""
    mask = [circle(cx - r * 0.3, cy - r * 0.18, r * 0.4, FACE), circle(cx + r * 0.3, cy - r * 0.18, r * 0.4, FACE),
            ellipse(cx, cy + r * 0.36, r * 0.64, r * 0.42, FACE)]
    return [circle(cx - r * 1.0, cy - r * 0.1, r * 0.36, FUR), circle(cx - r * 1.0, cy - r * 0.1, r * 0.2, FACE, False),
            circle(cx + r * 1.0, cy - r * 0.1, r * 0.36, FUR), circle(cx + r * 1.0, cy - r * 0.1, r * 0.2, FACE, False),
            circle(cx, cy, r, FUR)] + mask + [group(mask, extra='stroke="none"'),
            ellipse(cx - r * 0.3, cy - r * 0.22, r * 0.14, r * 0.18, INK, False),
            ellipse(cx + r * 0.3, cy - r * 0.22, r * 0.14, r * 0.18, INK, False),
            circle(cx - r * 0.26, cy - r * 0.3, r * 0.05, WHITE, False), circle(cx + r * 0.34, cy - r * 0.3, r * 0.05, WHITE, False),
            circle(cx - r * 0.07, cy + r * 0.08, r * 0.04, INK, False), circle(cx + r * 0.07, cy + r * 0.08, r * 0.04, INK, False),
            path("M%s %s Q%s %s %s %s" % (f(cx - r * 0.38), f(cy + r * 0.25), f(cx), f(cy + r * 0.65), f(cx + r * 0.38),
                                          f(cy + r * 0.25)), None, INK, OUTLINE),
            circle(cx - r * 0.62, cy + r * 0.2, r * 0.13, PINK, False, opacity=0.6),
            circle(cx + r * 0.62, cy + r * 0.2, r * 0.13, PINK, False, opacity=0.6)]


def splash():
    """The first picture: the game's name, a sun, hills and a wink of the monkey's palette."""
    p = Pic(1024, 768)
    p.defs.append('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                  '<stop offset="1" stop-color="%s"/></linearGradient>' % (SKY, SKY_LIGHT))
    p.add('<rect width="1024" height="768" fill="url(#sky)"/>')
    p.add(circle(840, 150, 96, "#FFEBA8", False), circle(840, 150, 70, YELLOW, False))
    for i, (cx, cy, r) in enumerate([(200, 140, 60), (260, 130, 48), (620, 100, 44), (670, 96, 34)]):
        p.add(ellipse(cx, cy, r * 1.3, r * 0.7, WHITE, False, opacity=0.95))
    p.add(path("M-10 560 Q220 430 520 540 Q800 640 1040 500 L1040 780 L-10 780 Z", GRASS, False),
          path("M-10 640 Q300 560 620 650 Q860 710 1040 640 L1040 780 L-10 780 Z", mix(GRASS, "#3E9B3A", 0.35), False))
    p.add(monkey_face(512, 600, 92),
          ellipse(420, 668, 34, 24, FACE), ellipse(604, 668, 34, 24, FACE))
    p.add(path("M-10 700 Q300 640 620 700 Q860 740 1040 690 L1040 780 L-10 780 Z", mix(GRASS, "#3E9B3A", 0.5), False))
    p.add(rect(172, 232, 680, 190, 60, CREAM, True, 6),
          text(512, 322, "wumblefold", 100, "Noto Sans", "900", ORANGE, stroke=INK, sw=10),
          text(512, 390, "\u2605  \u2605  \u2605", 40, "DejaVu Sans", "700", PINK))
    return p


PANEL = {
    "Setting_Setting.png": ("gear", ORANGE, None, False),
    "Setting_Menu.png": ("grid", ORANGE, PURPLE, False),
    "Setting_Soundon.png": ("note", ORANGE, BLUE, False),
    "Setting_Soundof.png": ("note", ORANGE, BLUE, True),
    "Setting_Micon.png": ("mic", ORANGE, RED, False),
    "Setting_Micof.png": ("mic", ORANGE, RED, True),
    "Setting_Share.png": ("share", ORANGE, GREEN, False),
    "Setting_Next.png": ("next", GREEN, GREEN, False),
    "Setting_Prev.png": ("prev", GREEN, GREEN, False),
    "Setting_Home.png": ("house", ORANGE, RED, False),
    "Setting_Multi.png": ("globe", ORANGE, BLUE, False),
}


def pictures():
    pics = {
        "Common_Hand_Indication.png": hand,
        "Transition_Round_Fade.png": round_fade,
        "Splash_ipad_landscape@Normal.png": splash,
        "Particle_Star.png": particle_star,
        "Particle_Dot.png": particle_dot,
        "Particle_Puff.png": particle_puff,
        "Particle_Sparkle.png": particle_sparkle,
    }
    for name, (sym, rim, colour, off) in PANEL.items():
        pics[name] = lambda sym=sym, rim=rim, colour=colour, off=off: icons.button(92, sym, rim, colour=colour, off=off)
    return pics
