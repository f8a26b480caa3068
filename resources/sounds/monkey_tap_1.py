"""Tapped: "ooh-ooh!"."""
from synth import monkey_call

FIT = 1.6


def render():
    return monkey_call([(0.00, 0.16, 560, 700, "oo", "oo"), (0.2, 0.22, 600, 820, "oo", "oo")], 0.7)
