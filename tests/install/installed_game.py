#!/usr/bin/python3
"""The game as a user gets it: installed into a fresh prefix, or built into a .deb
and unpacked, then run from there.

    installed_game.py prefix BUILD_DIR     cmake --install BUILD_DIR --prefix TMP/usr
    installed_game.py deb BUILD_DIR        cpack the .deb, dpkg-deb -x it into TMP

Then, under that prefix: the desktop entry, the AppStream description, the icons
and the man page are in place (and pass desktop-file-validate and appstreamcli
where those are installed); the executable holds no path of the build folder;
and it runs headless from there with its own resources, and the one player
(tests/player) plays the road to the book shelf by touch: the title, its play
button, the room map, the study's bookcase, and the shelf to its end, with no
picture, sound or skeleton missing.

Exit codes: 0 passed, 1 failed, 77 skipped (no cpack or dpkg-deb for the .deb).
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "player"))
from headless_harness import HeadlessHarness  # noqa: E402
from player import Failure as PlayFailure, Journey, Player  # noqa: E402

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


def play_to_the_book_shelf(prefix, tmp):
    # No --resources: the installed game finds its own.
    harness = HeadlessHarness(os.path.join(prefix, "bin/wumblefold"), os.path.join(tmp, "run"))
    journey = Journey(Player(harness), shots=False)
    try:
        journey.title_to_map()
        journey.open_task(1, 1)
        journey.play_task(1, 1)  # to its celebration, the task kept as finished
        logs = [e.get("text", "") for e in journey.p.since(0, "log")]
    except PlayFailure as failure:
        raise Failure(f"the installed game, in {journey.where}: {failure}")
    finally:
        harness.stop()
    missing = [text for text in logs if any(m in text for m in MISSING)]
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
