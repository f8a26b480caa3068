"""The monkey's animations, and which of them each skeleton carries under which name.

Rotations are degrees counter-clockwise added to the setup pose, shifts are
in units of the monkey's height H, scales multiply. Every animation starts and
ends in the setup pose, so the game can queue the breathing loop after any of
them without a jump, and the held last frame of a one-shot is the rest pose.
Keys ease in and out unless they say otherwise.
"""

from rig import arm_turns

EASE = [0.25, 0.0, 0.75, 1.0]
RISE = [0.2, 0.6, 0.45, 1.0]     # leaving the ground: fast, then slowing at the top
FALL = [0.55, 0.0, 0.8, 0.4]     # coming down: slow, then faster
LINEAR = None


class Anim:
    """Timelines of one animation, keyed per bone and slot."""

    def __init__(self, duration):
        self.duration = duration
        self.bones = {}
        self.slots = {}

    def _keys(self, bone, kind, keys, width):
        out = self.bones.setdefault(bone, {}).setdefault(kind, [])
        for key in keys:
            curve = key[1 + width] if len(key) > 1 + width else EASE
            out.append((key[0], key[1:1 + width], curve))
        return self

    def rotate(self, bone, *keys):
        """keys: (time, angle[, curve])."""
        return self._keys(bone, "rotate", keys, 1)

    def move(self, bone, *keys):
        """keys: (time, x, y[, curve]) in H units."""
        return self._keys(bone, "translate", keys, 2)

    def scale(self, bone, *keys):
        """keys: (time, sx, sy[, curve])."""
        return self._keys(bone, "scale", keys, 2)

    def show(self, slot, *keys):
        """keys: (time, attachment name)."""
        self.slots.setdefault(slot, []).extend(keys)
        return self

    def to_json(self, h, slots):
        bones = {}
        for bone, kinds in self.bones.items():
            entry = {}
            for kind, keys in kinds.items():
                frames = []
                for time, values, curve in sorted(keys, key=lambda k: k[0]):
                    frame = {"time": round(time, 4)}
                    if kind == "rotate":
                        frame["angle"] = round(values[0], 2)
                    elif kind == "translate":
                        frame["x"], frame["y"] = round(values[0] * h, 2), round(values[1] * h, 2)
                    else:
                        frame["x"], frame["y"] = round(values[0], 4), round(values[1], 4)
                    if curve:
                        frame["curve"] = curve
                    frames.append(frame)
                entry[kind] = frames
            bones[bone] = entry
        # The length of an animation is its last key: the root carries one at the end.
        root = bones.setdefault("root", {})
        if not any(f["time"] >= self.duration - 1e-6 for frames in root.values() for f in frames):
            root.setdefault("translate", []).extend([{"time": 0, "x": 0, "y": 0},
                                                     {"time": self.duration, "x": 0, "y": 0}])
            root["translate"].sort(key=lambda f: f["time"])
        out = {"bones": bones}
        kept = {s: {"attachment": [{"time": t, "name": n} for t, n in keys]}
                for s, keys in self.slots.items() if s in slots}
        if kept:
            out["slots"] = kept
        return out


def hold(t_in, t_out, end, value, rest=0.0):
    """Rest, ease into `value` by t_in, keep it until t_out, back to rest at `end`."""
    return [(0, rest), (t_in, value), (t_out, value), (end, rest)]


def hold2(t_in, t_out, end, x, y, rx=0.0, ry=0.0):
    return [(0, rx, ry), (t_in, x, y), (t_out, x, y), (end, rx, ry)]


def face_of(anim, eyes, mouth, start, stop):
    """Eyes and mouth attachments from start to stop, the usual ones around them."""
    anim.show("eyes", (0, "eyes_open"), (start, eyes), (stop, "eyes_open"))
    anim.show("mouth", (0, "mouth_smile"), (start, mouth), (stop, "mouth_smile"))


