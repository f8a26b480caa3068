"""A spray bottle's "psst": a soft hiss, quick in, quickly gone (the game
restarts it at most every 0.8 s while the child sprays)."""
from synth import bandpass_noise
import numpy as np

FIT = 0.75


def render():
    hiss = bandpass_noise(0.55, 1800, 9000, seed=8)
    n = len(hiss)
    t = np.arange(n) / 44100
    env = np.minimum(1.0, t / 0.02) * np.exp(-2.2 * t)
    env[-int(0.12 * 44100):] *= np.linspace(1, 0, int(0.12 * 44100)) ** 2
    return hiss * env
