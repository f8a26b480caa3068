"""The button pop: a bubble that rises and pops, with a little bell on top."""
from synth import envelope, glide, mallet, place, room, sine
import numpy as np

FIT = 0.5


def render():
    out = np.zeros(int(0.22 * 44100))
    sweep = sine(glide(280.0, 980.0, 0.07, shape=0.6), 0.07)
    place(out, sweep * envelope(len(sweep), 0.004, 0.05, curve=2.0), 0.0)
    place(out, mallet(1318.5, 0.15, brightness=0.3, decay=0.1), 0.045, gain=0.6)
    return room(out, amount=0.1, length=0.25)
