"""A task begins: a soft whoosh rising into a welcoming chime."""
from synth import bandpass_noise, bell, envelope, mallet, note_hz, place, room
import numpy as np

FIT = 1.77 - 0.07


def render():
    length = 1.5
    out = np.zeros(int(length * 44100))
    whoosh = bandpass_noise(0.55, 400, 5000, seed=4)
    n = len(whoosh)
    swell = np.sin(np.linspace(0, np.pi, n)) ** 2
    place(out, 0.35 * whoosh * swell, 0.0)
    for k, name in enumerate(("C6", "E6", "G6")):
        place(out, bell(note_hz(name), 0.9, brightness=0.4), 0.35 + 0.08 * k, gain=0.55)
    place(out, mallet(note_hz("C5"), 0.9, brightness=0.3), 0.35, gain=0.5)
    out = room(out, amount=0.2, length=0.5)[: len(out)]
    fade = int(0.25 * 44100)
    out[-fade:] *= np.linspace(1, 0, fade) ** 2
    return out
