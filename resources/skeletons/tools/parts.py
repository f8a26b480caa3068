"""The monkey's part pictures as SVG, drawn where each part sits in the setup pose.

Every part is drawn in the skeleton's own space (y up, origin at the feet,
lengths in units of the monkey's height H) on one shared canvas, so the rig
never has to know a picture's size: the packer crops each rendered part to its
pixels and the rig places the crop back where it was drawn.

Look (resources/STYLE.md): flat fur with one shade crescent on the lower right,
one cream highlight on the upper left, a 4-unit ink outline round each part.
"""

import math

INK = "#4A2C1D"
CREAM = "#FFF4DC"
FUR = "#9A6237"
FUR_SHADE = "#7A4A28"
FACE = "#F6D3A4"
FACE_SHADE = "#DDB587"   # face mixed 22 % towards ink, kept warm
PINK = "#F88FB0"
MOUTH = "#8E3B2E"
TONGUE = "#F2788F"
WHITE = "#FFFFFF"

OUTLINE = 4.0            # design units at the skeleton's own scale

# The shared canvas, in units of H: wide enough for a raised tail curl.
CANVAS_X = (-0.7, 0.7)
CANVAS_Y = (-0.15, 1.2)


def _n(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def _poly(points):
    return "M" + " L".join("%s,%s" % (_n(x), _n(y)) for x, y in points) + " Z"


class Part:
    """One picture: layers drawn back to front, each a list of shapes in one colour."""

    def __init__(self, name, h):
        self.name = name
        self.h = h
        self.body = []
        self._clip = 0

    # Shapes are SVG path data in skeleton space (units, y up).
    def circle(self, cx, cy, r):
        return self.ellipse(cx, cy, r, r)

    def ellipse(self, cx, cy, rx, ry, turn=0.0, steps=48):
        h = self.h
        c, s = math.cos(math.radians(turn)), math.sin(math.radians(turn))
        pts = []
        for i in range(steps):
            a = 2 * math.pi * i / steps
            x, y = rx * math.cos(a), ry * math.sin(a)
            pts.append(((cx + x * c - y * s) * h, (cy + x * s + y * c) * h))
        return _poly(pts)

    def smooth(self, points):
        """A closed curve through points (H units): quadratic curves between edge midpoints."""
        h = self.h
        pts = [(x * h, y * h) for x, y in points]
        mids = [((pts[i][0] + pts[(i + 1) % len(pts)][0]) / 2, (pts[i][1] + pts[(i + 1) % len(pts)][1]) / 2)
                for i in range(len(pts))]
        d = "M%s,%s" % (_n(mids[-1][0]), _n(mids[-1][1]))
        for i, (x, y) in enumerate(pts):
            d += " Q%s,%s %s,%s" % (_n(x), _n(y), _n(mids[i][0]), _n(mids[i][1]))
        return d + " Z"

    def tube(self, x1, y1, x2, y2, r1, r2=None, steps=16):
        """A soft tube with round ends, r1 at (x1, y1) and r2 at (x2, y2)."""
        r2 = r1 if r2 is None else r2
        h = self.h
        d = math.atan2(y2 - y1, x2 - x1)
        pts = []
        for i in range(steps + 1):
            a = d + math.pi / 2 + math.pi * i / steps
            pts.append(((x1 + r1 * math.cos(a)) * h, (y1 + r1 * math.sin(a)) * h))
        for i in range(steps + 1):
            a = d - math.pi / 2 + math.pi * i / steps
            pts.append(((x2 + r2 * math.cos(a)) * h, (y2 + r2 * math.sin(a)) * h))
        return _poly(pts)

    def ribbon(self, centre, widths):
        """A band along a centre line (points in H units), half-widths per point, round tip."""
        h = self.h
        left, right = [], []
        for i, (x, y) in enumerate(centre):
            ax, ay = centre[max(i - 1, 0)]
            bx, by = centre[min(i + 1, len(centre) - 1)]
            d = math.atan2(by - ay, bx - ax)
            nx, ny = -math.sin(d), math.cos(d)
            w = widths[i]
            left.append(((x + nx * w) * h, (y + ny * w) * h))
            right.append(((x - nx * w) * h, (y - ny * w) * h))
        return _poly(left + right[::-1])

    def layer(self, shapes, colour, outline=True, shade=None, highlight=None, opacity=1.0):
        """Fills `shapes` (path data) in `colour`; the outline goes round their union.

        outline: True, False, or "only" (the outline alone, for a piece whose
        fill is a picture of its own drawn later).

        shade: (dx, dy) in H units: the part of the shape not covered by itself
        shifted by (-dx, -dy) gets the shade tone (a crescent on the lower right).
        highlight: a path drawn in cream at 50 % inside the shape.
        """
        if outline:
            for d in shapes:
                self.body.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
                                 % (d, INK, _n(OUTLINE * 2)))
            if outline == "only":
                return
        group = "".join('<path d="%s"/>' % d for d in shapes)
        if shade is None and highlight is None:
            self.body.append('<g fill="%s" opacity="%s">%s</g>' % (colour, _n(opacity), group))
            return
        self._clip += 1
        cid = "%s_c%d" % (self.name, self._clip)
        self.body.append('<clipPath id="%s">%s</clipPath>' % (cid, group))
        tone, dx, dy = shade if shade else (colour, 0, 0)
        self.body.append('<g fill="%s">%s</g>' % (tone, group))
        inner = '<g fill="%s" transform="translate(%s,%s)">%s</g>' % (
            colour, _n(-dx * self.h), _n(dy * self.h), group)
        if highlight:
            inner += '<path d="%s" fill="%s" opacity="0.5"/>' % (highlight, CREAM)
        self.body.append('<g clip-path="url(#%s)">%s</g>' % (cid, inner))

    def line(self, points, width, colour=INK):
        """An open stroke (smile, closed eye) through points in H units, round caps."""
        d = "M" + " L".join("%s,%s" % (_n(x * self.h), _n(y * self.h)) for x, y in points)
        self.body.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                         'stroke-linejoin="round"/>' % (d, colour, _n(width)))

    def svg(self):
        """The part on the shared canvas: 1 px per unit, skeleton space flipped to SVG's y down."""
        h = self.h
        x0, x1 = CANVAS_X[0] * h, CANVAS_X[1] * h
        y0, y1 = CANVAS_Y[0] * h, CANVAS_Y[1] * h
        w, ht = round(x1 - x0), round(y1 - y0)
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                '<g transform="translate(%s,%s) scale(1,-1)">%s</g></svg>\n'
                % (w, ht, w, ht, _n(-x0), _n(y1), "".join(self.body)))


