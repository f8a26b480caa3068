#!/usr/bin/python3
"""The whole game in a real window.

Starts the real wumblefold binary in a window on a virtual X display (Xvfb) and
plays all twelve tasks with real X mouse events (xdotool), one finger as a child
would: from start-up through the title and its play button to the room map,
into each room's first task by a tap on its picture on the map, the other three
by the panel's Next, each task played to its end, the panel's Menu back to the
map after each room, and the map's Home back to the title at the end. Then the
script's input ends, and the window stays until the desktop closes it.

The game runs its window script from standard input (`--script -`): the test
asks for a dump of the live scene whenever it needs to see, plans each move
from it (window_tasks.py: one function a task), makes the move with the X mouse
in steps no frame sees as a jump, and follows sounds, completions and scenes in
the trace. Waits are game time (the script's `wait`), so a loaded machine only
makes the run slower. A screenshot of the window is taken at each task's
completion, of the map after each room, and at the stages between (into --out,
not into the tree); a failure says which task and what it saw, and leaves its
screenshot, the trace and the game's output in --out.

Exit codes: 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool or import).
"""

import argparse
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

from window_harness import SKIP, Display, Failure, Finger, Game, log
from window_tasks import TASKS, Play

# The picture on the map that stands for each room's first task: where a child taps.
FIRST_TASK_ON_THE_MAP = {1: "Phs1_MV_BookRack1.png", 2: "Phase2_MainView_Shoes_Table1.png", 3: "phs3_MV_Cleaner.png"}
CELEBRATION = "level finish particle.mp3"


class Journey:
    def __init__(self, display, game, finger):
        self.display = display
        self.game = game
        self.finger = finger
        self.trace = game.trace
        self.where = "start-up"
        self.shots = []

    def shot(self, name):
        self.shots.append(self.display.shot(name))

    def game_shot(self, name):
        """The game's own `shot` of its window: a PNG of the window's size."""
        path = os.path.join(self.display.out, name + ".png")
        self.game.send(f"shot {path}")
        self.game.look()  # the shot was taken before this dump
        try:
            with open(path, "rb") as f:
                header = f.read(24)
        except OSError:
            raise Failure(f"the game's shot {path} was not written")
        size = struct.unpack(">II", header[16:24]) if header[:8] == b"\x89PNG\r\n\x1a\n" else None
        if size != (1024, 768):
            raise Failure(f"the game's shot {path} is not a 1024 x 768 PNG ({size})")
        self.shots.append(path)

    def wait_for_scene(self, name, mark, seconds=20):
        """Waits (real seconds, the machine may be slow) for `name` to become the running scene after `mark`."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.trace.since(mark, "scene", name=name):
                return
            if self.game.process.poll() is not None:
                raise Failure(f"the game ended (exit {self.game.process.returncode})")
            time.sleep(0.02)
        scenes = [e.get("name") for e in self.trace.since(mark, "scene")]
        raise Failure(f"{name} did not come (scenes since: {scenes})")

    def tap_on(self, file, leads_to=None):
        """Taps the first visible `file`; with `leads_to`, waits for that scene."""
        view = self.game.wait_for(lambda v: v.showing(file), 4, f"{file} is not showing")
        mark = self.trace.mark()
        self.finger.tap(view.showing(file)[0].centre)
        if leads_to:
            self.wait_for_scene(leads_to, mark)

    def bring_into_view(self, room):
        """The building moves with the finger: drags until the room's picture is in the middle."""
        picture = f"Level{room}_Dirty_Room.png"
        for _ in range(12):
            pictures = self.game.look().with_file(picture)
            if not pictures:
                raise Failure(f"no {picture} on the map")
            off = 384 - pictures[0].centre[1]
            if abs(off) < 120:
                return
            by = max(-300, min(300, off))
            self.finger.press((512, 384 - by / 2))
            self.finger.glide((512, 384 + by / 2))
            self.finger.release()
            self.game.wait(0.3)
        raise Failure(f"room {room} never came into view on the map")

    def title_to_map(self):
        self.where = "the title"
        if not self.trace.wait_until("scene", 30, name="Baby_Main_Screen"):
            raise Failure("the title screen never came")
        self.game.wait(2.3)  # the title takes touches 2 s after it shows
        self.shot("window_1_title")
        self.game_shot("window_1_title_by_the_game")
        self.tap_on("btn_play.png", leads_to="LevelScreen")
        self.where = "the map"
        self.game.wait(5.5)  # the descent from the sky
        self.shot("window_2_map")

    def play_task(self, room, task):
        self.where = f"room {room} task {task} ({TASKS[(room, task)].__name__})"
        if (room, task) == (1, 1):
            self.shot("window_3_room_built")
        self.game.wait(2.1)  # touch comes on 2 s after a task is built
        if (room, task) == (1, 2):
            self.shot("window_7_task2")
        play = Play(self.game, self.finger, self.shot, room, task)
        began = time.monotonic()
        TASKS[(room, task)](play)
        # The celebration burst follows the completing move; the panel comes out after it.
        play.settle(lambda: self.trace.heard(play.start, CELEBRATION) > 0, 3.0)
        if self.trace.heard(play.start, CELEBRATION) == 0:
            raise Failure("the task was finished but no celebration burst came")
        self.game.wait(1.0)
        self.shot(f"window_room{room}_task{task}_done")
        if (room, task) == (1, 1):
            self.shot("window_6_completed")
        log(f"{self.where}: done in {time.monotonic() - began:.1f} s")

    def play_room(self, room):
        self.where = f"the map, on the way to room {room}"
        self.bring_into_view(room)
        self.tap_on(FIRST_TASK_ON_THE_MAP[room], leads_to=f"Phase{room}")
        for task in range(1, 5):
            self.play_task(room, task)
            if task < 4:
                self.where = f"room {room}, Next after task {task}"
                self.tap_on("Setting_Next.png", leads_to=f"Phase{room}")
        self.where = f"room {room}, Menu"
        # The column is out after the fourth task; if not, the gear opens it.
        if not self.game.look().showing("Setting_Menu.png"):
            self.tap_on("Setting_Setting.png")
            self.game.wait(1.2)
        if room == 1:
            self.shot("window_8_panel_out")
        self.tap_on("Setting_Menu.png", leads_to="LevelScreen")
        self.game.wait(1.0)
        self.bring_into_view(room)
        self.shot(f"window_map_after_room{room}")
        if room == 1:
            self.shot("window_9_back_on_map")

    def home_and_end_of_script(self):
        self.where = "the map's Home"
        self.tap_on("Setting_Home.png", leads_to="Baby_Main_Screen")
        self.game.wait(1.0)
        self.shot("window_10_title_again")
        # The script's end leaves the window to the player: it keeps running and drawing.
        self.where = "after the script's end"
        self.game.process.stdin.close()
        time.sleep(1.5)
        if self.game.process.poll() is not None:
            raise Failure(f"the game left when its script ended (exit {self.game.process.returncode})")
        self.shot("window_11_after_the_script")
        self.game.process.send_signal(signal.SIGTERM)  # the desktop closes it
        try:
            code = self.game.process.wait(20)
        except subprocess.TimeoutExpired:
            raise Failure("the game did not leave on the desktop's quit")
        if code != 0:
            raise Failure(f"the desktop's quit ended the game with {code}")


