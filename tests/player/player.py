"""The one player: plays the game as a child would, over the game's public
automation interface only, the same on every host. It sees the live scene
through `dump -`, hears through the trace, and acts with fingers: down, short
steps, up. How each task is played is in tasks.py; how a host is driven is its
harness (tests/player/headless_harness.py, tests/window/window_harness.py,
tests/web/page_harness.py). Nothing here knows the host.

A harness is a small object with these methods (design coordinates, 1024 x 768,
origin bottom-left, y up):

    command(line) -> str      runs one script line to its end (its waits over);
                              returns what the game printed for it: the JSON
                              line of `dump -` and `state -`, "" for most lines
    down(finger, x, y)        a finger lands, through the host's own real input
    move(finger, x, y)        (script lines headless, X pointer events in the
    up(finger, x, y)          window, touch events in the page)
    wait(seconds)             game time passes (at least; a real clock may run over)
    trace() -> list           every trace event so far, as parsed JSON objects

and, optionally:

    shot(name) -> str         a screenshot named `name` (PNG) where the harness
                              keeps its pictures; returns its path ("" for none).
                              Without it the player takes none.

Finger 0 is the one a task is played with; in a window it is the mouse.

Journey(player, share=True, shots=True, browse=False, details=False, other_hand=False)
plays the whole game: `share=False` for a host whose bridge traces no `host`
call for Share, `browse=True` to look at each room's tasks by Next and Prev
before playing them; `details=True` (with browse) copies each task's
demonstration on the way there and makes its wrong moves on the way back, and
checks each task's own details as it is played (task_details.py);
`other_hand=True` plays every task with a small child's other hand on the
screen (the harness's `command` must take `cancel F`).
"""

import json
import math
import os

DESIGN_W, DESIGN_H = 1024, 768
STEP = 10  # design units per finger step: a frame never sees more than 20
FRAME = 1 / 60
BURST = "particle 1.mp3"  # a piece put where it belongs: its small burst
CELEBRATION = "level finish particle.mp3"
PICK_UP = "Tap Button.mp3"  # a finger took something
HAND = "Common_Hand_Indication.png"  # the demonstrating hand
PANEL = "Setting_Setting.png"  # the panel's gear: hidden while something is dragged