def arc(cx, cy, rx, ry, a0, a1, steps=12):
    """Points of an elliptic arc (H units), angles in degrees."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


# Joints of the setup pose (H units); the rig puts its bones on them.
JOINTS = {
    "hip_L": (-0.07, 0.27), "hip_R": (0.07, 0.27),
    "ankle_L": (-0.085, 0.07), "ankle_R": (0.085, 0.07),
    "shoulder_L": (-0.115, 0.54), "shoulder_R": (0.115, 0.54),
    "elbow_L": (-0.17, 0.415), "elbow_R": (0.17, 0.415),
    "hand_L": (-0.19, 0.285), "hand_R": (0.19, 0.285),
    "neck": (0.0, 0.585), "head": (0.0, 0.79), "face": (0.0, 0.74),
    "eyes": (0.0, 0.8), "mouth": (0.0, 0.69),
    "ear_L": (-0.2, 0.82), "ear_R": (0.2, 0.82),
    "tail": (0.07, 0.33), "body": (0.0, 0.27),
}


def _side(name):
    return -1.0 if name.endswith("_L") else 1.0


def part_pictures(h, seamless_arms=True):
    """Every part picture of the monkey of height h: {attachment name: Part}.

    seamless_arms: the arms' outlines come as pictures of their own ("..._line"),
    drawn under the arms' fills; without it each arm piece carries its outline
    (the shadow's silhouettes want the whole shape in one picture).
    """
    parts = {}

    def new(name):
        p = Part(name, h)
        parts[name] = p
        return p

    for s_name in ("L", "R"):
        s = -1.0 if s_name == "L" else 1.0
        # Ear: a fur disc with a face-coloured inner ear, behind the head.
        ex, ey = JOINTS["ear_" + s_name]
        p = new("ear_" + s_name)
        p.layer([p.circle(ex, ey, 0.07)], FUR, shade=(FUR_SHADE, 0.012, 0.012))
        p.layer([p.circle(ex + 0.008 * s, ey - 0.004, 0.042)], FACE, outline=False,
                shade=(FACE_SHADE, 0.008, 0.008))

        # Leg with its foot pointing outwards.
        hx, hy = JOINTS["hip_" + s_name]
        ax, ay = JOINTS["ankle_" + s_name]
        p = new("leg_" + s_name)
        p.layer([p.tube(hx, hy, ax, ay, 0.045, 0.04)], FUR, shade=(FUR_SHADE, 0.012, 0.01))
        p.layer([p.ellipse(ax + 0.03 * s, 0.04, 0.068, 0.038, turn=8 * -s)], FACE,
                shade=(FACE_SHADE, 0.01, 0.012),
                highlight=p.ellipse(ax + 0.012 * s, 0.055, 0.03, 0.012, turn=8 * -s))

        # Upper arm (shoulder to elbow) and forearm with the round hand.
        sx, sy = JOINTS["shoulder_" + s_name]
        lx, ly = JOINTS["elbow_" + s_name]
        wx, wy = JOINTS["hand_" + s_name]
        p = new("upperarm_" + s_name)
        upper = p.tube(sx, sy, lx, ly, 0.036, 0.033)
        p.layer([upper], FUR, outline=not seamless_arms, shade=(FUR_SHADE, 0.01, 0.01))
        p = new("forearm_" + s_name)
        fore = p.tube(lx, ly, wx, wy + 0.02, 0.033, 0.03)
        p.layer([fore], FUR, outline=not seamless_arms, shade=(FUR_SHADE, 0.01, 0.01))
        p.layer([p.circle(wx, wy, 0.045)], FACE, shade=(FACE_SHADE, 0.01, 0.012),
                highlight=p.circle(wx - 0.016, wy + 0.018, 0.013))
        if seamless_arms:
            # Both outlines lie under both fills, so the elbow shows no seam across the arm.
            for piece, shape in (("upperarm_", upper), ("forearm_", fore)):
                line = new(piece + s_name + "_line")
                line.layer([shape], FUR, outline="only")

    # Body: a pear of fur with a face-coloured belly.
    p = new("body")
    pear = [(0.0, 0.605), (0.07, 0.595), (0.115, 0.55), (0.14, 0.47), (0.155, 0.38), (0.15, 0.31),
            (0.12, 0.26), (0.06, 0.235), (0.0, 0.23), (-0.06, 0.235), (-0.12, 0.26), (-0.15, 0.31),
            (-0.155, 0.38), (-0.14, 0.47), (-0.115, 0.55), (-0.07, 0.595)]
    p.layer([p.smooth(pear)], FUR, shade=(FUR_SHADE, 0.025, 0.02),
            highlight=p.ellipse(-0.085, 0.52, 0.03, 0.05, turn=-25))
    p.layer([p.ellipse(0, 0.37, 0.1, 0.115)], FACE, outline=False, shade=(FACE_SHADE, 0.015, 0.015))

    # Head: a round fur head with a small curl of hair on top.
    p = new("head")
    tuft = _poly([(x * h, y * h) for x, y in
                  [(-0.04, 0.955), (-0.025, 0.99), (0.0, 1.005), (0.03, 1.0), (0.045, 0.985), (0.03, 0.975),
                   (0.015, 0.985), (0.0, 0.98), (0.02, 0.955)]])
    p.layer([p.ellipse(0, 0.79, 0.2, 0.185), tuft], FUR, shade=(FUR_SHADE, 0.025, 0.022),
            highlight=p.ellipse(-0.11, 0.89, 0.04, 0.022, turn=30))

    # Face mask: a heart of two eye lobes over a wide muzzle, cheeks and nose on it.
    p = new("face")
    p.layer([p.circle(-0.068, 0.81, 0.085), p.circle(0.068, 0.81, 0.085), p.ellipse(0, 0.71, 0.15, 0.09)],
            FACE, shade=(FACE_SHADE, 0.012, 0.014))
    p.layer([p.ellipse(-0.112, 0.705, 0.032, 0.022), p.ellipse(0.112, 0.705, 0.032, 0.022)], PINK,
            outline=False, opacity=0.6)
    p.layer([p.ellipse(-0.013, 0.748, 0.009, 0.007), p.ellipse(0.013, 0.748, 0.009, 0.007)], INK, outline=False)

    # Eyes: open (big, dark, one highlight each), blinking, and happy squints.
    ex, ey = JOINTS["eyes"]
    p = new("eyes_open")
    for s in (-1, 1):
        p.layer([p.ellipse(ex + 0.055 * s, ey, 0.031, 0.038)], INK, outline=False)
        p.layer([p.circle(ex + 0.055 * s - 0.011, ey + 0.014, 0.011)], WHITE, outline=False)
        p.layer([p.circle(ex + 0.055 * s + 0.01, ey - 0.014, 0.005)], WHITE, outline=False, opacity=0.8)
    p = new("eyes_blink")
    for s in (-1, 1):
        p.line(arc(ex + 0.055 * s, ey + 0.004, 0.03, 0.014, 200, 340), 7)
    p = new("eyes_happy")
    for s in (-1, 1):
        p.line(arc(ex + 0.055 * s, ey - 0.012, 0.03, 0.028, 20, 160), 7)

    # Mouth: a wide smile, and open with a tongue for laughs and cheers.
    mx, my = JOINTS["mouth"]
    p = new("mouth_smile")
    p.line(arc(mx, my + 0.03, 0.07, 0.045, 200, 340, 16), 7)
    p = new("mouth_open")
    grin = arc(mx, my + 0.012, 0.065, 0.06, 180, 360, 20)
    p.layer([_poly([(x * h, y * h) for x, y in grin])], MOUTH)
    p.layer([p.ellipse(mx, my - 0.028, 0.032, 0.018)], TONGUE, outline=False)

    # Tail: a long curl leaving the lower back to the right and curling up.
    p = new("tail")
    tx, ty = JOINTS["tail"]
    centre = []
    for i in range(25):
        t = i / 24
        centre.append((tx + 0.23 * t, ty - 0.05 * math.sin(t * math.pi) + 0.17 * t * t))
    # the curl: the heading keeps turning left with ever shorter steps, over the top and back
    (ax, ay), (bx, by) = centre[-2], centre[-1]
    heading = math.atan2(by - ay, bx - ax)
    x, y = bx, by
    for i in range(1, 26):
        heading += 0.3
        step = 0.016 * (1 - i / 34)
        x, y = x + step * math.cos(heading), y + step * math.sin(heading)
        centre.append((x, y))
    widths = [0.024 - 0.008 * i / (len(centre) - 1) for i in range(len(centre))]
    p.layer([p.ribbon(centre, widths), p.circle(centre[-1][0], centre[-1][1], widths[-1])], FUR,
            shade=(FUR_SHADE, 0.006, 0.006))
    return parts


def silhouette_names():
    """Parts that make the monkey's outline (the face details lie inside the head)."""
    return ["tail", "ear_L", "ear_R", "leg_L", "leg_R", "body", "head",
            "upperarm_L", "forearm_L", "upperarm_R", "forearm_R"]
