"""The census of how large the game draws each picture, against drawn_scales.txt.

    drawn_scales.py --game GAME --resources RES [--write] [--list FILE]

Plays the whole game with the one player (tests/player/play_headless.py) in the
desktop's window and a tall phone's, the game noting the largest scale each picture
is drawn at (engine/render/drawn_scales.h; design units, so a window's magnification
is not in it). Without --write it fails, naming each, when a picture is drawn larger
than the list says or is drawn and not in it: a layout that draws a picture bigger
than it was rendered must write the list anew (and so render the picture anew).
With --write (WF_WRITE_DRAWN_SCALES=1 in the test's environment) it writes the list.

render.py renders a picture whose listed scale is at most 0.8 at that scale.
"""

import argparse
import glob
import math
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
LIST = os.path.join(ROOT, "resources", "pictures", "drawn_scales.txt")
PLAYER = os.path.join(ROOT, "tests", "player", "play_headless.py")
# The one player's runs the census takes, as the player tests play them: every task
# with its demonstrations and wrong moves in the desktop's window, and the whole
# game in a tall phone's.
RUNS = [["--browse", "--details"], ["--window", "1136x640"]]
SLACK = 0.002  # the list's rounding, and float noise between builds

HEADER = """\
# The largest scale the game draws each picture at, in design units (a full
# screen window's magnification not counted), over the whole game played by the
# one player in the desktop's window and a tall phone's. Written by
# resources/pictures/tools/drawn_scales.py --write (the drawn_scales test with
# WF_WRITE_DRAWN_SCALES=1, tests/README.md); do not edit by hand. render.py
# renders a picture listed at 0.8 or less at its scale.
"""


def read_census(folder):
    largest = {}
    for path in glob.glob(os.path.join(folder, "drawn_scales-*.txt")):
        with open(path, encoding="utf-8") as fh:
            for line in fh:
                parts = line.rsplit(" ", 1)
                if len(parts) != 2:
                    continue
                name = os.path.basename(parts[0])
                try:
                    scale = float(parts[1])
                except ValueError:
                    continue
                largest[name] = max(largest.get(name, 0.0), scale)
    return largest


def read_list(path):
    listed = {}
    with open(path, encoding="utf-8") as fh:
        for line in fh:
            if line.startswith("#") or not line.strip():
                continue
            name, scale = line.split()
            listed[name] = float(scale)
    return listed


def take_census(game, resources):
    folder = tempfile.mkdtemp(prefix="wf-drawn-scales-")
    env = dict(os.environ, WF_DRAWN_SCALES_OUT=folder)
    base = [sys.executable, PLAYER, "--game", game] + (["--resources", resources] if resources else [])
    players = [subprocess.Popen(base + run, env=env) for run in RUNS]  # side by side: each writes its own file
    for run, player in zip(RUNS, players):
        if player.wait() != 0:
            sys.exit("drawn_scales: the player's run %s failed" % " ".join(run))
    census = read_census(folder)
    for path in glob.glob(os.path.join(folder, "*")):
        os.remove(path)
    os.rmdir(folder)
    return census


def faults(census, listed):
    found = []
    for name, scale in sorted(census.items()):
        if name not in listed:
            found.append("%s is drawn (at %.4f) and not in the list" % (name, scale))
        elif scale > listed[name] + SLACK:
            found.append("%s is drawn at %.4f, larger than the list's %.4f" % (name, scale, listed[name]))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--resources", default="")
    parser.add_argument("--list", default=LIST)
    parser.add_argument("--write", action="store_true")
    args = parser.parse_args()
    census = take_census(args.game, args.resources)
    if not census:
        sys.exit("drawn_scales: the game noted no draws (WF_DRAWN_SCALES_OUT not read?)")
    if args.write or os.environ.get("WF_WRITE_DRAWN_SCALES"):
        with open(args.list, "w", encoding="utf-8") as fh:
            fh.write(HEADER)
            for name, scale in sorted(census.items()):
                fh.write("%s %.3f\n" % (name, math.ceil(scale * 1000 - 1e-6) / 1000))
        print("drawn_scales: wrote %d pictures to %s" % (len(census), args.list))
        return 0
    try:
        listed = read_list(args.list)
    except (OSError, ValueError) as error:
        sys.exit("drawn_scales: cannot read %s: %s" % (args.list, error))
    found = faults(census, listed)
    for fault in found:
        print("drawn_scales: " + fault)
    if found:
        print("drawn_scales: run the drawn_scales test with WF_WRITE_DRAWN_SCALES=1 to write the list anew")
        return 1
    print("drawn_scales: %d pictures drawn, none larger than the list says" % len(census))
    return 0


if __name__ == "__main__":
    sys.exit(main())