def arm_pose_keys(anim, side, timed_targets):
    """Keys that carry one hand through (time, target or None for rest) points."""
    upper, fore = [], []
    for time, target in timed_targets:
        du, df = arm_turns(side, target) if target else (0.0, 0.0)
        upper.append((time, du))
        fore.append((time, df))
    anim.rotate("upperarm_" + side, *upper)
    anim.rotate("forearm_" + side, *fore)


def breathing(duration=2.0):
    """Chest rises and falls once, head and tail sway, one blink near the end."""
    a = Anim(duration)
    mid = duration / 2
    a.scale("body", (0, 1, 1), (mid, 1.02, 1.035), (duration, 1, 1))
    a.rotate("head", (0, 0), (mid * 0.5, 2), (mid * 1.5, -2), (duration, 0))
    a.rotate("upperarm_L", (0, 0), (mid, -3), (duration, 0))
    a.rotate("upperarm_R", (0, 0), (mid, 3), (duration, 0))
    a.rotate("tail", (0, 0), (mid, 7), (duration, 0))
    a.rotate("ear_L", (0, 0), (mid, 4), (duration, 0))
    a.rotate("ear_R", (0, 0), (mid, -4), (duration, 0))
    blink = duration * 0.72
    a.show("eyes", (0, "eyes_open"), (blink, "eyes_blink"), (blink + 0.12, "eyes_open"))
    return a


def happy():
    """Three little hops with both arms up, laughing."""
    a = Anim(1.2)
    a.move("root", (0, 0, 0, RISE), (0.15, 0, 0.06, FALL), (0.3, 0, 0, RISE), (0.45, 0, 0.06, FALL),
           (0.6, 0, 0, RISE), (0.75, 0, 0.06, FALL), (0.9, 0, 0), (1.2, 0, 0))
    a.scale("body", (0, 1, 1), (0.15, 0.97, 1.04), (0.3, 1.06, 0.94), (0.45, 0.97, 1.04), (0.6, 1.06, 0.94),
            (0.75, 0.97, 1.04), (0.9, 1.06, 0.94), (1.05, 1, 1), (1.2, 1, 1))
    a.rotate("upperarm_L", (0, 0), (0.15, -120), (0.45, -100), (0.75, -120), (1.0, -105), (1.2, 0))
    a.rotate("forearm_L", (0, 0), (0.15, -25), (0.45, -5), (0.75, -25), (1.0, -10), (1.2, 0))
    a.rotate("upperarm_R", (0, 0), (0.15, 120), (0.45, 100), (0.75, 120), (1.0, 105), (1.2, 0))
    a.rotate("forearm_R", (0, 0), (0.15, 25), (0.45, 5), (0.75, 25), (1.0, 10), (1.2, 0))
    a.rotate("tail", (0, 0), (0.3, 15), (0.6, -10), (0.9, 15), (1.2, 0))
    a.rotate("ear_L", (0, 0), (0.3, 8), (0.6, -4), (0.9, 8), (1.2, 0))
    a.rotate("ear_R", (0, 0), (0.3, -8), (0.6, 4), (0.9, -8), (1.2, 0))
    face_of(a, "eyes_happy", "mouth_open", 0.05, 1.1)
    return a


