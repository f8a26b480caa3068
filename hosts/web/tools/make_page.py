#!/usr/bin/python3
"""Puts the web page together in its folder, beside the compiled game
(wumblefold.js, wumblefold.wasm):

  wumblefold.data, wumblefold_data.js   the resources (/resources) and the font
                                        bundle (/fonts), packed by emscripten's
                                        file packager and preloaded by the page
  index.html, web_page.js, web_audio.js, manifest.webmanifest
                                        copied from hosts/web/page
  icon-192.png, icon-512.png            the game's icon
  sw.js                                 the service worker, its cache named by a
                                        hash of every file above

Only files whose bytes change are written, so that an unchanged build leaves the
page (and the service worker's cache name) as it was.
"""
import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

PAGE_FILES = ["index.html", "web_page.js", "web_audio.js", "manifest.webmanifest"]
GAME_FILES = ["wumblefold.js", "wumblefold.wasm"]
ICON_SIZES = [192, 512]
# What the game reads among the built resources (the folder holds the build's own files too).
RESOURCE_TYPES = (".png", ".mp3", ".plist", ".json", ".atlas", ".txt", ".ogg", ".jpg")


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    with open(path + ".part", "wb") as f:
        f.write(data)
    os.replace(path + ".part", path)
    return True


def stage(folder, into, keep):
    """Links (or copies) the folder's top-level files that `keep` accepts into `into`."""
    os.makedirs(into)
    for name in sorted(os.listdir(folder)):
        source = os.path.join(folder, name)
        if not os.path.isfile(source) or not keep(name):
            continue
        try:
            os.link(source, os.path.join(into, name))
        except OSError:
            shutil.copy2(source, os.path.join(into, name))


def pack(args):
    with tempfile.TemporaryDirectory(prefix="wf_page_") as scratch:
        resources = os.path.join(scratch, "resources")
        fonts = os.path.join(scratch, "fonts")
        stage(args.resources, resources, lambda name: name.lower().endswith(RESOURCE_TYPES))
        stage(args.fonts, fonts, lambda name: True)
        data = os.path.join(scratch, "wumblefold.data")
        loader = os.path.join(scratch, "wumblefold_data.js")
        # Run from the scratch folder so that the loader names the data file without a path.
        subprocess.run([sys.executable, args.file_packager, "wumblefold.data",
                        "--preload", "resources@/resources", "fonts@/fonts",
                        "--js-output=wumblefold_data.js", "--no-node"],
                       cwd=scratch, check=True, stdout=subprocess.DEVNULL)
        for name, path in (("wumblefold.data", data), ("wumblefold_data.js", loader)):
            with open(path, "rb") as f:
                write_if_changed(os.path.join(args.page, name), f.read())


def icons(args):
    for size in ICON_SIZES:
        target = os.path.join(args.page, "icon-%d.png" % size)
        if args.rsvg and os.path.exists(args.icon_svg):
            png = subprocess.run([args.rsvg, "-w", str(size), "-h", str(size), args.icon_svg],
                                 check=True, capture_output=True).stdout
        else:
            # Without the drawing, the built 256 px icon scaled.
            from PIL import Image
            import io
            picture = Image.open(os.path.join(args.resources, "Wumblefold_Icon.png")).convert("RGBA")
            out = io.BytesIO()
            picture.resize((size, size), Image.LANCZOS).save(out, "PNG", optimize=True)
            png = out.getvalue()
        write_if_changed(target, png)


def service_worker(args):
    kept = PAGE_FILES + ["wumblefold_data.js", "wumblefold.data"] + GAME_FILES + ["icon-%d.png" % s for s in ICON_SIZES]
    digest = hashlib.sha256()
    for name in kept:
        with open(os.path.join(args.page, name), "rb") as f:
            digest.update(name.encode() + b"\0" + hashlib.sha256(f.read()).digest())
    with open(os.path.join(args.page_source, "sw.js.in"), encoding="utf-8") as f:
        template = f.read()
    text = template.replace("@BUILD_HASH@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(["./"] + kept))
    write_if_changed(os.path.join(args.page, "sw.js"), text.encode("utf-8"))


def main():
    parser = argparse.ArgumentParser(description="Puts the web page together")
    parser.add_argument("--page-source", required=True, help="hosts/web/page")
    parser.add_argument("--page", required=True, help="the page's folder (the game is already linked there)")
    parser.add_argument("--resources", required=True)
    parser.add_argument("--fonts", required=True)
    parser.add_argument("--file-packager", required=True)
    parser.add_argument("--icon-svg", default="")
    parser.add_argument("--rsvg", default="")
    args = parser.parse_args()
    if args.rsvg.endswith("-NOTFOUND"):
        args.rsvg = ""
    os.makedirs(args.page, exist_ok=True)
    for name in PAGE_FILES:
        with open(os.path.join(args.page_source, name), "rb") as f:
            write_if_changed(os.path.join(args.page, name), f.read())
    pack(args)
    icons(args)
    service_worker(args)
    sizes = {name: os.path.getsize(os.path.join(args.page, name)) for name in sorted(os.listdir(args.page))}
    total = sum(sizes.values())
    print("page: %s, %.1f MB in all (wasm %.1f MB, data %.1f MB, js %.2f MB)" % (
        args.page, total / 1e6, sizes.get("wumblefold.wasm", 0) / 1e6, sizes.get("wumblefold.data", 0) / 1e6,
        sum(v for k, v in sizes.items() if k.endswith(".js")) / 1e6))
    return 0


if __name__ == "__main__":
    sys.exit(main())
