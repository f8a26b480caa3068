"""A sponge rubbing glass: two playful squeaks over a soft wet rub."""
from synth import bandpass_noise, envelope, glide, place, sine
import numpy as np

FIT = 0.8 - 0.05


def render():
    out = np.zeros(int(0.55 * 44100))
    for k, (f0, f1) in enumerate(((1150.0, 1650.0), (1300.0, 1050.0))):
        length = 0.13
        pitch = glide(f0, f1, length) * (1 + 0.04 * np.sin(2 * np.pi * 38 * np.arange(int(length * 44100)) / 44100))
        squeak = sine(pitch, length) + 0.3 * sine(pitch * 2, length)
        place(out, squeak * envelope(len(squeak), 0.015, length, curve=1.5), 0.04 + 0.22 * k, gain=0.7)
    rub = bandpass_noise(0.5, 300, 2500, seed=9)
    rub *= np.sin(np.linspace(0, np.pi, len(rub))) * (0.6 + 0.4 * np.sin(np.linspace(0, 6 * np.pi, len(rub))))
    place(out, 0.25 * rub, 0.0)
    return out
