"""Drawing kit for the game's pictures: the palette, the one outline weight and
the small shape vocabulary every picture is built from (see resources/STYLE.md).

A picture is a `Pic`: a canvas size in design units and a list of SVG
fragments in SVG's own y-down coordinates. Scene pictures placed at design
positions convert with `Pic.dy` (design y is up, from the picture's bottom).
"""

import math

# Palette (STYLE.md).
INK = "#4A2C1D"
CREAM = "#FFF4DC"
WALL_STUDY = "#F6E3B8"
WALL_LIVING = "#CDEBD8"
WALL_BED = "#E7DDF7"
WOOD = "#D9A066"
WOOD_DARK = "#A86B3C"
RED = "#EF5B4C"
BLUE = "#3E8EDE"
GREEN = "#5DBB63"
YELLOW = "#FFC933"
ORANGE = "#F7942E"
PURPLE = "#9C6ADE"
PINK = "#F88FB0"
SKY = "#8FD6F5"
SKY_LIGHT = "#D8F3FF"
GRASS = "#8CCB4A"
DIRT = "#7A5533"
GREY = "#9A8F86"
WHITE = "#FFFFFF"

OUTLINE = 4          # the one outline weight, in design units
SOFT = 0.45          # outline opacity of background furniture

KIND_COLOURS = {1: RED, 2: BLUE, 3: GREEN, 4: YELLOW}
KIND_SYMBOLS = {1: "star", 2: "circle", 3: "leaf", 4: "heart"}


def mix(a, b, t):
    """Colour a moved t (0..1) of the way towards colour b."""
    pa = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    pb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02X" % round(x + (y - x) * t) for x, y in zip(pa, pb))


def shade(c):
    """The single shade tone of a colour."""
    return mix(c, INK, 0.22)


def light(c, t=0.45):
    return mix(c, CREAM, t)


def f(v):
    """Short number text for SVG attributes."""
    return ("%.2f" % v).rstrip("0").rstrip(".")


def _style(fill, stroke, sw, opacity, extra):
    s = ' fill="%s"' % (fill or "none")
    if stroke:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
            stroke if isinstance(stroke, str) else INK, f(sw))
    if opacity is not None and opacity < 1:
        s += ' opacity="%s"' % f(opacity)
    if extra:
        s += " " + extra
    return s


def rect(x, y, w, h, r=0, fill=WHITE, stroke=True, sw=OUTLINE, opacity=None, extra=""):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s"%s/>' % (
        f(x), f(y), f(w), f(h), f(r), _style(fill, stroke, sw, opacity, extra))


def circle(cx, cy, r, fill=WHITE, stroke=True, sw=OUTLINE, opacity=None, extra=""):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (f(cx), f(cy), f(r), _style(fill, stroke, sw, opacity, extra))


def ellipse(cx, cy, rx, ry, fill=WHITE, stroke=True, sw=OUTLINE, opacity=None, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
        f(cx), f(cy), f(rx), f(ry), _style(fill, stroke, sw, opacity, extra))


def path(d, fill=WHITE, stroke=True, sw=OUTLINE, opacity=None, extra=""):
    return '<path d="%s"%s/>' % (d, _style(fill, stroke, sw, opacity, extra))


def poly(points, fill=WHITE, stroke=True, sw=OUTLINE, opacity=None, extra="", closed=True):
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points) + (" Z" if closed else "")
    return path(d, fill, stroke, sw, opacity, extra)


def line(x1, y1, x2, y2, stroke=INK, sw=OUTLINE, opacity=None):
    return path("M%s %s L%s %s" % (f(x1), f(y1), f(x2), f(y2)), None, stroke, sw, opacity)


def group(items, transform=None, opacity=None, extra=""):
    attrs = ""
    if transform:
        attrs += ' transform="%s"' % transform
    if opacity is not None and opacity < 1:
        attrs += ' opacity="%s"' % f(opacity)
    if extra:
        attrs += " " + extra
    return "<g%s>%s</g>" % (attrs, "".join(flat(items)))


def flat(items):
    out = []
    for i in items:
        if isinstance(i, (list, tuple)):
            out.extend(flat(i))
        elif i:
            out.append(i)
    return out


def text(x, y, s, size, family="Noto Sans", weight="900", fill=INK, anchor="middle",
         stroke=None, sw=0, extra=""):
    st = ""
    if stroke:
        st = ' stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke"' % (stroke, f(sw))
    esc = s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    return ('<text x="%s" y="%s" font-family="%s" font-size="%s" font-weight="%s" fill="%s" '
            'text-anchor="%s"%s %s>%s</text>') % (f(x), f(y), family, f(size), weight, fill, anchor, st, extra, esc)


