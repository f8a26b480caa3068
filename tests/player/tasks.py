"""How each task is played to its end, one finger, as a child finishes it: each
function looks at the live scene (a dump), plans a move from what it sees, makes
it with the player's finger and listens to the trace for the sign that it
worked. Nothing random (which book, which shoe, which frame's turn, where a hint
pop has moved a piece) is assumed: it is read from the dump.

A task function gets the Player `p`, the Task `t` (its start in the trace, its
completion voice) and `shot(name)`, and returns once the task's completion
voice was heard; a move that fails raises Failure saying what it saw. Which
function plays the room on screen is read from the scene too (`recognise`):
the journey needs no list of the tasks.
"""

import math

from player import (BURST, CELEBRATION, FRAME, HAND, PANEL, PICK_UP, PRAISES, PROMPTS, Failure, below, by_x,
                    log, path_enters, still)


def near(a, b, within=0.5):
    return abs(a[0] - b[0]) < within and abs(a[1] - b[1]) < within


def showing_any(v, file):
    return any(s.visible for s in v.with_file(file))


def panel_hidden(p, what):
    """The panel hides while something is dragged."""
    if showing_any(p.look(), PANEL):
        raise Failure(f"{what}: the panel shows during a drag")

# --- the study ---------------------------------------------------------------------------

def loose_books(v):
    return by_x(s for k in range(1, 5) for s in still(v, f"Phase1_BookView_Self_Book{k}.png"))


def book_kind(book):
    return int(book.file[len("Phase1_BookView_Self_Book")])


def book_slots(v, kind, filled):
    return [s for s in v.with_file(f"Phase1_BookView_Ward_Book{kind}.png") if s.visible == filled]


def filled_slots(v):
    return sum(len(book_slots(v, k, True)) for k in range(1, 5))


def book_shelf(p, t, shot):
    voice = "WOW YOU ARRANGE ALL THE BOOKS.mp3"
    loose = loose_books

    def shelve(n):
        v = p.wait_for(loose, 3, f"book {n}: no loose book lying still")
        book = loose(v)[0]
        kind = book_kind(book)
        free = book_slots(v, kind, False)
        if not free:
            raise Failure(f"book {n}: no free slot for a book of kind {kind}")
        target = free[0].centre
        # The first book stops short of its compartment for a look at the held book.
        via = below(target, 110) if n == 1 else None

        def held():
            over = p.look()
            if not showing_any(over, f"Phase1_BookView_Self_Book{kind}_Shadow.png"):
                raise Failure("the held book does not look lifted")
            if not showing_any(over, f"Phs1_Book_View_Frame_{kind}.png"):
                raise Failure("the held book's compartment does not pulse")
            panel_hidden(p, "a book")
            shot("book_held")

        if not p.carry(book.centre, target, (BURST, voice), via, held):
            raise Failure(f"book {n} (kind {kind}) from {book.centre} was not shelved at {target}")
        if n == 1:
            p.wait(0.1)
            shot("row_closing")

    t.until_done(voice, 9, shelve)


def garbage_pieces(v):
    return by_x(s for k in (1, 2, 3) for s in still(v, f"Floor_Cleaning_View_Dust{k}.png") if s.scale[0] != 0)


def garbage(p, t, shot):
    voices = ("WOW YOU CLEANED EVERYTHING.mp3", "WOW NO MORE GARBAGE ON THE FLOOR.mp3")
    pieces = garbage_pieces

    def throw(n):
        v = p.wait_for(pieces, 3, f"piece {n}: no garbage lying still")
        piece = pieces(v)[0]
        bin_ = v.first("Phase1_MainView_Dustbin.png")
        before = garbage_on_the_floor(v)
        # The first piece stops halfway: it floats above the finger and the panel has gone.
        halfway = ((piece.centre[0] + bin_.centre[0]) / 2, (piece.centre[1] + bin_.centre[1]) / 2) if n == 1 else None
        if not p.carry(piece.centre, bin_.centre, ("put in dust bin.mp3",), halfway,
                       lambda: panel_hidden(p, "a piece of garbage")):
            raise Failure(f"piece {n} from {piece.centre} did not go into the bin at {bin_.centre}")
        p.wait(0.6)  # it jumps in and shrinks away
        if garbage_on_the_floor(p.look()) != before - 1:
            raise Failure(f"piece {n}: {garbage_on_the_floor(p.look())} pieces on the floor, not {before - 1}")

    for n in range(1, 10):
        if any(t.completed(v) for v in voices):
            return
        throw(n)
    if not p.settle(lambda: any(t.completed(v) for v in voices), 1.5):
        raise Failure("no completion voice after the garbage")


def garbage_on_the_floor(v):
    return sum(1 for k in (1, 2, 3) for s in v.with_file(f"Floor_Cleaning_View_Dust{k}.png")
               if s.visible and s.scale[0] != 0)


def frame_number(seen):
    return int(seen.file[len("Frame_View_Frame"):-len(".png")].replace("_Shadow", ""))


def shelf_frames(v):
    """Frames on the shelf a finger can take (small, lying still), left to right."""
    return by_x(s for k in range(1, 9) for s in still(v, f"Frame_View_Frame{k}.png") if s.scale[0] < 0.5)


def middle_outline(v):
    """The outline at rest in the middle of the wall: the only one at rest on screen."""
    return next((s for k in range(1, 9) for s in v.with_file(f"Frame_View_Frame_Shadow{k}.png")
                 if s.actions == 0 and s.on_screen), None)


def coming_outline(v, middle_x):
    """The outline on its way in from the right while the wall scrolls: the nearest moving one right of the middle."""
    moving = [s for k in range(1, 9) for s in v.with_file(f"Frame_View_Frame_Shadow{k}.png")
              if s.actions > 0 and s.centre[0] > middle_x + 0.5]
    return min(moving, key=lambda s: s.centre[0]) if moving else None


def frames_turn(v):
    """The outline at rest in the middle of the wall and its frame on the shelf."""
    outline = middle_outline(v)
    frames = [f for f in shelf_frames(v) if outline and frame_number(f) == frame_number(outline)]
    return (outline, frames[0]) if frames else None


def picture_frames(p, t, shot):
    voice = "WOW YOU ARRANGE THE FRAMES PERFECTLY.mp3"

    def hang(n):
        outline, frame = frames_turn(p.wait_for(frames_turn, 4,
                                                f"frame {n}: no outline at rest with its frame on the shelf"))
        # The first frame stops a third of the way up: it floats above the finger.
        via = (frame.centre[0] + (outline.centre[0] - frame.centre[0]) * 0.3,
               frame.centre[1] + (outline.centre[1] - frame.centre[1]) * 0.3) if n == 1 else None
        if not p.carry(frame.centre, outline.centre, (BURST, voice), via,
                       lambda: (panel_hidden(p, "a frame"), shot("frame_held"))):
            raise Failure(f"frame {n} ({frame.file}) was not hung on its outline at {outline.centre}")
        p.wait(0.5)
        # On the wall the frame has its full size, right on its outline.
        if not any(abs(s.scale[0] - 1) < 1e-3 and abs(s.centre[0] - outline.centre[0]) < 0.5
                   for s in p.look().with_file(frame.file)):
            raise Failure(f"frame {n} ({frame.file}) is not hung on the wall at full size")

    t.until_done(voice, 6, hang)


STATIONERY = (["Pencil_ColorView_Book1.png", "Pencil_ColorView_Book2.png"]
              + [f"Pencil_Color_Skel{k}.png" for k in range(1, 5)]
              + [f"Pencil_ColorView_Color{k}.png" for k in range(1, 8)]
              + [f"Pencil_Color_Pencil{k}.png" for k in range(1, 8)])


def stationery_pieces(v, desk=True):
    """Pieces lying still on the desk, or (desk=False) in the drawer below its front edge; left to right."""
    return by_x(s for f in STATIONERY for s in v.with_file(f)
                if s.visible and s.actions == 0 and (s.centre[1] > 240) == desk)


