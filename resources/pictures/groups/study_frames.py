"""The study's picture-frame task: four frames of four shapes, each with two
paintings to show, the wall outline of each frame, the shadow a frame casts
on the low shelf, and the wall the outlines scroll along.

A child finds the frame by its outline's shape and colour: an orange
landscape rectangle, a blue oval, a green arch and a pink heart. An outline is
the silhouette of its frame (both paintings of a frame share it).
"""

import math

from svgkit import (INK, CREAM, WALL_STUDY, GREEN, BLUE, RED, YELLOW, ORANGE, PINK, PURPLE, SKY, SKY_LIGHT, WHITE,
                    WOOD, WOOD_DARK, OUTLINE, Pic, rect, circle, ellipse, path, poly, group, shade, light, mix, f,
                    star_points, floor_shadow, target)
import furniture as fu

# Frame k: canvas (w, h) at the wall's full size; on the low shelf they stand at 0.4.
FRAME_SIZE = {1: (440, 330), 2: (340, 400), 3: (320, 410), 4: (400, 370)}
FRAME_COLOUR = {1: ORANGE, 2: BLUE, 3: GREEN, 4: PINK}
RING = 38  # width of the frame's moulding


def heart_d(cx, cy, w, h):
    """A heart w wide and h high centred on (cx, cy), its point at the bottom."""
    x0, y0 = cx - w / 2, cy - h / 2
    def p(u, v):
        return "%s %s" % (f(x0 + u * w), f(y0 + v * h))
    return ("M%s C%s %s %s C%s %s %s C%s %s %s C%s %s %s Z" % (
        p(0.5, 0.24), p(0.42, 0.02), p(0.0, 0.0), p(0.02, 0.34), p(0.04, 0.62), p(0.36, 0.82), p(0.5, 1.0),
        p(0.64, 0.82), p(0.96, 0.62), p(0.98, 0.34), p(1.0, 0.0), p(0.58, 0.02), p(0.5, 0.24)))


def arch_d(x, y, w, h, r):
    """A tall arch: a half circle on top of a box with rounded lower corners."""
    rr = w / 2
    return ("M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(x), f(y + h - r), f(x), f(y + rr), f(rr), f(rr), f(x + w), f(y + rr), f(x + w), f(y + h - r),
        f(x + w), f(y + h), f(x + w - r), f(y + h), f(x + r), f(y + h), f(x), f(y + h), f(x), f(y + h - r)))


def shape_d(k, inset):
    """The outer (inset 0) or inner (inset RING) outline of frame k, as path data."""
    w, h = FRAME_SIZE[k]
    m = 6 + inset
    if k == 1:
        r = max(8, 20 - inset / 3)
        x0, y0, x1, y1 = m, m, w - m, h - m
        return ("M%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
            f(x0 + r), f(y0), f(x1 - r), f(y0), f(x1), f(y0), f(x1), f(y0 + r), f(x1), f(y1 - r), f(x1), f(y1),
            f(x1 - r), f(y1), f(x0 + r), f(y1), f(x0), f(y1), f(x0), f(y1 - r), f(x0), f(y0 + r), f(x0), f(y0),
            f(x0 + r), f(y0)))
    if k == 2:
        rx, ry = w / 2 - m, h / 2 - m
        cx, cy = w / 2, h / 2
        return "M%s %s A%s %s 0 1 1 %s %s A%s %s 0 1 1 %s %s Z" % (
            f(cx - rx), f(cy), f(rx), f(ry), f(cx + rx), f(cy), f(rx), f(ry), f(cx - rx), f(cy))
    if k == 3:
        return arch_d(m, m, w - 2 * m, h - 2 * m, max(8, 18 - inset / 3))
    # the heart's ring is a little wider at the point, so the inner heart sits a bit higher
    return heart_d(w / 2, h / 2 - inset * 0.12, w - 2 * m - inset * 0.3, h - 2 * m - inset * 0.25)


