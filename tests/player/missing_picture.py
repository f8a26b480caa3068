#!/usr/bin/python3
"""A missing picture never stops play: for each case, the built resources as a
folder of links without one picture a task shows, the game headless over them,
the task reached from the title by touch and played to its end by the one
player (player.py, tasks.py); the task is kept as finished and the missing
picture is logged exactly once. The cases run side by side, a few at a time.

Exit codes: 0 passed, 1 failed.
"""

import argparse
import os
import shutil
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from headless_harness import HeadlessHarness  # noqa: E402
from player import Failure, Journey, Player  # noqa: E402

# (room, task, the picture taken out): the books, their lifted looks, their slots,
# the compartments' frames and the shelf's bottom; the garbage and the bin; a shoe
# and a shoe's shadow; the clothes' basket hint and the hanger.
CASES = [(1, 1, f"Phase1_BookView_Self_Book{k}.png") for k in range(1, 5)] \
    + [(1, 1, f"Phase1_BookView_Self_Book{k}_Shadow.png") for k in range(1, 5)] \
    + [(1, 1, f"Phase1_BookView_Ward_Book{k}.png") for k in range(1, 5)] + [
    (1, 1, "Phs1_Book_View_Frame_1.png"),
    (1, 1, "Phs1_Book_View_Frame_4.png"),
    (1, 1, "Phase1_BookView_Bottom_Self_Ipad.png"),
    (1, 2, "Floor_Cleaning_View_Dust1.png"),
    (1, 2, "Floor_Cleaning_View_Dust3.png"),
    (1, 2, "Phase1_MainView_Dustbin.png"),
    (2, 1, "ShoesView_Self_Shoes1.png"),
    (2, 1, "ShoesView_Self_Shoes6_Shadow.png"),
    (3, 3, "Phs3_DressView_basket_Hint.png"),
    (3, 3, "Phs3_DressView_Dress_Hanging_Stick.png"),
]


def play_without(game, resources, case):
    """One case in a folder of its own; returns "" when it passed, else what went wrong."""
    room, task, picture = case
    base = tempfile.mkdtemp(prefix="wf-missing-picture-")
    try:
        links = os.path.join(base, "resources")
        os.makedirs(links)
        names = os.listdir(resources)
        if picture not in names:
            return f"{picture} is not a built picture"
        for name in names:
            if name != picture:
                os.symlink(os.path.join(resources, name), os.path.join(links, name))
        harness = HeadlessHarness(game, os.path.join(base, "run"), links)
        journey = Journey(Player(harness), shots=False)
        try:
            journey.title_to_map()
            journey.open_task(room, task)
            journey.play_task(room, task)  # to the celebration; it checks the task is kept as finished
            logged = [e.get("text", "") for e in journey.p.since(0, "log") if picture in e.get("text", "")]
            if len(logged) != 1:
                return f"the missing picture was logged {len(logged)} times, not once: {logged}"
            return ""
        except Failure as failure:
            return f"in {journey.where}: {failure}"
        finally:
            harness.stop()
    finally:
        shutil.rmtree(base, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True, help="the wumblefold executable")
    parser.add_argument("--resources", required=True, help="the built resource folder")
    parser.add_argument("--jobs", type=int, default=3, help="cases played at once")
    args = parser.parse_args()
    resources = os.path.abspath(args.resources)
    with ProcessPoolExecutor(max_workers=args.jobs) as pool:
        outcomes = list(pool.map(play_without, [args.game] * len(CASES), [resources] * len(CASES), CASES))
    failed = 0
    for (room, task, picture), outcome in zip(CASES, outcomes):
        print(f"[missing picture] room {room} task {task} without {picture}: {outcome or 'played to its end'}",
              flush=True)
        failed += bool(outcome)
    print(f"[missing picture] {len(CASES) - failed} of {len(CASES)} cases passed", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
