"""A small synthesiser for the game's effects, monkey calls and music: tones
with envelopes, soft mallets and plucks, filtered noise, formant voices and a
light room. Everything is numpy arrays of float samples at wfaudio.RATE.

Loops are rendered with their tails wrapped round to the start (wrap_loop), so
the last sample flows into the first as it would in an endless performance."""

import numpy as np

from wfaudio import RATE


def t_axis(duration):
    return np.arange(int(round(duration * RATE))) / RATE


def envelope(n, attack, release, hold=None, curve=4.0):
    """Attack-then-exponential-decay envelope over n samples (seconds for times)."""
    t = np.arange(n) / RATE
    env = np.ones(n)
    a = max(1, int(attack * RATE))
    env[:a] = np.linspace(0.0, 1.0, a) if a < n else np.linspace(0.0, 1.0, n)[: n]
    start = a if hold is None else int(hold * RATE)
    if start < n:
        env[start:] *= np.exp(-curve * (t[start:] - t[start]) / max(release, 1e-3))
    r = max(1, int(0.004 * RATE))
    env[-r:] *= np.linspace(1.0, 0.0, r)
    return env


def sine(freq, duration, phase=0.0):
    """A sine of constant or per-sample frequency (Hz)."""
    n = int(round(duration * RATE))
    f = np.broadcast_to(np.asarray(freq, dtype=np.float64), (n,))
    return np.sin(phase + 2 * np.pi * np.cumsum(f) / RATE)


def glide(f0, f1, duration, shape=1.0):
    """A frequency curve from f0 to f1 (exponential in pitch, shape bends it)."""
    x = np.linspace(0.0, 1.0, int(round(duration * RATE))) ** shape
    return f0 * (f1 / f0) ** x


def mallet(freq, duration, brightness=0.5, decay=None):
    """A soft marimba-like note: a fundamental and two quickly dying partials."""
    n = int(round(duration * RATE))
    decay = decay or duration
    out = sine(freq, duration) * envelope(n, 0.003, decay, curve=5.0)
    out += brightness * 0.5 * sine(freq * 4.0, duration) * envelope(n, 0.001, decay * 0.25, curve=6.0)
    out += brightness * 0.25 * sine(freq * 9.8, duration) * envelope(n, 0.001, decay * 0.08, curve=6.0)
    return out


def bell(freq, duration, brightness=0.6):
    """A glassy bell: inharmonic partials with longer low and shorter high decays."""
    n = int(round(duration * RATE))
    partials = [(1.0, 1.0, 1.0), (2.76, 0.45 * brightness, 0.5), (5.40, 0.25 * brightness, 0.3),
                (8.93, 0.12 * brightness, 0.18)]
    out = np.zeros(n)
    for ratio, gain, life in partials:
        out += gain * sine(freq * ratio, duration) * envelope(n, 0.002, duration * life, curve=5.0)
    return out