def stationery(p, t, shot):
    voice = "YOU HAVE DONE A GREAT JOB.mp3"
    on_desk = stationery_pieces

    def lit(v):
        return [s for s in v.with_file("Phs3_DressView_basket_Hint.png") if s.visible]

    def put_away(n):
        # A touch may land where two tilted pieces overlap, or on a piece in its
        # hint pop: then the next piece is taken.
        for attempt in range(10):
            pieces = on_desk(p.wait_for(on_desk, 3, f"piece {n}: nothing left on the desk"))
            piece = pieces[attempt % len(pieces)]
            mark = p.mark()
            p.press(piece.centre)
            compartment = None
            for _ in range(5):
                found = lit(p.look())
                if found:
                    compartment = found[0]
                    break
                p.wait(0.05)
            if compartment is None:
                p.release()
                p.wait(0.6)
                continue

            def placed():
                return p.heard(mark, BURST, voice) > 0

            x, y, w, h = compartment.box
            middle = compartment.centre
            # The first piece stops halfway for a look at it held.
            halfway = ((piece.centre[0] + middle[0]) / 2, (piece.centre[1] + middle[1]) / 2)
            if n == 1 and not p.glide(halfway, placed):
                panel_hidden(p, "a piece of stationery")
                shot("stationery_held")
            if not (p.glide(middle, placed) or p.glide((x + w - 10, middle[1]), placed)
                    or p.glide((x + 10, middle[1]), placed)):
                p.settle(placed, 0.3)
            p.release()
            if placed():
                p.moves.append(mark)
                p.wait(1.1)  # touch is off for 1 s after a piece goes in
                return
            p.wait(0.6)
        raise Failure(f"piece {n}: no piece could be put away")

    t.until_done(voice, 14, put_away)
    if on_desk(p.look()):
        raise Failure("the desk is not clear")


# --- the living room ---------------------------------------------------------------------

def floor_shoes(v):
    """Shoes lying still on the floor, below the rack's lower board."""
    return by_x(s for k in range(1, 7) for s in still(v, f"ShoesView_Self_Shoes{k}.png") if s.centre[1] < 310)


def on_rack(v, file, visible_only=True):
    return [s for s in v.with_file(file) if s.centre[1] >= 310 and (s.visible or not visible_only)]


def pairs_done(v):
    return sum(1 for k in range(1, 7) if len(on_rack(v, f"ShoesView_Self_Shoes{k}.png")) == 2)


def shoe_rack(p, t, shot):
    voice = "WOW YOU HAVE DONE A FABULOUS JOB.mp3"
    floor = floor_shoes

    def pair_up(n):
        v = p.wait_for(floor, 3, f"pair {n}: no shoe on the floor")
        shoe = floor(v)[0]
        partner = [s for s in v.with_file(shoe.file) if s.visible and s.centre[1] >= 310]
        if len(partner) != 1:
            raise Failure(f"pair {n}: {shoe.file} has {len(partner)} partners on the rack")
        via = (partner[0].centre[0] + 120, partner[0].centre[1] - 140) if n == 1 else None

        def held():
            if not showing_any(p.look(), shoe.file[:-len(".png")] + "_Shadow.png"):
                raise Failure("the held shoe does not look lifted")
            panel_hidden(p, "a shoe")

        if not p.carry(shoe.centre, partner[0].centre, (BURST, voice), via, held):
            raise Failure(f"pair {n}: {shoe.file} did not join its partner at {partner[0].centre}")

    t.until_done(voice, 8, pair_up)


def on_shelf(s):
    return abs(s.centre[1] - 484) < 20 and s.on_screen


def loose_cassettes(v):
    return by_x(s for k in range(1, 11) for s in still(v, f"Game_View_Casstte{k}.png") if not on_shelf(s))


def shelf_places(v, filled):
    """The shelf's places: filled ones show the standard cassette, empty ones nothing."""
    return [s for s in v.with_file("Game_View_Casstte5.png") if on_shelf(s) and s.visible == filled]


def cassette_shelf(p, t, shot):
    voice = "WOW YOU HAVE DONE A SPLENDED JOB.mp3"
    loose = loose_cassettes

    def shelve(n):
        v = p.wait_for(loose, 3, f"cassette {n}: none lying about")
        cassette = loose(v)[0]
        empty = shelf_places(v, False)
        # The nearest empty place the finger reaches without passing over another one.
        reachable = [s for s in empty if not any(o is not s and path_enters(cassette.centre, s.centre, o) for o in empty)]
        if not reachable:
            raise Failure(f"cassette {n}: no empty place to reach among {len(empty)}")
        target = min(reachable, key=lambda s: math.dist(s.centre, cassette.centre))

        def held():
            if not showing_any(p.look(), "phs2_GameView_CD_Frame_Hint.png"):
                raise Failure("the shelf does not glow while a cassette is held")
            panel_hidden(p, "a cassette")

        via = below(target.centre, 150) if n == 1 else None
        if not p.carry(cassette.centre, target.centre, (BURST, voice), via, held):
            raise Failure(f"cassette {n} ({cassette.file}) did not go onto the shelf at {target.centre}")

    t.until_done(voice, 9, shelve)


WINDOW_BOTTLE, WIPER = "Window_CleanerView_Spray.png", "Window_CleanerView_Cleaner_Tool.png"
GLASS, WINDOW_DIRT = "Window_CleanerView_Window.png", "Window_CleanerView_Window_Dirt.png"
BUBBLE = "Phase3_Mirror_View_Bubble.png"


def contact_offset(p, tool):
    """Where the held tool touches the glass, from the finger: the bottle's nozzle at
    its upper left, the wiper's blade along its top."""
    b = p.look().first(tool).box
    if tool == WINDOW_BOTTLE:
        contact = (b[0] + 0.19 * b[2], b[1] + b[3] - 0.03 * b[3])
    else:
        contact = (b[0] + b[2] / 2, b[1] + b[3] - 0.05 * b[3])
    return (contact[0] - p.at[0], contact[1] - p.at[1])


def window_foam(v, full=False):
    """Foam the child sees: bubbles showing at all, or (full) still at full strength."""
    return sum(1 for s in v.with_file(BUBBLE) if s.visible and (s.opacity == 255 if full else s.opacity > 0))


def sweep_glass(p, shot, tool, count_done, mark, shot_name):
    """Takes `tool` and sweeps the window's glass row by row, the finger staying
    down, until `count_done(bubbles)` (the game's foam count in its log); rows it
    missed get another sweep."""
    bubble = "Phase3_Mirror_View_Bubble.png"

    def done():
        count = p.last_count("Bubble_Count=====", mark)
        return count is not None and count_done(count)

    v = p.look()
    held = v.first(tool)
    glass = v.first(GLASS)
    if held is None or held.opacity != 255:
        raise Failure(f"{tool} is not there to take")
    p.press(held.centre)
    off = contact_offset(p, tool)
    gx, gy, gw, gh = glass.box
    sweeps = 0

    def sweep(y, rightward):
        nonlocal sweeps
        x0, x1 = gx + 40, gx + gw - 40
        # Down to the row's start, then across: only the crossing counts as a sweep.
        if not p.glide(((x0 if rightward else x1) - off[0], y - off[1]), done):
            p.glide(((x1 if rightward else x0) - off[0], y - off[1]), done)
            sweeps += 1
        if sweeps == 2 and shot_name:
            shot(shot_name)

    rightward = True
    y = gy + gh - 70
    while y > gy + 40 and not done():
        sweep(y, rightward)
        rightward = not rightward
        y -= 80
    spraying = "Spray" in tool
    while not done() and sweeps < 40:
        # Spots the rows missed: no foam yet (spraying), or foam at full strength (wiping).
        missed = [s for s in p.look().with_file(bubble)
                  if s.visible and (s.opacity == 0 if spraying else s.opacity == 255)]
        if not missed:
            p.settle(done, 0.5)
            break
        sweep(missed[-1].centre[1], rightward)
        rightward = not rightward
    p.settle(done, 0.3)
    p.release()
    if not done():
        raise Failure(f"{tool}: the pass did not end after {sweeps} sweeps "
                      f"(foam count {p.last_count('Bubble_Count=====', mark)})")
    return sweeps


def spray_the_window(p, shot=None, mark=None):
    sweep_glass(p, shot, WINDOW_BOTTLE, lambda n: n >= 114, p.mark() if mark is None else mark,
                shot and "room2_task3_spraying")
    # The wiper pops in a second after the bottle leaves.
    p.wait_for(lambda v: v.first(WIPER).opacity == 255 and v.first(WIPER).scale[0] > 0.9, 3, "the wiper did not come")


