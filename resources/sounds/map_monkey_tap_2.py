"""The room map's monkey is tapped again: a quick "hee-hee!"."""
from synth import monkey_call

FIT = 1.6


def render():
    return monkey_call([(0.00, 0.12, 820, 900, "ee", "ee"), (0.16, 0.16, 860, 760, "ee", "ee")], 0.55)
