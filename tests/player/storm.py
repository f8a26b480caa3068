"""A seeded storm of what a script may send, over the title, the map and each
task in turn, before the one player plays the whole game (play_headless.py
--storm): taps, drags, resting fingers and palms of up to five fingers, points
far off the screen, lines with bad numbers, cancel, the back key, background
and foreground, and host callbacks with garbage arguments. Every 5 s of game
time it reads a dump (every number a number) and the state. After each screen's
storm every finger is cancelled and the player walks back to the map the way a
child would (the panel's Menu, the back key, the title's play button).

What no script can send (points that are not numbers, host callbacks straight
from the host) is the in-process soak's (tests/soak).
"""

import json
import random

from player import FRAME, Failure, log

FINGERS = 5  # fingers 0 to 4: a hand and a palm
AGAIN = 4  # taps on a way on before the walk gives up: what the storm set off may hold touches a while
HOST_CALLS = ("ScaleMyView", "isAdColonyAdAvailable", "AdColonyVideoShown", "saveShareCallback", "NoSuchCallback")
GARBAGE = ("0", "3", "-7", "2147483647", "nan", "1e39", "", "x", "0.5 0.5", "-2147483648")
BAD_LINES = ("down nan 3", "move 1e39 0 1", "tap 0x10 4", "drag 1 2", "up inf 5 2", "down 1 2 11", "wobble 3",
             "wait -1", "cancel 12")


def nulls(node):
    """JSON has no NaN: a number that is not one shows as null."""
    if node is None:
        return 1
    if isinstance(node, dict):
        return sum(nulls(v) for v in node.values())
    if isinstance(node, list):
        return sum(nulls(v) for v in node)
    return 0


