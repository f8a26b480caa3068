"""Speaks one voice line of the game: espeak-ng says the words, sox trims the
silence, warms the tone and adds a small room, lame encodes it.

A line that the game cuts off after `fit` seconds (it plays it as a timed
sound action) is spoken faster until it ends inside that time, with a small
margin; it is never cut.

usage: make_voice.py OUT.mp3 WORDS VOICE SPEED PITCH FIT"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wfaudio  # noqa: E402

MARGIN = 0.06          # seconds kept free before the game stops the sound
FASTEST_SPEED = 260    # words per minute; beyond this espeak turns to mush


def speak(words, voice, speed, pitch, tmp):
    raw = os.path.join(tmp, "raw.wav")
    subprocess.run(["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch),
                    "-a", "150", "-w", raw, words], check=True)
    shaped = os.path.join(tmp, "shaped.wav")
    # Trim the leading and trailing hush, then: lift the body of the voice, tame
    # the buzzy top of the synthesiser, and a short, small room so it does not
    # sound dry in a child's ear.
    subprocess.run(["sox", raw, "-r", str(wfaudio.RATE), "-c", "1", shaped,
                    "silence", "1", "0.01", "-45d", "reverse",
                    "silence", "1", "0.01", "-45d", "reverse",
                    "gain", "-8", "highpass", "90", "bass", "+3", "220", "treble", "-4", "6500",
                    "reverb", "18", "40", "35",
                    "pad", "0.01", "0.25"], check=True)
    samples, _ = wfaudio.read_wav(shaped)
    return wfaudio.trim_tail(samples, -52.0, fade=0.03)


def main():
    out, words, voice, speed, pitch, fit = sys.argv[1:7]
    speed, pitch, fit = int(speed), int(pitch), float(fit)
    with tempfile.TemporaryDirectory() as tmp:
        samples = speak(words, voice, speed, pitch, tmp)
        while fit > 0 and wfaudio.seconds(samples) > fit - MARGIN:
            if speed >= FASTEST_SPEED:
                raise SystemExit(f"{out}: {wfaudio.seconds(samples):.2f} s does not fit {fit} s")
            speed = min(FASTEST_SPEED, int(speed * wfaudio.seconds(samples) / (fit - MARGIN)) + 4)
            samples = speak(words, voice, speed, pitch, tmp)
    decoded, rate = wfaudio.encode(samples, out, bitrate=80)
    length = wfaudio.seconds(decoded, rate)
    print(f"{os.path.basename(out)}: {length:.2f} s at {speed} wpm, peak {wfaudio.peak_db(decoded):.2f} dBFS")


if __name__ == "__main__":
    main()
