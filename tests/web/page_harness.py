"""The game's web page as a player's host: lines of the script language run
through the page's `wumblefold.command(line)` (awaited: its waits run at the
page's own frame clock), the trace read through `wumblefold.trace()`, and
fingers as real touch events of the browser (DevTools Input.dispatchTouchEvent)
at the CSS pixels where the page shows the design point. (The harness interface
is described at the top of tests/player/player.py.)
"""

import json
import os

ONE_FRAME = 1 / 60 + 1e-6


class PageHarness:
    def __init__(self, page, out=None):
        """`page` is an attached chromium.Page showing the game; shots go into `out`."""
        self.page = page
        self.out = out
        self.prefix = ""  # put before every shot's name (the page's size, say)
        self._events = []
        self._map = None  # design point -> CSS pixel: (x0, sx, y0, sy)
        self._moved = False  # a touch move was answered since the last wait

    def restart(self):
        """After a navigation or a reload: the page's trace begins anew, and the
        canvas may have another size."""
        self._events = []
        self._map = None

    def command(self, line):
        seconds = 0.0
        words = line.split()
        if len(words) == 2 and words[0] == "wait":
            try:
                seconds = float(words[1])
            except ValueError:
                pass
        # A real clock on a slow machine runs behind game time: a generous bound.
        value = self.page.evaluate(f"wumblefold.command({json.dumps(line)})", timeout=60 + seconds * 10)
        return value if isinstance(value, str) else ""

    def to_page(self, x, y):
        """The CSS pixel of a design point: the page's own mapping where it has one,
        else the canvas stretched over the design."""
        if self._map is None:
            corners = self.page.evaluate(
                "(() => { const w = window.wumblefold;"
                " if (w && w.designToPage) return [w.designToPage(0, 0), w.designToPage(1024, 768)];"
                " const r = document.querySelector('canvas').getBoundingClientRect();"
                " return [[r.left, r.bottom], [r.right, r.top]]; })()")
            (x0, y0), (x1, y1) = corners
            self._map = (x0, (x1 - x0) / 1024, y0, (y1 - y0) / 768)
        x0, sx, y0, sy = self._map
        return x0 + x * sx, y0 + y * sy

    def down(self, finger, x, y):
        self._moved = False
        self.page.touch_down(finger, *self.to_page(x, y))

    def move(self, finger, x, y):
        self.page.touch_move(finger, *self.to_page(x, y))
        # Chromium hands a touch move to the page with a frame, just before its
        # animation callbacks (the game's frame), and answers only once the page
        # took it (two frames or so): by then the frame that saw this move has run,
        # and a next move can only come with a later one.
        self._moved = True

    def up(self, finger, x, y):
        self._moved = False
        self.page.touch_up(finger, *self.to_page(x, y))

    def wait(self, seconds):
        moved, self._moved = self._moved, False
        if moved and seconds <= ONE_FRAME:
            return  # the move's own frame has passed (above)
        if seconds <= ONE_FRAME:
            # One frame of the page: its game's frame runs in it at the real clock's
            # step (a 60 Hz frame or longer). A `wait` line would take three frames:
            # it starts at a frame, and is answered at the frame after its end.
            self.page.evaluate("new Promise((done) => requestAnimationFrame(() => done(true)))")
        else:
            self.command(f"wait {seconds:.4f}")

    def trace(self):
        # Only the events not fetched yet cross the pipe.
        fresh = self.page.evaluate(f"wumblefold.trace().slice({len(self._events)})")
        self._events.extend(fresh or [])
        return self._events

    def shot(self, name):
        """A screenshot of the page as the browser shows it."""
        if not self.out:
            return ""
        return self.page.screenshot(os.path.join(self.out, self.prefix + name + ".png"))
