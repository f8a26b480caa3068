"""A wooden drawer slides open and stops with a soft knock."""
from synth import bandpass_noise, mallet, place
import numpy as np

FIT = 1.0 - 0.08


def render():
    out = np.zeros(int(0.85 * 44100))
    slide = bandpass_noise(0.6, 120, 1400, seed=13)
    n = len(slide)
    grain = 0.6 + 0.4 * np.abs(np.sin(np.linspace(0, 38 * np.pi, n)))
    env = np.sin(np.linspace(0, np.pi, n)) ** 0.7
    place(out, 0.6 * slide * grain * env, 0.0)
    place(out, mallet(150.0, 0.2, brightness=0.6, decay=0.12), 0.6, gain=0.9)
    place(out, mallet(300.0, 0.12, brightness=0.4, decay=0.06), 0.6, gain=0.3)
    return out