def painting(p, w, h):
    """What frame picture p shows, drawn over the whole canvas (the frame clips it)."""
    items = []
    if p in (1, 5, 6, 4):
        items.append(rect(0, 0, w, h, 0, mix(SKY, SKY_LIGHT, 0.5), False))
    if p == 1:      # sun over hills
        items += [circle(w * 0.72, h * 0.32, 36, YELLOW),
                  path("M0 %s Q%s %s %s %s Q%s %s %s %s L%s %s L0 %s Z" % (
                      f(h * 0.72), f(w * 0.3), f(h * 0.45), f(w * 0.55), f(h * 0.68), f(w * 0.8), f(h * 0.55), f(w),
                      f(h * 0.62), f(w), f(h), f(h)), GREEN),
                  path("M0 %s Q%s %s %s %s L%s %s L0 %s Z" % (f(h * 0.86), f(w * 0.5), f(h * 0.7), f(w), f(h * 0.84),
                                                             f(w), f(h), f(h)), mix(GREEN, "#2E8B57", 0.3))]
    elif p == 2:    # a sail boat on the sea
        items += [rect(0, 0, w, h, 0, mix(SKY, SKY_LIGHT, 0.5), False),
                  ellipse(w * 0.25, h * 0.3, 40, 14, WHITE, False),
                  rect(0, h * 0.6, w, h * 0.4, 0, BLUE, False),
                  path("M0 %s q30 -12 60 0 t60 0 t60 0 t60 0 t60 0 t60 0 t60 0 t60 0" % f(h * 0.66), None,
                       light(BLUE, 0.5), 5),
                  path("M%s %s L%s %s L%s %s Q%s %s %s %s Z" % (f(w * 0.34), f(h * 0.62), f(w * 0.7), f(h * 0.62),
                                                              f(w * 0.64), f(h * 0.72), f(w * 0.5), f(h * 0.74),
                                                              f(w * 0.4), f(h * 0.72)), WOOD_DARK),
                  path("M%s %s L%s %s L%s %s Z" % (f(w * 0.52), f(h * 0.22), f(w * 0.52), f(h * 0.58), f(w * 0.7),
                                                   f(h * 0.58)), RED),
                  path("M%s %s L%s %s L%s %s Z" % (f(w * 0.49), f(h * 0.3), f(w * 0.49), f(h * 0.58), f(w * 0.37),
                                                   f(h * 0.58)), CREAM)]
    elif p == 3:    # a big flower
        items += [rect(0, 0, w, h, 0, mix(PINK, CREAM, 0.75), False),
                  path("M%s %s Q%s %s %s %s" % (f(w / 2), f(h * 0.48), f(w * 0.44), f(h * 0.75), f(w / 2), f(h)),
                       None, GREEN, 12),
                  ellipse(w * 0.36, h * 0.74, 34, 16, GREEN)]
        for i in range(6):
            a = math.radians(i * 60)
            items.append(circle(w / 2 + 46 * math.cos(a), h * 0.4 + 46 * math.sin(a), 32, RED))
        items.append(circle(w / 2, h * 0.4, 30, YELLOW))
    elif p == 4:    # a hot-air balloon
        items += [ellipse(w * 0.25, h * 0.72, 44, 16, WHITE, False), ellipse(w * 0.78, h * 0.28, 36, 12, WHITE, False),
                  path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
                      f(w / 2), f(h * 0.62), f(w * 0.1), f(h * 0.4), f(w * 0.22), f(h * 0.1), f(w / 2), f(h * 0.12),
                      f(w * 0.78), f(h * 0.1), f(w * 0.9), f(h * 0.4), f(w / 2), f(h * 0.62)), YELLOW),
                  path("M%s %s Q%s %s %s %s Q%s %s %s %s" % (f(w / 2), f(h * 0.13), f(w * 0.36), f(h * 0.35), f(w / 2),
                                                              f(h * 0.61), f(w * 0.64), f(h * 0.35), f(w / 2),
                                                              f(h * 0.13)), RED),
                  path("M%s %s L%s %s M%s %s L%s %s" % (f(w * 0.44), f(h * 0.6), f(w * 0.46), f(h * 0.7), f(w * 0.56),
                                                         f(h * 0.6), f(w * 0.54), f(h * 0.7)), None, INK, 3),
                  rect(w * 0.44, h * 0.7, w * 0.12, h * 0.08, 6, WOOD_DARK)]
    elif p == 5:    # a tree on a hill
        items += [path("M0 %s Q%s %s %s %s L%s %s L0 %s Z" % (f(h * 0.8), f(w / 2), f(h * 0.68), f(w), f(h * 0.8), f(w),
                                                             f(h), f(h)), GREEN),
                  rect(w / 2 - 14, h * 0.45, 28, h * 0.3, 6, WOOD_DARK),
                  circle(w / 2, h * 0.38, 70, mix(GREEN, "#2E8B57", 0.3)),
                  circle(w / 2 - 40, h * 0.46, 40, mix(GREEN, "#2E8B57", 0.3)),
                  circle(w / 2 + 40, h * 0.46, 40, mix(GREEN, "#2E8B57", 0.3)),
                  circle(w / 2 + 26, h * 0.34, 10, RED, False), circle(w / 2 - 24, h * 0.42, 10, RED, False),
                  circle(w / 2 + 8, h * 0.5, 10, RED, False)]
    elif p == 6:    # a little house
        items += [rect(0, h * 0.78, w, h * 0.22, 0, GREEN, False),
                  rect(w * 0.22, h * 0.46, w * 0.56, h * 0.34, 6, CREAM),
                  poly([(w * 0.14, h * 0.48), (w / 2, h * 0.24), (w * 0.86, h * 0.48)], RED),
                  rect(w * 0.43, h * 0.6, w * 0.14, h * 0.2, 4, WOOD_DARK),
                  rect(w * 0.28, h * 0.54, w * 0.1, h * 0.08, 3, SKY),
                  rect(w * 0.62, h * 0.54, w * 0.1, h * 0.08, 3, SKY),
                  circle(w * 0.78, h * 0.16, 22, YELLOW)]
    elif p == 7:    # a rainbow
        items.append(rect(0, 0, w, h, 0, mix(SKY, SKY_LIGHT, 0.5), False))
        for i, c in enumerate((RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE)):
            r = w * 0.42 - i * 16
            items.append(path("M%s %s A%s %s 0 0 1 %s %s" % (f(w / 2 - r), f(h * 0.75), f(r), f(r), f(w / 2 + r),
                                                            f(h * 0.75)), None, c, 16))
        items += [ellipse(w * 0.22, h * 0.74, 46, 20, WHITE, False), ellipse(w * 0.78, h * 0.74, 46, 20, WHITE, False)]
    else:           # moon and stars at night
        items += [rect(0, 0, w, h, 0, "#38407A", False),
                  circle(w * 0.56, h * 0.4, 50, YELLOW), circle(w * 0.64, h * 0.34, 44, "#38407A", False)]
        for (u, v, r) in ((0.3, 0.28, 16), (0.36, 0.56, 12), (0.72, 0.62, 14), (0.5, 0.7, 9)):
            items.append(poly(star_points(w * u, h * v, r), YELLOW, True, 2.5))
    return items


