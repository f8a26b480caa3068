"""The game's own icon: the monkey's face on a round sunny tile. The window
shows it, and the desktop's menus take it at every size from 16 to 512 pixels,
so it is one bold silhouette with no detail that vanishes when small.
"""

from svgkit import YELLOW, ORANGE, SKY, SKY_LIGHT, Pic, rect, circle, ellipse, path, mix
from common import monkey_face

SIZE = 256


def app_icon():
    p = Pic(SIZE, SIZE)
    p.defs.append('<linearGradient id="tile" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                  '<stop offset="1" stop-color="%s"/></linearGradient>' % (SKY_LIGHT, SKY))
    # The tile fills the canvas less a margin for its outline; the sun peeks from a corner.
    p.add(rect(8, 8, 240, 240, 56, "url(#tile)", True, 8),
          circle(206, 52, 30, mix(YELLOW, "#FFFFFF", 0.35), False),
          path("M8 196 Q80 168 128 186 Q180 204 248 178 L248 192 Q248 248 192 248 L64 248 Q8 248 8 192 Z",
               mix(ORANGE, YELLOW, 0.5), False))
    p.add(monkey_face(128, 134, 68))
    return p


def pictures():
    return {"Wumblefold_Icon.png": app_icon}