def jump(height=0.3):
    """Crouch, leap with arms flung up and legs apart, land softly."""
    a = Anim(1.3)
    a.move("root", (0, 0, 0), (0.25, 0, 0, RISE), (0.6, 0, height, FALL), (0.95, 0, 0), (1.3, 0, 0))
    a.move("body", (0, 0, 0), (0.25, 0, -0.035), (0.4, 0, 0.01), (0.9, 0, 0), (1.0, 0, -0.03), (1.3, 0, 0))
    a.scale("body", (0, 1, 1), (0.25, 1.08, 0.9), (0.4, 0.94, 1.08), (0.6, 1, 1), (0.95, 1, 1),
            (1.02, 1.08, 0.9), (1.3, 1, 1))
    a.rotate("leg_L", (0, 0), (0.3, 0), (0.55, -22), (0.85, 0), (1.3, 0))
    a.rotate("leg_R", (0, 0), (0.3, 0), (0.55, 22), (0.85, 0), (1.3, 0))
    # arms flung up and wide, the hands well clear of the big head
    a.rotate("upperarm_L", (0, 0), (0.25, 15), (0.45, -115), (0.85, -105), (1.05, -30), (1.3, 0))
    a.rotate("upperarm_R", (0, 0), (0.25, -15), (0.45, 115), (0.85, 105), (1.05, 30), (1.3, 0))
    a.rotate("forearm_L", (0, 0), (0.45, 12), (1.05, 0), (1.3, 0))
    a.rotate("forearm_R", (0, 0), (0.45, -12), (1.05, 0), (1.3, 0))
    a.rotate("tail", (0, 0), (0.25, -10), (0.6, 25), (1.0, -5), (1.3, 0))
    a.rotate("head", (0, 0), (0.25, 0), (0.5, 0), (1.02, 0), (1.3, 0))
    a.move("head", (0, 0, 0), (0.25, 0, -0.01), (0.45, 0, 0.01), (1.02, 0, -0.01), (1.3, 0, 0))
    face_of(a, "eyes_happy", "mouth_open", 0.3, 1.15)
    return a


LOOKS = {
    # face shift, extra eye shift, head tilt, body lean, tail swing
    "left": ((-0.04, -0.004), (-0.012, 0.0), 7, 2, -10),
    "right": ((0.04, -0.004), (0.012, 0.0), -7, -2, 10),
    "up": ((0.0, 0.04), (0.0, 0.018), 0, 0, 6),
    "down": ((0.0, -0.035), (0.0, -0.018), 0, 0, -6),
}


def look(direction, duration=1.6):
    """The face turns towards one side (or up, or down), stays a moment, comes back."""
    (fx, fy), (ex, ey), tilt, lean, tail = LOOKS[direction]
    a = Anim(duration)
    t_in, t_out = 0.3, duration - 0.35
    a.move("face", *hold2(t_in, t_out, duration, fx, fy))
    a.move("eyes", *hold2(t_in + 0.05, t_out, duration, ex, ey))
    a.rotate("head", *hold(t_in, t_out, duration, tilt))
    a.rotate("body", *hold(t_in, t_out, duration, lean))
    a.rotate("tail", *hold(t_in, t_out, duration, tail))
    if direction == "up":
        a.move("head", *hold2(t_in, t_out, duration, 0, 0.012))
        a.rotate("ear_L", *hold(t_in, t_out, duration, -6))
        a.rotate("ear_R", *hold(t_in, t_out, duration, 6))
        a.scale("body", *hold2(t_in, t_out, duration, 1, 1.025, 1, 1))
    elif direction == "down":
        # the head bows: it sinks a little and the ears ride up
        a.move("head", *hold2(t_in, t_out, duration, 0, -0.014))
        a.move("ear_L", *hold2(t_in, t_out, duration, 0, 0.012))
        a.move("ear_R", *hold2(t_in, t_out, duration, 0, 0.012))
        a.scale("body", *hold2(t_in, t_out, duration, 1.01, 0.975, 1, 1))
    else:
        # the far ear hides a little behind the head, the near one shows more
        near, far = ("ear_L", "ear_R") if direction == "left" else ("ear_R", "ear_L")
        a.move(far, *hold2(t_in, t_out, duration, 0.02 if direction == "left" else -0.02, 0))
        a.move(near, *hold2(t_in, t_out, duration, -0.01 if direction == "left" else 0.01, 0))
    blink = duration * 0.55
    a.show("eyes", (0, "eyes_open"), (blink, "eyes_blink"), (blink + 0.1, "eyes_open"))
    return a


