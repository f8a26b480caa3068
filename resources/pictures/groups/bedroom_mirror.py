"""The bedroom's mirror task: the dirt over the mirror's glass, the spray
bottle, the sponge, their floor shadow and the foam bubble (also the picture
of the invisible probe that travels with the tool). The mirror itself is part
of "Phase3_2_Background" (room_backgrounds.py).

Layout the pictures keep: the glass is centred on (480, 410) and holds the
task's 83 foam spots (x 250..730, y 230..625); the bottle's nozzle is 20 left
of and 95 above its centre, pointing left; the shadow is drawn 100 (bottle)
or 50 (sponge) below its tool's centre.
"""

from svgkit import (INK, CREAM, BLUE, GREEN, YELLOW, PINK, WHITE, GREY, SKY, SKY_LIGHT, DIRT, Pic, rect,
                    circle, ellipse, path, group, shade, light, mix, f, smudges, blob)

GLASS_W, GLASS_H = 560, 470      # centred on (480, 410): design x 200..760, y 175..645
BOTTLE_W, BOTTLE_H = 130, 200    # nozzle at (45, 5) in the picture: (-20, +95) from the centre


def mirror_dirt():
    """Smudges and dust spread over the whole glass, inside its rounded edge."""
    p = Pic(GLASS_W, GLASS_H)
    p.defs.append('<clipPath id="glass"><rect x="8" y="8" width="%d" height="%d" rx="56"/></clipPath>' % (
        GLASS_W - 16, GLASS_H - 16))
    items = [rect(8, 8, GLASS_W - 16, GLASS_H - 16, 56, mix(DIRT, GREY, 0.5), False, opacity=0.35)]
    for row in range(3):
        for col in range(4):
            items += smudges(10 + col * 135, 10 + row * 150, 135, 150, 700 + row * 4 + col, count=3, size=1.4,
                             opacity=0.6)
    for k in range(7):
        items.append(path("M%d %d q40 -30 90 -6" % (60 + k * 70, 90 + (k * 53) % 300), None, DIRT, 10,
                          opacity=0.35))
    p.add(group(items, extra='clip-path="url(#glass)"'))
    return p


def spray_bottle():
    p = Pic(BOTTLE_W, BOTTLE_H)
    p.add(group(spray_parts(), "translate(0 -13) scale(1 0.9)"))
    return p


def spray_parts():
    """The bottle drawn 230 high with the nozzle's tip at (45, 20); squeezed into its picture
    so that the tip lands 95 above the centre and the shadow 100 below it shows under the foot."""
    p = Pic(BOTTLE_W, 230)
    bottle, head = mix(BLUE, WHITE, 0.25), GREEN
    liquid = mix(SKY, BLUE, 0.35)
    # the trigger head with its nozzle pointing left; the nozzle's tip is (45, 20)
    p.add(rect(36, 8, 62, 30, 10, head),
          rect(22, 12, 30, 16, 6, shade(head)),
          circle(24, 20, 5, INK, False),
          path("M70 38 Q58 60 70 76 L80 74 Q74 60 84 40 Z", shade(head)),
          rect(54, 36, 36, 30, 8, head))
    # the body with its liquid, a label and a shine
    body = "M44 66 L100 66 Q116 80 116 110 L116 206 Q116 222 100 222 L30 222 Q14 222 14 206 L14 110 Q14 80 44 66 Z"
    p.add(path(body, bottle),
          path("M14 140 L116 140 L116 206 Q116 222 100 222 L30 222 Q14 222 14 206 Z", liquid, False),
          path("M92 80 Q116 90 116 120 L116 206 Q116 222 100 222 L88 222 Q100 160 92 80 Z", shade(bottle), False,
               opacity=0.6),
          rect(28, 120, 74, 54, 10, CREAM),
          circle(52, 147, 10, light(BLUE, 0.4), False), circle(72, 140, 7, light(BLUE, 0.4), False),
          circle(74, 158, 5, light(BLUE, 0.4), False),
          path(body, None),
          path("M26 104 Q28 86 42 80", None, WHITE, 6, opacity=0.7))
    return p.items


def sponge():
    p = Pic(160, 110)
    body = YELLOW
    p.add(rect(6, 34, 148, 68, 18, body),
          rect(6, 76, 148, 26, 12, shade(body), False),
          rect(6, 34, 148, 68, 18, None),
          rect(6, 8, 148, 34, 14, GREEN),             # the scrubbing side
          rect(6, 30, 148, 12, 6, shade(GREEN), False),
          rect(6, 8, 148, 34, 14, None))
    for (x, y, r) in ((30, 58, 6), (58, 70, 5), (86, 56, 7), (114, 72, 5), (136, 58, 4), (44, 86, 4), (100, 88, 5)):
        p.add(circle(x, y, r, shade(body), False, opacity=0.8))
    p.add(path("M20 18 Q60 12 100 16", None, WHITE, 5, opacity=0.5))
    return p


def tool_shadow():
    p = Pic(130, 40)
    p.defs.append('<filter id="toolshadow"><feGaussianBlur stdDeviation="4"/></filter>')
    p.add(ellipse(65, 20, 54, 12, INK, False, opacity=0.3, extra='filter="url(#toolshadow)"'))
    return p


def bubble():
    """A cluster of foam: three white bubbles with a blue shine, 84 x 72."""
    p = Pic(84, 72)
    foam = WHITE
    for (x, y, r) in ((30, 40, 24), (56, 34, 22), (44, 22, 16), (60, 52, 16), (22, 56, 12)):
        p.add(circle(x, y, r, foam, mix(SKY, INK, 0.25), 3, opacity=0.95))
    for (x, y, r) in ((24, 32, 6), (50, 26, 5), (40, 16, 4)):
        p.add(circle(x, y, r, light(SKY_LIGHT, 0.1), False))
    p.add(circle(64, 40, 4, mix(SKY, WHITE, 0.3), False), circle(30, 48, 3, PINK, False, opacity=0.35))
    return p


def pictures():
    return {
        "Phase3_Mirror_View_Dirt.png": mirror_dirt,
        "Phase3_Mirror_View_Spray.png": spray_bottle,
        "Phase3_Mirror_View_Spray_Shadow.png": tool_shadow,
        "Phase3_Mirror_View_Sponge.png": sponge,
        "Phase3_Mirror_View_Bubble.png": bubble,
    }