def pluck(freq, duration, damping=0.996, seed=1):
    """A plucked string (Karplus-Strong), warm and round."""
    n = int(round(duration * RATE))
    period = max(2, int(round(RATE / freq)))
    rng = np.random.default_rng(seed)
    buf = rng.uniform(-1, 1, period)
    # A soft pick: the starting noise is smoothed, or every note begins with a hiss.
    width = max(4, period // 3)
    buf = np.convolve(np.concatenate([buf, buf]), np.ones(width) / width, mode="same")[period // 2:period // 2 + period]
    buf -= np.mean(buf)
    out = np.empty(n)
    for i in range(n):
        j = i % period
        out[i] = buf[j]
        buf[j] = damping * 0.5 * (buf[j] + buf[(j + 1) % period])
    return out * envelope(n, 0.006, duration, curve=1.0)


def soft_pad(freq, duration, attack=0.3, release=0.6):
    """A gentle sustained chord tone: a few detuned triangles, slow in and out."""
    n = int(round(duration * RATE))
    out = np.zeros(n)
    for detune in (-0.12, 0.0, 0.11):
        f = freq * 2 ** (detune / 12)
        out += triangle(f, duration)
    env = np.minimum(1.0, np.arange(n) / max(1, attack * RATE))
    tail = int(release * RATE)
    if tail < n:
        env[-tail:] *= np.linspace(1.0, 0.0, tail) ** 2
    return out * env / 3.0


def triangle(freq, duration):
    n = int(round(duration * RATE))
    phase = (np.cumsum(np.broadcast_to(np.asarray(freq, dtype=np.float64), (n,))) / RATE) % 1.0
    return 4.0 * np.abs(phase - 0.5) - 1.0


def noise(duration, seed=0):
    return np.random.default_rng(seed).uniform(-1.0, 1.0, int(round(duration * RATE)))


def one_pole_lowpass(x, cutoff):
    """A gentle 6 dB/octave low-pass; cutoff may vary per sample."""
    c = np.broadcast_to(np.asarray(cutoff, dtype=np.float64), x.shape)
    a = 1.0 - np.exp(-2 * np.pi * c / RATE)
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc += a[i] * (x[i] - acc)
        y[i] = acc
    return y


def resonator(x, freq, bandwidth):
    """A two-pole band-pass (a formant or a body resonance), centre in Hz."""
    r = np.exp(-np.pi * bandwidth / RATE)
    theta = 2 * np.pi * freq / RATE
    b1, b2 = 2 * r * np.cos(theta), -r * r
    gain = (1 - r * r) * 0.5
    y = np.zeros(len(x) + 2)
    for i in range(len(x)):
        y[i + 2] = gain * x[i] + b1 * y[i + 1] + b2 * y[i]
    return y[2:]


def bandpass_noise(duration, low, high, seed=0):
    """Noise limited to low..high Hz (a spray, a whoosh, a brush)."""
    n = int(round(duration * RATE))
    spectrum = np.fft.rfft(np.random.default_rng(seed).normal(0, 1, n))
    freqs = np.fft.rfftfreq(n, 1.0 / RATE)
    spectrum[(freqs < low) | (freqs > high)] = 0
    out = np.fft.irfft(spectrum, n)
    return out / (np.max(np.abs(out)) + 1e-12)


VOWELS = {  # formant centres (Hz) of a small, bright creature
    "oo": (380, 1000, 2600),
    "ah": (900, 1400, 3000),
    "ee": (360, 2800, 3600),
    "eh": (650, 2100, 3200),
}


def creature_voice(pitch_curve, vowel_curve, duration, breath=0.05, seed=3):
    """A cartoon animal call: a buzzy source through vowel formants.
    pitch_curve: Hz per sample; vowel_curve: list of (time, vowel) changes."""
    n = int(round(duration * RATE))
    f = np.broadcast_to(np.asarray(pitch_curve, dtype=np.float64), (n,))
    phase = (np.cumsum(f) / RATE) % 1.0
    source = 2.0 * phase - 1.0                       # sawtooth: rich in partials
    source = source + breath * noise(duration, seed)
    out = np.zeros(n)
    marks = [int(t * RATE) for t, _ in vowel_curve] + [n]
    for k, (_, vowel) in enumerate(vowel_curve):
        a, b = marks[k], marks[k + 1]
        if b <= a:
            continue
        lo = max(0, a - 400)
        seg = source[lo:b]
        voiced = np.zeros(b - lo)
        for formant, gain in zip(VOWELS[vowel], (1.0, 0.6, 0.25)):
            voiced += gain * resonator(seg, formant, 90 + formant * 0.08)
        piece = voiced[a - lo:]
        if k > 0:
            fade = min(400, len(piece))
            piece[:fade] *= np.linspace(0, 1, fade)
            out[a - fade:a] *= np.linspace(1, 0, fade)
        out[a:b] += piece
    return out / (np.max(np.abs(out)) + 1e-12)


def room_response(length=0.7, brightness=4000.0, seed=11):
    """The impulse response of a light room: soft decaying noise, energy 1."""
    n_ir = int(length * RATE)
    t = np.arange(n_ir) / RATE
    ir = np.random.default_rng(seed).normal(0, 1, n_ir) * np.exp(-6.9 * t / length)
    spectrum = np.fft.rfft(ir)
    freqs = np.fft.rfftfreq(n_ir, 1.0 / RATE)
    spectrum /= 1.0 + (freqs / brightness) ** 2
    ir = np.fft.irfft(spectrum, n_ir)
    ir[: int(0.012 * RATE)] = 0.0                    # a small pre-delay
    return ir / (np.sqrt(np.sum(ir ** 2)) + 1e-12)


def convolve(x, ir):
    size = len(x) + len(ir) - 1
    fft_n = 1 << (size - 1).bit_length()
    return np.fft.irfft(np.fft.rfft(x, fft_n) * np.fft.rfft(ir, fft_n), fft_n)[:size]


def room(x, amount=0.18, length=0.7, brightness=4000.0, seed=11):
    """A light room: x convolved (by FFT) with a soft decaying noise tail and
    mixed in. The result is longer than x by the tail."""
    ir = room_response(length, brightness, seed)
    dry = np.concatenate([x, np.zeros(len(ir) - 1)])
    return dry + amount * convolve(x, ir)


def room_stereo(left, right, amount=0.18, length=0.7, brightness=4000.0):
    """The room for a stereo mix: two different tails of the same room, one an
    ear, so the space opens up around the tune. Returns N x 2."""
    mid = 0.5 * (left + right)
    out = []
    for dry, seed in ((left, 11), (right, 12)):
        ir = room_response(length, brightness, seed)
        out.append(np.concatenate([dry, np.zeros(len(ir) - 1)]) + amount * convolve(mid, ir))
    return np.stack(out, axis=1)


def place(buffer, sound, at, gain=1.0):
    """Adds sound into buffer starting at `at` seconds (clipped at the end)."""
    i = int(round(at * RATE))
    if i >= len(buffer):
        return buffer
    end = min(len(buffer), i + len(sound))
    buffer[i:end] += gain * sound[: end - i]
    return buffer


def wrap_loop(buffer, loop_samples):
    """Folds everything past loop_samples back onto the start: the loop as one
    round of an endless performance, continuous across its seam."""
    out = np.copy(buffer[:loop_samples])      # mono (N) or stereo (N x 2)
    tail = buffer[loop_samples:]
    while len(tail):
        k = min(len(tail), loop_samples)
        out[:k] += tail[:k]
        tail = tail[k:]
    return out


def note_hz(name):
    """'A4', 'C#5', 'Eb3' to Hz."""
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    semis = names[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + 12 * (octave + 1) - 69) / 12.0)


def monkey_call(syllables, duration, warmth=0.15):
    """A cheeky monkey call built from syllables (start s, length s, pitch from
    Hz, pitch to Hz, vowel from, vowel to), each with a quick swell and fall."""
    out = np.zeros(int(round(duration * RATE)))
    for k, (start, length, f0, f1, v0, v1) in enumerate(syllables):
        pitch = glide(f0, f1, length, shape=0.7)
        vib = 1.0 + 0.03 * np.sin(2 * np.pi * 9.0 * np.arange(len(pitch)) / RATE)
        vowels = [(0.0, v0)] if v0 == v1 else [(0.0, v0), (length * 0.45, v1)]
        syl = creature_voice(pitch * vib, vowels, length, seed=k + 5)
        n = len(syl)
        env = np.minimum(1.0, np.arange(n) / (0.015 * RATE)) * np.linspace(1.0, 0.35, n) ** 1.5
        env[-int(0.01 * RATE):] *= np.linspace(1, 0, int(0.01 * RATE))
        place(out, syl * env, start)
    return room(out, amount=warmth, length=0.35)


def seam_at_quiet_point(loop, search_from, search_to, window=0.008):
    """Turns a seamless loop round so that it starts at the quietest moment of
    search_from..search_to (seconds, in the loop), on a rising zero crossing:
    the seam then sits where nothing starts or stops, and the file's first and
    last milliseconds carry the same quiet level."""
    a, b = int(search_from * RATE), int(search_to * RATE)
    w = max(1, int(window * RATE))
    mono = loop if loop.ndim == 1 else loop.mean(axis=1)
    energy = np.convolve(mono[a:b] ** 2, np.ones(w) / w, mode="same")
    centre = a + int(np.argmin(energy))
    near = mono[centre - w:centre + w]
    rising = np.nonzero((near[:-1] < 0) & (near[1:] >= 0))[0]
    start = centre - w + (int(rising[np.argmin(np.abs(rising - w))]) + 1 if len(rising) else w)
    return np.roll(loop, -start, axis=0)
