#!/usr/bin/python3
"""The whole game played headless by the one player (player.py, tasks.py): the
real executable with its script on standard input, every task the map leads to
played to its end by touch, each kept as finished, a shared picture in each
room, and Home clearing every flag.

Exit codes: 0 passed, 1 failed.
"""

import argparse
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from headless_harness import HeadlessHarness  # noqa: E402
from player import Failure, Journey, Player, log  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True, help="the wumblefold executable")
    parser.add_argument("--resources", default="", help="resource folder (default: the build's)")
    parser.add_argument("--window", default=None, help="the window it plays as if in, WIDTHxHEIGHT")
    parser.add_argument("--out", default=None, help="folder for screenshots, the trace and the game's output")
    parser.add_argument("--tasks", type=int, default=12, help="how many tasks the run must have played")
    args = parser.parse_args()
    workdir = tempfile.mkdtemp(prefix="wf-headless-player-")
    out = os.path.abspath(args.out) if args.out else None
    if out:
        os.makedirs(out, exist_ok=True)
        for old in os.listdir(out):  # a failure shot of an earlier run must not linger
            if old.endswith(".png"):
                os.remove(os.path.join(out, old))
    harness = HeadlessHarness(args.game, workdir, args.resources, args.window, out)
    journey = Journey(Player(harness), shots=bool(out))
    try:
        played = journey.play()
        if len(played) != args.tasks:
            raise Failure(f"{len(played)} tasks were played, not {args.tasks}: {played}")
        code = harness.stop()
        if code != 0:
            raise Failure(f"the game left with {code} at the script's end")
        log(f"all {len(played)} tasks played: {' '.join(played)}")
        return 0
    except Failure as failure:
        log(f"FAILED in {journey.where}: {failure}")
        harness.shot("failure")
        return 1
    finally:
        harness.stop()
        for kept in ("trace.jsonl", "game.log"):
            if out and os.path.exists(os.path.join(workdir, kept)):
                shutil.copy(os.path.join(workdir, kept), os.path.join(out, kept))
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