# Symbols, centred on (cx, cy) with radius r.

def star_points(cx, cy, r, inner=0.45, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def symbol(kind, cx, cy, r, fill=CREAM, stroke=True, sw=OUTLINE * 0.75, opacity=None):
    name = KIND_SYMBOLS.get(kind, kind)
    if name == "star":
        return poly(star_points(cx, cy, r), fill, stroke, sw, opacity)
    if name == "circle":
        return circle(cx, cy, r * 0.8, fill, stroke, sw, opacity)
    if name == "leaf":
        # a leaf on its stalk, tilted, with its middle vein, so it never reads as an eye
        d = "M0 %s C%s %s %s %s 0 %s C%s %s %s %s 0 %s Z" % (
            f(-r), f(r * 1.1), f(-r * 0.5), f(r * 0.8), f(r * 0.6), f(r * 0.75),
            f(-r * 0.8), f(r * 0.6), f(-r * 1.1), f(-r * 0.5), f(-r))
        vein = "M0 %s L0 %s M0 %s L%s %s M0 %s L%s %s" % (
            f(r * 1.1), f(-r * 0.55), f(0), f(r * 0.35), f(-r * 0.3), f(r * 0.35), f(-r * 0.35), f(0))
        return group([path(d, fill, stroke, sw, opacity), path(vein, None, INK, sw * 0.8, opacity)],
                     "translate(%s %s) rotate(28)" % (f(cx), f(cy)))
    if name == "heart":
        d = ("M{0} {1} C{2} {3} {4} {5} {0} {6} C{7} {5} {8} {3} {0} {1} Z").format(
            f(cx), f(cy + r * 0.85), f(cx - r * 1.3), f(cy + r * 0.05), f(cx - r * 0.75), f(cy - r * 1.15),
            f(cy - r * 0.35), f(cx + r * 0.75), f(cx + r * 1.3))
        return path(d, fill, stroke, sw, opacity)
    if name == "triangle":
        return poly([(cx, cy - r), (cx + r, cy + r * 0.8), (cx - r, cy + r * 0.8)], fill, stroke, sw, opacity)
    raise ValueError(name)


def blob(cx, cy, r, seed, lobes=7, wobble=0.28):
    """A soft irregular closed shape (smudges, bushes, clouds of dust)."""
    rnd = Rand(seed)
    pts = []
    for i in range(lobes):
        a = 2 * math.pi * i / lobes
        rr = r * (1 - wobble + 2 * wobble * rnd.next())
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a) * 0.8))
    d = "M%s %s" % (f((pts[0][0] + pts[-1][0]) / 2), f((pts[0][1] + pts[-1][1]) / 2))
    for i, p in enumerate(pts):
        q = pts[(i + 1) % lobes]
        d += " Q%s %s %s %s" % (f(p[0]), f(p[1]), f((p[0] + q[0]) / 2), f((p[1] + q[1]) / 2))
    return d + " Z"


def smudges(x, y, w, h, seed, count=6, size=1.0, opacity=0.55):
    """The dirty state: translucent brown smudges, dust specks and crumbs inside a box."""
    rnd = Rand(seed)
    out = []
    for _ in range(count):
        cx, cy = x + w * (0.1 + 0.8 * rnd.next()), y + h * (0.1 + 0.8 * rnd.next())
        r = min(w, h) * (0.08 + 0.12 * rnd.next()) * size
        out.append(path(blob(cx, cy, r, rnd.seed()), DIRT, False, opacity=opacity * (0.8 + 0.4 * rnd.next())))
        for _ in range(3):
            out.append(circle(cx + r * (rnd.next() * 2.4 - 1.2), cy + r * (rnd.next() * 2.4 - 1.2),
                              2 + 3 * rnd.next() * size, mix(DIRT, INK, 0.4), False, opacity=0.7))
    for _ in range(count * 2):
        out.append(circle(x + w * rnd.next(), y + h * rnd.next(), 1.5 + 2.5 * rnd.next(), GREY, False, opacity=0.6))
    return out


class Rand:
    """A tiny deterministic random source, so a picture is the same on every build."""

    def __init__(self, seed):
        self.s = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self):
        self.s = (self.s * 1103515245 + 12345) & 0x7FFFFFFF
        return self.s / 0x7FFFFFFF

    def seed(self):
        return int(self.next() * 100000)


