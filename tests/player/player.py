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

Journey(player, share=True, shots=True, browse=False) plays the whole game:
`share=False` for a host whose bridge traces no `host` call for Share,
`browse=True` to look at each room's tasks by Next and Prev before playing them.
"""

import json
import math

DESIGN_W, DESIGN_H = 1024, 768
STEP = 10  # design units per finger step: a frame never sees more than 20
FRAME = 1 / 60
BURST = "particle 1.mp3"  # a piece put where it belongs: its small burst
CELEBRATION = "level finish particle.mp3"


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

    def glide(self, to, stop=None):
        """Steps towards `to`, one step a frame; `stop()` true ends the glide early
        (returns True then)."""
        fx, fy = self.at
        steps = max(1, int(math.hypot(to[0] - fx, to[1] - fy) // STEP) + 1)
        for i in range(1, steps + 1):
            if stop and stop():
                return True
            f = i / steps
            self.at = (fx + (to[0] - fx) * f, fy + (to[1] - fy) * f)
            self.harness.move(0, *self.at)
            self.wait(FRAME)
        return bool(stop and stop())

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
        return placed()

    def carry_to_what_lights(self, start, where, signs, what):
        """Picks up what lies at `start`; once it is held, `where(view)` says where
        it goes (None while nothing shows it yet). Carries it there until one of
        `signs` starts and releases it. Raises Failure when it was not put away."""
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
        self.glide(target, placed)
        self.settle(placed, 0.3)
        self.release()
        if not placed():
            raise Failure(f"{what} from {start} was not put away at {target}")


class Task:
    """One task being played: its start in the trace and its completion voice."""

    def __init__(self, player, room, task):
        self.p = player
        self.room, self.task = room, task
        self.start = player.mark()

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

    def __init__(self, player, share=True, shots=True, browse=False):
        self.p = player
        self.share = share
        self.shots = shots
        self.browse = browse  # each room's tasks first looked at by Next, then Prev back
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

    def tap_on(self, file, leads_to=None):
        """Taps the first visible `file`; with `leads_to`, waits for that scene."""
        view = self.p.wait_for(lambda v: v.showing(file), 4, f"{file} is not showing")
        mark = self.p.mark()
        self.p.tap(view.showing(file)[0].centre)
        if leads_to:
            self.wait_for_scene(leads_to, mark)

    def bring_into_view(self, room):
        """The building moves with the finger: drags until the room's picture is in the middle."""
        picture = f"Level{room}_Dirty_Room.png"
        for _ in range(12):
            pictures = self.p.look().with_file(picture)
            if not pictures:
                raise Failure(f"no {picture} on the map")
            off = 384 - pictures[0].centre[1]
            if abs(off) < 120:
                return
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
        from tasks import recognise  # tasks.py builds on this module

        self.p.wait(2.1)  # touch comes on 2 s after a task is built
        play = recognise(self.p.look())
        self.where = f"room {room} task {task} ({play.__name__})"
        if (room, task) == (1, 1):
            self.shot("3_room_built")
        self.shot(f"room{room}_task{task}_start")
        t = Task(self.p, room, task)
        play(self.p, t, self.shot)
        # The celebration burst follows the completing move; the panel comes out after it.
        if not self.p.settle(lambda: self.p.heard(t.start, CELEBRATION) > 0, 3.0):
            raise Failure("the task was finished but no celebration burst came")
        self.p.wait(1.0)
        finished = self.p.state()[f"Level{room}_Sub_Level_Finished"][task]
        if finished is not True:
            raise Failure(f"the task was finished but the game does not keep it as finished ({finished})")
        self.shot(f"room{room}_task{task}_done")
        self.played.append(play.__name__)
        log(f"{self.where}: done")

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
        # The column is out after the last task; if not, the gear opens it.
        if not self.p.look().showing("Setting_Menu.png"):
            self.tap_on("Setting_Setting.png")
            self.p.wait(1.2)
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
        self.p.wait(1.0)
        self.bring_into_view(room)
        self.shot(f"map_after_room{room}")

    def browse_room(self, room):
        """Next from task to task to the last, then Prev back to the first: each task
        starts afresh when it is entered, and none of them counts as finished."""
        tasks = 1
        while True:
            self.p.wait(1.0)
            if not self.p.look().showing("Setting_Next.png"):
                break
            self.where = f"room {room}, looking at task {tasks + 1}"
            self.tap_on("Setting_Next.png", leads_to=f"Phase{room}")
            tasks += 1
        for task in range(tasks, 1, -1):
            self.where = f"room {room}, Prev from task {task}"
            self.p.wait(1.0)
            self.tap_on("Setting_Prev.png", leads_to=f"Phase{room}")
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
