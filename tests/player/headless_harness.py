"""The headless game as a player's host: the executable with `--headless
--script - --trace FILE`, script lines on its standard input, the answers of
`dump -` and `state -` on its standard output. Headless, a line runs at once
and its waits run the frames themselves, so game time costs only the machine's
speed. (The harness interface is described at the top of player.py.)
"""

import json
import os
import subprocess

from player import Failure


class HeadlessHarness:
    def __init__(self, game, workdir, resources="", window=None, out=None):
        """Starts `game` headless with its data and trace in `workdir`; `window`
        ("WIDTHxHEIGHT") is the window it plays as if in; shots go into `out`."""
        self.out = out
        self.trace_path = os.path.join(workdir, "trace.jsonl")
        self._events = []
        self._offset = 0
        command = [game, "--headless", "--mute", "--data-dir", os.path.join(workdir, "data"),
                   "--trace", self.trace_path, "--script", "-"]
        if resources:
            command += ["--resources", resources]
        if window:
            command += ["--window", window]
        os.makedirs(os.path.join(workdir, "data"), exist_ok=True)
        self._log = open(os.path.join(workdir, "game.log"), "w")
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self._log,
                                        text=True, bufsize=1)

    def _send(self, line):
        if self.process.poll() is not None:
            raise Failure(f"the game ended (exit {self.process.returncode})")
        try:
            self.process.stdin.write(line + "\n")
            self.process.stdin.flush()
        except BrokenPipeError:
            raise Failure("the game ended while it was sent a line")

    def _answer(self):
        """The next JSON object the game prints (other output is passed over)."""
        while True:
            text = self.process.stdout.readline()
            if not text:
                raise Failure(f"the game ended without an answer (exit {self.process.poll()})")
            text = text.strip()
            if text.startswith("{"):
                try:
                    json.loads(text)
                    return text
                except ValueError:
                    pass

    def command(self, line):
        # Lines run in order: a later answer (a dump, a state) comes after every earlier line ran.
        self._send(line)
        words = line.split()
        if len(words) == 2 and words[0] in ("dump", "state") and words[1] == "-":
            return self._answer()
        return ""

    def down(self, finger, x, y):
        self._send(f"down {x:.2f} {y:.2f} {finger}")

    def move(self, finger, x, y):
        self._send(f"move {x:.2f} {y:.2f} {finger}")

    def up(self, finger, x, y):
        self._send(f"up {x:.2f} {y:.2f} {finger}")

    def wait(self, seconds):
        self._send(f"wait {seconds:.4f}")

    def trace(self):
        # Every line sent so far has run once the game answers a state.
        self.command("state -")
        with open(self.trace_path, "r", encoding="utf-8", errors="replace") as f:
            f.seek(self._offset)
            chunk = f.read()
        end = chunk.rfind("\n")
        if end >= 0:
            self._offset += len(chunk[: end + 1].encode("utf-8"))
            for text in chunk[: end + 1].splitlines():
                try:
                    self._events.append(json.loads(text))
                except ValueError:
                    pass
        return self._events

    def shot(self, name):
        if not self.out:
            return ""
        path = os.path.join(self.out, name + ".png")
        self.command(f"shot {path}")
        return path

    def stop(self):
        """Ends the script (the game leaves at its end) and waits for the game."""
        code = None
        if self.process.poll() is None:
            try:
                self.process.stdin.close()
            except OSError:
                pass
            try:
                code = self.process.wait(30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self._log.close()
        return code if code is not None else self.process.returncode
