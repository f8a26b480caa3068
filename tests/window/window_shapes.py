"""A window of another shape than the one the game opened in, as a parent
drags its corner or presses F11 on a desktop without a window manager: the
game stays whole and keeps its proportions (black bars fill the rest), and a
click still lands where it is drawn.

Checked on the window's own pixels (ImageMagick's import) and on the trace:
- a wide window (1400 x 700) has bars left and right, a narrow one (700 x 900)
  above and below, and the picture between them has the game's 4:3 shape;
- in the wide window a click on the title's play button, where the letterboxed
  picture shows it, opens the map;
- F11 on a bare X server makes the window cover the screen (1600 x 1000) with
  the whole game in it, bars at the sides, and a second F11 gives the window
  its size back;
- the window's terminal shows no developer lines without --verbose, while the
  trace keeps them;
- on this display OpenGL has no graphics device, so the window draws with the
  software renderer and never loads OpenGL while it is small; full screen, too
  large for that, changes it to OpenGL, which then draws the same whole game.
The screenshots are kept in --out. Exit codes: 0 passed, 1 failed, 77 skipped.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
SCREEN = (1600, 1000)
PLAY_BUTTON = (521, 768 - 290)  # the middle of the title's play button (design, y up -> window, y down)


def need(*tools):
    missing = [t for t in tools if not shutil.which(t)]
    if missing:
        print(f"[shapes] skipped: {', '.join(missing)} not installed")
        sys.exit(SKIP)


class Failure(Exception):
    pass


def run(*cmd, env=None):
    return subprocess.run(cmd, env=env, check=True, capture_output=True, text=True).stdout


def start_display(workdir):
    """A display of this run's own: Xvfb picks a free number and writes it to a pipe
    (-displayfd), so runs side by side never share one."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
                               "-nolisten", "tcp"], pass_fds=(write_end,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as answer:
        number = answer.readline().strip()
    if not number.isdigit():
        server.kill()
        raise Failure("no X display could be started")
    return server, f":{number}"


class Window:
    def __init__(self, display, workdir):
        self.env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy",
                        MESA_SHADER_CACHE_DIR=os.path.join(workdir, "mesa"))
        self.id = None

    def find(self, timeout=20):
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = subprocess.run(["xdotool", "search", "--name", "^Wumblefold$"], env=self.env,
                                   capture_output=True, text=True).stdout.split()
            if found:
                self.id = found[0]
                return
            time.sleep(0.2)
        raise Failure("the window did not open")

    def geometry(self):
        out = run("xdotool", "getwindowgeometry", "--shell", self.id, env=self.env)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def resize(self, w, h):
        run("xdotool", "windowmove", self.id, "0", "0", env=self.env)
        run("xdotool", "windowsize", self.id, str(w), str(h), env=self.env)
        time.sleep(1.0)  # a few frames in the new size

    def key(self, name):
        run("xdotool", "key", "--window", self.id, name, env=self.env)
        time.sleep(1.0)

    def click(self, x, y):
        run("xdotool", "mousemove", "--window", self.id, str(x), str(y), env=self.env)
        run("xdotool", "mousedown", "1", env=self.env)
        time.sleep(0.15)
        run("xdotool", "mouseup", "1", env=self.env)

    def shot(self, path):
        # (import waits for good on a window that went away meanwhile)
        subprocess.run(["import", "-window", self.id, path], env=self.env, check=True, capture_output=True, timeout=20)
        return picture_of(path)


def picture_of(path):
    """The window's pixels as rows of (r, g, b), through ImageMagick's plain text."""
    out = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    size = run("identify", "-format", "%w %h", path).split()
    w, h = int(size[0]), int(size[1])
    return w, h, out


def black(pixels, w, x, y):
    i = (y * w + x) * 3
    return max(pixels[i], pixels[i + 1], pixels[i + 2]) < 8


