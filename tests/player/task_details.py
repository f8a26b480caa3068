"""Each task's own details, checked by the journey with `details` besides the
task's end: the hand's demonstration copied, every kind of wrong move and its
answer, and how the play went (praise, the completion voice, the celebration on
time, the pick-ups, the finished room). How each task is played is tasks.py.
"""

import math

from player import (BURST, CELEBRATION, FRAME, HAND, PANEL, PICK_UP, PRAISES, PROMPTS, Failure, below, path_enters,
                    still)
from tasks import (ARROW, CLEANER, CLOTHES_HINT, GLASS, MIRROR_BOTTLE, PILLOW_OUTLINE, SPONGE, WINDOW_BOTTLE,
                   WINDOW_DIRT, WIPER, bed_making, book_kind, book_shelf, book_slots, box_fronts, box_of,
                   cassette_shelf, cleaner_grip, clothes, clothes_on_the_shelf, clothes_put_away, coming_outline,
                   contact_offset, filled_slots, floor_shoes, floor_vacuum, frame_number, frames_turn, garbage,
                   garbage_on_the_floor, garbage_pieces, loose_books, loose_cassettes, loose_clothes, loose_pillow,
                   loose_toys, middle_outline, mirror_cleaning, mirror_tool, near, on_rack, pairs_done,
                   picture_frames, sheet_tap, shelf_frames, shelf_places, shoe_rack, showing_any, spray_the_mirror,
                   spray_the_window, stationery, stationery_pieces, ticked, toy_boxes, toys_in_boxes, window,
                   window_foam)


class Details:
    """`demonstrate(p)` copies the hand's move and checks what it did;
    `wrong(p)` makes each kind of wrong move and checks its answer; `moves`
    right moves make the task (None: as many as it has), praised after the
    1st, 3rd, 5th, ... but the last; the completion voice (`voice`, or one of
    a tuple) comes once; the celebration burst comes `celebration` seconds
    after the completing move (`completed_at(p, t, details)`: the game time
    the task was completed, where no carried move completes it); `pick_ups` pick-up sounds in all (None: not
    counted); `at_end(p, t)` checks the finished room and the task's play."""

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
            self.at_end(p, t)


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


def picture_frames_at_end(p, t):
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


def floor_vacuum_good_going(p, t):
    heard, wanted = t.good_going
    if heard != wanted:
        raise Failure(f"\"GOOD GOING\" at {heard} checkpoints, not at {wanted} (never at 50)")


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
    on_the_bed = None  # the pillow's place: where its outline shows while it is held
    for name, loose, dy, hints in (("the pillow beside its outline", loose_pillow, 160, 1),
                                   ("a cloth, a short drag", loose_clothes, 40, 0)):
        item = loose(p.wait_for(loose, 3, f"{name}: nothing to take"))[0]
        mark = p.mark()
        p.press(item.centre)
        if loose is loose_pillow:
            outline = p.look().showing(PILLOW_OUTLINE)
            if not outline:
                p.release()
                raise Failure("the pillow's outline does not show on the bed while it is held")
            on_the_bed = outline[0].centre
        p.glide((item.centre[0], item.centre[1] + dy))
        p.let_go_wrongly(hints, item.centre)
        after = p.look()
        if p.heard(mark, BURST) or not any(near(s.centre, item.centre) for s in loose(after)):
            raise Failure(f"{name}: it is not back home with its plain picture")
        if after.showing(PILLOW_OUTLINE) or after.showing(ARROW) or not showing_any(after, HAND):
            raise Failure(f"{name}: the outline or the arrow still shows, or the hand does not")
    if any(near(s.centre, on_the_bed, 5) for s in still(p.look(), "Phase3_4_Pillow.png")):
        raise Failure("the pillow lies on the bed")


def at_the_voice(p, t, details):
    return p.time_of(t.start, *details.voices)


def when_the_foam_is_gone(p, t, details):
    return [e["t"] for e in p.since(t.start, "log") if e.get("text") == "Bubble_Count=====0"][-1]



def book_shelf_at_end(p, t):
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


DETAILS = {
    book_shelf: Details("WOW YOU ARRANGE ALL THE BOOKS.mp3", 7, book_shelf_demonstration, book_shelf_wrong,
                        pick_ups=7, at_end=book_shelf_at_end),
    garbage: Details(("WOW YOU CLEANED EVERYTHING.mp3", "WOW NO MORE GARBAGE ON THE FLOOR.mp3"), 7,
                     garbage_demonstration, garbage_wrong),
    picture_frames: Details("WOW YOU ARRANGE THE FRAMES PERFECTLY.mp3", 4, picture_frames_demonstration,
                            picture_frames_wrong, at_end=picture_frames_at_end),
    stationery: Details("YOU HAVE DONE A GREAT JOB.mp3", 11, stationery_demonstration, stationery_wrong),
    shoe_rack: Details("WOW YOU HAVE DONE A FABULOUS JOB.mp3", 6, shoe_rack_demonstration, shoe_rack_wrong,
                       at_end=lambda p, t: _count(p, pairs_done, 6, "pairs on the rack")),
    cassette_shelf: Details("WOW YOU HAVE DONE A SPLENDED JOB.mp3", 7, cassette_shelf_demonstration,
                            cassette_shelf_wrong,
                            at_end=lambda p, t: _count(p, lambda v: len(shelf_places(v, True)), 10, "cassettes")),
    window: Details("LOOK THE GLASS IS TOTALY CLEAN NOW .mp3", None, window_demonstration, window_wrong,
                    completed_at=when_the_foam_is_gone),
    toy_boxes: Details("WOW YOU HAVE DONE A SPLENDED JOB.mp3", 10, toy_boxes_demonstration, toy_boxes_wrong,
                       at_end=lambda p, t: _count(p, toys_in_boxes, 10, "toys in the boxes")),
    clothes: Details("ALL THE CLOTHES ARE IN CORRECT PLACE .mp3", None, clothes_demonstration, clothes_wrong),
    floor_vacuum: Details("WOW THE FLOOR IS TOTALY CLEAN NOW.mp3", None, floor_vacuum_demonstration,
                          floor_vacuum_wrong, celebration=0.5, completed_at=at_the_voice,
                          at_end=floor_vacuum_good_going),
    mirror_cleaning: Details("WOW THE MIRROR IS SHINING NOW .mp3", None, mirror_demonstration, mirror_wrong,
                             completed_at=when_the_foam_is_gone),
    # Eight moves (six clothes, the pillow, the teddy), then the tap on the sheet completes it.
    bed_making: Details("WOW THE ROOM IS CLEAN NOW .mp3", 8, bed_making_demonstration, bed_making_wrong,
                        completed_at=at_the_voice),
}

