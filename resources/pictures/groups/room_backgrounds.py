"""Task backgrounds of the living room and the bedroom, and the three rooms'
"MainView" backgrounds (the room views of the map; the living room's is also
the background of its toy-box task).

Task items are the tasks' own sprites; a background carries only what stays
put. The living room's shoe rack is part of its first background: its two
boards have their tops at design y 290 and 570, under the task's rack points.
"""

from svgkit import (INK, CREAM, WALL_LIVING, WALL_BED, WALL_STUDY, WOOD, WOOD_DARK, GREEN, BLUE, RED, YELLOW,
                    ORANGE, PURPLE, PINK, WHITE, SKY_LIGHT, Pic, rect, circle, ellipse, path, line, group, shade, light, mix, f)
import furniture as fu


def canvas(tall):
    return Pic(1112 if tall else 1024, 768), (44 if tall else 0)


def shoe_rack(p, ox):
    x0, x1 = 196, 812
    dy = p.dy
    # No rail across the top: it would run into the panel's Next button; the posts end in knobs.
    items = [rect(x0 + ox, dy(676), 24, dy(240) - dy(676), 8, WOOD),
             rect(x1 + ox - 24, dy(676), 24, dy(240) - dy(676), 8, WOOD),
             circle(x0 + ox + 12, dy(676), 16, WOOD_DARK), circle(x1 + ox - 12, dy(676), 16, WOOD_DARK)]
    for top in (570, 290):
        items += [rect(x0 + ox - 10, dy(top), x1 - x0 + 20, 24, 8, light(WOOD, 0.15)),
                  rect(x0 + ox + 6, dy(top) + 18, x1 - x0 - 12, 6, 3, shade(WOOD), False)]
    p.add(fu.soft(items))


def living_background(task, tall):
    p, ox = canvas(tall)
    if task == 1:
        # the floor reaches up behind the rack, so the loose shoes by the wall (up to y 302) lie on it
        fu.wall_and_floor(p, WALL_LIVING, 330, pattern="diamonds")
        shoe_rack(p, ox)
        fu.picture_on_wall(p, 100, 520, 110, 90, ox)
        fu.rug(p, 520, 120, 380, 70, mix(ORANGE, WALL_LIVING, 0.35), ox)
    elif task == 2:
        fu.wall_and_floor(p, WALL_LIVING, 250, pattern="diamonds")
        fu.rug(p, 512, 130, 400, 80, mix(PURPLE, WALL_LIVING, 0.45), ox)
        # the high plank the three top cassettes lie on (their bottoms at y 637-644)
        fu.shelf_plank(p, 180, 660, 636, ox, 18)
        fu.wall_clock(p, 900, 604, 40, ox, ORANGE)
    elif task == 3:
        # the window to clean is the task's own sprite, in the middle of a calm wall
        fu.wall_and_floor(p, WALL_LIVING, 150, pattern="diamonds")
        fu.wainscot(p, 150, 260, WALL_LIVING)
        fu.plant(p, 90, 146, 0.8, ox)
        fu.plant(p, 935, 146, 0.8, ox)
    else:
        living_main(p, ox)
    return p


def living_main(p, ox):
    fu.wall_and_floor(p, WALL_LIVING, 330, pattern="diamonds")
    fu.rug(p, 420, 150, 380, 110, mix(ORANGE, WALL_LIVING, 0.3), ox)
    p.add(rect(ox - 10, p.dy(340) - 6, p.w + 20, 10, 4, mix(WOOD, WALL_LIVING, 0.4), False))


def bedroom_background(task, tall):
    p, ox = canvas(tall)
    if task == 1:
        # the floor to vacuum: as much floor as the room allows
        fu.wall_and_floor(p, WALL_BED, 520, pattern="dots")
        # both clear of the panel's Next and Prev in the top corners
        fu.window(p, 600, 650, 180, 150, ox, curtains=mix(BLUE, WHITE, 0.4))
        fu.picture_on_wall(p, 300, 650, 130, 100, ox, scene=PINK)
    elif task == 2:
        fu.wall_and_floor(p, WALL_BED, 160, pattern="dots")
        fu.wainscot(p, 160, 280, WALL_BED)
        fu.plant(p, 980, 156, 0.7, ox)
        fu.wall_clock(p, 100, 560, 40, ox, PURPLE)
        standing_mirror(p, ox)
    elif task == 3:
        fu.wall_and_floor(p, WALL_BED, 200, pattern="dots")
        fu.shelf_plank(p, 0 - ox, p.w - ox, 196, ox, 18)
        hanger_rail(p, ox)
    else:
        # the bed, its sheet and the basket are the task's own; the teddy's place is a
        # shelf beside the clock: the teddy (120 high) stands on it centred at (274, 536)
        fu.wall_and_floor(p, WALL_BED, 330, pattern="dots")
        fu.shelf_plank(p, 190, 358, 476, ox, 16)
        fu.picture_on_wall(p, 120, 560, 100, 84, ox, scene=YELLOW)
        fu.rug(p, 330, 150, 250, 70, mix(PINK, WALL_BED, 0.3), ox)
    return p


