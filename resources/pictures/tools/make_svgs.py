"""Writes the SVG sources of one picture group.

    make_svgs.py --list GROUP.py        print the group's picture names, ';'-separated
    make_svgs.py OUTDIR GROUP.py        write OUTDIR/<name>.svg for every picture of the group

A group module defines `pictures()`: a dict of game file name -> function returning a Pic.
A file whose text did not change is left untouched, so the build re-renders only the
pictures whose drawing changed.
"""

import importlib.util
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))


def load(path):
    groups = os.path.dirname(os.path.abspath(path))
    if groups not in sys.path:
        sys.path.insert(0, groups)
    module_spec = importlib.util.spec_from_file_location(os.path.splitext(os.path.basename(path))[0], path)
    mod = importlib.util.module_from_spec(module_spec)
    module_spec.loader.exec_module(mod)
    return mod.pictures()


def main(argv):
    if len(argv) == 3 and argv[1] == "--list":
        sys.stdout.write(";".join(load(argv[2]).keys()))
        return 0
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    outdir, group = argv[1], argv[2]
    os.makedirs(outdir, exist_ok=True)
    for name, make in load(group).items():
        text = make().svg()
        out = os.path.join(outdir, name[:-4] + ".svg")
        try:
            with open(out, encoding="utf-8") as fh:
                if fh.read() == text:
                    continue
        except FileNotFoundError:
            pass
        tmp = out + ".tmp"
        with open(tmp, "w", encoding="utf-8") as fh:
            fh.write(text)
        os.replace(tmp, out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
