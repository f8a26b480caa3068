"""Screens of the game as it shows the built pictures, to see that rooms,
shelves and items fit together: the game itself, played headless by the one
player (tests/player), takes a shot of every stage (the title, the map, each
task's start and stages of its play, each task done, the map after each room),
once in the desktop's window and once in a tall phone's (1136 x 640), so that
nothing of the layout is written here a second time.

    preview.py GAME RESOURCE_DIR OUTDIR

The shots go to OUTDIR/screen_NAME.png and OUTDIR/screen_NAME_16x9.png.
"""

import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests", "player"))

from headless_harness import HeadlessHarness  # noqa: E402
from player import Failure, Journey, Player  # noqa: E402


def shots(game, res, out, window, suffix):
    workdir = tempfile.mkdtemp(prefix="wf-preview-")
    taken = tempfile.mkdtemp(prefix="wf-preview-shots-")
    harness = HeadlessHarness(game, workdir, res, window, taken)
    journey = Journey(Player(harness))
    try:
        journey.play()
    except Failure as failure:
        # A layout that breaks a task still leaves the screens before it to look at.
        print(f"preview: {window or '1024x768'}: stopped in {journey.where}: {failure}")
    finally:
        harness.stop()
        for name in sorted(os.listdir(taken)):
            if name.endswith(".png"):
                shutil.move(os.path.join(taken, name), os.path.join(out, f"screen_{name[:-4]}{suffix}.png"))
        shutil.rmtree(taken, ignore_errors=True)
        shutil.rmtree(workdir, ignore_errors=True)


def main(game, res, out):
    os.makedirs(out, exist_ok=True)
    shots(game, res, out, None, "")
    shots(game, res, out, "1136x640", "_16x9")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3])
