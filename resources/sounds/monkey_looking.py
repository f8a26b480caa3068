"""The monkey looks around: a curious "hmm-ooh?" that rises like a question."""
from synth import monkey_call

FIT = 1.6


def render():
    return monkey_call([(0.00, 0.2, 480, 430, "oo", "oo"), (0.25, 0.32, 470, 760, "oo", "eh")], 0.8)
