"""The monkey is happy: a bubbly rising giggle."""
from synth import monkey_call

FIT = 1.6


def render():
    return monkey_call([(0.00, 0.12, 620, 700, "ee", "ee"), (0.15, 0.12, 680, 760, "ee", "ee"),
                        (0.30, 0.12, 740, 820, "ee", "ee"), (0.45, 0.35, 700, 980, "oo", "ah")], 1.0)
