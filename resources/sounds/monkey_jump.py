"""The monkey jumps: a short "hup!" and a "wheee" sliding up."""
from synth import monkey_call

FIT = 1.6


def render():
    return monkey_call([(0.00, 0.10, 520, 440, "ah", "ah"), (0.18, 0.5, 520, 1100, "ee", "ee")], 0.9)