def giggle():
    """Hands on the belly, shoulders shaking with laughter."""
    a = Anim(1.2)
    belly = {"L": (-0.065, 0.37), "R": (0.065, 0.37)}
    for side in ("L", "R"):
        arm_pose_keys(a, side, [(0, None), (0.2, belly[side]), (1.0, belly[side]), (1.2, None)])
    shake = [(0, 0)] + [(0.2 + 0.1 * i, 3 if i % 2 == 0 else -3, LINEAR) for i in range(8)] + [(1.0, 0), (1.2, 0)]
    a.rotate("body", *shake)
    a.rotate("head", (0, 0), *[(0.2 + 0.1 * i, -5 if i % 2 == 0 else 5, LINEAR) for i in range(8)], (1.0, 0), (1.2, 0))
    a.move("body", (0, 0, 0), *[(0.25 + 0.1 * i, 0, 0.012 if i % 2 == 0 else 0) for i in range(8)], (1.2, 0, 0))
    a.scale("mouth", (0, 1, 1), *[(0.25 + 0.1 * i, 1.1 if i % 2 == 0 else 0.9, 0.85 if i % 2 == 0 else 1.05)
                                  for i in range(8)], (1.2, 1, 1))
    face_of(a, "eyes_happy", "mouth_open", 0.1, 1.1)
    return a


def wave():
    """One arm up, the hand waving hello three times."""
    a = Anim(1.5)
    # the arm goes out and up, clear of the ear, the forearm swings from the elbow
    a.rotate("upperarm_R", *hold(0.25, 1.25, 1.5, 106))
    a.rotate("forearm_R", (0, 0), (0.25, 15), (0.4, 42), (0.55, -5), (0.7, 42), (0.85, -5), (1.0, 42),
             (1.15, 15), (1.5, 0))
    a.rotate("upperarm_L", *hold(0.3, 1.2, 1.5, 6))
    a.rotate("head", *hold(0.25, 1.25, 1.5, 6))  # away from the hand, so the ear stays clear
    a.rotate("body", *hold(0.25, 1.25, 1.5, -3))
    a.rotate("tail", (0, 0), (0.4, 12), (0.8, -6), (1.2, 12), (1.5, 0))
    a.show("eyes", (0, "eyes_open"), (0.9, "eyes_blink"), (1.0, "eyes_open"))
    a.show("mouth", (0, "mouth_smile"), (0.25, "mouth_open"), (1.2, "mouth_smile"))
    return a


def spin():
    """A twirl on the spot with arms out, ending with a ta-da."""
    a = Anim(1.3)
    turn = [0.45, 0.0, 0.55, 1.0]
    a.scale("root", (0, 1, 1, turn), (0.4, -1, 1, turn), (0.8, 1, 1), (1.3, 1, 1))
    a.move("root", (0, 0, 0, RISE), (0.4, 0, 0.05, FALL), (0.8, 0, 0), (1.3, 0, 0))
    a.rotate("upperarm_L", (0, 0), (0.2, -65), (0.8, -65), (1.0, -118), (1.15, -118), (1.3, 0))
    a.rotate("upperarm_R", (0, 0), (0.2, 65), (0.8, 65), (1.0, 118), (1.15, 118), (1.3, 0))
    a.rotate("forearm_L", (0, 0), (0.8, 0), (1.0, 10), (1.15, 10), (1.3, 0))
    a.rotate("forearm_R", (0, 0), (0.8, 0), (1.0, -10), (1.15, -10), (1.3, 0))
    a.rotate("tail", (0, 0), (0.2, 25), (0.8, 25), (1.0, -8), (1.3, 0))
    a.rotate("ear_L", (0, 0), (0.4, 10), (0.8, 0), (1.3, 0))
    a.rotate("ear_R", (0, 0), (0.4, -10), (0.8, 0), (1.3, 0))
    face_of(a, "eyes_happy", "mouth_open", 0.1, 1.2)
    return a