# Pictures.

DROP = ('<filter id="drop" x="-30%" y="-30%" width="160%" height="160%">'
        '<feGaussianBlur in="SourceAlpha" stdDeviation="6"/>'
        '<feOffset dx="6" dy="10" result="b"/>'
        '<feFlood flood-color="#4A2C1D" flood-opacity="0.35"/><feComposite in2="b" operator="in"/>'
        '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')

SOFTEN = ('<filter id="soften" x="-20%" y="-20%" width="140%" height="140%">'
          '<feGaussianBlur stdDeviation="5"/></filter>')


def floor_shadow(w, h, cx, cy, rx, ry, blur, opacity=0.35):
    """The soft dark patch an object casts on the floor: a blurred ink ellipse."""
    p = Pic(w, h)
    p.defs.append('<filter id="floorshadow"><feGaussianBlur stdDeviation="%s"/></filter>' % blur)
    p.add(ellipse(cx, cy, rx, ry, INK, False, opacity=opacity, extra='filter="url(#floorshadow)"'))
    return p


class Pic:
    """One picture: w x h design units, SVG fragments in y-down coordinates."""

    def __init__(self, w, h, items=(), defs=()):
        self.w, self.h = w, h
        self.items = list(items)
        self.defs = list(defs)

    def add(self, *items):
        self.items.extend(items)
        return self

    def dy(self, y):
        """SVG y of a design y measured up from the picture's bottom edge."""
        return self.h - y

    def svg(self):
        defs = "".join(dict.fromkeys(self.defs))
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                '<defs>%s</defs>%s</svg>\n') % (self.w, self.h, self.w, self.h, defs,
                                                 "".join(flat(self.items)))


def lifted(pic, grow=1.08, margin=None):
    """The lifted form of a picture: 8 % larger with a soft drop shadow, on a grown canvas."""
    m = margin if margin is not None else 14
    w = round(pic.w * grow) + 2 * m
    h = round(pic.h * grow) + 2 * m
    body = group(pic.items, "translate(%s %s) scale(%s)" % (f(m), f(m), f(grow)), extra='filter="url(#drop)"')
    return Pic(w, h, [body], pic.defs + [DROP])


def placed(pic, x, y, scale=1.0, rotation=0, flip=False, anchor=(0.5, 0.5)):
    """Another picture drawn inside a scene with its anchor at SVG point (x, y)."""
    t = "translate(%s %s)" % (f(x), f(y))
    if rotation:
        t += " rotate(%s)" % f(rotation)
    sx = -scale if flip else scale
    t += " scale(%s %s)" % (f(sx), f(scale))
    t += " translate(%s %s)" % (f(-pic.w * anchor[0]), f(-pic.h * (1 - anchor[1])))
    return group(pic.items, t)



def put(scene, pic, x, y, **kw):
    """Draw `pic` into `scene` with its anchor at the scene's DESIGN point (x, y) (y up)."""
    scene.defs.extend(pic.defs)
    scene.items.append(placed(pic, x, scene.dy(y), **kw))


def target(pic, colour, margin=8):
    """The outline state of a picture: its silhouette in translucent cream with a 4-unit rim
    in `colour` round the whole shape (inner lines dropped), so the child sees what fits."""
    fid = "target%s" % colour.lstrip("#")
    filt = ('<filter id="%s" x="-10%%" y="-10%%" width="120%%" height="120%%">'
            '<feFlood flood-color="%s" flood-opacity="0.55"/><feComposite in2="SourceAlpha" operator="in" result="fill"/>'
            '<feMorphology in="SourceAlpha" operator="dilate" radius="3" result="grow"/>'
            '<feMorphology in="SourceAlpha" operator="erode" radius="1" result="shrink"/>'
            '<feComposite in="grow" in2="shrink" operator="out" result="rim"/>'
            '<feFlood flood-color="%s"/><feComposite in2="rim" operator="in" result="rimc"/>'
            '<feMerge><feMergeNode in="fill"/><feMergeNode in="rimc"/></feMerge></filter>') % (fid, CREAM, colour)
    body = group(pic.items, "translate(%s %s)" % (f(margin), f(margin)), extra='filter="url(#%s)"' % fid)
    return Pic(pic.w + 2 * margin, pic.h + 2 * margin, [body], pic.defs + [filt])
