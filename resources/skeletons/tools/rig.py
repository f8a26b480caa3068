"""The monkey's rig: bones on the joints of the part pictures, slots in drawing
order, and the skeleton JSON (the common 3.x layout the engine reads).

Every bone keeps rotation 0 and scale 1 in the setup pose, so a bone's world
frame there is a plain shift and a part's attachment is simply where its
picture was drawn, less the bone's joint. Animations key rotations about the
joints (degrees counter-clockwise, y up) and shifts in units of H.
"""

import math

from parts import JOINTS

# (bone, parent, joint). L and R are the sides as seen on the screen.
BONES = [
    ("root", None, (0.0, 0.0)),
    ("body", "root", JOINTS["body"]),
    ("head", "body", JOINTS["neck"]),
    ("face", "head", JOINTS["face"]),
    ("eyes", "face", JOINTS["eyes"]),
    ("mouth", "face", JOINTS["mouth"]),
    ("ear_L", "head", JOINTS["ear_L"]),
    ("ear_R", "head", JOINTS["ear_R"]),
    ("tail", "body", JOINTS["tail"]),
    ("leg_L", "root", JOINTS["hip_L"]),
    ("leg_R", "root", JOINTS["hip_R"]),
    ("upperarm_L", "body", JOINTS["shoulder_L"]),
    ("forearm_L", "upperarm_L", JOINTS["elbow_L"]),
    ("upperarm_R", "body", JOINTS["shoulder_R"]),
    ("forearm_R", "upperarm_R", JOINTS["elbow_R"]),
]

# (slot, bone, setup attachment, other attachments), back to front: the tail
# and ears behind, the legs under the body, the arms in front so hands can
# meet over the belly, each arm's outlines under its fills.
SLOTS = [
    ("tail", "tail", "tail", []),
    ("ear_L", "ear_L", "ear_L", []),
    ("ear_R", "ear_R", "ear_R", []),
    ("leg_L", "leg_L", "leg_L", []),
    ("leg_R", "leg_R", "leg_R", []),
    ("body", "body", "body", []),
    ("head", "head", "head", []),
    ("face", "face", "face", []),
    ("eyes", "eyes", "eyes_open", ["eyes_blink", "eyes_happy"]),
    ("mouth", "mouth", "mouth_smile", ["mouth_open"]),
    ("upperarm_L_line", "upperarm_L", "upperarm_L_line", []),
    ("forearm_L_line", "forearm_L", "forearm_L_line", []),
    ("upperarm_L", "upperarm_L", "upperarm_L", []),
    ("forearm_L", "forearm_L", "forearm_L", []),
    ("upperarm_R_line", "upperarm_R", "upperarm_R_line", []),
    ("forearm_R_line", "forearm_R", "forearm_R_line", []),
    ("upperarm_R", "upperarm_R", "upperarm_R", []),
    ("forearm_R", "forearm_R", "forearm_R", []),
]

JOINT_OF = {name: joint for name, _, joint in BONES}
PARENT_OF = {name: parent for name, parent, _ in BONES}


def arm_turns(side, target):
    """Rotation keys (upper arm, forearm) that put the hand of `side` ("L"/"R") on
    `target` (H units, setup space, body unmoved); the elbow bends outwards."""
    s = JOINTS["shoulder_" + side]
    e = JOINTS["elbow_" + side]
    w = JOINTS["hand_" + side]
    l1 = math.dist(s, e)
    l2 = math.dist(e, w)
    d = min(max(math.dist(s, target), abs(l1 - l2) + 1e-4), l1 + l2 - 1e-4)
    to_target = math.atan2(target[1] - s[1], target[0] - s[0])
    bend = math.acos((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d))
    # of the two elbow places, the one further out from the body
    outward = -1.0 if side == "L" else 1.0
    upper = max((to_target + bend, to_target - bend), key=lambda a: outward * math.cos(a))
    elbow = (s[0] + l1 * math.cos(upper), s[1] + l1 * math.sin(upper))
    fore = math.atan2(target[1] - elbow[1], target[0] - elbow[0])
    upper0 = math.atan2(e[1] - s[1], e[0] - s[0])
    fore0 = math.atan2(w[1] - e[1], w[0] - e[0])
    du = math.degrees(upper - upper0)
    df = math.degrees(fore - fore0) - du
    return _wrap(du), _wrap(df)


def _wrap(deg):
    while deg > 180:
        deg -= 360
    while deg < -180:
        deg += 360
    return round(deg, 2)


def _r(v):
    return round(v, 3)


def skeleton_json(h, placements, animations, slot_colour="ffffffff", slots=None):
    """The skeleton document.

    placements: {attachment: (centre x, centre y, width, height)} in units, setup space.
    animations: {name: Anim}; slots: the slot names to keep (all when None);
    timelines of slots left out are dropped with them.
    """
    keep = [s for s in SLOTS if slots is None or s[0] in slots]
    bones = []
    for name, parent, joint in BONES:
        bone = {"name": name}
        if parent:
            px, py = JOINT_OF[parent]
            bone.update({"parent": parent, "x": _r((joint[0] - px) * h), "y": _r((joint[1] - py) * h)})
        bones.append(bone)
    skin = {}
    for slot, bone, setup, others in keep:
        bx, by = JOINT_OF[bone]
        entries = {}
        for attachment in [setup] + others:
            cx, cy, w, ht = placements[attachment]
            entries[attachment] = {"x": _r(cx - bx * h), "y": _r(cy - by * h), "width": w, "height": ht}
        skin[slot] = entries
    xs = [p[0] - p[2] / 2 for p in placements.values()] + [p[0] + p[2] / 2 for p in placements.values()]
    ys = [p[1] - p[3] / 2 for p in placements.values()] + [p[1] + p[3] / 2 for p in placements.values()]
    kept = {s[0] for s in keep}
    return {
        "skeleton": {"width": _r(max(xs) - min(xs)), "height": _r(max(ys) - min(ys))},
        "bones": bones,
        "slots": [{"name": s, "bone": b, "color": slot_colour, "attachment": a} for s, b, a, _ in keep],
        "skins": {"default": skin},
        "animations": {name: anim.to_json(h, kept) for name, anim in animations.items()},
    }
