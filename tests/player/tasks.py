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

from player import BURST, PANEL, Failure, below, by_x, log, path_enters, still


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


def foam_spots(v):
    """The glass's foam spots: every bubble is there from the start, shown at opacity 0 until sprayed."""
    spots = sum(1 for s in v.with_file(BUBBLE) if s.visible)
    if not spots:
        raise Failure("the glass has no foam spots")
    return spots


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
    spots = foam_spots(p.look())
    sweep_glass(p, shot, WINDOW_BOTTLE, lambda n: n >= spots, p.mark() if mark is None else mark,
                shot and "room2_task3_spraying")
    # The wiper pops in a second after the bottle leaves.
    p.wait_for(lambda v: v.first(WIPER).opacity == 255 and v.first(WIPER).scale[0] > 0.9, 3, "the wiper did not come")


def window(p, t, shot):
    voice = "LOOK THE GLASS IS TOTALY CLEAN NOW .mp3"
    mark = p.mark()
    spray_the_window(p, shot, mark)
    if window_foam(p.look()) != foam_spots(p.look()):
        raise Failure(f"foam on {window_foam(p.look())} spots after the spray, not on all {foam_spots(p.look())}")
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
    # What the checkpoints were when each "GOOD GOING" came, for the details (a real
    # clock may run a frame or two past the sound before the player looks).
    t.good_going = (good_going, ([] if first_ticked else [0]) + [10, 20, 30, 40])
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
    """Sprays until the bottle leaves, which it does with every spot but one foamed."""
    enough = foam_spots(p.look()) - 1

    def count():
        return p.last_count("Bubble_Count=====", mark) or 0

    strokes(p, MIRROR_BOTTLE, mirror_rows(NOZZLE), lambda: count() >= enough)
    if count() < enough:
        raise Failure(f"the spray phase did not end (foam count {count()} of {enough})")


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
