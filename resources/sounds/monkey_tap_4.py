"""Tapped: a chattering "ooh-ah-ah-ah!"."""
from synth import monkey_call

FIT = 1.6


def render():
    return monkey_call([(0.00, 0.16, 520, 640, "oo", "oo"), (0.19, 0.1, 760, 700, "ah", "ah"),
                        (0.31, 0.1, 780, 720, "ah", "ah"), (0.43, 0.14, 820, 700, "ah", "ah")], 0.8)
