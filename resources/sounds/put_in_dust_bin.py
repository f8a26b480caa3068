"""Rubbish drops into the dust bin: a short fall, a hollow bump, a little rattle."""
from synth import bandpass_noise, envelope, glide, mallet, place, room, sine
import numpy as np

FIT = 1.0


def render():
    out = np.zeros(int(0.6 * 44100))
    fall = sine(glide(900.0, 350.0, 0.14), 0.14)
    place(out, 0.35 * fall * envelope(len(fall), 0.01, 0.14, curve=1.0), 0.0)
    place(out, mallet(120.0, 0.3, brightness=0.8, decay=0.18), 0.14)
    place(out, mallet(240.0, 0.2, brightness=0.5, decay=0.1), 0.14, gain=0.4)
    for k in range(3):
        tick = bandpass_noise(0.03, 2000, 6000, seed=20 + k)
        place(out, tick * envelope(len(tick), 0.001, 0.02), 0.2 + 0.06 * k, gain=0.2 - 0.05 * k)
    return room(out, amount=0.15, length=0.3)[: len(out)]
