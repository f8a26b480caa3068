"""The sparkle of a right move: a quick twinkle running up a bright scale."""
from synth import bell, note_hz, place, room
import numpy as np

FIT = 1.4


def render():
    out = np.zeros(int(0.8 * 44100))
    for k, name in enumerate(("E6", "G6", "A6", "C7", "D7", "E7")):
        place(out, bell(note_hz(name), 0.35, brightness=0.5), 0.045 * k, gain=0.8 - 0.07 * k)
    return room(out, amount=0.2, length=0.5)
