"""Writes the sound sheet: every voice, effect and tune of the build with its
length, peak and loudness as the player decodes them, and the time the game
gives it where it plays it as a timed sound action; for a voice, the engine
that spoke it and its pace, marked where the line had to go faster to fit. It
is how we listen to the whole set at a glance: a line that is too long, too
quiet or too hot stands out.

usage: sound_sheet.py RESOURCE_DIR VOICE_TABLE OUT.txt [VOICE_NOTES_DIR]"""

import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wfaudio  # noqa: E402


def fits(voice_table):
    out = {}
    for line in open(voice_table, encoding="utf-8"):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        fields = [f.strip() for f in line.split("|")]
        if float(fields[5]) > 0:
            out[fields[0]] = float(fields[5])
    return out


def voice_note(notes_dir, name):
    """The make_voice note of one voice ("festival at 1.00x"), or "" for an effect."""
    if not notes_dir:
        return ""
    try:
        with open(os.path.join(notes_dir, name + ".txt"), encoding="utf-8") as note:
            return note.read().strip()
    except OSError:
        return ""


def main():
    folder, voice_table, out_path = sys.argv[1:4]
    notes_dir = sys.argv[4] if len(sys.argv) > 4 else ""
    limits = fits(voice_table)
    rows = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".mp3"):
            continue
        samples, rate = wfaudio.decode(os.path.join(folder, name))
        length = wfaudio.seconds(samples, rate)
        rms = float(np.sqrt(np.mean(samples ** 2)))
        fit = limits.get(name)
        mark = "" if fit is None else (f"fits {fit:.2f} s" if length <= fit else f"TOO LONG for {fit:.2f} s")
        note = voice_note(notes_dir, name)
        rows.append(f"{name:52s} {length:6.2f} s  peak {wfaudio.peak_db(samples):6.2f} dBFS  "
                    f"rms {20 * np.log10(max(rms, 1e-9)):6.1f} dBFS  {mark:20s} {note}".rstrip())
    with open(out_path, "w", encoding="utf-8") as out:
        out.write("\n".join(rows) + "\n")
    print(f"sound sheet: {len(rows)} sounds in {out_path}")


if __name__ == "__main__":
    main()
