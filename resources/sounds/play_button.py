"""Play: a happy rising two-note "ba-ding" that says "here we go"."""
from synth import bell, mallet, note_hz, place, room
import numpy as np

FIT = 1.2


def render():
    out = np.zeros(int(0.7 * 44100))
    place(out, mallet(note_hz("G5"), 0.25, brightness=0.4), 0.0)
    place(out, mallet(note_hz("C6"), 0.5, brightness=0.4), 0.11)
    place(out, bell(note_hz("C7"), 0.5, brightness=0.3), 0.11, gain=0.25)
    return room(out, amount=0.15, length=0.4)