def window(p, t, shot):
    voice = "LOOK THE GLASS IS TOTALY CLEAN NOW .mp3"
    mark = p.mark()
    spray_the_window(p, shot, mark)
    if window_foam(p.look()) != 114:
        raise Failure(f"foam on {window_foam(p.look())} spots after the spray, not on every one")
    wipe_mark = p.mark()
    sweep_glass(p, shot, WIPER, lambda n: n <= 0, wipe_mark, "room2_task3_wiping")
    p.wait(0.5)
    if p.look().first(WINDOW_DIRT).opacity != 0:
        raise Failure("the glass is wiped but its dirt still shows")
    p.wait(0.6)
    if window_foam(p.look()):
        raise Failure("foam is left once the last has faded")
    if not p.settle(lambda: t.completed(voice), 2.0):
        raise Failure("the glass is clean but no completion voice came")


def box_fronts(v):
    return [v.first(f"Phase2_MainView_Toy_Box{b}_Front.png") for b in (1, 2)]


def in_a_box(v, point):
    return any(b and b.contains(point) for b in box_fronts(v))


def loose_toys(v):
    return by_x(s for k in range(1, 11) for s in still(v, f"Phase2_MainView_Toy{k}.png") if not in_a_box(v, s.centre))


def toy_number(toy):
    return int(toy.file[len("Phase2_MainView_Toy"):-len(".png")])


def box_of(toy):
    """Toys 1 to 6 belong in box 1, 7 to 10 in box 2, whichever side each box stands on."""
    return 1 if toy_number(toy) <= 6 else 2


def toys_in_boxes(v):
    return sum(1 for k in range(1, 11) for s in v.with_file(f"Phase2_MainView_Toy{k}.png")
               if in_a_box(v, s.centre) and s.actions == 0)


def toy_boxes(p, t, shot):
    voice = "WOW YOU HAVE DONE A SPLENDED JOB.mp3"
    fronts, loose = box_fronts, loose_toys

    def put_in(n):
        v = p.wait_for(loose, 3, f"toy {n}: none lying about")
        toy = loose(v)[0]
        k = toy_number(toy)
        box = fronts(v)[box_of(toy) - 1]
        if not p.carry(toy.centre, box.centre, (BURST, voice)):
            raise Failure(f"toy {n} ({toy.file}) did not go into box {1 if k <= 6 else 2} at {box.centre}")

    t.until_done(voice, 12, put_in)


# --- the bedroom -------------------------------------------------------------------------

def strokes(p, tool_file, rows, enough, release_wait=0.55):
    """Strokes with the tool across each row (left, right, left, ...) until
    `enough()`; `rows` gives (y, x_from, x_to) for the finger. Returns the strokes made."""
    made = 0
    for y, x_from, x_to in rows:
        if enough():
            break
        v = p.wait_for(lambda view: [s for s in view.showing(tool_file) if s.scale[0] > 0.9], 3,
                            f"no {tool_file} to take")
        tool = [s for s in v.showing(tool_file) if s.scale[0] > 0.9][0]
        made += 1
        p.press(tool.centre)
        if not p.glide((x_from, y), enough):
            p.glide((x_to, y), enough)
        p.release()
        p.wait(release_wait)  # home with a hop; input pauses 0.5 s after a release
    return made


CLEANER = "phs3_CleanerView_Cleaner.png"
CHECKPOINT = "New_Snow_Falling.png"  # under the background; at scale 0 once the nozzle ticked it


def ticked(v):
    return sum(1 for s in v.with_file(CHECKPOINT) if s.scale[0] == 0)


def open_checkpoints(v):
    return [s for s in v.with_file(CHECKPOINT) if 0.5 < s.scale[0] < 1.5]  # not the brush, scaled 2 x 1


def cleaner_grip(v):
    """Where a child takes the cleaner: 80 left of its centre."""
    tools = v.showing(CLEANER)
    return (tools[0].centre[0] - 80, tools[0].centre[1]) if tools else None


def floor_vacuum(p, t, shot):
    voice = "WOW THE FLOOR IS TOTALY CLEAN NOW.mp3"
    # Every "GOOD GOING" with the checkpoints ticked when it sounded.
    good_going, heard = [], [p.mark()]

    def listen():
        new = p.sounds(heard[0])
        heard[0] = p.mark()
        if "GOOD GOING.mp3" in new:
            good_going.extend([ticked(p.look())] * new.count("GOOD GOING.mp3"))
        return t.completed(voice)

    first_ticked = None
    # The nozzle works 20 left of and 120 below the finger; the rows lie at y 480 .. 80.
    made = 0
    for sweep in range(3):
        for row in range(5):
            if t.completed(voice):
                break
            y = 480 - 100 * row + 120
            v = p.look()
            open_rows = {round(s.centre[1]) for s in open_checkpoints(v)}
            if sweep > 0 and round(y - 120) not in open_rows:
                continue
            grip = cleaner_grip(v) or cleaner_grip(p.wait_for(cleaner_grip, 3, "no cleaner to take"))
            rightward = row % 2 == 0
            made += 1
            p.press(grip)
            if first_ticked is None:
                # One step first: does the very first move of the cleaner reach a checkpoint?
                steps = []

                def one_step():
                    steps.append(1)
                    return listen() or len(steps) > 1

                p.glide((100 if rightward else 1000, y), one_step)
                first_ticked = ticked(p.look()) > 0
            if not p.glide((100 if rightward else 1000, y), listen):
                p.glide((1020 if rightward else 80, y), listen)
            if made == 3:
                shot("room3_task1_half_done")
            p.release()
            p.wait(0.55)  # home with a hop; input pauses 0.5 s after a release
            listen()
    if not p.settle(lambda: t.completed(voice), 1.0):
        raise Failure(f"the floor was not clean after {made} strokes")
    wanted = ([] if first_ticked else [0]) + [10, 20, 30, 40]
    if good_going != wanted:
        raise Failure(f"\"GOOD GOING\" at {good_going} checkpoints, not at {wanted} (never at 50)")
    if ticked(p.look()) != 50 or open_checkpoints(p.look()):
        raise Failure(f"the floor is clean with {ticked(p.look())} checkpoints ticked, not 50")
    log(f"floor vacuum: clean after {made} strokes")


MIRROR_BOTTLE, SPONGE = "Phase3_Mirror_View_Spray.png", "Phase3_Mirror_View_Sponge.png"
NOZZLE, PAD = (-20, 105), (0, 50)  # where each tool works relative to the finger


def mirror_rows(offset):
    """Bands of the glass that together reach every foam spot, three times over."""
    bands, left, right = (250, 350, 450, 550, 620), 200, 780
    for _ in range(3):
        for i, band in enumerate(bands):
            a, b = (left, right) if i % 2 == 0 else (right, left)
            yield band - offset[1], a - offset[0], b - offset[0]


def mirror_tool(v, file):
    """The tool a finger can take: shown at full size (None: not there)."""
    found = [s for s in v.showing(file) if s.scale[0] > 0.9]
    return found[0] if found else None


def spray_the_mirror(p, mark):
    """Sprays until the bottle leaves (82 spots foamed)."""
    def count():
        return p.last_count("Bubble_Count=====", mark) or 0

    strokes(p, MIRROR_BOTTLE, mirror_rows(NOZZLE), lambda: count() >= 82)
    if count() < 82:
        raise Failure(f"the spray phase did not end (foam count {count()})")


def mirror_cleaning(p, t, shot):
    voice = "WOW THE MIRROR IS SHINING NOW .mp3"
    mark = p.mark()
    # Spraying until the bottle leaves, then wiping until no foam is left.
    spray_the_mirror(p, mark)
    p.wait(1.0)
    if mirror_tool(p.look(), MIRROR_BOTTLE) or not mirror_tool(p.look(), SPONGE):
        raise Failure("the bottle did not leave, or the sponge did not come in")
    strokes(p, SPONGE, mirror_rows(PAD), lambda: p.last_count("Bubble_Count=====", mark) == 0)
    if p.last_count("Bubble_Count=====", mark) != 0:
        raise Failure(f"the mirror is not clean (foam count {p.last_count('Bubble_Count=====', mark)})")
    if not p.settle(lambda: t.completed(voice), 2.0):
        raise Failure("the mirror is clean but no completion voice came")


