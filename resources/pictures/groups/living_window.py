"""The living room's window-cleaning task: the window with a garden outside,
the dirt over its glass, the spray bottle and the wiper with the shadow they
stand on. The foam bubble is the bedroom mirror's.

The window is centred on design (512, 384); its two panes hold the task's
bubble spots (left pane x 210-580, right pane x 670-800, y 145-615) with a
bubble's half size to spare. A tool's contact point sits where the child
expects it: the bottle's nozzle 40 left of and 100 above its centre, the
wiper's blade 90 above its centre.
"""

from svgkit import (INK, CREAM, WOOD, WOOD_DARK, GREEN, BLUE, RED, YELLOW, ORANGE, PINK, SKY, SKY_LIGHT, WHITE,
                    GREY, DIRT, Pic, rect, circle, ellipse, path, line, group, shade, light, mix, blob, smudges,
                    floor_shadow, f, Rand)

WINDOW = (728, 600)        # the frame's outer size
GLASS_LEFT = (162, 616)    # design x of the left pane's glass
GLASS_RIGHT = (634, 862)   # and of the right pane's
GLASS_Y = (100, 668)       # design y of both panes' glass


def _x(x):
    return x - (512 - WINDOW[0] / 2)


def _y(y):
    return (384 + WINDOW[1] / 2) - y


def _panes():
    return [(_x(x0), _y(GLASS_Y[1]), x1 - x0, GLASS_Y[1] - GLASS_Y[0]) for x0, x1 in (GLASS_LEFT, GLASS_RIGHT)]


def window():
    w, h = WINDOW
    p = Pic(w, h)
    frame = CREAM
    p.add(rect(2, 2, w - 4, h - 4, 22, frame))
    p.defs.append('<clipPath id="panes">%s</clipPath>' % "".join(
        '<rect x="%s" y="%s" width="%s" height="%s" rx="8"/>' % (f(x), f(y), f(pw), f(ph))
        for x, y, pw, ph in _panes()))
    # the garden outside, seen through both panes
    garden = [rect(0, 0, w, h, 0, mix(SKY, SKY_LIGHT, 0.35), False),
              circle(_x(760), _y(560), 46, YELLOW, False),
              path(blob(_x(300), _y(590), 60, 3, 8, 0.2), WHITE, False, opacity=0.95),
              path(blob(_x(380), _y(600), 46, 4, 8, 0.2), WHITE, False, opacity=0.95),
              path(blob(_x(720), _y(430), 40, 5, 8, 0.2), WHITE, False, opacity=0.9),
              path("M0 %s Q%s %s %s %s T%s %s L%s %s L0 %s Z" % (
                  f(_y(250)), f(w * 0.25), f(_y(360)), f(w * 0.5), f(_y(260)), f(w), f(_y(300)), f(w), f(h), f(h)),
                   mix(GREEN, "#8CCB4A", 0.5), False),
              path("M0 %s Q%s %s %s %s L%s %s L0 %s Z" % (
                  f(_y(170)), f(w * 0.6), f(_y(240)), f(w), f(_y(180)), f(w), f(h), f(h)), GREEN, False)]
    for x, y in ((250, 290), (330, 270), (700, 230), (780, 250)):
        garden.append(circle(_x(x), _y(y), 9, PINK if x < 500 else YELLOW, False))
        garden.append(circle(_x(x), _y(y), 3.5, WHITE, False))
    p.add(group(garden, extra='clip-path="url(#panes)"'))
    for x, y, pw, ph in _panes():
        p.add(path("M%s %s L%s %s M%s %s L%s %s" % (f(x + 24), f(y + 60), f(x + 60), f(y + 24),
                                                     f(x + 24), f(y + 100), f(x + 100), f(y + 24)),
                   None, WHITE, 8, opacity=0.55),
              rect(x, y, pw, ph, 8, None))
    # the sill under the window
    p.add(rect(8, h - 24, w - 16, 18, 8, light(WOOD, 0.2)))
    p.add(rect(_x(GLASS_LEFT[1]) + 2, 10, _x(GLASS_RIGHT[0]) - _x(GLASS_LEFT[1]) - 4, h - 36, 4, frame, False))
    p.add(rect(2, 2, w - 4, h - 4, 22, None))
    return p


