"""What the real-window tests share: a virtual X display (Xvfb) with the game's
window on it, the game's trace read as it grows, the title's layout from a
headless probe, and the window as a host of the one player (WindowHarness, the
interface at the top of tests/player/player.py): the game driven through its
window script (`--script -`: dumps of the live scene, waits in game time) and
the X mouse as finger 0 (xdotool).
"""

import json
import os
import random
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "player"))

from player import Failure  # noqa: E402

SKIP = 77
DESIGN_W, DESIGN_H = 1024, 768


def log(text):
    print(f"[window] {text}", flush=True)


class Trace:
    """The game's trace file, read as it grows."""

    def __init__(self, path):
        self.path = path
        self.events = []
        self._offset = 0

    def poll(self):
        if not os.path.exists(self.path):
            return
        with open(self.path, "r", encoding="utf-8", errors="replace") as f:
            f.seek(self._offset)
            chunk = f.read()
        # Only whole lines; a partial last line waits for the next poll.
        end = chunk.rfind("\n")
        if end < 0:
            return
        self._offset += len(chunk[: end + 1].encode("utf-8"))
        for line in chunk[: end + 1].splitlines():
            try:
                self.events.append(json.loads(line))
            except ValueError:
                pass

    def count(self, event, **fields):
        self.poll()
        return sum(1 for e in self.events if e.get("event") == event and all(e.get(k) == v for k, v in fields.items()))

    def mark(self):
        """A place in the trace: events after it are `since` it."""
        self.poll()
        return len(self.events)

    def since(self, mark, event, **fields):
        self.poll()
        return [e for e in self.events[mark:] if e.get("event") == event and all(e.get(k) == v for k, v in fields.items())]

    def sounds_since(self, mark):
        return [e.get("file", "") for e in self.since(mark, "sound")]

    def heard(self, mark, *files):
        """How many sounds of `files` started after `mark`."""
        return sum(1 for f in self.sounds_since(mark) if f in files)

    def wait_until(self, event, timeout, **fields):
        """Waits until at least one such event exists."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.count(event, **fields) > 0:
                return True
            time.sleep(0.02)
        return False


def abstract_socket_in_use(number):
    """An X server of any /tmp on this machine listens on display `number`."""
    try:
        with open("/proc/net/unix", encoding="utf-8", errors="replace") as table:
            return any(line.rstrip().endswith(f"@/tmp/.X11-unix/X{number}") for line in table)
    except OSError:
        return False


class Display:
    """A virtual X display with the game's window on it."""

    def __init__(self, out):
        self.out = out
        self.xvfb = None
        self.number = None
        self.window = None
        self.origin = (0, 0)
        self.size = (DESIGN_W, DESIGN_H)

    def start(self):
        # Other test runs on this machine may live in other /tmp folders, where their
        # lock files cannot be seen, yet share the abstract socket names that X
        # clients try first: a number is free only when neither is there. Random
        # numbers from a wide range keep parallel runs from picking the same one.
        for n in random.sample(range(200, 30000), 40):
            if os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}") or abstract_socket_in_use(n):
                continue
            # -noreset: by default the server resets when its last client leaves, and a
            # client that connects during the reset (the game's window, right after its
            # display check) is refused.
            self.xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                                          "-noreset"],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.number = n
            for _ in range(100):
                if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                    return
                if self.xvfb.poll() is not None:
                    break
                time.sleep(0.05)
            self.stop()
        raise Failure("no virtual X display could be started")

    @property
    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = f":{self.number}"
        env["MESA_SHADER_CACHE_DISABLE"] = "true"  # the driver finds its cache by user id, not HOME
        return env

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True, text=True, timeout=10)

    def find_window(self, pid, timeout=15):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = self.xdotool("search", "--onlyvisible", "--pid", pid)
            ids = found.stdout.split()
            if ids:
                self.window = ids[-1]
                geometry = self.xdotool("getwindowgeometry", "--shell", self.window).stdout
                values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
                self.origin = (int(values.get("X", 0)), int(values.get("Y", 0)))
                self.size = (int(values.get("WIDTH", DESIGN_W)), int(values.get("HEIGHT", DESIGN_H)))
                return
            time.sleep(0.1)
        raise Failure("the game's window did not appear")

    def pixel(self, x, y):
        """Screen pixel of a design point (design y is up, the screen's is down)."""
        sx = self.size[0] / DESIGN_W
        sy = self.size[1] / DESIGN_H
        return round(self.origin[0] + x * sx), round(self.origin[1] + (DESIGN_H - y) * sy)

    def shot(self, name):
        path = os.path.join(self.out, name + ".png")
        subprocess.run(["import", "-display", f":{self.number}", "-window", "root", path],
                       capture_output=True, timeout=20)
        log(f"screenshot {path}")
        return path

    def stop(self):
        if self.xvfb and self.xvfb.poll() is None:
            self.xvfb.send_signal(signal.SIGTERM)
            try:
                self.xvfb.wait(5)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
        self.xvfb = None


def headless_dumps(game, resources, workdir, script):
    """The dumps a headless run of `script` writes to standard output."""
    args = [game, "--headless", "--mute", "--data-dir", os.path.join(workdir, "probe"), "--script", "-"]
    if resources:
        args += ["--resources", resources]
    run = subprocess.run(args, input=script, capture_output=True, text=True, timeout=120)
    dumps = []
    for line in run.stdout.splitlines():
        try:
            value = json.loads(line)
        except ValueError:
            continue
        if isinstance(value, dict) and "tree" in value:
            dumps.append(value)
    if not dumps:
        raise Failure("the headless probe gave no dump: " + run.stderr[-400:])
    return dumps