CLOTHES_HINT = "Phs3_DressView_basket_Hint.png"
HANGER = "Phs3_DressView_Dress_Hanging_Stick.png"
CLOTHES = ("Pamper", "Shocks", "Dress_In_Panel")


def in_baskets(s):
    return s.centre[0] > 600 and s.centre[1] > 220


def clothes_on_the_shelf(v):
    """Pieces a finger can take, left to right; none while a dress comes first and no hanger is empty."""
    pieces = by_x(s for s in v.nodes if s.file.startswith(CLOTHES) and s.visible and s.on_screen
                  and s.actions == 0 and not in_baskets(s))
    if pieces and pieces[0].file.startswith("Dress") and not [s for s in v.with_file(HANGER) if s.visible]:
        return []
    return pieces


def clothes_put_away(v):
    """Nappies and socks in the baskets (two are there from the start) and dresses on
    hangers; they show at 0.9 of a piece's size, which tells them from a held piece."""
    return -2 + sum(1 for s in v.nodes if s.visible and s.scale[0] < 0.95 and (
        (s.file.startswith(("Pamper", "Shocks")) and in_baskets(s)) or s.file.startswith("Dress_On_Hanger")))


def clothes(p, t, shot):
    voice = "ALL THE CLOTHES ARE IN CORRECT PLACE .mp3"
    # Every piece: those in view and those waiting off screen to the right.
    pieces = sum(1 for s in p.look().nodes if s.file.startswith(CLOTHES) and s.visible and not in_baskets(s))
    if pieces not in (8, 10):
        raise Failure(f"{pieces} pieces of clothing to put away, not 8 or 10")
    held_seen = False

    def lit(v):
        # What lights up for the held piece: a free basket place, or an empty hanger for a dress.
        found = [s for s in v.with_file(CLOTHES_HINT) if s.visible] or [s for s in v.with_file(HANGER) if s.visible]
        return below(found[0].centre, 80) if found else None  # the held piece hangs 80 above the finger

    def put_away(n):
        nonlocal held_seen
        piece = clothes_on_the_shelf(p.wait_for(clothes_on_the_shelf, 3, f"piece {n}: nothing to take on the shelf"))[0]
        via = None
        if not held_seen and piece.file.startswith("Shocks"):
            held_seen = True  # the first sock stops short of its basket for a look
            via = lambda target: (target[0] - 220, target[1] - 40)  # noqa: E731
        p.carry_to_what_lights(piece.centre, lit, (BURST, voice), f"piece {n} ({piece.file})", via,
                               lambda: (panel_hidden(p, "a sock"), shot("clothes_held")))
        p.wait(0.45)
        if clothes_put_away(p.look()) != n:
            raise Failure(f"piece {n}: {clothes_put_away(p.look())} pieces put away")

    made = t.until_done(voice, pieces, put_away)
    if made != pieces:
        raise Failure(f"the task ended after {made} of {pieces} pieces")


def loose_clothes(v):
    """The dirty clothes lying about (not flying into the basket), still and full size."""
    return [s for k in range(1, 7) for s in still(v, f"Phase3_Dirty_Cloth{k}.png") if s.scale[0] > 0.99]


def loose_pillow(v):
    return [s for s in still(v, "Phase3_4_Pillow.png") if s.centre[1] < 420]


def loose_teddy(v):
    return [s for s in still(v, "Phase3_MainView_Teddy.png") if s.centre[1] < 400]


ARROW = "Indication2.png"
PILLOW_OUTLINE = "Phs3_DressView_basket_Hint.png"


def sheet_tap(v):
    """Where a child taps the pulsing sheet to make the bed."""
    x, y = v.showing("Phase3_4_BedSheet1.png")[0].centre
    return (x + 80, y - 30)


def bed_making(p, t, shot):
    voice = "WOW THE ROOM IS CLEAN NOW .mp3"

    def carry_to(item, where, what, via=None, at_via=None):
        p.carry_to_what_lights(item.centre, where, (BURST,), what, via, at_via)
        p.wait(0.3)

    def basket(v):
        # The arrow points at the basket while a cloth is held.
        shown = v.showing("Phs3_MV_Basket_back.png")
        return shown[0].centre if shown and v.showing(ARROW) else None

    def held_cloth():
        panel_hidden(p, "a cloth")
        shot("bed_making_held")

    for n in range(1, 9):
        v = p.look()
        if not [s for k in range(1, 7) for s in v.showing(f"Phase3_Dirty_Cloth{k}.png")]:
            break
        cloth = loose_clothes(p.wait_for(loose_clothes, 3, f"cloth {n}: none lying still"))[0]
        # The first cloth stops a little way on for a look at it held, the arrow at the basket.
        via = (lambda target: (cloth.centre[0] - 60, cloth.centre[1] + 40)) if n == 1 else None
        carry_to(cloth, basket, f"cloth {n}", via, held_cloth)

    pillow = loose_pillow(p.wait_for(loose_pillow, 3, "no loose pillow"))[0]

    def outline(v):
        # The pillow's outline lights up on the bed while it is held.
        lit = v.showing(PILLOW_OUTLINE)
        return lit[0].centre if lit else None

    carry_to(pillow, outline, "the pillow")
    if loose_pillow(p.look()):
        raise Failure("the pillow is still loose")
    teddy = loose_teddy(p.wait_for(loose_teddy, 3, "no teddy to take"))[0]

    def teddy_place(v):
        # The faint teddy on the shelf, shown while the teddy is held.
        places = [s for s in v.showing("Phase3_MainView_Teddy.png") if s.centre[1] > 450]
        return places[0].centre if places else None

    carry_to(teddy, teddy_place, "the teddy")

    # The arrow now points at the pulsing sheet: a tap makes the bed.
    v = p.wait_for(lambda view: view.showing("Phase3_4_BedSheet1.png"), 3, "no sheet to tap")
    arrow, sheet = v.showing(ARROW), v.showing("Phase3_4_BedSheet1.png")[0]
    if not arrow or abs(arrow[0].centre[0] - sheet.centre[0]) >= 30:
        raise Failure("the arrow does not point at the sheet")
    p.tap(sheet_tap(v))
    if not p.look().showing("Phase3_4_BedSheet2.png"):
        raise Failure("the tap on the sheet did not make the bed")
    if not p.settle(lambda: t.completed(voice), 1.5):
        raise Failure("the tap on the sheet did not make the bed")


# --- each task's own details -------------------------------------------------------------
# What the journey checks of a task besides its end (with `details`): the hand's
# demonstration copied, every kind of wrong move, and how its play went.

class Details:
    """`demonstrate(p)` copies the hand's move and checks what it did;
    `wrong(p)` makes each kind of wrong move and checks its answer; `moves`
    right moves make the task (None: as many as it has), praised after the
    1st, 3rd, 5th, ... but the last; the completion voice (`voice`, or one of
    a tuple) comes once; the celebration burst comes `celebration` seconds
    after the completing move (`completed_at(p, t, details)`: the game time
    the task was completed, where no carried move completes it); `pick_ups` pick-up sounds in all (None: not
    counted); `at_end(p)` checks the finished room."""

    def __init__(self, voice, moves, demonstrate, wrong, celebration=1.0, pick_ups=None, at_end=None,
                 completed_at=None):
        self.completed_at = completed_at
        self.voices = voice if isinstance(voice, tuple) else (voice,)
        self.moves = moves
        self.demonstrate, self.wrong = demonstrate, wrong
        self.celebration, self.pick_ups, self.at_end = celebration, pick_ups, at_end

    def demonstration(self, p):
        self.demonstrate(p)

    def wrong_moves(self, p):
        self.wrong(p)

    def check_play(self, p, t):
        marks = p.moves
        if self.moves is not None and len(marks) != self.moves:
            raise Failure(f"{len(marks)} right moves made the task, not {self.moves}")
        praised = [any(f in PRAISES for f in p.sounds(m, e)) for m, e in zip(marks, marks[1:] + [None])]
        wanted = [i % 2 == 0 and i < len(marks) - 1 for i in range(len(marks))]
        if praised != wanted:
            raise Failure(f"praise after moves {[i + 1 for i, x in enumerate(praised) if x]}, "
                          f"not {[i + 1 for i, x in enumerate(wanted) if x]}")
        if p.heard(t.start, *self.voices) != 1:
            raise Failure(f"the completion voice came {p.heard(t.start, *self.voices)} times")
        # The completing move: the first sound it earned (its burst, the voice, the bin's sound),
        # unless `completed_at(p, t, details)` says when the task was completed.
        if self.completed_at:
            done = self.completed_at(p, t, self)
        else:
            done = [e["t"] for e in p.since(marks[-1], "sound") if e.get("file") != PICK_UP][0]
        burst = p.time_of(t.start, CELEBRATION)
        if abs(burst - done - self.celebration) > 1.5 * FRAME:
            raise Failure(f"the celebration burst came {burst - done:.3f} s after the completing move, "
                          f"not {self.celebration}")
        if self.pick_ups is not None and p.heard(t.start, PICK_UP) != self.pick_ups:
            raise Failure(f"{p.heard(t.start, PICK_UP)} pick-up sounds, not one for each of the "
                          f"{self.pick_ups} pick-ups of the finger's own")
        if self.at_end:
            self.at_end(p)


