"""Our atlas packer: crops rendered part pictures to their pixels, packs them
onto one page in rows, and writes the page PNG and the common text atlas.

Regions are never turned and never stripped further (orig = size, offset 0),
so an attachment's width and height are exactly its region's pixel size.
"""

from PIL import Image

PAD = 2          # transparent pixels between regions, so linear filtering never bleeds
MARGIN = 1       # kept round each crop, so the soft outline's last pixels stay


def crop(image):
    """The picture cut to its visible pixels (plus a margin) and the box it came from."""
    box = image.getchannel("A").getbbox()
    if box is None:
        raise ValueError("an empty part picture")
    l, t, r, b = box
    l, t = max(l - MARGIN, 0), max(t - MARGIN, 0)
    r, b = min(r + MARGIN, image.width), min(b + MARGIN, image.height)
    return image.crop((l, t, r, b)), (l, t, r, b)


def pack(pictures):
    """Places {name: Image} on a page in rows, tallest first.

    Returns (page width, page height, {name: (x, y)}); the width is the
    smallest power of two that keeps the page roughly square.
    """
    order = sorted(pictures, key=lambda n: (-pictures[n].height, n))
    area = sum((p.width + PAD) * (p.height + PAD) for p in pictures.values())
    widest = max(p.width for p in pictures.values()) + 2 * PAD
    width = 64
    while width < widest or width * width < area * 1.15:
        width *= 2
    places, x, y, row = {}, PAD, PAD, 0
    for name in order:
        p = pictures[name]
        if x + p.width + PAD > width:
            x, y, row = PAD, y + row + PAD, 0
        places[name] = (x, y)
        x += p.width + PAD
        row = max(row, p.height)
    height = y + row + PAD
    height += -height % 4
    return width, height, places


def write_page(path, width, height, pictures, places):
    page = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for name, (x, y) in places.items():
        page.paste(pictures[name], (x, y))
    page.save(path, optimize=False)


def atlas_text(page_name, width, height, pictures, places):
    lines = ["", page_name, "size: %d,%d" % (width, height), "format: RGBA8888", "filter: Linear,Linear",
             "repeat: none"]
    for name in sorted(places):
        x, y = places[name]
        w, h = pictures[name].size
        lines += [name, "  rotate: false", "  xy: %d, %d" % (x, y), "  size: %d, %d" % (w, h),
                  "  orig: %d, %d" % (w, h), "  offset: 0, 0", "  index: -1"]
    return "\n".join(lines) + "\n"
