"""Speaks one voice line of the game: festival's HTS voice (cmu_us_slt_arctic_hts)
says the words, or espeak-ng when the build has no festival; sox trims the
silence, shapes the tone and adds a small room, lame encodes it.

A line that the game cuts off after `fit` seconds (it plays it as a timed
sound action) is spoken faster until it ends inside that time, with a small
margin; it is never cut. Every other line keeps the pace of its table row.

usage: make_voice.py ENGINE OUT.mp3 WORDS VOICE SPEED PITCH FIT [NOTE.txt]

ENGINE is "festival" or "espeak-ng". SPEED is in espeak-ng's words a minute;
festival speaks at SPEED / 135 of its natural pace (135 is the prompts' pace).
PITCH is espeak-ng's 0-99; festival's voice is raised by (PITCH - 62) x 20
cents, so the praise sounds a touch brighter than the prompts, as with espeak.
NOTE.txt, when given, gets one line: the engine and the pace the line needed."""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wfaudio  # noqa: E402

MARGIN = 0.06  # seconds kept free before the game stops the sound

# Per engine: the pace of a table row's SPEED, the fastest pace a fitted line
# may take before words blur, and the sox shaping after the trim.
FESTIVAL_PACE_WPM = 135.0
FESTIVAL_FASTEST = 1.6
ESPEAK_FASTEST = 260  # words per minute; beyond this espeak turns to mush
ROOM = ["reverb", "18", "40", "35", "pad", "0.01", "0.25"]
SHAPING = {
    # The HTS voice is already smooth: clear the rumble, give it body, and even
    # out its loud "Wow!" openings against the rest of the line.
    "festival": ["gain", "-6", "highpass", "80", "bass", "+2", "200", "treble", "-1", "7000",
                 "compand", "0.005,0.15", "6:-70,-70,-36,-36,0,-24", "0", "-90", "0.01"],
    # Lift the body of the formant voice and tame its buzzy top.
    "espeak-ng": ["gain", "-8", "highpass", "90", "bass", "+3", "220", "treble", "-4", "6500"],
}


def festival_raw(words, pace, pitch, tmp):
    text = os.path.join(tmp, "words.txt")
    with open(text, "w", encoding="utf-8") as out:
        out.write(words + "\n")
    raw = os.path.join(tmp, "festival.wav")
    # The words go in as a file, never as Scheme; the pace is a number we format.
    rate = "(set! hts_engine_params (append hts_engine_params '((\"-r\" %.4f))))" % pace
    subprocess.run(["text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)", "-eval", rate, text, "-o", raw],
                   check=True, stdout=subprocess.DEVNULL)
    cents = (pitch - 62) * 20
    return raw, (["pitch", str(cents)] if cents else [])


def espeak_raw(words, voice, speed, pitch, tmp):
    raw = os.path.join(tmp, "espeak.wav")
    subprocess.run(["espeak-ng", "-v", voice, "-s", str(int(speed)), "-p", str(pitch), "-a", "150", "-w", raw, words],
                   check=True)
    return raw, []


def speak(engine, words, voice, pace, pitch, tmp):
    """Returns the shaped samples of one take; pace is festival's rate or espeak's words a minute."""
    if engine == "festival":
        raw, tune = festival_raw(words, pace, pitch, tmp)
    else:
        raw, tune = espeak_raw(words, voice, pace, pitch, tmp)
    shaped = os.path.join(tmp, "shaped.wav")
    # Trim the leading and trailing hush, shape the tone, then a short, small
    # room so the voice does not sound dry in a child's ear. -R seeds sox's
    # dither: every build of the same tree speaks the same bytes.
    subprocess.run(["sox", "-R", raw, "-r", str(wfaudio.RATE), "-c", "1", shaped,
                    "silence", "1", "0.01", "-45d", "reverse", "silence", "1", "0.01", "-45d", "reverse"]
                   + tune + SHAPING[engine] + ROOM, check=True)
    samples, _ = wfaudio.read_wav(shaped)
    return wfaudio.trim_tail(samples, -52.0, fade=0.03)


def pace_text(engine, pace):
    return f"festival at {pace:.2f}x" if engine == "festival" else f"espeak-ng at {int(pace)} wpm"


def main():
    engine, out, words, voice, speed, pitch, fit = sys.argv[1:8]
    note = sys.argv[8] if len(sys.argv) > 8 else None
    if engine not in SHAPING:
        raise SystemExit(f"{out}: unknown voice engine '{engine}'")
    speed, pitch, fit = int(speed), int(pitch), float(fit)
    pace = speed / FESTIVAL_PACE_WPM if engine == "festival" else speed
    fastest = FESTIVAL_FASTEST if engine == "festival" else ESPEAK_FASTEST
    first_pace = pace
    with tempfile.TemporaryDirectory() as tmp:
        samples = speak(engine, words, voice, pace, pitch, tmp)
        while fit > 0 and wfaudio.seconds(samples) > fit - MARGIN:
            if pace >= fastest:
                raise SystemExit(f"{out}: {wfaudio.seconds(samples):.2f} s does not fit {fit} s")
            # A little over the ratio that should fit, as the pauses do not shrink with the pace.
            step = pace * wfaudio.seconds(samples) / (fit - MARGIN)
            pace = min(fastest, step * 1.02 if engine == "festival" else int(step) + 4)
            samples = speak(engine, words, voice, pace, pitch, tmp)
    # Quiet on success: the note and the sound sheet (target wf_sound_sheet) keep the figures.
    wfaudio.encode(samples, out, bitrate=80)
    faster = f", faster than its {pace_text(engine, first_pace)} to fit {fit} s" if pace != first_pace else ""
    summary = f"{pace_text(engine, pace)}{faster}"
    if note:
        with open(note, "w", encoding="utf-8") as text:
            text.write(summary + "\n")


if __name__ == "__main__":
    main()