def boxes(node, file_prefix, found):
    if node.get("file", "").startswith(file_prefix) and node.get("box"):
        found.append(node["box"])
    for child in node.get("children", []):
        boxes(child, file_prefix, found)
    return found


def centre(box):
    return (box[0] + box[2] / 2, box[1] + box[3] / 2)


def probe_layout(game, resources, workdir):
    """Where the play button and the study's picture are, from headless dumps."""
    title = headless_dumps(game, resources, workdir, "wait 4\ndump -\nquit\n")[-1]
    play = boxes(title["tree"], "btn_play", [])
    if not play:
        raise Failure("the play button was not found on the title screen")
    play_at = centre(play[0])
    script = f"wait 4\ntap {play_at[0]:.0f} {play_at[1]:.0f}\nwait 7.5\ndump -\nquit\n"
    room_map = headless_dumps(game, resources, workdir, script)[-1]
    rooms = [b for b in boxes(room_map["tree"], "Level1_", []) if b[2] > 600]
    if not rooms:
        raise Failure("the study's picture was not found on the room map")
    room = centre(rooms[0])
    # Inside the bookcase's tap area (100 to 500 right of the picture's centre, -100 to 180 up).
    return play_at, (room[0] + 300, room[1] + 40)


class WindowHarness:
    """The real game in its window as a player's host: script lines go to its
    standard input, `dump` and `state` answers come through files (its standard
    output is its log), the trace is read as it grows, and finger 0 is the X
    mouse, driven by one xdotool that reads its commands as they come (a step
    costs no new process). A finger's step is given at least a frame of the
    game, so that a slow machine's frames do not see the finger jump."""

    def __init__(self, display, command, workdir, out):
        self.display = display
        self.workdir = workdir
        self.out = out
        self.traced = Trace(os.path.join(workdir, "trace.jsonl"))
        self._answers = 0
        self._clock = None  # (real time, frame) of an earlier dump, for the frame period
        self.frame_period = 1 / 60
        self._log = open(os.path.join(out, "game.log"), "w")
        self.process = subprocess.Popen(command + ["--trace", self.traced.path, "--script", "-"], env=display.env,
                                        stdin=subprocess.PIPE, stdout=self._log, stderr=subprocess.STDOUT, text=True)
        self.xdotool = subprocess.Popen(["xdotool", "-"], env=display.env, stdin=subprocess.PIPE, text=True,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def send(self, line):
        if self.process.poll() is not None:
            raise Failure(f"the game ended (exit {self.process.returncode})")
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def _answer(self, command, timeout):
        """Runs `command FILE` and returns the line the game wrote to FILE."""
        self._answers += 1
        path = os.path.join(self.workdir, f"answer{self._answers}.json")
        self.send(f"{command} {path}")
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                if text.endswith("\n"):
                    os.remove(path)
                    return text.strip()
            except OSError:
                pass
            if self.process.poll() is not None:
                raise Failure(f"the game ended (exit {self.process.returncode})")
            time.sleep(0.005)
        raise Failure(f"no answer to {command} within {timeout} s")

    def _dump(self, timeout=20):
        text = self._answer("dump", timeout)
        try:
            self._time_frames(json.loads(text).get("frame", 0))
        except ValueError:
            pass
        return text

    def _time_frames(self, frame):
        # How long a frame takes on this machine now, over the last half second or more.
        now = time.monotonic()
        if self._clock is None or frame < self._clock[1]:
            self._clock = (now, frame)
        elif now - self._clock[0] >= 0.5:
            if frame > self._clock[1]:
                self.frame_period = min(0.25, (now - self._clock[0]) / (frame - self._clock[1]))
            self._clock = (now, frame)

    # --- the player's harness ----------------------------------------------------
    def command(self, line):
        words = line.split()
        if len(words) == 2 and words[0] == "dump" and words[1] == "-":
            return self._dump()
        if len(words) == 2 and words[0] == "state" and words[1] == "-":
            return self._answer("state", 20)
        self.send(line)
        self._dump()  # a dump comes once every earlier line has run
        return ""

    def _mouse(self, command):
        self.xdotool.stdin.write(command + "\n")
        self.xdotool.stdin.flush()

    def _pointer(self, finger, x, y):
        if finger != 0:
            raise Failure(f"the window has one finger, the mouse; finger {finger} was asked for")
        px, py = self.display.pixel(x, y)
        self._mouse(f"mousemove {px} {py}")

    def down(self, finger, x, y):
        # A frame sees the finger arrive, then come down, before it moves on.
        self._pointer(finger, x, y)
        time.sleep(0.02)
        self._mouse("mousedown 1")
        time.sleep(0.03)

    def move(self, finger, x, y):
        self._pointer(finger, x, y)

    def up(self, finger, x, y):
        self._pointer(finger, x, y)
        time.sleep(0.02)
        self._mouse("mouseup 1")
        time.sleep(0.03)

    def wait(self, seconds):
        # A frame or so: the real clock, at least one of this machine's frames. Longer:
        # the script's wait in game time, however slow the machine.
        if seconds < 0.04:
            time.sleep(max(0.016, seconds, self.frame_period))
            return
        self.send(f"wait {seconds:.3f}")
        self._dump(timeout=20 + seconds * 10)

    def trace(self):
        self.traced.poll()
        return self.traced.events

    def shot(self, name):
        """A screenshot of the whole X screen (the window on it), as a child sees it."""
        return self.display.shot("window_" + name)

    def game_shot(self, name):
        """The game's own `shot` of its window: a PNG of the window's size."""
        path = os.path.join(self.out, name + ".png")
        self.command(f"shot {path}")
        return path

    def stop(self):
        if self.xdotool.poll() is None:
            self.xdotool.stdin.close()
            try:
                self.xdotool.wait(5)
            except subprocess.TimeoutExpired:
                self.xdotool.kill()
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self._log.close()
