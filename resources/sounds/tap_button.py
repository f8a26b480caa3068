"""A soft wooden tap as a finger picks something up: short, round, never sharp."""
from synth import bandpass_noise, envelope, mallet, place, room
import numpy as np

FIT = 0.4


def render():
    out = np.zeros(int(0.2 * 44100))
    place(out, mallet(740.0, 0.16, brightness=0.35, decay=0.09), 0.0)
    click = bandpass_noise(0.02, 800, 3000, seed=2)
    place(out, 0.25 * click * envelope(len(click), 0.001, 0.01), 0.0)
    return room(out, amount=0.08, length=0.2)