def lies_at(v, file, home, width=None):
    return any(s.visible and near(s.centre, home) and (width is None or abs(s.box[2] - width) < 0.5)
               for s in v.with_file(file))


def wrong_release(p, item, target, hints, nothing_taken):
    """Takes `item`, glides to `target` (where `nothing_taken(view)` must hold)
    and lets go wrongly with `hints` hint voices; returns the view after it, the
    item home again."""
    home = item.centre
    p.press(home)
    p.glide(target)
    if not nothing_taken(p.look()):
        p.release()
        raise Failure(f"{item.file} was taken at {target}")
    p.let_go_wrongly(hints, home)
    return p.look()


def clear_path(start, end, avoid):
    return not any(path_enters(start, end, s) or s.contains(end) for s in avoid)


# The study's book shelf.
def book_shelf_demonstration(p):
    filled = filled_slots(p.look())
    p.copy_hand((BURST,), held="Phase1_BookView_Self_Book1_Shadow.png")
    if filled_slots(p.look()) != filled + 1 or len(book_slots(p.look(), 1, True)) != 2:
        raise Failure("the demonstrated book did not go into its own compartment")


def book_shelf_wrong(p):
    # Released over a free slot of another kind, a filled slot of its own kind, the floor:
    # only the bookcase earns a hint. The straight path passes no free slot of its kind.
    for name, hints in (("wrong compartment", 1), ("filled slot", 1), ("floor", 0)):
        v = p.wait_for(loose_books, 3, f"{name}: no loose book")
        choice = None
        for book in loose_books(v):
            kind = book_kind(book)
            if name == "wrong compartment":
                ends = [s.centre for k in range(1, 5) if k != kind for s in book_slots(v, k, False)]
            elif name == "filled slot":
                ends = [s.centre for s in book_slots(v, kind, True)]
            else:
                ends = [(book.centre[0], book.centre[1] + 150)]
            ends = [e for e in ends if clear_path(book.centre, e, book_slots(v, kind, False))]
            if ends:
                choice = (book, kind, ends[0])
                break
        if not choice:
            raise Failure(f"{name}: no path avoids the free slots of the book's kind")
        book, kind, end = choice
        filled = filled_slots(v)
        after = wrong_release(p, book, end, hints, lambda view: filled_slots(view) == filled)
        if not lies_at(after, book.file, book.centre):
            raise Failure(f"{name}: the book is not back where it was taken")
        if showing_any(after, f"Phase1_BookView_Self_Book{kind}_Shadow.png") or \
                showing_any(after, f"Phs1_Book_View_Frame_{kind}.png"):
            raise Failure(f"{name}: the book home still looks lifted, or its compartment pulses")
        if not showing_any(after, PANEL):
            raise Failure(f"{name}: the panel is not back")


# The study's garbage.
def garbage_demonstration(p):
    p.copy_hand(("put in dust bin.mp3",))


def garbage_wrong(p):
    # A piece moved well away and let go on the floor earns a hint; one barely moved
    # (a touch that was rather a tap) does not. Both fly home.
    for name, distance, hints in (("a long drag", 150, 1), ("a short drag", 30, 0)):
        piece = garbage_pieces(p.wait_for(garbage_pieces, 3, f"{name}: no piece"))[0]
        before = garbage_on_the_floor(p.look())
        mark = p.mark()
        after = wrong_release(p, piece, (piece.centre[0], piece.centre[1] + distance), hints, lambda v: True)
        if p.heard(mark, "put in dust bin.mp3") or garbage_on_the_floor(after) != before:
            raise Failure(f"{name}: a piece went into the bin")
        if not any(near(s.centre, piece.centre) for s in garbage_pieces(after)):
            raise Failure(f"{name}: the piece is not back where it was taken")
        if not showing_any(after, PANEL):
            raise Failure(f"{name}: the panel is not back")


# The study's picture frames.
def picture_frames_demonstration(p):
    p.copy_hand((BURST,))


def picture_frames_wrong(p):
    # A frame that fits a later outline stays in the finger over the outline.
    outline, _ = frames_turn(p.wait_for(frames_turn, 3, "no outline at rest with its frame"))
    other = [f for f in shelf_frames(p.look()) if frame_number(f) != frame_number(outline)][-1]
    mark = p.mark()
    after = wrong_release(p, other, outline.centre, 1, lambda v: not p.heard(mark, BURST))
    if not lies_at(after, other.file, other.centre) or not showing_any(after, PANEL):
        raise Failure("the frame let go over another's outline is not home, or the panel is not back")
    # A frame dropped during the wall's scroll: hang the first, then take the frame that
    # fits the coming outline up onto the wall and let go while that outline still moves.
    outline, frame = frames_turn(p.wait_for(frames_turn, 3, "no outline at rest with its frame"))
    if not p.carry(frame.centre, outline.centre, (BURST,)):
        raise Failure("the first frame was not hung")
    p.wait(1.05)  # touch is back 1 s after the hang, as the wall starts to move
    v = p.look()
    coming = coming_outline(v, outline.centre[0])
    if not coming:
        raise Failure("the wall is not scrolling")
    following = [f for f in shelf_frames(v) if frame_number(f) == frame_number(coming)]
    if not following:
        raise Failure("the coming outline's frame is not on the shelf")
    home = following[0].centre
    picked = p.mark()
    p.press(home)

    def over_the_coming_outline():
        moving = coming_outline(p.look(), outline.centre[0])
        return moving is not None and moving.file == coming.file and moving.contains(p.at)

    # The finger goes up onto the wall as fast as a finger is followed, to meet the outline
    # on its way; held still, the outline may still come to it.
    over = p.glide((600, 360), over_the_coming_outline, step=20)
    for _ in range(30):
        if over or not coming_outline(p.look(), outline.centre[0]):
            break
        p.wait(FRAME)
        over = over_the_coming_outline()
    released = p.mark()
    p.release()
    p.wait(0.6)
    if not over:
        raise Failure("the outline came to rest before the finger was over it")
    if p.hints(released) != 1 or p.heard(picked, BURST):
        raise Failure(f"a frame let go during the scroll gave {p.hints(released)} hints, or was hung")
    if not lies_at(p.look(), following[0].file, home):
        raise Failure("the frame let go during the scroll is not back on the shelf")


def picture_frames_at_end(p):
    # The wall goes back to where it started: the first outline with its frame in the middle.
    p.wait(1.6)
    first = middle_outline(p.look())
    if not first or frame_number(first) not in (1, 2):
        raise Failure(f"outline {first and frame_number(first)} is in the middle once the wall went back")


# The study's stationery.
def stationery_demonstration(p):
    p.copy_hand((BURST,))
    p.wait(0.5)
    if len(stationery_pieces(p.look(), desk=False)) != 5:
        raise Failure("the demonstrated book did not go into the drawer")