def standing_mirror(p, ox):
    """The mirror of the cleaning task: its glass spans design x 200..760, y 175..645 (the
    task's dirt and foam spots lie on it); it stands on two feet on the floor."""
    x0, x1, y0, y1 = 200 + ox, 760 + ox, p.dy(645), p.dy(175)
    frame = mix(PINK, WOOD, 0.35)
    p.add(rect(x0 + 40, y1 + 10, 30, p.dy(120) - y1 - 10, 8, shade(frame)),
          rect(x1 - 70, y1 + 10, 30, p.dy(120) - y1 - 10, 8, shade(frame)),
          rect(x0 - 22, y0 - 22, x1 - x0 + 44, y1 - y0 + 44, 78, frame),
          rect(x0 - 10, y0 - 10, x1 - x0 + 20, y1 - y0 + 20, 68, shade(frame), False),
          rect(x0, y0, x1 - x0, y1 - y0, 60, mix(SKY_LIGHT, WHITE, 0.35)),
          path("M%s %s L%s %s" % (f(x0 + 70), f(y0 + 150), f(x0 + 170), f(y0 + 50)), None, WHITE, 18, opacity=0.8),
          path("M%s %s L%s %s" % (f(x0 + 90), f(y0 + 230), f(x0 + 250), f(y0 + 70)), None, WHITE, 10, opacity=0.7),
          path("M%s %s L%s %s" % (f(x1 - 90), f(y1 - 60), f(x1 - 50), f(y1 - 100)), None, WHITE, 10, opacity=0.6),
          circle((x0 + x1) / 2, y0 - 16, 14, YELLOW))


def hanger_rail(p, ox):
    """The clothes rail of the dress task: the hangers' hooks (tops at design y 668-682) curl over it."""
    y = p.dy(672)
    p.add(fu.soft([rect(150 + ox, y - 4, 18, 60, 6, WOOD_DARK), rect(530 + ox, y - 4, 18, 60, 6, WOOD_DARK)]),
          rect(128 + ox, y - 7, 440, 14, 7, mix(WOOD_DARK, INK, 0.1)),
          rect(134 + ox, y - 5, 428, 4, 2, light(WOOD, 0.4), False))


def bedroom_main(p, ox):
    fu.wall_and_floor(p, WALL_BED, 320, pattern="dots")
    # above the desk: the clothes rack stands in front of the wall further left
    fu.window(p, 567, 625, 180, 140, ox, curtains=mix(BLUE, WHITE, 0.4))
    fu.rug(p, 600, 150, 300, 80, mix(PINK, WALL_BED, 0.3), ox)


def bedroom_view():
    p, ox = canvas(False)
    bedroom_main(p, ox)
    return p


def study_main():
    p = Pic(1024, 768)
    fu.wall_and_floor(p, WALL_STUDY, 320, pattern="stripes")
    fu.window(p, 300, 610, 200, 160, 0)
    fu.rug(p, 430, 130, 330, 80, mix(GREEN, WALL_STUDY, 0.25), 0)
    return p


def pictures():
    pics = {}
    for t in range(1, 4):
        pics["Phase2_%d_Background.png" % t] = lambda t=t: living_background(t, False)
        pics["Phase2_%d_Background_I5.png" % t] = lambda t=t: living_background(t, True)
    pics["Phase2_MainView_Background.png"] = lambda: living_background(4, False)
    pics["Phase2_MainView_Background_I5.png"] = lambda: living_background(4, True)
    for t in range(1, 5):
        pics["Phase3_%d_Background.png" % t] = lambda t=t: bedroom_background(t, False)
        pics["Phase3_%d_Background_I5.png" % t] = lambda t=t: bedroom_background(t, True)
    pics["Phase3_MainView_Background.png"] = lambda: bedroom_view()
    pics["Phase1_MainView_background.png"] = study_main
    return pics
