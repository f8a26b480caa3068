"""The room map's monkey is tapped: a cheerful "ooh-ah!"."""
from synth import monkey_call

FIT = 1.6


def render():
    return monkey_call([(0.00, 0.18, 540, 660, "oo", "oo"), (0.22, 0.26, 700, 620, "ah", "ah")], 0.7)