def stationery_wrong(p):
    v = p.look()
    # The loose book, and a pencil already in the drawer at the drawer's other end.
    books = [s for s in stationery_pieces(v) if s.file == "Pencil_ColorView_Book2.png"]
    pencils = [s for s in stationery_pieces(v, desk=False) if s.file.startswith("Pencil_Color_Pencil")]
    if not books or not pencils:
        raise Failure("no loose book on the desk, or no pencil in the drawer")
    book, pencil = books[0], pencils[-1]
    # The held book floats 80 above the finger: this puts it over the pencil.
    mark = p.mark()
    after = wrong_release(p, book, below(pencil.centre, 40), 1, lambda view: not p.heard(mark, BURST))
    if not lies_at(after, book.file, book.centre, book.box[2]):
        raise Failure("the book over the pencils' places is not back where it lay, with its tilt")
    if not showing_any(after, HAND):
        raise Failure("nothing placed yet, but the hand does not show")
    # The book partly over its place, the finger beside it: book 1 lies in the drawer; the
    # finger stays right of the books' compartment while the held book, wider than the
    # finger's offset, reaches over its place.
    in_drawer = [s for s in stationery_pieces(p.look(), desk=False) if s.file == "Pencil_ColorView_Book1.png"]
    if not in_drawer:
        raise Failure("book 1 is not in the drawer")
    x, y, w, h = in_drawer[0].box
    mark = p.mark()
    p.press(book.centre)
    placed = p.glide((x + w + 60, in_drawer[0].centre[1] - 60), lambda: p.heard(mark, BURST) > 0)
    finger = p.at
    p.release()
    p.wait(0.5)
    if not placed:
        raise Failure("the book partly over its place did not go in")
    place = [s for s in stationery_pieces(p.look(), desk=False) if s.file == book.file][0].centre
    if abs(finger[0] - place[0]) <= 50 and abs(finger[1] - place[1]) <= 75:
        raise Failure(f"the finger at {finger} was inside the zone of the place at {place}")


# The bedroom's floor.
def floor_vacuum_demonstration(p):
    start, end = p.watch_demonstration()
    mark = p.mark()
    p.press(start)
    p.glide(end)
    cleaned = ticked(p.look())
    p.release()
    if not cleaned:
        raise Failure(f"the hand's move from {start} to {end} cleaned nothing")
    if p.heard(mark, "vaccume cleaner.mp3") != 1:
        raise Failure("the cleaner does not hum once")


def floor_vacuum_wrong(p):
    # A drag across the floor that does not start on the cleaner cleans nothing.
    home = cleaner_grip(p.look())
    mark = p.mark()
    p.press((300, 500))
    p.glide((700, 300))
    p.release()
    p.wait(0.1)
    answers = [f for f in p.sounds(mark) if f not in PROMPTS]  # the task's own prompts go on
    if ticked(p.look()) or answers or not near(cleaner_grip(p.look()), home, 0.01):
        raise Failure(f"a drag beside the cleaner cleaned, sounded ({answers}) or moved it")
    # A short stroke let go early: the cleaner hops home, the hand comes back, input
    # pauses, and the cleaner pulses again half a second later.
    p.press(home)
    p.glide((home[0] - 200, home[1] + 100))
    if not ticked(p.look()):
        raise Failure("the short stroke cleaned nothing")
    mark = p.mark()
    p.let_go_wrongly(0, home)
    after = p.look()
    if not near(cleaner_grip(after), home) or not after.first(CLEANER).actions:
        raise Failure("the cleaner did not hop home, or does not pulse again")
    if not showing_any(after, HAND) or not p.since(mark, "sound_stop"):
        raise Failure("the hand does not show again, or the hum did not stop at the release")


# The bedroom's mirror.
def mirror_demonstration(p):
    start, end = p.watch_demonstration()
    mark = p.mark()
    p.press(start)
    p.glide(end)
    foamed = p.last_count("Bubble_Count=====", mark)
    p.release()
    if not foamed:
        raise Failure(f"the hand's move from {start} to {end} sprayed no foam")
    if not p.heard(mark, "spray.mp3"):
        raise Failure("the bottle made no spray sound")


def mirror_wrong(p):
    # Before the spray phase ends there is no sponge to take: a touch on the tools'
    # place takes the bottle, which follows the finger.
    mark = p.mark()
    bottle = mirror_tool(p.look(), MIRROR_BOTTLE)
    if not bottle or mirror_tool(p.look(), SPONGE):
        raise Failure("no bottle to take, or the sponge shows before its time")
    home = bottle.centre
    p.press(home)
    p.glide((home[0] - 100, home[1]))
    held = mirror_tool(p.look(), MIRROR_BOTTLE)
    if not held or abs(held.centre[0] - (home[0] - 100)) >= 25:
        p.release()
        raise Failure("the bottle does not follow the finger")
    # Let go early: the bottle hops home, input pauses, the hand comes back.
    p.let_go_wrongly(0, home)
    p.wait(0.05)
    bottle = mirror_tool(p.look(), MIRROR_BOTTLE)
    if not bottle or abs(bottle.centre[0] - home[0]) >= 1 or not showing_any(p.look(), HAND):
        raise Failure("the bottle is not home, or the hand does not show again")
    # After the spray phase the bottle is gone: a touch on its place takes the sponge.
    spray_the_mirror(p, mark)
    sponge = mirror_tool(p.wait_for(lambda v: mirror_tool(v, SPONGE), 2, "the sponge did not come"), SPONGE)
    foamed = p.last_count("Bubble_Count=====", mark)
    p.press(sponge.centre)
    p.glide((sponge.centre[0] - 60, sponge.centre[1] + 40))
    held = mirror_tool(p.look(), SPONGE)
    bottle = mirror_tool(p.look(), MIRROR_BOTTLE)
    p.release()
    if not held or abs(held.centre[0] - (sponge.centre[0] - 60)) >= 25 or bottle:
        raise Failure("the sponge does not follow the finger, or the bottle came back")
    if p.last_count("Bubble_Count=====", mark) != foamed:
        raise Failure("away from the mirror the sponge wiped foam")


# The living room's window.
def from_corner_to_glass_centre(v, move):
    """Both passes are shown the same way: from the tools' corner to the middle of the glass."""
    start, end = move
    if math.dist(end, v.first(GLASS).centre) >= 10:
        raise Failure(f"the hand's move ends at {end}, not mid-glass")
    if not (v.first(WINDOW_BOTTLE).contains(start) or v.first(WIPER).contains(start)):
        raise Failure(f"the hand's move starts at {start}, not on the tool's corner")


def window_demonstration(p):
    # Spraying: the hand's sweep from the bottle's corner over the glass brings foam.
    start, end = move = p.watch_demonstration()
    from_corner_to_glass_centre(p.look(), move)
    p.press(start)
    p.glide(end)
    p.release()
    if not window_foam(p.look()):
        raise Failure("the hand's sweep sprayed no foam")
    p.wait(0.6)
    spray_the_window(p)
    # Wiping: the hand shows the same sweep for the wiper (0.5 s after the pass), and it takes foam away.
    move = p.watch_hand(3.2)
    if not move:
        raise Failure("no hand was seen demonstrating the wipe")
    from_corner_to_glass_centre(p.look(), move)
    before = window_foam(p.look(), full=True)
    p.press(move[0])
    p.glide(move[1])
    p.release()
    if window_foam(p.look(), full=True) >= before:
        raise Failure("the hand's sweep wiped no foam")