class Storm:
    def __init__(self, journey, seed):
        self.journey = journey
        self.p = journey.p
        self.h = journey.p.harness
        self.random = random.Random(seed)
        self.lines = 0
        self.looks = 0

    def send(self, line):
        self.h.command(line)
        self.lines += 1

    def frames(self, n):
        if n > 0:
            self.send(f"wait {n * FRAME:.4f}")
        return n * FRAME

    def point(self):
        r = self.random
        kind = r.randrange(20)
        if kind == 0:
            return (r.uniform(-50, 1074), 3e9)
        if kind == 1:
            return (-1e30, r.uniform(-50, 818))
        return (r.uniform(-50, 1074), r.uniform(-50, 818))

    def burst(self):
        """One burst of input and a few frames; returns the game time it took."""
        r = self.random
        what, finger = r.randrange(100), r.randrange(FINGERS)
        (x, y), took = self.point(), 0.0
        if what < 30:
            self.send(f"tap {x:.2f} {y:.2f} {finger}")
            took += FRAME
        elif what < 45:
            (x2, y2) = self.point()
            self.send(f"down {x:.2f} {y:.2f} {finger}")
            for i in range(1, 21):
                self.send(f"move {x + (x2 - x) * i / 20:.2f} {y + (y2 - y) * i / 20:.2f} {finger}")
                took += self.frames(1)
            self.send(f"up {x2:.2f} {y2:.2f} {finger}")
        elif what < 55:
            (x2, y2), seconds = self.point(), r.choice((0.1, 0.3, 0.6))
            self.send(f"drag {x:.2f} {y:.2f} {x2:.2f} {y2:.2f} {seconds} {finger}")
            took += seconds + FRAME
        elif what < 70:
            self.send(f"down {x:.2f} {y:.2f} {finger}")  # a resting finger or palm, lifted some later burst or never
        elif what < 80:
            self.send(f"move {x:.2f} {y:.2f} {finger}")
        elif what < 85:
            self.send(f"up {x:.2f} {y:.2f} {finger}")
        elif what < 87:
            self.send("cancel" if r.randrange(2) else f"cancel {finger}")
        elif what < 89:
            self.send("back")
        elif what < 91:
            self.send("background")
            took += self.frames(r.randrange(5))
            self.send("foreground")
        elif what < 96:
            self.send(f"host {r.choice(HOST_CALLS)} {r.choice(GARBAGE)}".rstrip())
        else:
            self.send(r.choice(BAD_LINES))
        return took + self.frames(r.randrange(5))

    def look_over(self, where):
        view = json.loads(self.h.command("dump -"))
        if nulls(view.get("tree")):
            raise Failure(f"a number of the dump is not a number on {where}")
        if not isinstance(self.p.state(), dict):
            raise Failure(f"the state on {where} is not an object")
        self.looks += 1

    def on(self, where, seconds):
        """Storms for `seconds` of game time on whatever the screen becomes."""
        self.journey.where = f"the storm on {where}"
        played, next_look = 0.0, 0.0
        while played < seconds:
            played += self.burst()
            if played >= next_look:
                self.look_over(where)
                next_look = played + 5.0
        self.send("cancel")  # every finger off before the walk on
        self.frames(2)

    def to_map(self):
        """From wherever the storm left the game back to the map, as a child would."""
        j, p = self.journey, self.p
        j.where = "the walk back to the map after a storm"
        for _ in range(30):
            view, state = p.look(), p.state()
            if view.screen == "LevelScreen":
                if state["isMultiLanguagePopupOpen"]:
                    p.harness.command("back")  # closes the language chooser
                    p.wait(0.5)
                    continue
                p.wait(1.5)  # a tap of the storm's last frames may still lead on
                if p.look().screen == "LevelScreen" and not p.state()["isMultiLanguagePopupOpen"]:
                    return
            elif view.screen == "Baby_Main_Screen":
                if state["isMultiLanguagePopupOpen"]:
                    p.harness.command("back")
                    p.wait(0.5)
                    continue
                p.wait(2.1)  # the title takes touches 2 s after it shows
                if p.look().showing("btn_play.png"):
                    # A bounce of the title the storm set off holds touches for 2.5 s.
                    j.tap_on("btn_play.png", leads_to="LevelScreen", again=AGAIN)
                    p.wait(5.5)  # the descent from the sky, which takes no touches
            elif view.screen.startswith("Phase"):
                menu = [s for s in view.showing("Setting_Menu.png") if s.scale[0] > 0.9]
                if menu:
                    p.tap(menu[0].centre)
                else:
                    p.wait(1.6)  # the room takes the back key 1.5 s after it is built
                    p.harness.command("back")
                    p.wait(0.1)
                    if p.look().screen.startswith("Phase") and p.look().showing("Setting_Setting.png"):
                        p.tap(p.look().showing("Setting_Setting.png")[0].centre)  # the column out: Menu next time
                        p.wait(1.2)
                p.wait(1.5)
            else:
                p.wait(0.5)  # between screens
        raise Failure(f"the map did not come back (scene {p.look().screen})")


def storm_every_screen(journey, seconds, seed):
    """The storm over the title, the map and each task of each room, then back at
    the title by the map's Home: ready for the whole game to be played."""
    storm = Storm(journey, seed)
    journey.wait_for_scene("Baby_Main_Screen", 0, 30)
    journey.p.wait(2.1)
    storm.on("the title", seconds)
    storm.to_map()
    storm.on("the map", seconds)
    storm.to_map()
    screens = 2
    for room in journey.rooms():
        task = 1
        while True:
            journey.open_task(room, task, again=AGAIN)
            journey.p.wait(1.0)
            last = not journey.p.look().showing("Setting_Next.png")
            storm.on(f"room {room} task {task}", seconds)
            screens += 1
            storm.to_map()
            if last:
                break
            task += 1
    journey.where = "the map's Home after the storms"
    journey.tap_on("Setting_Home.png", leads_to="Baby_Main_Screen", again=AGAIN)
    log(f"storm: {seconds:g} s of game time on each of {screens} screens, {storm.lines} lines, "
        f"{storm.looks} dumps and states read")
