"""Task backgrounds of the living room and the bedroom, and the three rooms'
"MainView" backgrounds (the room views of the map; the living room's is also
the background of its toy-box task).

Task items are the tasks' own sprites; a background carries only what stays
put. The living room's shoe rack is part of its first background: its two
boards have their tops at design y 290 and 570, under the task's rack points.
"""

from svgkit import (INK, CREAM, WALL_LIVING, WALL_BED, WALL_STUDY, WOOD, WOOD_DARK, GREEN, BLUE, RED, YELLOW,
                    ORANGE, PURPLE, PINK, WHITE, Pic, rect, circle, ellipse, path, line, group, shade, light, mix, f)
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
        fu.window(p, 760, 650, 180, 150, ox, curtains=mix(BLUE, WHITE, 0.4))
        fu.picture_on_wall(p, 260, 650, 130, 100, ox, scene=PINK)
    elif task == 2:
        fu.wall_and_floor(p, WALL_BED, 160, pattern="dots")
        fu.wainscot(p, 160, 280, WALL_BED)
        fu.plant(p, 900, 156, 0.85, ox)
        fu.wall_clock(p, 140, 600, 44, ox, PURPLE)
    elif task == 3:
        fu.wall_and_floor(p, WALL_BED, 200, pattern="dots")
        fu.shelf_plank(p, 0 - ox, p.w - ox, 196, ox, 18)
        fu.picture_on_wall(p, 880, 640, 120, 96, ox, scene=YELLOW)
    else:
        bedroom_main(p, ox)
    return p


def bedroom_main(p, ox):
    fu.wall_and_floor(p, WALL_BED, 320, pattern="dots")
    # above the desk: the clothes rack stands in front of the wall further left
    fu.window(p, 567, 625, 180, 140, ox, curtains=mix(BLUE, WHITE, 0.4))
    fu.rug(p, 600, 150, 300, 80, mix(PINK, WALL_BED, 0.3), ox)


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
    pics["Phase3_MainView_Background.png"] = lambda: bedroom_background(4, False)
    pics["Phase1_MainView_background.png"] = study_main
    return pics
