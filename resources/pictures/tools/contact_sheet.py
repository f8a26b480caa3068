"""Contact sheets of the built pictures and their size table.

    contact_sheet.py RESOURCE_DIR NAMES.txt OUTDIR

Writes OUTDIR/pictures_NN.png (thumbnails on a checkerboard, so transparency
shows, each captioned with its file name and design size (the size the game lays it out at)), OUTDIR/sizes.csv
and OUTDIR/sizes.md (name, width, height, opaque share). A picture that is
missing or unreadable is listed as such and the sheet goes on.
"""

import csv
import os
import subprocess
import sys

from PIL import Image, ImageDraw, ImageFont

from check_layout import design_size

CELL_W, CELL_H, THUMB = 256, 236, 200
COLS, ROWS = 6, 4


def font(size):
    try:
        path = subprocess.run(["fc-match", "-f", "%{file}", "Liberation Sans"], capture_output=True,
                              text=True, check=False).stdout.strip()
        return ImageFont.truetype(path, size)
    except OSError:
        return ImageFont.load_default()


def checker(w, h):
    im = Image.new("RGBA", (w, h), (236, 236, 236, 255))
    d = ImageDraw.Draw(im)
    for y in range(0, h, 16):
        for x in range((y // 16 % 2) * 16, w, 32):
            d.rectangle([x, y, x + 15, y + 15], fill=(206, 206, 206, 255))
    return im


def main(res, names_file, out):
    os.makedirs(out, exist_ok=True)
    with open(names_file, encoding="utf-8") as fh:
        names = [n.strip() for n in fh if n.strip()]
    small, tiny = font(15), font(13)
    rows = []
    per_sheet = COLS * ROWS
    for sheet in range((len(names) + per_sheet - 1) // per_sheet):
        canvas = Image.new("RGBA", (COLS * CELL_W, ROWS * CELL_H), (255, 255, 255, 255))
        draw = ImageDraw.Draw(canvas)
        for i, name in enumerate(names[sheet * per_sheet:(sheet + 1) * per_sheet]):
            cx, cy = (i % COLS) * CELL_W, (i // COLS) * CELL_H
            try:
                with Image.open(os.path.join(res, name)) as file:
                    design = design_size(file)  # the size the game lays it out at
                    im = file.convert("RGBA")
            except (OSError, ValueError):
                rows.append((name, 0, 0, "missing"))
                draw.text((cx + 8, cy + 100), "MISSING " + name, fill=(200, 0, 0, 255), font=small)
                continue
            alpha = im.getchannel("A")
            opaque = sum(1 for a in alpha.getdata() if a > 8) / float(im.width * im.height)
            rows.append((name, design[0], design[1], "%.2f" % opaque))
            k = min(THUMB / im.width, THUMB / im.height, 1.0)
            th = im.resize((max(1, round(im.width * k)), max(1, round(im.height * k))), Image.LANCZOS)
            bg = checker(THUMB, THUMB)
            bg.alpha_composite(th, ((THUMB - th.width) // 2, (THUMB - th.height) // 2))
            canvas.paste(bg, (cx + (CELL_W - THUMB) // 2, cy + 4))
            label = name if len(name) <= 34 else name[:16] + "~" + name[-17:]
            draw.text((cx + 6, cy + THUMB + 6), label, fill=(20, 20, 20, 255), font=tiny)
            draw.text((cx + 6, cy + THUMB + 20), "%d x %d" % design, fill=(90, 40, 140, 255),
                      font=tiny)
        canvas.convert("RGB").save(os.path.join(out, "pictures_%02d.png" % (sheet + 1)))
    with open(os.path.join(out, "sizes.csv"), "w", newline="", encoding="utf-8") as fh:
        w = csv.writer(fh)
        w.writerow(["file", "width", "height", "opaque"])
        w.writerows(rows)
    with open(os.path.join(out, "sizes.md"), "w", encoding="utf-8") as fh:
        fh.write("| file | width | height | opaque share |\n|---|---|---|---|\n")
        for r in rows:
            fh.write("| %s | %s | %s | %s |\n" % r)
    missing = [r[0] for r in rows if r[3] == "missing"]
    print("contact sheets: %d pictures, %d missing%s" % (len(rows), len(missing),
                                                          (": " + ", ".join(missing)) if missing else ""))


if __name__ == "__main__":
    main(*sys.argv[1:4])