def window_dirt():
    """Dirt on the glass only: smudges, streaks and specks, the same on every build."""
    w, h = WINDOW
    p = Pic(w, h)
    items = []
    for n, (x, y, pw, ph) in enumerate(_panes()):
        items += smudges(x + 6, y + 6, pw - 12, ph - 12, 31 + n, count=14 if pw > 300 else 8, size=1.5,
                         opacity=0.6)
        rnd = Rand(57 + n)
        for _ in range(6 if pw > 300 else 3):
            sx, sy = x + 20 + (pw - 40) * rnd.next(), y + 30 + (ph - 120) * rnd.next()
            items.append(path("M%s %s q%s %s %s %s" % (f(sx), f(sy), f(8), f(40), f(2), f(70 + 30 * rnd.next())),
                              None, DIRT, 10, opacity=0.4))
    # a dull grey film over both panes, so the glass looks grimy under the smudges
    for x, y, pw, ph in _panes():
        items.insert(0, rect(x, y, pw, ph, 8, mix(GREY, DIRT, 0.3), False, opacity=0.35))
    # a smudge near a pane's edge would spill over the frame: the glass clips them all
    p.defs.append('<clipPath id="dirt_panes">%s</clipPath>' % "".join(
        '<rect x="%s" y="%s" width="%s" height="%s" rx="8"/>' % (f(x), f(y), f(pw), f(ph))
        for x, y, pw, ph in _panes()))
    p.add(group(items, extra='clip-path="url(#dirt_panes)"'))
    return p


def spray_bottle():
    """Nozzle at the upper left (40 left of and 100 above the picture's centre)."""
    w, h = 130, 210
    p = Pic(w, h)
    body, head = BLUE, mix(WHITE, GREY, 0.2)
    p.add(path("M34 96 Q30 84 44 80 L96 80 Q110 84 106 96 L114 190 Q114 204 100 204 L40 204 Q26 204 26 190 Z",
               body),
          rect(84, 96, 16, 100, 8, shade(body), False),
          rect(40, 112, 56, 54, 10, CREAM),
          circle(58, 132, 9, WHITE, mix(SKY, INK, 0.25), 2.5), circle(74, 142, 7, WHITE, mix(SKY, INK, 0.25), 2.5),
          circle(62, 150, 5, WHITE, mix(SKY, INK, 0.25), 2),
          path("M40 102 L40 180", None, light(body, 0.6), 5, opacity=0.8),
          rect(50, 60, 40, 24, 6, head),
          path("M52 62 L52 26 Q52 14 66 14 L96 14 Q110 14 108 28 L104 62 Z", head),
          # the nozzle, pointing left
          rect(18, 2, 40, 20, 6, ORANGE),
          rect(12, 6, 10, 12, 3, shade(ORANGE)),
          # the trigger
          path("M60 40 Q48 46 50 66 L58 66 Q58 52 68 46 Z", ORANGE),
          path("M34 96 Q30 84 44 80 L96 80 Q110 84 106 96 L114 190 Q114 204 100 204 L40 204 Q26 204 26 190 Z",
               None))
    return p


def wiper():
    """A window wiper: the blade across the top (90 above the centre), the handle below."""
    w, h = 176, 200
    p = Pic(w, h)
    p.add(rect(78, 40, 22, 152, 11, RED),
          rect(90, 46, 6, 140, 3, shade(RED), False),
          rect(82, 56, 6, 100, 3, light(RED, 0.5), False, opacity=0.8),
          rect(78, 170, 22, 24, 8, shade(RED)),
          path("M30 18 L146 18 Q154 18 150 28 L130 48 L48 48 L26 28 Q22 18 30 18 Z", YELLOW),
          rect(4, 4, w - 8, 16, 7, mix(INK, GREY, 0.3)),
          rect(12, 7, w - 40, 4, 2, GREY, False, opacity=0.8))
    return p


def tool_shadow():
    return floor_shadow(150, 44, 75, 22, 62, 12, 5, opacity=0.32)


def pictures():
    return {
        "Window_CleanerView_Window.png": window,
        "Window_CleanerView_Window_Dirt.png": window_dirt,
        "Window_CleanerView_Spray.png": spray_bottle,
        "Window_CleanerView_Cleaner_Tool.png": wiper,
        "Window_CleanerView_Spray_Shadow.png": tool_shadow,
    }
