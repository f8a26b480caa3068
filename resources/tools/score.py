"""Turns a written score (bars of chord names and melody notes) into a loop:
a mallet melody, a plucked bass, a soft chord pad, a light shaker and a few
twinkles, mixed gently for the background of a children's game.

A score is a list of bars; each bar is (chord, melody) where chord is a name
from CHORDS and melody a string of "NOTE:BEATS" items ("R" rests), adding up
to the bar's beats. The loop lasts exactly its bars (whole beats of whole
samples), with every tail wrapped round to the start."""

import numpy as np

import synth
from wfaudio import RATE

CHORDS = {
    "C": ("C", "E", "G"), "Dm": ("D", "F", "A"), "Em": ("E", "G", "B"), "F": ("F", "A", "C"),
    "G": ("G", "B", "D"), "Am": ("A", "C", "E"), "D": ("D", "F#", "A"), "Bm": ("B", "D", "F#"),
}


def chord_notes(chord, octave):
    """The chord's triad from its root upwards, starting in `octave`."""
    names = CHORDS[chord]
    base = synth.note_hz(names[0] + str(octave))
    out = []
    for name in names:
        f = synth.note_hz(name + str(octave))
        while f < base - 1e-6:
            f *= 2
        out.append(f)
    return out


# Where each part sits in the stereo picture (-1 left, 1 right).
PANS = {"melody": -0.25, "bass": 0.0, "strum": 0.45, "pad": 0.0, "shaker": 0.55, "twinkle": -0.5}


def render(bars, bpm, beats_per_bar=4, swing=0.0, pluck_chords=False):
    beat = 60.0 / bpm
    beat_samples = RATE * beat
    if abs(beat_samples - round(beat_samples)) > 1e-6:
        raise ValueError("choose a tempo whose beat is a whole number of samples")
    loop_samples = int(round(beat_samples)) * beats_per_bar * len(bars)
    parts = {name: np.zeros(loop_samples + 4 * RATE) for name in PANS}
    for index, (chord, melody) in enumerate(bars):
        bar_start = index * beats_per_bar * beat
        # Melody on a soft mallet.
        at = 0.0
        for item in melody.split():
            name, beats = item.split(":")
            beats = float(beats)
            if name != "R":
                shift = swing * beat if (at % 1.0) == 0.5 else 0.0
                length = max(0.35, beats * beat * 1.4)
                synth.place(parts["melody"], synth.mallet(synth.note_hz(name), length, brightness=0.45),
                            bar_start + at * beat + shift, gain=0.5)
            at += beats
        if abs(at - beats_per_bar) > 1e-6:
            raise ValueError(f"bar {index + 1} has {at} beats")
        root = chord_notes(chord, 2)[0]
        fifth = chord_notes(chord, 2)[2]
        # Bass: root on one, fifth on three.
        synth.place(parts["bass"], synth.pluck(root, beat * 1.8, damping=0.995, seed=index), bar_start, gain=0.55)
        synth.place(parts["bass"], synth.pluck(fifth, beat * 1.8, damping=0.995, seed=index + 50),
                    bar_start + 2 * beat, gain=0.45)
        triad = chord_notes(chord, 4)
        if pluck_chords:
            # Off-beat strums, like a little ukulele.
            for b in (1, 3):
                for k, f in enumerate(triad):
                    synth.place(parts["strum"], synth.pluck(f, beat * 0.9, damping=0.993, seed=index * 7 + b + k),
                                bar_start + b * beat + 0.012 * k, gain=0.16)
        for f in triad:
            synth.place(parts["pad"], synth.soft_pad(f, beats_per_bar * beat + 0.4, attack=0.25, release=0.5),
                        bar_start, gain=0.10)
        # Shaker on the off-beats, very quiet.
        for b in range(beats_per_bar):
            shake = synth.bandpass_noise(0.06, 5000, 12000, seed=index * 13 + b)
            shake *= synth.envelope(len(shake), 0.004, 0.05, curve=3.0)
            synth.place(parts["shaker"], shake, bar_start + (b + 0.5 + swing) * beat, gain=0.06)
        # A twinkle to open every fourth bar.
        if index % 4 == 0:
            top = chord_notes(chord, 6)
            for k in range(3):
                synth.place(parts["twinkle"], synth.bell(top[k], 0.8, brightness=0.3), bar_start + 0.08 * k, gain=0.12)
    left = sum(part * np.sqrt((1 - PANS[name]) / 2) for name, part in parts.items())
    right = sum(part * np.sqrt((1 + PANS[name]) / 2) for name, part in parts.items())
    stereo = synth.room_stereo(left, right, amount=0.22, length=1.2, brightness=3500.0)
    loop = synth.wrap_loop(stereo, loop_samples)
    # The seam goes into the quiet end of the last beat, just before the tune
    # starts over, so the file opens on a short lead-in to its first bar.
    last_beat = (loop_samples - beat_samples) / RATE
    return synth.seam_at_quiet_point(loop, last_beat + 0.3 * beat, loop_samples / RATE - 0.01)
