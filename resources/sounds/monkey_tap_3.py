"""Tapped: a surprised "ah-ha!"."""
from synth import monkey_call

FIT = 1.6


def render():
    return monkey_call([(0.00, 0.16, 640, 560, "ah", "ah"), (0.22, 0.28, 560, 900, "ah", "ah")], 0.75)