def _voices(section):
    """The voice files of one section of the game's voice list (resources/voices/voices.txt)."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "voices", "voices.txt")
    found, inside = set(), False
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                inside = line[1:].strip().startswith(section) or (inside and not line[1:].strip())
            elif inside and "|" in line:
                found.add(line.split("|")[0].strip())
    return frozenset(found)


PROMPTS = _voices("Task prompts")
PRAISES = _voices("Praise after a right move")
HINTS = _voices("Hints after a wrong release")


class Failure(Exception):
    pass


def log(text):
    print(f"[player] {text}", flush=True)


# --- what the player sees -------------------------------------------------------------------

class Seen:
    """One node of a dump as a child sees it: its picture, world box, visibility."""

    def __init__(self, node, visible):
        self.kind = node.get("kind", "")
        self.file = node.get("file", "")
        self.visible = visible
        box = node.get("box") or [0, 0, 0, 0]
        self.box = tuple(float(v) for v in box)
        scale = node.get("scale") or [1, 1]
        self.scale = (float(scale[0]), float(scale[1]))
        size = node.get("size") or [0, 0]
        self.size = (float(size[0]), float(size[1]))  # the picture's own size, before scale and turn
        self.actions = node.get("actions", 0)
        self.opacity = node.get("opacity", 255)

    @property
    def centre(self):
        x, y, w, h = self.box
        return (x + w / 2, y + h / 2)

    @property
    def on_screen(self):
        x, y = self.centre
        return 0 <= x <= DESIGN_W and 0 <= y <= DESIGN_H

    def contains(self, point):
        x, y, w, h = self.box
        return w > 0 and h > 0 and x <= point[0] < x + w and y <= point[1] < y + h


class View:
    """Every node of one dump, depth first."""

    def __init__(self, dump):
        self.screen = dump.get("scene", "")
        self.frame = dump.get("frame", 0)
        self.nodes = []
        if dump.get("tree"):
            self._collect(dump["tree"], True)

    def _collect(self, node, parent_visible):
        seen = Seen(node, parent_visible and node.get("visible", True))
        self.nodes.append(seen)
        for child in node.get("children", []):
            self._collect(child, seen.visible)

    def with_file(self, file):
        return [s for s in self.nodes if s.file == file]

    def showing(self, file):
        """Visible nodes of `file` with some size, where a finger can reach them."""
        return [s for s in self.with_file(file) if s.visible and s.box[2] > 1 and s.box[3] > 1 and s.on_screen]

    def first(self, file):
        found = self.with_file(file)
        return found[0] if found else None


def by_x(seen):
    return sorted(seen, key=lambda s: s.box[0])


def still(view, file):
    """Visible nodes of `file` on screen that lie still (no running action)."""
    return [s for s in view.with_file(file) if s.visible and s.on_screen and s.actions == 0]


def path_enters(a, b, seen):
    """Whether a finger gliding straight from a to b passes over `seen`."""
    n = max(1, int(math.hypot(b[0] - a[0], b[1] - a[1]) / 2))
    return any(seen.contains((a[0] + (b[0] - a[0]) * i / n, a[1] + (b[1] - a[1]) * i / n)) for i in range(n + 1))


def below(point, dy):
    return (point[0], point[1] - dy)


# --- the player -----------------------------------------------------------------------------

class Player:
    """One child at one host: eyes (look), ears (the trace), one finger."""

    def __init__(self, harness):
        self.harness = harness
        self.at = (0.0, 0.0)
        self.down = False
        self.moves = []  # the trace mark of each move that put something where it belongs
        self.other_hand = None  # where the other hand rests while it plays along (None: it does not)
        self.other_hand_events = 0
        self._other_tick = 0
        self._others = {}

    # Seeing and waiting.
    def look(self):
        """The scene as it is now, from a dump."""
        text = self.harness.command("dump -")
        try:
            return View(json.loads(text))
        except ValueError:
            raise Failure(f"the dump was not JSON: {text[:200]!r}")

    def state(self):
        """The game's globals and what it keeps (the `state` command)."""
        return json.loads(self.harness.command("state -"))

    def wait(self, seconds):
        self.harness.wait(seconds)

    def wait_for(self, find, seconds, what):
        """Looks every 0.1 s of game time until `find(view)` finds something;
        returns that view. Raises Failure saying `what` when it never does."""
        for _ in range(max(1, int(seconds * 10))):
            view = self.look()
            if find(view):
                return view
            self.wait(0.1)
        view = self.look()
        if not find(view):
            raise Failure(f"{what} within {seconds} s of game time (scene {view.screen}, frame {view.frame})")
        return view

    def settle(self, condition, seconds):
        """Gives `condition` at most `seconds` of game time to come true."""
        if condition():
            return True
        for _ in range(max(1, int(seconds * 20))):
            self.wait(0.05)
            if condition():
                return True
        return False

    def shot(self, name):
        take = getattr(self.harness, "shot", None)
        return take(name) if take else ""

    # Hearing: a mark is a place in the trace; what came after it is "since" it.
    def mark(self):
        return len(self.harness.trace())

    def since(self, mark, event, **fields):
        return [e for e in self.harness.trace()[mark:]
                if e.get("event") == event and all(e.get(k) == v for k, v in fields.items())]

    def heard(self, mark, *files):
        """How many sounds of `files` started after `mark`."""
        return sum(1 for e in self.since(mark, "sound") if e.get("file", "") in files)

    def sounds(self, mark, end=None):
        """The files of the sounds that started after `mark` (up to the mark `end`)."""
        return [e.get("file", "") for e in self.harness.trace()[mark:end] if e.get("event") == "sound"]

    def hints(self, mark):
        return sum(1 for f in self.sounds(mark) if f in HINTS)

    def time_of(self, mark, *files):
        """Game time of the first sound of `files` after `mark` (None: none)."""
        found = [e["t"] for e in self.since(mark, "sound") if e.get("file", "") in files]
        return found[0] if found else None

    def last_count(self, prefix, mark=0):
        """The number of the last log line "PREFIXN" after `mark` (None: none)."""
        found = None
        for e in self.since(mark, "log"):
            text = e.get("text", "")
            if text.startswith(prefix) and text[len(prefix):].lstrip("-").isdigit():
                found = int(text[len(prefix):])
        return found

    # The finger.
    def press(self, point):
        self.at = (float(point[0]), float(point[1]))
        self.harness.down(0, *self.at)
        self.down = True
        self.wait(FRAME)

    def glide(self, to, stop=None, step=STEP):
        """Steps towards `to`, one step (of at most `step`, up to 20) a frame; `stop()`
        true ends the glide early (returns True then)."""
        fx, fy = self.at
        steps = max(1, int(math.hypot(to[0] - fx, to[1] - fy) // step) + 1)
        for i in range(1, steps + 1):
            if stop and stop():
                return True
            f = i / steps
            self.at = (fx + (to[0] - fx) * f, fy + (to[1] - fy) * f)
            self.harness.move(0, *self.at)
            if self.other_hand:
                self._other_hand_step()
            self.wait(FRAME)
        return bool(stop and stop())

    def _other_hand_step(self):
        """One step of a small child's other hand, a round of 13 steps over and over:
        finger 1 comes down at the resting point, slides over the held item and lifts
        there; it taps at the rest; it comes down and the system cancels it; a palm
        (fingers 2 to 4) comes down beside the rest, slides over and lifts. Fingers
        only come down at the rest, where there is nothing to take."""
        rest = self.other_hand
        h = self.harness

        def toward(f):
            return (rest[0] + (self.at[0] - rest[0]) * f, rest[1] + (self.at[1] - rest[1]) * f)

        def put(finger, point, first=False):
            (h.down if first else h.move)(finger, *point)
            self._others[finger] = point
            self.other_hand_events += 1

        def lift(finger):
            h.up(finger, *self._others[finger])
            self.other_hand_events += 1

        step = self._other_tick % 13
        self._other_tick += 1
        if step in (0, 6, 8):
            put(1, rest, True)
        elif 1 <= step <= 4:
            put(1, toward(0.25 * step))
        elif step in (5, 7):
            lift(1)
        elif step == 9:
            h.command("cancel 1")
            self.other_hand_events += 1
        elif step == 10:
            for finger in (2, 3, 4):
                put(finger, (rest[0] + 25 * (finger - 2), rest[1] + 10), True)
        elif step == 11:
            for finger in (2, 3, 4):
                x, y = toward(1.0)
                put(finger, (x + 8 * (finger - 2), y))
        else:
            for finger in (2, 3, 4):
                lift(finger)

    def release(self):
        self.harness.up(0, *self.at)
        self.down = False
        self.wait(FRAME)

    def tap(self, point):
        self.press(point)
        self.release()

    # The shared steps of the tasks.
    def carry(self, start, target, signs, via=None, at_via=None):
        """Picks up what lies at `start`, carries it to `target` (by `via`, where
        `at_via()` runs if nothing was placed yet) until one of the sounds `signs`
        starts, and releases it there. Returns whether it was placed."""
        mark = self.mark()

        def placed():
            return self.heard(mark, *signs) > 0

        self.press(start)
        if via and not self.glide(via, stop=placed) and at_via:
            at_via()
        self.glide(target, stop=placed)
        # The sign may come a frame or two after the move that earned it.
        self.settle(placed, 0.3)
        self.release()
        if placed():
            self.moves.append(mark)
        return placed()

    def carry_to_what_lights(self, start, where, signs, what, via=None, at_via=None):
        """Picks up what lies at `start`; once it is held, `where(view)` says where
        it goes (None while nothing shows it yet). Carries it there (with `via`, by
        the point `via(target)`, where `at_via()` runs if nothing was placed yet)
        until one of `signs` starts and releases it. Raises Failure when it was not
        put away."""
        mark = self.mark()

        def placed():
            return self.heard(mark, *signs) > 0

        # A press can come just as the thing starts a hint's pop or while the room
        # still ignores touches after the last release; a child then presses again.
        target = None
        for attempt in range(4):
            if attempt:
                log(f"{what}: nothing showed where it goes; pressing again")
                self.release()
                self.wait(0.5)
            self.press(start)
            for _ in range(5):
                target = where(self.look())
                if target:
                    break
                self.wait(0.05)
            if target:
                break
        if not target:
            self.release()
            raise Failure(f"{what}: nothing showed where it goes")
        if via and not self.glide(via(target), placed) and at_via:
            at_via()
        self.glide(target, placed)
        self.settle(placed, 0.3)
        self.release()
        if not placed():
            raise Failure(f"{what} from {start} was not put away at {target}")
        self.moves.append(mark)

    # The hand's demonstration and the wrong moves.
    def watch_hand(self, seconds):
        """Watches the hand for `seconds`, a look a frame; returns where its move
        starts and where it ends (the point just before it jumps back), or None
        when no visible hand moved on screen."""
        seen = []
        for _ in range(int(seconds * 60)):
            self.wait(FRAME)
            seen += [s.centre for s in self.look().with_file(HAND) if s.visible and s.on_screen]
        # The hand glides from start to end, then jumps back: a jump is far longer than a glide step.
        for i in range(1, len(seen) - 1):
            if math.dist(seen[i], seen[i - 1]) < 100:
                continue
            for j in range(i + 1, len(seen)):
                if math.dist(seen[j], seen[j - 1]) >= 100:
                    return seen[i], seen[j - 1]
        return None

    def watch_demonstration(self):
        """Waits for the hand (1.5 s into the task) and watches two of its rounds;
        returns where its move starts and ends."""
        self.wait(1.5)
        move = self.watch_hand(2.2)
        if not move:
            raise Failure("no hand was seen demonstrating")
        return move

    def copy_hand(self, signs, held=None):
        """Waits for the hand (1.5 s into the task), watches two of its rounds,
        presses where its move starts (which must take something, its pick-up
        sound; with `held`, that picture must show then) and glides to where it
        ends until one of `signs` starts. Returns (from, to)."""
        start, end = move = self.watch_demonstration()
        mark = self.mark()
        self.press(start)
        if self.heard(mark, PICK_UP) != 1:
            self.release()
            raise Failure(f"the hand's start {start} is on nothing to take")
        if held and not self.look().showing(held):
            self.release()
            raise Failure(f"the demonstrated item was not picked up ({held} does not show)")
        done = self.glide(end, lambda: self.heard(mark, *signs) > 0) or self.settle(
            lambda: self.heard(mark, *signs) > 0, 0.1)
        self.release()
        if not done:
            raise Failure(f"the hand's move from {start} to {end} did not do what it shows")
        return move

    def let_go_wrongly(self, hints, retry):
        """Lets go of the held item where the task does not take it and checks the
        answer every task gives: `hints` hint voices, and input paused (a press at
        `retry` right away takes nothing). Returns with the item home again, 0.5 s on."""
        mark = self.mark()
        self.release()
        for _ in range(6):
            self.wait(FRAME)
        self.tap(retry)
        self.wait(0.45)
        if self.hints(mark) != hints:
            raise Failure(f"letting go there gave {self.hints(mark)} hint voices, not {hints}")
        if self.heard(mark, PICK_UP):
            raise Failure("the input pause after a wrong release let a touch in")
        return mark


class Task:
    """One task being played: its start in the trace and its completion voice."""

    def __init__(self, player, room, task):
        self.p = player
        self.room, self.task = room, task
        self.start = player.mark()
        player.moves = []

    def completed(self, voice):
        return self.p.heard(self.start, voice) > 0

    def until_done(self, voice, most, move):
        """Runs `move(n)` for n = 1, 2, ... until the completion voice is heard."""
        for n in range(1, most + 1):
            if self.completed(voice):
                return n - 1
            move(n)
        if not self.p.settle(lambda: self.completed(voice), 1.5):
            raise Failure(f"no completion voice \"{voice}\" after {most} moves")
        return most


# --- the whole game -------------------------------------------------------------------------

# The picture on the map that stands for each room's first task: where a child taps.
FIRST_TASK_ON_THE_MAP = {1: "Phs1_MV_BookRack1.png", 2: "Phase2_MainView_Shoes_Table1.png", 3: "phs3_MV_Cleaner.png"}


class Journey:
    """The whole game by touch: the title's play button, each room from the map
    (its first task by a tap on its picture, the others by the panel's Next),
    each task played to its end as the live scene shows it, a shared picture
    (`share`), Menu back to the map, and Home back to the title, which clears
    every task's flag. Checks on the way what the game keeps (the `state`)."""

    def __init__(self, player, share=True, shots=True, browse=False, details=False, other_hand=False):
        self.p = player
        self.share = share
        self.shots = shots
        self.browse = browse  # each room's tasks first looked at by Next, then Prev back
        self.details = details
        self.other_hand = other_hand
        self.where = "start-up"
        self.played = []

    def shot(self, name):
        if self.shots:
            self.p.shot(name)

    def wait_for_scene(self, name, mark, seconds=20):
        """Waits (game time) for `name` to become the running scene after `mark`."""
        for _ in range(int(seconds * 10)):
            if self.p.since(mark, "scene", name=name):
                return
            self.p.wait(0.1)
        scenes = [e.get("name") for e in self.p.since(mark, "scene")]
        raise Failure(f"{name} did not come (scenes since: {scenes})")

    def tap_on(self, file, leads_to=None, again=0):
        """Taps the first visible `file`; with `leads_to`, waits for that scene,
        tapping again (at most `again` times) when it has not come 3 s after a tap,
        as a child does when a screen still ignores touches."""
        for tries_left in range(again, -1, -1):
            view = self.p.wait_for(lambda v: v.showing(file), 4, f"{file} is not showing")
            mark = self.p.mark()
            self.p.tap(view.showing(file)[0].centre)
            if not leads_to:
                return
            try:
                self.wait_for_scene(leads_to, mark, 3 if tries_left else 20)
                return
            except Failure:
                if not tries_left:
                    raise

    def bring_into_view(self, room):
        """The building moves with the finger: drags until the room's picture is in the middle."""
        picture = f"Level{room}_Dirty_Room.png"
        for _ in range(12):
            pictures = self.p.look().with_file(picture)
            if not pictures:
                raise Failure(f"no {picture} on the map")
            off = 384 - pictures[0].centre[1]
            if abs(off) < 120:
                # Still there a moment later: the building is not still gliding or springing back.
                self.p.wait(0.3)
                later = self.p.look().with_file(picture)
                if later and abs(later[0].centre[1] - pictures[0].centre[1]) < 1:
                    return
                continue
            by = max(-300, min(300, off))
            self.p.press((512, 384 - by / 2))
            self.p.glide((512, 384 + by / 2))
            self.p.release()
            self.p.wait(0.3)
        raise Failure(f"room {room} never came into view on the map")

    def title_to_map(self):
        self.where = "the title"
        self.wait_for_scene("Baby_Main_Screen", 0, 30)
        self.p.wait(2.3)  # the title takes touches 2 s after it shows
        self.shot("1_title")
        self.tap_on("btn_play.png", leads_to="LevelScreen")
        self.where = "the map"
        self.p.wait(5.5)  # the descent from the sky
        self.shot("2_map")

    def play_task(self, room, task):
        from task_details import DETAILS  # both build on this module
        from tasks import recognise

        self.p.wait(2.1)  # touch comes on 2 s after a task is built
        play = recognise(self.p.look())
        self.where = f"room {room} task {task} ({play.__name__})"
        on = self.p.state()
        if (on["WhichLevel"], on["Sub_Level"]) != (room, task):
            raise Failure(f"the game is at room {on['WhichLevel']} task {on['Sub_Level']}")
        if (room, task) == (1, 1):
            self.shot("3_room_built")
        self.shot(f"room{room}_task{task}_start")
        t = Task(self.p, room, task)
        if self.other_hand:
            self.p.other_hand, self.p.other_hand_events = (20, 20), 0
        try:
            play(self.p, t, self.shot)
        finally:
            self.p.other_hand = None
        # The celebration burst follows the completing move; the panel comes out after it.
        if not self.p.settle(lambda: self.p.heard(t.start, CELEBRATION) > 0, 3.0):
            raise Failure("the task was finished but no celebration burst came")
        if self.details and play in DETAILS:
            DETAILS[play].check_play(self.p, t)
        if self.other_hand and self.p.other_hand_events <= 50:
            raise Failure(f"the other hand hardly played ({self.p.other_hand_events} events)")
        if self.details:
            self.check_way_on()
        else:
            self.p.wait(1.0)
        finished = self.p.state()[f"Level{room}_Sub_Level_Finished"][task]
        if finished is not True:
            raise Failure(f"the task was finished but the game does not keep it as finished ({finished})")
        self.shot(f"room{room}_task{task}_done")
        self.played.append(play.__name__)
        log(f"{self.where}: done")

    def check_way_on(self):
        """After the celebration: the monkey is out, the way on (Next, or Menu after
        the room's last task) pulses, and the gear folds the column out."""
        if not any(s.visible for s in self.p.look().nodes if s.kind == "SkeletonAnimation"):
            raise Failure("the task was finished but the monkey is not out")
        way_on = "Setting_Next.png" if self.p.look().showing("Setting_Next.png") else "Setting_Menu.png"
        scales = []
        for _ in range(70):
            self.p.wait(FRAME)
            scales += [s.scale[0] for s in self.p.look().with_file(way_on)]
        if not scales or max(scales) - min(scales) <= 0.15:
            raise Failure(f"{way_on} is not pulsing (scales {min(scales, default=0)} to {max(scales, default=0)})")
        if way_on == "Setting_Next.png":
            self.tap_on(PANEL)
            self.p.wait(1.1)
            menu = self.p.look().first("Setting_Menu.png")
            if menu is None or abs(menu.scale[0] - 1.0) > 1e-3:
                raise Failure(f"the gear did not fold the column out (Menu at scale {menu and menu.scale[0]})")

    def play_room(self, room):
        self.where = f"the map, on the way to room {room}"
        self.bring_into_view(room)
        self.tap_on(FIRST_TASK_ON_THE_MAP[room], leads_to=f"Phase{room}")
        if self.browse:
            self.browse_room(room)
        task = 1
        while True:
            self.play_task(room, task)
            if not self.p.look().showing("Setting_Next.png"):
                break  # the room's last task has no Next
            self.where = f"room {room}, Next after task {task}"
            self.tap_on("Setting_Next.png", leads_to=f"Phase{room}")
            task += 1
        self.where = f"room {room}, Menu"
        # After the room's last task the column comes out by itself, Menu and all.
        if not self.p.look().showing("Setting_Menu.png"):
            raise Failure("the room's last task is done but the panel's Menu does not show")
        if self.share:
            mark = self.p.mark()
            self.tap_on("Setting_Share.png")
            self.p.wait(0.2)
            if not self.p.since(mark, "host", call="SaveImageAndroidJNI"):
                raise Failure("Share did not offer the room's picture to the host")
            self.p.wait(2.1)
        if room == 1:
            self.shot("4_panel_out")
        self.tap_on("Setting_Menu.png", leads_to="LevelScreen")
        flags = self.p.state()[f"Level{room}_Sub_Level_Finished"][1:task + 1]
        if not all(flags):
            raise Failure(f"back on the map, room {room}'s tasks are not all kept as finished: {flags}")
        self.p.wait(1.0)
        self.bring_into_view(room)
        # How the finished room looks on the map follows from these flags alone
        # (RoomMapTest, tests/game/room_map_test.cpp).
        self.where = f"the map, room {room} finished"
        self.shot(f"map_after_room{room}")

    def open_task(self, room, task, again=0):
        """From the map: the room's first task by its picture, then Next up to `task`
        (each task shows Next from its start); `again` as for tap_on."""
        self.where = f"the map, on the way to room {room}"
        self.bring_into_view(room)
        self.tap_on(FIRST_TASK_ON_THE_MAP[room], leads_to=f"Phase{room}", again=again)
        for n in range(2, task + 1):
            self.where = f"room {room}, Next to task {n}"
            self.p.wait(1.0)
            self.tap_on("Setting_Next.png", leads_to=f"Phase{room}", again=again)

    def browse_room(self, room):
        """Next from task to task to the last, then Prev back to the first: each task
        starts afresh when it is entered, and none of them counts as finished. With
        `details`, each task's demonstration is copied on the way there and its wrong
        moves made on the way back (the first task is then entered afresh once more)."""
        from task_details import DETAILS  # both build on this module
        from tasks import recognise

        def detail(what, task):
            play = recognise(self.p.look())
            if play in DETAILS:
                self.where = f"room {room} task {task} ({play.__name__}), {what}"
                getattr(DETAILS[play], what)(self.p)
                self.p.wait(0.6)

        tasks = 1
        while True:
            if self.details:
                detail("demonstration", tasks)
            self.p.wait(1.0)
            if not self.p.look().showing("Setting_Next.png"):
                break
            self.where = f"room {room}, looking at task {tasks + 1}"
            self.tap_on("Setting_Next.png", leads_to=f"Phase{room}")
            tasks += 1
        def step(button):
            self.p.wait(1.0)
            self.tap_on(button, leads_to=f"Phase{room}")

        for task in range(tasks, 0, -1):
            if self.details and tasks > 1:
                if task == tasks:  # its demonstration was copied: entered afresh by Prev and Next
                    self.where = f"room {room}, task {task} afresh"
                    step("Setting_Prev.png")
                    step("Setting_Next.png")
                self.p.wait(2.1)
                detail("wrong_moves", task)
                if task == 1:  # played next: entered afresh by Next and Prev
                    self.where = f"room {room}, task 1 afresh"
                    step("Setting_Next.png")
                    step("Setting_Prev.png")
            if task == 1:
                break
            self.where = f"room {room}, Prev from task {task}"
            step("Setting_Prev.png")
        flags = self.p.state()[f"Level{room}_Sub_Level_Finished"]
        if any(flags[1:tasks + 1]):
            raise Failure(f"looking at room {room}'s tasks finished some: {flags[1:tasks + 1]}")

    def rooms(self):
        """The rooms the map shows, by number."""
        view = self.p.look()
        found = set()
        for s in view.nodes:
            name = s.file
            if name.startswith("Level") and name.endswith("_Dirty_Room.png") and name[5:-15].isdigit():
                found.add(int(name[5:-15]))
        return sorted(found)

    def home(self):
        self.where = "the map's Home"
        self.tap_on("Setting_Home.png", leads_to="Baby_Main_Screen")
        self.p.wait(1.0)
        state = self.p.state()
        for room in self.rooms_played:
            if any(state[f"Level{room}_Sub_Level_Finished"][1:]):
                raise Failure(f"the title did not clear room {room}'s flags")
        self.shot("5_title_again")

    def play(self):
        """The whole journey; returns the names of the tasks played."""
        self.title_to_map()
        self.rooms_played = self.rooms()
        if not self.rooms_played:
            raise Failure("the map shows no room")
        for room in self.rooms_played:
            self.play_room(room)
        self.home()
        return self.played
