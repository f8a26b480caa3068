"""The bedroom's floor-vacuum task: the vacuum cleaner, the dirt over the
floor, and the soft round brush that the cleaner's nozzle erases the dirt
with (also the invisible checkpoints' picture).

Layout the pictures keep: the child's finger holds the cleaner 80 units left
of its centre, on the grip; the nozzle sits 100 left of and 120 below the
centre, where the brush is stamped. The dirt is centred on (512, 250) and
covers the floor of "Phase3_1_Background" (below design y 520).
"""

from svgkit import (INK, CREAM, RED, BLUE, GREY, DIRT, WHITE, Pic, rect, circle, ellipse, path, line, group,
                    shade, light, mix, f, smudges, blob)

CLEANER_W, CLEANER_H = 300, 320   # centre (150, 160): grip at (70, 160), nozzle at (50, 280)
DIRT_W, DIRT_H = 1024, 500
BRUSH = 80


def cleaner():
    p = Pic(CLEANER_W, CLEANER_H)
    body, wand = RED, mix(GREY, WHITE, 0.3)
    # the hose from the canister up to the grip
    hose = "M196 206 Q230 120 170 92 Q110 70 76 122"
    p.add(path(hose, None, INK, 22), path(hose, None, mix(BLUE, WHITE, 0.2), 14),
          path(hose, None, light(BLUE, 0.6), 4, opacity=0.8))
    # the wand from the grip down to the nozzle
    p.add(path("M74 150 L54 262", None, INK, 18), path("M74 150 L54 262", None, wand, 10))
    # the grip, where the finger holds it
    p.add(rect(50, 116, 44, 62, 16, shade(body)), rect(56, 122, 14, 44, 7, light(body, 0.4), False))
    # the nozzle on the floor
    p.add(rect(6, 258, 98, 38, 14, body), rect(6, 282, 98, 14, 7, shade(body), False),
          rect(6, 258, 98, 38, 14, None), line(18, 300, 92, 300, GREY, 5),
          path("M20 266 L60 266", None, light(body, 0.5), 5, opacity=0.8))
    # the canister on its wheels
    p.add(ellipse(210, 236, 78, 56, body),
          path("M288 236 Q286 286 210 292 Q170 292 150 276 Q240 278 270 226 Z", shade(body), False),
          ellipse(210, 236, 78, 56, None),
          ellipse(206, 222, 40, 24, mix(body, CREAM, 0.55)),
          circle(206, 222, 10, INK, False, opacity=0.6),
          circle(160, 288, 20, INK), circle(160, 288, 8, GREY, False),
          circle(262, 288, 20, INK), circle(262, 288, 8, GREY, False),
          path("M160 212 Q176 192 204 190", None, WHITE, 6, opacity=0.6))
    return p


def floor_dirt():
    p = Pic(DIRT_W, DIRT_H)
    # spread evenly in tiles, so every part of the floor needs the cleaner
    for row in range(4):
        for col in range(8):
            seed = 801 + row * 8 + col
            p.add(group(smudges(col * 128, row * 125, 128, 125, seed, count=3, size=1.5, opacity=0.55)))
    for k in range(26):
        x = (k * 397) % DIRT_W
        y = (k * 211) % DIRT_H
        p.add(path(blob(x, y, 34 + (k * 7) % 20, 900 + k), DIRT, False, opacity=0.28))
    return p


def brush():
    """A round spot, solid in the middle and soft at the rim: what one stamp erases."""
    p = Pic(BRUSH, BRUSH)
    p.defs.append('<radialGradient id="spot"><stop offset="0" stop-color="#fff"/>'
                  '<stop offset="0.7" stop-color="#fff"/>'
                  '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>')
    p.add('<circle cx="%d" cy="%d" r="%d" fill="url(#spot)"/>' % (BRUSH // 2, BRUSH // 2, BRUSH // 2))
    return p


def pictures():
    return {
        "phs3_CleanerView_Cleaner.png": cleaner,
        "phs3_CleanerView_Floor_Dirt.png": floor_dirt,
        "New_Snow_Falling.png": brush,
    }
