#!/usr/bin/python3
"""The whole road in a real window.

Starts the real wumblefold binary in a window on a virtual X display (Xvfb) and
plays it with real X mouse events (xdotool), one finger as a child would: from
start-up through the title and its play button, the room map, a tap on the
study's bookcase, the book-shelf task played to its completion, Next to task 2,
and the panel's Menu back to the map. It follows the game through its trace
file and takes a screenshot at every stage (into --out, not into the tree).

Where the play button and the study's picture sit is read once from a headless
dump of the same screens (the layout has no randomness). The kinds of the last
three loose books are random, so they are told apart as a child does it: by the
colour of the book in a screenshot.

Exit codes: 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool or import).
"""

import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
DESIGN_W, DESIGN_H = 1024, 768
STEP = 10  # design units per mouse step: a frame never sees more than 20

# The room's layout (design units): the loose books' row and the shelf slots.
ROW = [(160, 121), (400, 141), (640, 142), (880, 128)]
SLOTS = {
    1: [(454, 684), (390, 682), (326, 682), (264, 680)],
    2: [(855, 684), (778, 691), (703, 697), (626, 700)],
    3: [(833, 453), (766, 456), (700, 460), (634, 455)],
    4: [(456, 449), (390, 451), (325, 451), (258, 448)],
}
# The book kinds' colours (the art's palette): red, blue, green, yellow.
KIND_COLOURS = {1: (0xEF, 0x5B, 0x4C), 2: (0x3E, 0x8E, 0xDE), 3: (0x5D, 0xBB, 0x63), 4: (0xFF, 0xC9, 0x33)}
PANEL = {"next": (870, 700), "gear": (975, 700), "menu": (975, 590)}


class Failure(Exception):
    pass


def log(text):
    print(f"[window] {text}", flush=True)


class Trace:
    """The game's trace file, read as it grows."""

    def __init__(self, path):
        self.path = path
        self.events = []
        self._offset = 0

    def poll(self):
        if not os.path.exists(self.path):
            return
        with open(self.path, "r", encoding="utf-8", errors="replace") as f:
            f.seek(self._offset)
            chunk = f.read()
        # Only whole lines; a partial last line waits for the next poll.
        end = chunk.rfind("\n")
        if end < 0:
            return
        self._offset += len(chunk[: end + 1].encode("utf-8"))
        for line in chunk[: end + 1].splitlines():
            try:
                self.events.append(json.loads(line))
            except ValueError:
                pass

    def count(self, event, **fields):
        self.poll()
        return sum(1 for e in self.events if e.get("event") == event and all(e.get(k) == v for k, v in fields.items()))

    def wait_until(self, event, timeout, **fields):
        """Waits until at least one such event exists."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.count(event, **fields) > 0:
                return True
            time.sleep(0.02)
        return False


def abstract_socket_in_use(number):
    """An X server of any /tmp on this machine listens on display `number`."""
    try:
        with open("/proc/net/unix", encoding="utf-8", errors="replace") as table:
            return any(line.rstrip().endswith(f"@/tmp/.X11-unix/X{number}") for line in table)
    except OSError:
        return False


class Display:
    """A virtual X display with the game's window on it."""

    def __init__(self, out):
        self.out = out
        self.xvfb = None
        self.number = None
        self.window = None
        self.origin = (0, 0)
        self.size = (DESIGN_W, DESIGN_H)

    def start(self):
        # Other test runs on this machine may live in other /tmp folders, where their
        # lock files cannot be seen, yet share the abstract socket names that X
        # clients try first: a number is free only when neither is there. Random
        # numbers from a wide range keep parallel runs from picking the same one.
        for n in random.sample(range(200, 30000), 40):
            if os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}") or abstract_socket_in_use(n):
                continue
            # -noreset: by default the server resets when its last client leaves, and a
            # client that connects during the reset (the game's window, right after its
            # display check) is refused.
            self.xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                                          "-noreset"],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.number = n
            for _ in range(100):
                if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                    return
                if self.xvfb.poll() is not None:
                    break
                time.sleep(0.05)
            self.stop()
        raise Failure("no virtual X display could be started")

    @property
    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = f":{self.number}"
        return env

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True, text=True, timeout=10)

    def find_window(self, pid, timeout=15):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = self.xdotool("search", "--onlyvisible", "--pid", pid)
            ids = found.stdout.split()
            if ids:
                self.window = ids[-1]
                geometry = self.xdotool("getwindowgeometry", "--shell", self.window).stdout
                values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
                self.origin = (int(values.get("X", 0)), int(values.get("Y", 0)))
                self.size = (int(values.get("WIDTH", DESIGN_W)), int(values.get("HEIGHT", DESIGN_H)))
                return
            time.sleep(0.1)
        raise Failure("the game's window did not appear")

    def pixel(self, x, y):
        """Screen pixel of a design point (design y is up, the screen's is down)."""
        sx = self.size[0] / DESIGN_W
        sy = self.size[1] / DESIGN_H
        return round(self.origin[0] + x * sx), round(self.origin[1] + (DESIGN_H - y) * sy)

    def shot(self, name):
        path = os.path.join(self.out, name + ".png")
        subprocess.run(["import", "-display", f":{self.number}", "-window", "root", path],
                       capture_output=True, timeout=20)
        log(f"screenshot {path}")
        return path

    def stop(self):
        if self.xvfb and self.xvfb.poll() is None:
            self.xvfb.send_signal(signal.SIGTERM)
            try:
                self.xvfb.wait(5)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
        self.xvfb = None


