#!/usr/bin/python3
"""The game as a user gets it: installed into a fresh prefix, or built into a .deb
and unpacked, then run from there.

    installed_game.py prefix BUILD_DIR     cmake --install BUILD_DIR --prefix TMP/usr
    installed_game.py deb BUILD_DIR        cpack the .deb, dpkg-deb -x it into TMP

Then, under that prefix: the desktop entry, the AppStream description, the icons
and the man page are in place (and pass desktop-file-validate and appstreamcli
where those are installed); the executable holds no path of the build folder;
and it runs headless from there with its own resources and plays the road to the
book shelf: the title, its play button, the room map, the study's bookcase, and
the first book onto its shelf, with no picture, sound or skeleton missing.

Exit codes: 0 passed, 1 failed, 77 skipped (no cpack or dpkg-deb for the .deb).
"""

import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window"))
from window_harness import boxes, centre  # noqa: E402

# Where the study's first loose book lies, and the second slot of its kind (kind 1) in the bookcase.
FIRST_BOOK, ITS_SLOT = (160, 121), (390, 682)

SKIP = 77
APP_ID = "com.plumtek.wumblenest.wumblefold"
# Log lines of a resource that is not there.
MISSING = ("Image: cannot find", "Audio: missing", "SkeletonAnimation: cannot read", "cannot open")


class Failure(Exception):
    pass


def run(*args, **kw):
    done = subprocess.run(args, capture_output=True, text=True, timeout=240, **kw)
    if done.returncode != 0:
        raise Failure(f"{' '.join(map(str, args))} failed ({done.returncode}): {(done.stdout + done.stderr)[-800:]}")
    return done


def install_prefix(build, tmp):
    run("cmake", "--install", build, "--prefix", os.path.join(tmp, "usr"))
    return os.path.join(tmp, "usr")


def install_deb(build, tmp):
    if not shutil.which("cpack") or not shutil.which("dpkg-deb"):
        return None
    run("cpack", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", os.path.join(tmp, "pkg"))
    debs = glob.glob(os.path.join(tmp, "pkg", "*.deb"))
    if len(debs) != 1:
        raise Failure(f"cpack made {len(debs)} .deb files")
    fields = run("dpkg-deb", "--field", debs[0], "Depends").stdout
    for library in ("libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libfontconfig1"):
        if library not in fields:
            raise Failure(f"the .deb does not depend on {library}: {fields.strip()}")
    root = os.path.join(tmp, "root")
    run("dpkg-deb", "-x", debs[0], root)
    return os.path.join(root, "usr")


def check_files(prefix, build):
    wanted = ["bin/wumblefold", "share/wumblefold/MultiLanguage.plist", f"share/applications/{APP_ID}.desktop",
              f"share/metainfo/{APP_ID}.metainfo.xml", f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
              "share/man/man6/wumblefold.6.gz", "share/doc/wumblefold/copyright"]
    wanted += [f"share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png" for s in (16, 22, 24, 32, 48, 64, 128, 256, 512)]
    missing = [w for w in wanted if not os.path.isfile(os.path.join(prefix, w))]
    if missing:
        raise Failure(f"not installed: {missing}")
    if shutil.which("desktop-file-validate"):
        run("desktop-file-validate", os.path.join(prefix, wanted[2]))
    if shutil.which("appstreamcli"):
        run("appstreamcli", "validate", "--no-net", os.path.join(prefix, wanted[3]))
    with open(os.path.join(prefix, "bin/wumblefold"), "rb") as exe:
        if os.path.join(os.path.realpath(build), "resources").encode() in exe.read():
            raise Failure("the executable holds the build's resource folder")


class Game:
    """The installed game, headless, fed its script line by line; dumps come back on stdout."""

    def __init__(self, prefix, tmp):
        self.trace = os.path.join(tmp, "trace.jsonl")
        self.process = subprocess.Popen(
            [os.path.join(prefix, "bin/wumblefold"), "--headless", "--data-dir", os.path.join(tmp, "data"),
             "--script", "-", "--trace", self.trace],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, cwd=tmp)

    def send(self, *lines):
        self.process.stdin.write("\n".join(lines) + "\n")
        self.process.stdin.flush()

    def dump(self):
        self.send("dump -")
        for line in self.process.stdout:
            if line.startswith("{") and '"tree"' in line:
                return json.loads(line)
        raise Failure("the game ended before its dump: " + self.process.stderr.read()[-800:])

    def finish(self):
        self.send("quit")
        self.process.stdin.close()
        self.process.stdout.read()
        if self.process.wait(60) != 0:
            raise Failure(f"the game exited with {self.process.returncode}: {self.process.stderr.read()[-800:]}")
        with open(self.trace, encoding="utf-8") as f:
            return [json.loads(line) for line in f if line.strip()]


def one_box(dump, prefix, wide=0):
    found = [b for b in boxes(dump["tree"], prefix, []) if b[2] > wide]
    if not found:
        raise Failure(f"no '{prefix}' picture on {dump.get('scene')}")
    return centre(found[0])


def play_to_the_book_shelf(prefix, tmp):
    game = Game(prefix, tmp)
    try:
        game.send("wait 4")
        play = one_box(game.dump(), "btn_play")
        game.send(f"tap {play[0]:.0f} {play[1]:.0f}", "wait 7.5")
        room = one_box(game.dump(), "Level1_", wide=600)
        # Inside the bookcase's tap area, as the real-window journey taps it.
        game.send(f"tap {room[0] + 300:.0f} {room[1] + 40:.0f}", "wait 3")
        game.send(f"drag {FIRST_BOOK[0]} {FIRST_BOOK[1]} {ITS_SLOT[0]} {ITS_SLOT[1]} 1.0", "wait 1")
        events = game.finish()
    finally:
        if game.process.poll() is None:
            game.process.kill()
    scenes = [e["name"] for e in events if e.get("event") == "scene"]
    for screen in ("Baby_Main_Screen", "LevelScreen", "Phase1"):
        if screen not in scenes:
            raise Failure(f"the road never reached {screen} (scenes: {scenes})")
    sounds = [e["file"] for e in events if e.get("event") == "sound"]
    if "YOU NEED TO ARRANGE THE BOOKS PROPERLY.mp3" not in sounds or "particle 1.mp3" not in sounds:
        raise Failure(f"no task prompt or no shelved book in the sounds: {sounds}")
    missing = [e["text"] for e in events if e.get("event") == "log" and any(m in e["text"] for m in MISSING)]
    if missing:
        raise Failure(f"resources missing from the prefix: {missing[:5]}")


def main():
    mode, build = sys.argv[1], sys.argv[2]
    tmp = tempfile.mkdtemp(prefix=f"wf-{mode}-")
    try:
        prefix = install_prefix(build, tmp) if mode == "prefix" else install_deb(build, tmp)
        if prefix is None:
            print("skipped: cpack or dpkg-deb is not installed")
            return SKIP
        check_files(prefix, build)
        play_to_the_book_shelf(prefix, tmp)
        print(f"the game installed under {prefix} plays the road to the book shelf")
        return 0
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