def window_wrong(p):
    glass = p.look().first(GLASS)

    def sweep(tool, band):
        """A band three lines wide from the tool's corner into the glass, or once along
        its middle line and not quite as far: the second stays inside the first."""
        p.press(p.look().first(tool).centre)
        off = contact_offset(p, tool)
        start = (p.at[0] + off[0], p.at[1] + off[1])
        end = (glass.box[0] + 150, glass.centre[1] + 40)
        length = math.dist(start, end)
        u = ((end[0] - start[0]) / length, (end[1] - start[1]) / length)
        n = (-u[1] * 30, u[0] * 30)
        if band:
            for c in (end, (end[0] + n[0], end[1] + n[1]), (start[0] + n[0], start[1] + n[1]),
                      (start[0] - n[0], start[1] - n[1]), (end[0] - n[0], end[1] - n[1])):
                p.glide((c[0] - off[0], c[1] - off[1]))
        else:
            p.glide((end[0] - u[0] * 40 - off[0], end[1] - u[1] * 40 - off[1]))
        p.release()
        p.wait(0.6)  # home again, input back

    def counts(mark):
        return sum(1 for e in p.since(mark, "log") if e.get("text", "").startswith("Bubble_Count====="))

    # Spraying where foam already is: the same sweep twice; the second brings nothing.
    sweep(WINDOW_BOTTLE, True)
    sprayed = window_foam(p.look())
    if not sprayed:
        raise Failure("the first spray brought no foam")
    mark = p.mark()
    sweep(WINDOW_BOTTLE, False)
    if window_foam(p.look()) != sprayed or counts(mark) or p.look().first(WINDOW_BOTTLE).opacity != 255:
        raise Failure("spraying over foam changed it, or the bottle left")
    # Wiping glass without foam: after one wipe, the same wipe again takes no dirt.
    spray_the_window(p)
    sweep(WIPER, True)
    dirt = p.look().first(WINDOW_DIRT).opacity
    if dirt >= 255:
        raise Failure("the first wipe took no dirt")
    mark = p.mark()
    sweep(WIPER, False)
    if p.look().first(WINDOW_DIRT).opacity != dirt or counts(mark) or p.look().first(WIPER).opacity != 255:
        raise Failure("wiping bare glass faded the dirt, or the wiper left")


# The living room's shoe rack.
def shoe_rack_demonstration(p):
    p.copy_hand((BURST,), held="ShoesView_Self_Shoes1_Shadow.png")
    if len(on_rack(p.look(), "ShoesView_Self_Shoes1.png")) != 2:
        raise Failure("the demonstrated shoe does not stand beside its partner")


def shoe_rack_wrong(p):
    for name, over_a_pair in (("over another pair", True), ("on the open floor", False)):
        v = p.wait_for(floor_shoes, 3, f"{name}: no shoe on the floor")
        choice = None
        for shoe in floor_shoes(v):
            ends = ([r.centre for k in range(1, 7) if f"ShoesView_Self_Shoes{k}.png" != shoe.file
                     for r in on_rack(v, f"ShoesView_Self_Shoes{k}.png")] if over_a_pair else [(512, 60)])
            own = on_rack(v, shoe.file, visible_only=False)
            ends = [e for e in ends if not any(path_enters(shoe.centre, e, o) for o in own)]
            if ends:
                choice = (shoe, ends[0])
                break
        if not choice:
            raise Failure(f"{name}: no path avoids the shoe's own pair")
        shoe, end = choice
        home = shoe.centre
        p.press(home)
        p.glide(end)
        mark = p.mark()
        p.release()
        if pairs_done(p.look()):
            raise Failure(f"{name}: a pair was completed")
        for _ in range(6):
            p.wait(FRAME)
        p.tap(home)  # input pauses: a touch straight away takes nothing
        p.wait(0.45)
        hints = p.hints(mark)
        if (hints < 1) if over_a_pair else (hints != 0):
            raise Failure(f"{name}: {hints} hint voices")
        if p.heard(mark, PICK_UP):
            raise Failure(f"{name}: the input pause let a touch in")
        # A hint pop may be swelling it just now: look once it lies still.
        p.settle(lambda: floor_shoes(p.look()), 0.5)
        p.wait(0.25)
        after = p.look()
        if not lies_at(after, shoe.file, home, shoe.box[2]):
            raise Failure(f"{name}: the shoe does not lie where it was taken, turned as it was")
        if showing_any(after, shoe.file[:-len(".png")] + "_Shadow.png"):
            raise Failure(f"{name}: the shoe home still looks lifted")
        if not showing_any(after, HAND) or not showing_any(after, PANEL):
            raise Failure(f"{name}: no pair yet, but the hand or the panel is not back")


# The living room's cassette shelf.
def cassette_shelf_demonstration(p):
    p.copy_hand((BURST,), held="Game_View_Casstte2_Shadow.png")
    if len(shelf_places(p.look(), True)) != 4:
        raise Failure("the demonstrated cassette is not on the shelf")


def cassette_shelf_wrong(p):
    for name, over_filled in (("over a filled place", True), ("away from the shelf", False)):
        v = p.wait_for(loose_cassettes, 3, f"{name}: no cassette lying about")
        ends = [s.centre for s in shelf_places(v, True)] if over_filled else [(600, 200)]
        empty = shelf_places(v, False)
        choice = next(((c, e) for c in loose_cassettes(v) for e in ends
                       if not any(path_enters(c.centre, e, o) for o in empty)), None)
        if not choice:
            raise Failure(f"{name}: no path avoids the empty places")
        cassette, end = choice
        after = wrong_release(p, cassette, end, 1 if over_filled else 0,
                              lambda view: len(shelf_places(view, True)) == 3)
        if not near(after.first(cassette.file).centre, cassette.centre):
            raise Failure(f"{name}: the cassette is not home again")
        if showing_any(after, "phs2_GameView_CD_Frame_Hint.png") or not showing_any(after, HAND):
            raise Failure(f"{name}: the shelf still glows, or the hand is not back")


# The living room's toy boxes.
def toy_jumps_in(v, toy):
    """The toy starts its jump into a box: it runs actions while the finger is still down."""
    seen = v.first(toy.file)
    return seen is not None and seen.actions > 0


def toy_boxes_demonstration(p):
    start, end = p.watch_demonstration()
    p.press(start)
    p.glide((start[0], start[1] + 10))  # the toy follows the finger and leaves its shadow on the floor
    if showing_any(p.look(), "Phase2_MainView_Toy1_Shadow.png"):
        p.release()
        raise Failure("the demonstrated toy was not picked up")
    toy = p.look().first("Phase2_MainView_Toy1.png")
    in_ = p.glide(end, lambda: toy_jumps_in(p.look(), toy))
    p.release()
    if not in_:
        raise Failure(f"the hand's move from {start} to {end} did not put toy 1 away")
    p.wait(1.0)
    v = p.look()
    if not box_fronts(v)[0].contains(v.first("Phase2_MainView_Toy1.png").centre):
        raise Failure("toy 1 does not lie in box 1")


def toy_boxes_wrong(p):
    def release_over(v, wrong_box):
        for toy in loose_toys(v):
            wrong = box_fronts(v)[2 - box_of(toy)]
            end = wrong.centre if wrong_box else (700, 300)
            if not path_enters(toy.centre, end, box_fronts(v)[box_of(toy) - 1]):
                return toy, end
        raise Failure("no path avoids the toy's own box")

    for name, hints in (("let go over the wrong box", 1), ("let go on the floor", 0)):
        toy, end = release_over(p.wait_for(loose_toys, 3, f"{name}: no toy"), hints == 1)
        after = wrong_release(p, toy, end, hints, lambda v: True)
        if not near(after.first(toy.file).centre, toy.centre):
            raise Failure(f"{name}: the toy is not home again")
        if not showing_any(after, toy.file[:-len(".png")] + "_Shadow.png"):
            raise Failure(f"{name}: the toy home has no shadow")
        if not showing_any(after, HAND) or toys_in_boxes(after):
            raise Failure(f"{name}: no toy put away, but the hand is not back or a box holds one")
    # Across the wrong box to the right one: passing over the wrong box does nothing.
    v = p.wait_for(loose_toys, 3, "across the wrong box: no toy")
    toy, over_wrong = release_over(v, True)
    right = box_fronts(v)[box_of(toy) - 1].centre
    p.press(toy.centre)
    if p.glide(over_wrong, lambda: toy_jumps_in(p.look(), toy)):
        p.release()
        raise Failure("the wrong box took the toy")
    in_ = p.glide(right, lambda: toy_jumps_in(p.look(), toy))
    p.release()
    p.wait(1.0)
    if not in_ or toys_in_boxes(p.look()) != 1:
        raise Failure("its own box did not take the toy after it crossed the wrong one")


# The bedroom's clothes.
def clothes_demonstration(p):
    before = clothes_put_away(p.look())
    start, end = p.watch_demonstration()
    p.press(start)
    lit = [s for s in p.look().with_file(CLOTHES_HINT) if s.visible]
    if len(lit) != 2:
        p.release()
        raise Failure(f"{len(lit)} free nappy places light up for the demonstrated nappy, not 2")
    done = p.glide(end, lambda: clothes_put_away(p.look()) != before)
    p.release()
    if not done:
        raise Failure(f"the hand's move from {start} to {end} did not put the nappy away")