class Finger:
    """The X mouse as one finger: down, short steps, up."""

    def __init__(self, display):
        self.d = display
        self.at = (0, 0)

    def _move(self, x, y):
        px, py = self.d.pixel(x, y)
        self.d.xdotool("mousemove", px, py)
        self.at = (x, y)

    def press(self, x, y):
        self._move(x, y)
        time.sleep(0.05)
        self.d.xdotool("mousedown", 1)
        time.sleep(0.05)

    def glide(self, x, y, stop=None):
        """Steps towards (x, y); `stop()` true ends the glide early (returns True then)."""
        fx, fy = self.at
        distance = ((x - fx) ** 2 + (y - fy) ** 2) ** 0.5
        steps = max(1, int(distance // STEP) + 1)
        for i in range(1, steps + 1):
            if stop and stop():
                return True
            f = i / steps
            self._move(fx + (x - fx) * f, fy + (y - fy) * f)
            time.sleep(0.016)
        time.sleep(0.05)
        return bool(stop and stop())

    def release(self):
        self.d.xdotool("mouseup", 1)
        time.sleep(0.05)

    def tap(self, x, y):
        self.press(x, y)
        self.release()


def headless_dumps(game, resources, workdir, script):
    """The dumps a headless run of `script` writes to standard output."""
    args = [game, "--headless", "--mute", "--data-dir", os.path.join(workdir, "probe"), "--script", "-"]
    if resources:
        args += ["--resources", resources]
    run = subprocess.run(args, input=script, capture_output=True, text=True, timeout=120)
    dumps = []
    for line in run.stdout.splitlines():
        try:
            value = json.loads(line)
        except ValueError:
            continue
        if isinstance(value, dict) and "tree" in value:
            dumps.append(value)
    if not dumps:
        raise Failure("the headless probe gave no dump: " + run.stderr[-400:])
    return dumps


def boxes(node, file_prefix, found):
    if node.get("file", "").startswith(file_prefix) and node.get("box"):
        found.append(node["box"])
    for child in node.get("children", []):
        boxes(child, file_prefix, found)
    return found


def centre(box):
    return (box[0] + box[2] / 2, box[1] + box[3] / 2)


def probe_layout(game, resources, workdir):
    """Where the play button and the study's picture are, from headless dumps."""
    title = headless_dumps(game, resources, workdir, "wait 4\ndump -\nquit\n")[-1]
    play = boxes(title["tree"], "btn_play", [])
    if not play:
        raise Failure("the play button was not found on the title screen")
    play_at = centre(play[0])
    script = f"wait 4\ntap {play_at[0]:.0f} {play_at[1]:.0f}\nwait 7.5\ndump -\nquit\n"
    room_map = headless_dumps(game, resources, workdir, script)[-1]
    rooms = [b for b in boxes(room_map["tree"], "Level1_", []) if b[2] > 600]
    if not rooms:
        raise Failure("the study's picture was not found on the room map")
    room = centre(rooms[0])
    # Inside the bookcase's tap area (100 to 500 right of the picture's centre, -100 to 180 up).
    return play_at, (room[0] + 300, room[1] + 40)


def book_kind(path, x, y):
    """The kind of the book at design point (x, y) in a screenshot, by its colour."""
    from PIL import Image

    image = Image.open(path).convert("RGB")
    votes = {k: 0 for k in KIND_COLOURS}
    cx, cy = round(x), round(DESIGN_H - y)
    for px in range(cx - 20, cx + 21, 2):
        for py in range(cy - 30, cy + 31, 2):
            r, g, b = image.getpixel((px, py))
            best, best_d = None, 1e9
            for k, (kr, kg, kb) in KIND_COLOURS.items():
                # The colour itself or its shade (22 % towards ink).
                for f in (1.0, 0.78):
                    d = (r - kr * f) ** 2 + (g - kg * f) ** 2 + (b - kb * f) ** 2
                    if d < best_d:
                        best, best_d = k, d
            if best_d < 45 ** 2:
                votes[best] += 1
    kind = max(votes, key=votes.get)
    return kind if votes[kind] > 0 else None


def play_book_shelf(display, finger, trace, out):
    filled = {1: 1, 2: 1, 3: 1, 4: 1}
    for n in range(1, 8):
        if n <= 4:
            kind = n  # books 1 to 4 are one of each kind, in row order
        else:
            kind = book_kind(display.shot(f"window_book{n}_seen"), *ROW[0])
            if kind is None:
                raise Failure(f"book {n}: its kind could not be seen")
        target = SLOTS[kind][filled[kind]]
        # A shelved book sounds its small burst on the next frame; the last
        # one's burst gives way to the celebration, but its voice is heard at once.
        bursts = trace.count("sound", file="particle 1.mp3")
        finale = trace.count("sound", file="WOW YOU ARRANGE ALL THE BOOKS.mp3")
        finger.press(*ROW[0])

        def shelved():
            return (trace.count("sound", file="particle 1.mp3") > bursts
                    or trace.count("sound", file="WOW YOU ARRANGE ALL THE BOOKS.mp3") > finale)

        if n == 1:
            finger.glide(target[0], target[1] - 110, stop=shelved)
            if not shelved():
                display.shot("window_4_book_held")
        finger.glide(*target, stop=shelved)
        deadline = time.monotonic() + 1.0
        while not shelved() and time.monotonic() < deadline:
            time.sleep(0.02)
        finger.release()
        if not shelved():
            raise Failure(f"book {n} (kind {kind}) was not shelved")
        filled[kind] += 1
        log(f"book {n} of kind {kind} shelved")
        if n == 1:
            time.sleep(0.1)
            display.shot("window_5_row_closing")
        time.sleep(0.6)  # the row closes up and the next book slides in


def tap_and_wait(finger, trace, point, screen, timeout=4):
    """Taps a point and waits until `screen` becomes the running scene once more."""
    before = trace.count("scene", name=screen)
    finger.tap(*point)
    deadline = time.monotonic() + timeout
    while trace.count("scene", name=screen) == before and time.monotonic() < deadline:
        time.sleep(0.05)
    return trace.count("scene", name=screen) > before


def journey(args):
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    for old in os.listdir(out):  # a failure shot of an earlier run must not linger
        if old.endswith(".png"):
            os.remove(os.path.join(out, old))
    workdir = tempfile.mkdtemp(prefix="wf-window-")
    display = Display(out)
    game = None
    try:
        play_at, bookcase_at = probe_layout(args.game, args.resources, workdir)
        log(f"play button at {play_at}, bookcase tap at {bookcase_at}")
        display.start()
        trace_path = os.path.join(workdir, "trace.jsonl")
        command = [args.game, "--window", "1024x768", "--mute", "--data-dir", os.path.join(workdir, "data"),
                   "--trace", trace_path]
        if args.resources:
            command += ["--resources", args.resources]
        game_log = open(os.path.join(out, "game.log"), "w")
        game = subprocess.Popen(command, env=display.env, stdout=game_log, stderr=subprocess.STDOUT)
        display.find_window(game.pid)
        trace = Trace(trace_path)
        finger = Finger(display)

        if not trace.wait_until("scene", 10, name="Baby_Main_Screen"):
            raise Failure("the title screen never came")
        time.sleep(2.3)  # the title takes touches after 2 s
        display.shot("window_1_title")
        finger.tap(*play_at)
        if not trace.wait_until("scene", 6, name="LevelScreen"):
            raise Failure("the play button did not lead to the room map")
        time.sleep(4.0)  # the descent from the sky
        display.shot("window_2_map")
        finger.tap(*bookcase_at)
        if not trace.wait_until("scene", 6, name="Phase1"):
            raise Failure("the tap on the bookcase did not open the study")
        display.shot("window_3_room_built")
        time.sleep(0.7)  # touch comes on 2 s after the room is built
        play_book_shelf(display, finger, trace, out)

        time.sleep(1.3)
        if trace.count("sound", file="WOW YOU ARRANGE ALL THE BOOKS.mp3") != 1:
            raise Failure("no completion voice")
        if trace.count("sound", file="level finish particle.mp3") < 1:
            raise Failure("no celebration burst")
        display.shot("window_6_completed")

        if not tap_and_wait(finger, trace, PANEL["next"], "Phase1"):
            raise Failure("Next did not open the next task")
        if not trace.wait_until("sound", 3, file="THROW THE GARBAGE IN THE DUST BIN.mp3"):
            raise Failure("task 2, the garbage, did not start with its prompt")
        time.sleep(0.6)
        display.shot("window_7_task2")

        finger.tap(*PANEL["gear"])
        time.sleep(1.2)
        display.shot("window_8_panel_out")
        if not tap_and_wait(finger, trace, PANEL["menu"], "LevelScreen"):
            raise Failure("Menu did not lead back to the room map")
        time.sleep(0.5)
        display.shot("window_9_back_on_map")
        log("the whole road was played")
        return 0
    except Failure as failure:
        log(f"FAILED: {failure}")
        if display.number is not None:
            display.shot("window_failure")
        return 1
    finally:
        if game and game.poll() is None:
            game.send_signal(signal.SIGTERM)
            try:
                game.wait(5)
            except subprocess.TimeoutExpired:
                game.kill()
        display.stop()
        kept = os.path.join(workdir, "trace.jsonl")
        if os.path.exists(kept):
            shutil.copy(kept, os.path.join(out, "trace.jsonl"))
        shutil.rmtree(workdir, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True, help="the wumblefold executable")
    parser.add_argument("--out", required=True, help="folder for screenshots and the trace")
    parser.add_argument("--resources", default="", help="resource folder (default: the build's)")
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool", "import"):
        if not shutil.which(tool):
            log(f"skipped: {tool} is not installed")
            return SKIP
    try:
        import PIL  # noqa: F401
    except ImportError:
        log("skipped: python3-pil is not installed")
        return SKIP
    if not os.access(args.game, os.X_OK):
        log(f"FAILED: no executable at {args.game}")
        return 1
    return journey(args)


if __name__ == "__main__":
    sys.exit(main())
