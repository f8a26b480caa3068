#!/usr/bin/python3
"""The whole game in a real window.

Starts the real wumblefold binary in a window on a virtual X display (Xvfb) and
lets the one player (tests/player/player.py, tasks.py) play all twelve tasks
with real X mouse events (xdotool), one finger as a child would: from start-up
through the title and its play button to the room map, into each room's first
task by a tap on its picture on the map, the other three by the panel's Next,
each task played to its end, a shared picture and the panel's Menu back to the
map after each room, and the map's Home back to the title at the end. Then the
script's input ends, and the window stays until the desktop closes it.

The game runs its window script from standard input (`--script -`): the player
asks for a dump of the live scene whenever it needs to see, plans each move
from it, makes the move with the X mouse in steps no frame sees as a jump, and
follows sounds, completions and scenes in the trace (window_harness.py's
WindowHarness). Waits are game time (the script's `wait`), so a loaded machine
only makes the run slower. A screenshot of the window is taken at each task's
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

from window_harness import SKIP, Display, Failure, WindowHarness, log

from player import Journey, Player  # window_harness puts tests/player on the path


class WindowJourney(Journey):
    """The journey, with what only a window has: the game's own shot of its
    window at the title, and the script's end leaving the window to the player."""

    def __init__(self, harness):
        super().__init__(Player(harness))
        self.harness = harness

    def title_to_map(self):
        self.where = "the title"
        self.wait_for_scene("Baby_Main_Screen", 0, 30)
        self.p.wait(2.3)
        path = self.harness.game_shot("window_1_title_by_the_game")
        try:
            with open(path, "rb") as f:
                header = f.read(24)
        except OSError:
            raise Failure(f"the game's shot {path} was not written")
        size = struct.unpack(">II", header[16:24]) if header[:8] == b"\x89PNG\r\n\x1a\n" else None
        if size != (1024, 768):
            raise Failure(f"the game's shot {path} is not a 1024 x 768 PNG ({size})")
        super().title_to_map()

    def end_of_script(self):
        # The script's end leaves the window to the player: it keeps running and drawing.
        self.where = "after the script's end"
        game = self.harness.process
        game.stdin.close()
        time.sleep(1.5)
        if game.poll() is not None:
            raise Failure(f"the game left when its script ended (exit {game.returncode})")
        self.shot("6_after_the_script")
        game.send_signal(signal.SIGTERM)  # the desktop closes it
        try:
            code = game.wait(20)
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
    harness = None
    started = time.monotonic()
    walk = None
    try:
        display.start()
        # OpenGL, as a machine with a graphics device draws: on this display the game's
        # own choice would be the software renderer that every headless run already plays.
        command = [args.game, "--window", "1024x768", "--renderer", "accelerated", "--mute", "--data-dir",
                   os.path.join(workdir, "data")]
        if args.resources:
            command += ["--resources", args.resources]
        harness = WindowHarness(display, command, workdir, out)
        display.find_window(harness.process.pid, timeout=40)
        walk = WindowJourney(harness)
        played = walk.play()
        if len(played) != 12:
            raise Failure(f"{len(played)} tasks were played, not twelve: {played}")
        walk.end_of_script()
        shots = len([f for f in os.listdir(out) if f.endswith(".png")])
        log(f"all twelve tasks were played in {time.monotonic() - started:.0f} s "
            f"(load average {os.getloadavg()[0]:.1f}); {shots} screenshots in {out}")
        return 0
    except Failure as failure:
        where = walk.where if walk else "start-up"
        log(f"FAILED in {where}: {failure}")
        if display.number is not None:
            display.shot("window_failure")
        return 1
    finally:
        if harness:
            harness.stop()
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
