"""Tapped: a tickled "ee-hee-hee!"."""
from synth import monkey_call

FIT = 1.6


def render():
    return monkey_call([(0.00, 0.18, 900, 800, "ee", "ee"), (0.21, 0.1, 820, 760, "eh", "ee"),
                        (0.34, 0.1, 780, 720, "eh", "ee"), (0.47, 0.1, 740, 680, "eh", "ee")], 0.8)
