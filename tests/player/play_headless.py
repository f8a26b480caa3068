#!/usr/bin/python3
"""The whole game played headless by the one player (player.py, tasks.py): the
real executable with its script on standard input, every task the map leads to
played to its end by touch, each kept as finished, a shared picture in each
room, and Home clearing every flag; with --browse each room's tasks are first
looked at by Next and Prev, with --twice the game is played twice and must
give the same trace, and with --storm every screen first gets a seeded storm of
input (storm.py).

Exit codes: 0 passed, 1 failed.
"""

import argparse
import json
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from headless_harness import HeadlessHarness  # noqa: E402
from player import Failure, Journey, Player, log  # noqa: E402
from storm import storm_every_screen  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True, help="the wumblefold executable")
    parser.add_argument("--resources", default="", help="resource folder (default: the build's)")
    parser.add_argument("--window", default=None, help="the window it plays as if in, WIDTHxHEIGHT")
    parser.add_argument("--out", default=None, help="folder for screenshots, the trace and the game's output")
    parser.add_argument("--tasks", type=int, default=12, help="how many tasks the run must have played")
    parser.add_argument("--browse", action="store_true", help="look at each room's tasks by Next and Prev first")
    parser.add_argument("--details", action="store_true",
                        help="with --browse: copy each demonstration, make the wrong moves, check each task's details")
    parser.add_argument("--other-hand", action="store_true", help="a child's other hand on the screen in every task")
    parser.add_argument("--twice", action="store_true",
                        help="play it twice from a fresh data folder; the two traces must be the same")
    parser.add_argument("--storm", type=float, default=0, metavar="SECONDS",
                        help="first storm the title, the map and each task for this much game time each (storm.py)")
    parser.add_argument("--storm-seed", type=int, default=19, help="the storm's seed")
    parser.add_argument("--expect-state", action="append", default=[], metavar="KEY=JSON",
                        help="the game's state must hold KEY at this value once the game is played (repeatable)")
    args = parser.parse_args()
    if args.twice:
        # The same folder both times: the trace names the data folder's files.
        base = tempfile.mkdtemp(prefix="wf-headless-player-twice-")
        first = play(args, None, os.path.join(base, "run"))
        second = play(args, None, os.path.join(base, "run"))
        shutil.rmtree(base, ignore_errors=True)
        if first is None or second is None:
            return 1
        if first != second:
            at = next((i for i, (a, b) in enumerate(zip(first, second)) if a != b), min(len(first), len(second)))
            log(f"FAILED: the second run's trace differs from line {at + 1} on "
                f"({len(first)} and {len(second)} lines): {first[at:at + 1]} / {second[at:at + 1]}")
            return 1
        log(f"both runs gave the same trace ({len(first)} lines)")
        return 0
    out = os.path.abspath(args.out) if args.out else None
    return 0 if play(args, out) is not None else 1


def play(args, out, workdir=None):
    """One whole game in `workdir` (made afresh; default a new temporary folder);
    returns its trace's lines, or None when it failed."""
    if workdir:
        os.makedirs(workdir)
    else:
        workdir = tempfile.mkdtemp(prefix="wf-headless-player-")
    if out:
        os.makedirs(out, exist_ok=True)
        for old in os.listdir(out):  # a failure shot of an earlier run must not linger
            if old.endswith(".png"):
                os.remove(os.path.join(out, old))
    harness = HeadlessHarness(args.game, workdir, args.resources, args.window, out)
    journey = Journey(Player(harness), shots=bool(out), browse=args.browse, details=args.details,
                      other_hand=args.other_hand)
    try:
        if args.storm:
            storm_every_screen(journey, args.storm, args.storm_seed)
        played = journey.play()
        if len(played) != args.tasks:
            raise Failure(f"{len(played)} tasks were played, not {args.tasks}: {played}")
        log(f"all {len(played)} tasks played: {' '.join(played)}")
        expect_state(journey.p.state(), args.expect_state)
        code = harness.stop()
        if code != 0:
            raise Failure(f"the game left with {code} at the script's end")
        with open(harness.trace_path, encoding="utf-8") as trace:
            return trace.read().splitlines()
    except Failure as failure:
        log(f"FAILED in {journey.where}: {failure}")
        harness.shot("failure")
        return None
    finally:
        harness.stop()
        for kept in ("trace.jsonl", "game.log"):
            if out and os.path.exists(os.path.join(workdir, kept)):
                shutil.copy(os.path.join(workdir, kept), os.path.join(out, kept))
        shutil.rmtree(workdir, ignore_errors=True)


def expect_state(state, expected):
    """`expected`: "KEY=JSON" each (a tall phone's window: isIphone5=true)."""
    for entry in expected:
        key, _, value = entry.partition("=")
        if state.get(key, "(none)") != json.loads(value):
            raise Failure(f"the game's state has {key} at {state.get(key, '(none)')!r}, not {value}")


if __name__ == "__main__":
    sys.exit(main())
