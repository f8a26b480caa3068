"""The room map's tune: a bouncy little song in G with ukulele strums on the
off-beats, 112 beats a minute, sixteen bars (34.3 s), looping without a seam."""
import score

LOOP = True
BITRATE = 112
# Under the voices: a child must hear the prompt over the tune.
PEAK_DB = -7.0

BARS = [
    ("G", "B4:0.5 D5:0.5 G5:1 D5:1 B4:1"),
    ("C", "C5:0.5 E5:0.5 G5:1 E5:2"),
    ("D", "F#5:1 A5:1 F#5:1 D5:1"),
    ("G", "G5:2 R:1 D5:1"),
    ("Em", "E5:1 G5:1 B5:1 G5:1"),
    ("C", "E5:1 G5:0.5 E5:0.5 C5:2"),
    ("D", "D5:1 F#5:1 A5:1 C6:1"),
    ("D", "B5:1 A5:1 F#5:1 R:1"),
    ("C", "E5:0.5 G5:0.5 C6:1 G5:1 E5:1"),
    ("D", "F#5:0.5 A5:0.5 D6:1 A5:1 F#5:1"),
    ("Bm", "D5:1 F#5:1 B5:2"),
    ("Em", "G5:1 F#5:0.5 E5:0.5 B4:2"),
    ("Am", "C5:1 E5:1 A5:1 E5:1"),
    ("D", "D5:1 F#5:1 A5:1 F#5:1"),
    ("G", "G5:1.5 F#5:0.5 G5:2"),
    ("D", "A5:1 F#5:1 D5:1 R:1"),
]


def render():
    return score.render(BARS, bpm=112, pluck_chords=True)