def frame(p):
    """Frame picture p (1 to 8): frame k = (p + 1) // 2 around its painting."""
    k = (p + 1) // 2
    w, h = FRAME_SIZE[k]
    c = FRAME_COLOUR[k]
    outer, inner = shape_d(k, 0), shape_d(k, RING)
    cid = "painting%d" % p
    pic = Pic(w, h, defs=['<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, inner)])
    pic.add(path(outer, shade(c), False),
            # the moulding's one shade: the lower right of the ring stays in the shade tone
            group([path(outer, c, False)], "translate(%s %s) scale(0.975) translate(%s %s)" % (
                f(w / 2), f(h / 2), f(-w / 2 - 5), f(-h / 2 - 6))),
            group(painting(p, w, h), extra='clip-path="url(#%s)"' % cid),
            path(inner, None, INK, OUTLINE),
            path(inner, None, light(c, 0.55), 6, opacity=0.5, extra='transform="translate(4 4)"'),
            path(outer, None, INK, OUTLINE))
    # the highlight: a cream stroke on the moulding's upper left
    hl = {1: "M30 60 Q30 30 60 28", 2: "M40 150 Q44 70 110 36", 3: "M30 150 Q34 50 110 26",
          4: "M33 128 Q40 48 100 36"}[k]
    pic.add(path(hl, None, CREAM, 8, opacity=0.55))
    return pic


def outline(p):
    """Frame p's outline on the wall: the frame's silhouette, rimmed in its colour."""
    return target(frame(p), FRAME_COLOUR[(p + 1) // 2])


def shelf_shadow():
    """What a frame at home casts on the low shelf; its centre is 70 below the frame's."""
    return floor_shadow(200, 50, 100, 25, 78, 11, 5)


def frames_background(tall):
    """A calm wall for the outlines to scroll along; the low shelf covers the floor."""
    ox = 44 if tall else 0
    p = Pic(1112 if tall else 1024, 768)
    fu.wall_and_floor(p, WALL_STUDY, 200, pattern="dots")
    return p


def pictures():
    pics = {"Phase1_2_Self_Item_Shadow.png": shelf_shadow,
            "Phase1_3_backGround.png": lambda: frames_background(False),
            "Phase1_3_backGround_I5.png": lambda: frames_background(True)}
    for p in range(1, 9):
        pics["Frame_View_Frame%d.png" % p] = lambda p=p: frame(p)
        pics["Frame_View_Frame_Shadow%d.png" % p] = lambda p=p: outline(p)
    return pics