def clap():
    """Four claps in front of the chest, bobbing along."""
    a = Anim(1.4)
    open_, shut = {"L": (-0.135, 0.56), "R": (0.135, 0.56)}, {"L": (-0.037, 0.5), "R": (0.037, 0.5)}
    beats = [(0.2, open_), (0.32, shut), (0.46, open_), (0.58, shut), (0.72, open_), (0.84, shut),
             (0.98, open_), (1.1, shut), (1.24, open_)]
    for side in ("L", "R"):
        arm_pose_keys(a, side, [(0, None)] + [(t, pose[side]) for t, pose in beats] + [(1.4, None)])
    a.move("body", (0, 0, 0), *[(t, 0, -0.012 if pose is shut else 0.0) for t, pose in beats], (1.4, 0, 0))
    a.rotate("head", (0, 0), *[(t, 4 if i % 4 == 1 else -4 if i % 4 == 3 else 0) for i, (t, _) in enumerate(beats)],
             (1.4, 0))
    a.rotate("tail", (0, 0), (0.45, 12), (0.9, -8), (1.4, 0))
    face_of(a, "eyes_happy", "mouth_open", 0.2, 1.3)
    return a


def cheer():
    """Hooray: arms shoot up and the monkey jumps for joy."""
    a = Anim(1.5)
    a.move("root", (0, 0, 0), (0.25, 0, 0, RISE), (0.55, 0, 0.22, FALL), (0.85, 0, 0), (1.5, 0, 0))
    a.move("body", (0, 0, 0), (0.22, 0, -0.03), (0.35, 0, 0.01), (0.8, 0, 0), (0.9, 0, -0.025), (1.1, 0, 0),
           (1.5, 0, 0))
    a.scale("body", (0, 1, 1), (0.22, 1.07, 0.92), (0.35, 0.95, 1.07), (0.55, 1, 1), (0.85, 1, 1),
            (0.9, 1.07, 0.92), (1.1, 1, 1), (1.5, 1, 1))
    # a V of arms, wide of the head, pumping twice
    a.rotate("upperarm_L", (0, 0), (0.22, 10), (0.4, -125), (0.6, -110), (0.8, -125), (1.0, -110), (1.2, -120),
             (1.5, 0))
    a.rotate("upperarm_R", (0, 0), (0.22, -10), (0.4, 125), (0.6, 110), (0.8, 125), (1.0, 110), (1.2, 120),
             (1.5, 0))
    a.rotate("forearm_L", (0, 0), (0.4, -25), (1.2, -25), (1.5, 0))
    a.rotate("forearm_R", (0, 0), (0.4, 25), (1.2, 25), (1.5, 0))
    a.rotate("leg_L", (0, 0), (0.3, 0), (0.5, -15), (0.8, 0), (1.5, 0))
    a.rotate("leg_R", (0, 0), (0.3, 0), (0.5, 15), (0.8, 0), (1.5, 0))
    a.rotate("tail", (0, 0), (0.4, 20), (0.8, -8), (1.2, 12), (1.5, 0))
    face_of(a, "eyes_happy", "mouth_open", 0.2, 1.35)
    return a


# The animations of each skeleton, under the names the game plays.
SETS = {
    "title": lambda: {
        "idle_EB": breathing(2.0),
        "Happy": happy(),
        "Jump": jump(),
        "Looking_up_side_EB": look("up"),
        "Looking_down_side_EB": look("down"),
        "Looking_left_side_EB": look("left"),
        "Looking_right_side_EB": look("right"),
        "Tap_1": giggle(),
        "Tap_2": wave(),
        "Tap_3": spin(),
        "Tap_4": clap(),
    },
    "room": lambda: {
        "Idle": breathing(2.0),
        "Tap_1": cheer(),
        "Tap_2": wave(),
        "Left": look("left", 1.3),
        "Right": look("right", 1.3),
        "Up": look("up", 1.3),
        "Down": look("down", 1.3),
    },
}
