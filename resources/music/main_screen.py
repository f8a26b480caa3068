"""The title screen's tune: an easy-going marimba song in C, 100 beats a
minute, sixteen bars (38.4 s) that come round again without a seam."""
import score

LOOP = True
BITRATE = 112
# Under the voices: a child must hear the prompt over the tune.
PEAK_DB = -7.0

BARS = [
    ("C", "E5:1 G5:1 C6:1 G5:1"),
    ("G", "D5:1 G5:1 B5:2"),
    ("Am", "C6:1 B5:0.5 A5:0.5 E5:2"),
    ("F", "F5:1 A5:1 C6:1 A5:1"),
    ("C", "G5:1 E5:1 C5:1 E5:1"),
    ("G", "D5:1 G5:0.5 A5:0.5 B5:2"),
    ("F", "A5:1 C6:1 A5:1 F5:1"),
    ("G", "G5:3 R:1"),
    ("F", "A5:1 G5:0.5 F5:0.5 A5:2"),
    ("G", "B5:1 A5:0.5 G5:0.5 D5:2"),
    ("Em", "G5:1 E5:1 B5:1 G5:1"),
    ("Am", "A5:1.5 G5:0.5 E5:2"),
    ("Dm", "F5:1 A5:1 D6:1 A5:1"),
    ("G", "B5:1 D6:1 B5:1 G5:1"),
    ("C", "C6:2 G5:1 E5:1"),
    ("G", "D5:1 E5:0.5 F5:0.5 G5:1 R:1"),
]


def render():
    return score.render(BARS, bpm=100, swing=0.08)
