"""The celebration of a finished task: a bright fanfare arpeggio that lands on a
big shimmering chord, with twinkles falling around it."""
from synth import bell, mallet, note_hz, place, room, soft_pad
import numpy as np

FIT = 3.0


def render():
    out = np.zeros(int(2.2 * 44100))
    for k, name in enumerate(("C5", "E5", "G5", "C6", "E6")):
        place(out, mallet(note_hz(name), 0.5, brightness=0.5), 0.09 * k, gain=0.9)
    for name in ("C5", "E5", "G5", "C6"):
        place(out, soft_pad(note_hz(name), 1.6, attack=0.05, release=1.2), 0.45, gain=0.25)
        place(out, mallet(note_hz(name), 1.5, brightness=0.4), 0.45, gain=0.5)
    rng = np.random.default_rng(7)
    twinkles = ("G6", "C7", "E7", "G7", "D7", "A6", "E7", "C7")
    for k, name in enumerate(twinkles):
        place(out, bell(note_hz(name), 0.4, brightness=0.5), 0.55 + 0.13 * k + rng.uniform(0, 0.04), gain=0.35)
    return room(out, amount=0.25, length=0.6)[: int(2.2 * 44100)] * np.r_[np.ones(int(2.0 * 44100)), np.linspace(1, 0, int(0.2 * 44100))]