def clothes_wrong(p):
    # A nappy over a free sock place, and over the floor: only the basket earns a hint.
    for name, hints in (("free place of the socks", 1), ("floor", 0)):
        v = p.wait_for(clothes_on_the_shelf, 3, f"{name}: nothing to take on the shelf")
        nappy = clothes_on_the_shelf(v)[0]
        if not nappy.file.startswith("Pamper"):
            raise Failure(f"{name}: the first piece is {nappy.file}, not a nappy")
        # Open floor between the hangers and the baskets: the held nappy touches no target there.
        end = (560, 180)
        if hints:
            free = [s for s in v.nodes if not s.visible and s.file.startswith("Shocks") and abs(s.centre[0] - 700) < 5]
            if not free:
                raise Failure("no free sock place")
            end = below(free[0].centre, 80)
        before = clothes_put_away(v)
        after = wrong_release(p, nappy, end, hints, lambda view: clothes_put_away(view) == before)
        if not lies_at(after, nappy.file, nappy.centre):
            raise Failure(f"{name}: the nappy is not back where it was taken")
        if showing_any(after, CLOTHES_HINT):
            raise Failure(f"{name}: the outlines did not go out")
        if not showing_any(after, PANEL) or not showing_any(after, HAND):
            raise Failure(f"{name}: the panel or the hand is not back")


# The bedroom's bed making.
def bed_making_demonstration(p):
    start, end = p.watch_demonstration()
    before = len(loose_clothes(p.look()))
    if not p.carry(start, end, (BURST,)):
        raise Failure(f"the hand's move from {start} to {end} did not put the cloth into the basket")
    p.wait(0.9)
    if len(loose_clothes(p.look())) != before - 1:
        raise Failure("the demonstrated cloth still lies about")


def bed_making_wrong(p):
    # The sheet tapped before the eight are done: nothing happens.
    mark = p.mark()
    p.tap(sheet_tap(p.look()))
    p.wait(0.2)
    answers = [f for f in p.sounds(mark) if f not in PROMPTS]  # the task's own prompts go on
    if answers or p.look().showing("Phase3_4_BedSheet2.png"):
        raise Failure(f"the sheet answered a tap before the room was tidy: {answers}")
    # The pillow released off its outline after a long drag, and a cloth let go after a
    # short one: both go home; only the long drag earns a hint.
    for name, loose, dy, hints in (("the pillow beside its outline", loose_pillow, 160, 1),
                                   ("a cloth, a short drag", loose_clothes, 40, 0)):
        item = loose(p.wait_for(loose, 3, f"{name}: nothing to take"))[0]
        mark = p.mark()
        p.press(item.centre)
        if loose is loose_pillow and not p.look().showing(PILLOW_OUTLINE):
            p.release()
            raise Failure("the pillow's outline does not show on the bed while it is held")
        p.glide((item.centre[0], item.centre[1] + dy))
        p.let_go_wrongly(hints, item.centre)
        after = p.look()
        if p.heard(mark, BURST) or not any(near(s.centre, item.centre) for s in loose(after)):
            raise Failure(f"{name}: it is not back home with its plain picture")
        if after.showing(PILLOW_OUTLINE) or after.showing(ARROW) or not showing_any(after, HAND):
            raise Failure(f"{name}: the outline or the arrow still shows, or the hand does not")
    if near(loose_pillow(p.look())[0].centre, (782, 493), 5):
        raise Failure("the pillow lies on the bed")


def at_the_voice(p, t, details):
    return p.time_of(t.start, *details.voices)


def when_the_foam_is_gone(p, t, details):
    return [e["t"] for e in p.since(t.start, "log") if e.get("text") == "Bubble_Count=====0"][-1]


DETAILS = {
    book_shelf: Details("WOW YOU ARRANGE ALL THE BOOKS.mp3", 7, book_shelf_demonstration, book_shelf_wrong,
                        pick_ups=7, at_end=lambda p: book_shelf_at_end(p)),
    garbage: Details(("WOW YOU CLEANED EVERYTHING.mp3", "WOW NO MORE GARBAGE ON THE FLOOR.mp3"), 7,
                     garbage_demonstration, garbage_wrong),
    picture_frames: Details("WOW YOU ARRANGE THE FRAMES PERFECTLY.mp3", 4, picture_frames_demonstration,
                            picture_frames_wrong, at_end=picture_frames_at_end),
    stationery: Details("YOU HAVE DONE A GREAT JOB.mp3", 11, stationery_demonstration, stationery_wrong),
    shoe_rack: Details("WOW YOU HAVE DONE A FABULOUS JOB.mp3", 6, shoe_rack_demonstration, shoe_rack_wrong,
                       at_end=lambda p: _count(p, pairs_done, 6, "pairs on the rack")),
    cassette_shelf: Details("WOW YOU HAVE DONE A SPLENDED JOB.mp3", 7, cassette_shelf_demonstration,
                            cassette_shelf_wrong,
                            at_end=lambda p: _count(p, lambda v: len(shelf_places(v, True)), 10, "cassettes")),
    window: Details("LOOK THE GLASS IS TOTALY CLEAN NOW .mp3", None, window_demonstration, window_wrong,
                    completed_at=when_the_foam_is_gone),
    toy_boxes: Details("WOW YOU HAVE DONE A SPLENDED JOB.mp3", 10, toy_boxes_demonstration, toy_boxes_wrong,
                       at_end=lambda p: _count(p, toys_in_boxes, 10, "toys in the boxes")),
    clothes: Details("ALL THE CLOTHES ARE IN CORRECT PLACE .mp3", None, clothes_demonstration, clothes_wrong),
    floor_vacuum: Details("WOW THE FLOOR IS TOTALY CLEAN NOW.mp3", None, floor_vacuum_demonstration,
                          floor_vacuum_wrong, celebration=0.5, completed_at=at_the_voice),
    mirror_cleaning: Details("WOW THE MIRROR IS SHINING NOW .mp3", None, mirror_demonstration, mirror_wrong,
                             completed_at=when_the_foam_is_gone),
    # Eight moves (six clothes, the pillow, the teddy), then the tap on the sheet completes it.
    bed_making: Details("WOW THE ROOM IS CLEAN NOW .mp3", 8, bed_making_demonstration, bed_making_wrong,
                        completed_at=at_the_voice),
}


def book_shelf_at_end(p):
    _count(p, filled_slots, 11, "books on the shelf")
    # A small burst for every shelved book but the last, whose burst the celebration
    # takes the place of (the overlay keeps one pending burst).
    bursts = p.heard(p.moves[0], BURST)
    if bursts != 6:
        raise Failure(f"{bursts} small bursts for seven books, not 6")


def _count(p, count, wanted, what):
    found = count(p.look())
    if found != wanted:
        raise Failure(f"{found} {what} once the task is done, not {wanted}")


# Each task by the start of a picture name that only its room shows while it is played.
SIGNS = (
    ("Phase1_BookView_Ward_Book1.png", book_shelf), ("Phase1_MainView_Dustbin.png", garbage),
    ("Frame_View_Frame_Shadow", picture_frames), ("Pencil_ColorView_Book1.png", stationery),
    ("ShoesView_Self_Shoes1.png", shoe_rack), ("Game_View_Casstte1.png", cassette_shelf),
    ("Window_CleanerView_Window.png", window), ("Phase2_MainView_Toy_Box1_Front.png", toy_boxes),
    ("phs3_CleanerView_Cleaner.png", floor_vacuum), ("Phase3_Mirror_View_Spray.png", mirror_cleaning),
    ("Phs3_DressView_Dress_Hanging_Stick.png", clothes), ("Phase3_4_BedSheet1.png", bed_making),
)


def recognise(view):
    """The function that plays the task on screen; Failure when none fits."""
    files = {s.file for s in view.nodes}
    found = [play for sign, play in SIGNS if any(f.startswith(sign) for f in files)]
    if len(found) != 1:
        raise Failure(f"the scene {view.screen} shows {len(found)} known tasks: {[f.__name__ for f in found]}")
    return found[0]