def journey(args):
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    for old in os.listdir(out):  # a failure shot of an earlier run must not linger
        if old.endswith(".png"):
            os.remove(os.path.join(out, old))
    workdir = tempfile.mkdtemp(prefix="wf-window-")
    display = Display(out)
    game = finger = None
    started = time.monotonic()
    walk = None
    try:
        display.start()
        command = [args.game, "--window", "1024x768", "--mute", "--data-dir", os.path.join(workdir, "data")]
        if args.resources:
            command += ["--resources", args.resources]
        game = Game(display, command, workdir, out)
        display.find_window(game.process.pid, timeout=40)
        finger = Finger(display, lambda: game.frame_period)
        walk = Journey(display, game, finger)
        walk.title_to_map()
        for room in (1, 2, 3):
            walk.play_room(room)
        walk.home_and_end_of_script()
        log(f"all twelve tasks were played in {time.monotonic() - started:.0f} s "
            f"(load average {os.getloadavg()[0]:.1f}); {len(walk.shots)} screenshots in {out}")
        return 0
    except Failure as failure:
        where = walk.where if walk else "start-up"
        log(f"FAILED in {where}: {failure}")
        if display.number is not None:
            display.shot("window_failure")
        return 1
    finally:
        if finger:
            finger.close()
        if game:
            game.stop()
        display.stop()
        kept = os.path.join(workdir, "trace.jsonl")
        if os.path.exists(kept):
            shutil.copy(kept, os.path.join(out, "trace.jsonl"))
        shutil.rmtree(workdir, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True, help="the wumblefold executable")
    parser.add_argument("--out", required=True, help="folder for screenshots, the trace and the game's output")
    parser.add_argument("--resources", default="", help="resource folder (default: the build's)")
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool", "import"):
        if not shutil.which(tool):
            log(f"skipped: {tool} is not installed")
            return SKIP
    if not os.access(args.game, os.X_OK):
        log(f"FAILED: no executable at {args.game}")
        return 1
    return journey(args)


if __name__ == "__main__":
    sys.exit(main())
