#!/usr/bin/python3
"""The game behaves as a desktop program in a real window (under Xvfb):

- the window is called "Wumblefold" and carries the monkey icon;
- F11 switches full screen on and off;
- keys a child may bang on (letters, space, Enter, F1, Backspace, ...) leave nothing;
- the title's back key (Escape) leaves the game, exit code 0, the settings on disk;
- the desktop's quit (SIGTERM, as at log-out; SDL turns it into the same quit
  event as the window's close button) leaves from the room map, the settings
  written again before the end;
- a window script's `quit` leaves as the close button does: exit code 0, the
  settings on disk.

Exit codes: 0 passed, 1 failed, 77 skipped (no Xvfb or xdotool).
"""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from window_harness import SKIP, Display, Failure, Trace, log, probe_layout

HARMLESS_KEYS = ["a", "q", "space", "Return", "BackSpace", "Tab", "F1", "F4", "Delete", "Up", "ctrl+w"]


class Game:
    def __init__(self, display, game, resources, workdir, name):
        self.display = display
        self.data = os.path.join(workdir, name + "-data")
        self.trace = Trace(os.path.join(workdir, name + "-trace.jsonl"))
        command = [game, "--window", "640x480", "--mute", "--data-dir", self.data, "--trace", self.trace.path]
        if resources:
            command += ["--resources", resources]
        self.output = os.path.join(workdir, name + ".log")
        with open(self.output, "w") as output:
            self.process = subprocess.Popen(command, env=display.env, stdout=output, stderr=subprocess.STDOUT)
        try:
            display.find_window(self.process.pid, timeout=40)
            # The title takes the back key and touches 2 s (game time) after it is built,
            # when it shows the host's more-games button.
            if not self.trace.wait_until("host", 30, call="showMore"):
                raise Failure("the title screen never took the back key")
        except Failure as failure:
            self.stop()
            with open(self.output, encoding="utf-8", errors="replace") as output:
                said = output.read()[-600:]
            raise Failure(f"{failure} (exit {self.process.returncode}): {said}")
        time.sleep(0.2)

    def key(self, name):
        self.display.xdotool("key", "--window", self.display.window, name)

    def logged(self, text, timeout=10):
        return self.trace.wait_until("log", timeout, text=text)

    def ended(self, timeout=20):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def settings(self):
        try:
            with open(os.path.join(self.data, "settings.json"), encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError):
            return None

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def window_and_keys(display, args, workdir):
    game = Game(display, args.game, args.resources, workdir, "keys")
    try:
        name = display.xdotool("getwindowname", display.window).stdout.strip()
        if name != "Wumblefold":
            raise Failure(f"the window is called '{name}'")
        if shutil.which("xprop"):
            # The first number of the property is the icon's width.
            icon = subprocess.run(["xprop", "-id", display.window, "-len", "4", "-f", "_NET_WM_ICON", "32c", " $0",
                                   "_NET_WM_ICON"], env=display.env, capture_output=True, text=True, timeout=10).stdout
            if not icon.split()[-1:] or not icon.split()[-1].isdigit() or int(icon.split()[-1]) < 16:
                raise Failure("the window has no icon: " + icon[:200])
        game.key("F11")
        if not game.logged("Window: full screen"):
            raise Failure("F11 did not switch to full screen")
        game.key("F11")
        if not game.logged("Window: windowed"):
            raise Failure("a second F11 did not come back to the window")
        for key in HARMLESS_KEYS:
            game.key(key)
        time.sleep(0.5)
        if game.process.poll() is not None:
            raise Failure(f"a child's key left the game (exit {game.process.returncode})")
        game.key("Escape")
        code = game.ended()
        if code != 0:
            raise Failure(f"the title's back key did not leave the game with 0 (exit {code})")
        if game.trace.count("log", text="Leaving the game") != 1:
            raise Failure("the trace does not say the game left")
        stored = game.settings()
        if not stored or stored.get("bools", {}).get("FirstTimeRun") is not False:
            raise Failure(f"the settings on disk are not the title's: {stored}")
        log("window name, icon, F11, harmless keys and the title's back key")
    finally:
        game.stop()


def desktop_quit(display, args, workdir, play_at):
    game = Game(display, args.game, args.resources, workdir, "quit")
    try:
        px, py = display.pixel(*play_at)
        display.xdotool("mousemove", px, py)
        display.xdotool("click", "1")
        if not game.trace.wait_until("scene", 20, name="LevelScreen"):
            raise Failure("the play button did not lead to the room map")
        time.sleep(1.0)
        os.remove(os.path.join(game.data, "settings.json"))
        game.process.send_signal(signal.SIGTERM)
        code = game.ended()
        if code != 0:
            raise Failure(f"the desktop's quit on the room map did not end the game with 0 (exit {code})")
        if game.settings() is None:
            raise Failure("the settings were not written before the end")
        log("the desktop's quit on the room map")
    finally:
        game.stop()


def script_quit(display, args, workdir):
    data = os.path.join(workdir, "script-data")
    command = [args.game, "--window", "640x480", "--mute", "--data-dir", data, "--script", "-"]
    if args.resources:
        command += ["--resources", args.resources]
    with open(os.path.join(workdir, "script.log"), "w") as output:
        process = subprocess.Popen(command, env=display.env, stdin=subprocess.PIPE, stdout=output,
                                   stderr=subprocess.STDOUT, text=True)
    try:
        display.find_window(process.pid, timeout=40)
        settings = os.path.join(data, "settings.json")
        deadline = time.monotonic() + 30
        while not os.path.exists(settings) and time.monotonic() < deadline:
            time.sleep(0.1)
        if not os.path.exists(settings):
            raise Failure("the game never wrote its settings")
        os.remove(settings)  # the quit must write them again
        process.communicate("wait 1\nquit\n", timeout=60)
        if process.returncode != 0:
            raise Failure(f"the script's quit ended the game with {process.returncode}")
        if not os.path.exists(settings):
            raise Failure("the script's quit left without the settings on disk")
        log("a window script's quit")
    except subprocess.TimeoutExpired:
        raise Failure("the script's quit did not end the game")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--resources", default="")
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            log(f"skipped: {tool} is not installed")
            return SKIP
    workdir = tempfile.mkdtemp(prefix="wf-keys-")
    display = Display(workdir)
    try:
        play_at, _ = probe_layout(args.game, args.resources, workdir)
        display.start()
        window_and_keys(display, args, workdir)
        desktop_quit(display, args, workdir, play_at)
        script_quit(display, args, workdir)
        return 0
    except Failure as failure:
        log(f"FAILED: {failure}")
        return 1
    finally:
        display.stop()
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