def picture_box(w, h, pixels):
    """The box of non-black pixels along the window's middle row and column."""
    row = [x for x in range(w) if not black(pixels, w, x, h // 2)]
    column = [y for y in range(h) if not black(pixels, w, w // 2, y)]
    if not row or not column:
        raise Failure("the window shows nothing")
    return row[0], column[0], row[-1] + 1, column[-1] + 1


def check_letterbox(name, shot, bars):
    w, h, pixels = shot
    x0, y0, x1, y1 = picture_box(w, h, pixels)
    pw, ph = x1 - x0, y1 - y0
    aspect = pw / ph
    print(f"[shapes] {name}: window {w}x{h}, picture {pw}x{ph} at {x0},{y0} (aspect {aspect:.3f})")
    if abs(aspect - 4 / 3) > 0.02:
        raise Failure(f"{name}: the picture is stretched to {pw}x{ph} in a {w}x{h} window")
    if bars == "sides" and not (x0 > 10 and w - x1 > 10 and y0 <= 2 and h - y1 <= 2):
        raise Failure(f"{name}: expected bars left and right, the picture is at {x0},{y0}-{x1},{y1}")
    if bars == "top and bottom" and not (y0 > 10 and h - y1 > 10 and x0 <= 2 and w - x1 <= 2):
        raise Failure(f"{name}: expected bars above and below, the picture is at {x0},{y0}-{x1},{y1}")
    return x0, y0, pw, ph


def loads_opengl(pid):
    """Whether the process has mapped an OpenGL library (Mesa's software rasterizer among them)."""
    with open(f"/proc/{pid}/maps", encoding="utf-8", errors="replace") as f:
        return any("libGL" in line or "_dri.so" in line for line in f)


def trace_scenes(path):
    scenes = []
    if os.path.exists(path):
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                try:
                    event = json.loads(line)
                except ValueError:
                    continue
                if event.get("event") == "scene":
                    scenes.append(event.get("name", ""))
    return scenes


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--resources", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    need("Xvfb", "xdotool", "import", "convert")
    os.makedirs(args.out, exist_ok=True)
    workdir = tempfile.mkdtemp(prefix="wf-shapes-")
    server, display = start_display(workdir)
    trace = os.path.join(workdir, "trace.jsonl")
    game = None
    try:
        window = Window(display, workdir)
        game = subprocess.Popen([args.game, "--resources", args.resources, "--data-dir", os.path.join(workdir, "data"),
                                 "--trace", trace, "--window", "1024x768"], env=window.env,
                                stdout=open(os.path.join(args.out, "game_output.txt"), "w"), stderr=subprocess.STDOUT)
        window.find()
        # The title, and its play button grown in (a busy machine may take a while).
        deadline = time.time() + 30
        while "Baby_Main_Screen" not in trace_scenes(trace) and time.time() < deadline:
            time.sleep(0.2)
        if "Baby_Main_Screen" not in trace_scenes(trace):
            raise Failure(f"the title did not come up (scenes {trace_scenes(trace)})")
        time.sleep(2.5)

        window.resize(1400, 700)
        x0, y0, pw, ph = check_letterbox("wide", window.shot(os.path.join(args.out, "wide_1400x700.png")), "sides")
        # The play button where the letterboxed title shows it.
        # A press that opens nothing (the title still busy) is tried again, as a child would.
        for _ in range(4):
            window.click(x0 + round(PLAY_BUTTON[0] * pw / 1024), y0 + round(PLAY_BUTTON[1] * ph / 768))
            deadline = time.time() + 4
            while "LevelScreen" not in trace_scenes(trace) and time.time() < deadline:
                time.sleep(0.2)
            if "LevelScreen" in trace_scenes(trace):
                break
        if "LevelScreen" not in trace_scenes(trace):
            raise Failure(f"a click on the letterboxed play button did not open the map (scenes {trace_scenes(trace)})")
        time.sleep(1.5)

        window.resize(700, 900)
        check_letterbox("narrow", window.shot(os.path.join(args.out, "narrow_700x900.png")), "top and bottom")

        if loads_opengl(game.pid):
            raise Failure("a small window on a display without a graphics device loaded OpenGL")
        window.resize(1024, 768)
        window.key("F11")
        # Changing to OpenGL gives the game a new X window, which is black until its first
        # frame: every picture is copied again (on a busy machine that takes a while).
        deadline = time.time() + 20
        while True:
            try:
                window.find()
                if window.geometry()[2:] == SCREEN:
                    shot = window.shot(os.path.join(args.out, "full_screen.png"))
                    picture_box(*shot)
                    break
            except (Failure, subprocess.CalledProcessError, subprocess.TimeoutExpired):
                pass
            if time.time() > deadline:
                break
            time.sleep(0.5)
        gx, gy, gw, gh = window.geometry()
        if (gw, gh) != SCREEN:
            raise Failure(f"F11 left the window at {gw}x{gh}, not covering the {SCREEN[0]}x{SCREEN[1]} screen")
        check_letterbox("full screen", window.shot(os.path.join(args.out, "full_screen.png")), "sides")
        if not loads_opengl(game.pid):
            raise Failure(f"full screen ({SCREEN[0]}x{SCREEN[1]}) still draws with the software renderer")
        window.key("F11")
        gx, gy, gw, gh = window.geometry()
        if (gw, gh) != (1024, 768):
            raise Failure(f"a second F11 left the window at {gw}x{gh}, not its own 1024x768")
        # A parent's terminal: warnings only, the game's developer lines stay in the trace.
        with open(os.path.join(args.out, "game_output.txt"), encoding="utf-8", errors="replace") as f:
            printed = f.read()
        with open(trace, encoding="utf-8", errors="replace") as f:
            traced = f.read()
        # ("Animatiopn N" comes only when the monkey happens to move; "Host call" at every start.)
        for line in ("Animatiopn", "Host call"):
            if line in printed:
                raise Failure(f"the window printed the developer line '{line}' without --verbose")
        if "Host call" not in traced:
            raise Failure("the trace lacks the developer lines ('Host call ...')")
        for line in ("the window draws with the software renderer", "it draws with the accelerated renderer"):
            if line not in traced:
                raise Failure(f"the trace does not say which renderer drew ('{line}')")
        print("[shapes] a wide and a narrow window and full screen keep the game whole, drawn in software and then"
              " with OpenGL; the terminal is quiet")
        return 0
    except Failure as failure:
        print(f"[shapes] FAILED: {failure}")
        return 1
    finally:
        if game and game.poll() is None:
            game.terminate()
            try:
                game.wait(10)
            except subprocess.TimeoutExpired:
                game.kill()
        server.terminate()
        server.wait()
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
