"""Shared helpers of the sound build: write and read WAV, bring a take to the
agreed peak, and encode it to MP3 with lame so that a gapless decoder (the
game's mixer, `lame --decode`) gets back exactly the samples we wrote.

Every sound of the game peaks between -3 and -0.5 dBFS; we aim at -1.5 so that
the small overshoot of MP3 coding stays inside that window."""

import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100
TARGET_PEAK_DB = -1.5


def write_wav(path, samples, rate=RATE):
    """Writes float samples in -1..1 (mono: 1-D, stereo: N x 2) as 16-bit PCM."""
    data = np.asarray(samples, dtype=np.float64)
    channels = 1 if data.ndim == 1 else data.shape[1]
    pcm = np.clip(np.round(data * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(pcm.tobytes())


def read_wav(path):
    """Returns (float samples, rate); stereo comes back as N x 2."""
    with wave.open(path, "rb") as src:
        channels = src.getnchannels()
        rate = src.getframerate()
        raw = src.readframes(src.getnframes())
    data = np.frombuffer(raw, dtype="<i2").astype(np.float64) / 32768.0
    if channels > 1:
        data = data.reshape(-1, channels)
    return data, rate


def peak_db(samples):
    peak = float(np.max(np.abs(samples))) if len(samples) else 0.0
    return -120.0 if peak <= 0 else 20.0 * np.log10(peak)


def normalise(samples, peak_db_target=TARGET_PEAK_DB):
    peak = float(np.max(np.abs(samples)))
    if peak <= 0:
        return samples
    return samples * (10.0 ** (peak_db_target / 20.0) / peak)


def decode(mp3_path):
    """Decodes an MP3 the way a gapless player does (lame honours the encoder
    delay and padding it wrote); returns (samples, rate)."""
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, "d.wav")
        subprocess.run(["lame", "--quiet", "--decode", mp3_path, wav_path], check=True)
        return read_wav(wav_path)


def encode(samples, out_path, bitrate=96, rate=RATE, peak_db_target=TARGET_PEAK_DB):
    """Encodes float samples to MP3 at the given peak (within 0.7 dB) and
    re-normalises if coding pushed the peak out. Returns the decoded (samples, rate)."""
    data = normalise(np.asarray(samples, dtype=np.float64), peak_db_target)
    for _ in range(3):
        with tempfile.TemporaryDirectory() as tmp:
            wav_path = os.path.join(tmp, "e.wav")
            write_wav(wav_path, data, rate)
            tmp_out = out_path + ".part"
            subprocess.run(["lame", "--quiet", "-q", "2", "--noreplaygain",
                            "-b", str(bitrate), wav_path, tmp_out], check=True)
        decoded, decoded_rate = decode(tmp_out)
        level = peak_db(decoded)
        if abs(level - peak_db_target) <= 0.7:
            os.replace(tmp_out, out_path)
            return decoded, decoded_rate
        data = data * 10.0 ** ((peak_db_target - level) / 20.0)
        os.remove(tmp_out)
    raise SystemExit(f"{out_path}: peak {level:.2f} dBFS stays off {peak_db_target} dBFS after coding")


def seconds(samples, rate=RATE):
    return len(samples) / float(rate)


def trim_tail(samples, floor_db, fade):
    """Cuts a decaying tail where it falls below floor_db for good, with a short
    fade so the cut itself makes no click."""
    level = 10.0 ** (floor_db / 20.0) * max(float(np.max(np.abs(samples))), 1e-9)
    loud = np.nonzero(np.abs(samples) > level)[0]
    end = int(loud[-1]) + 1 if len(loud) else len(samples)
    out = samples[:end].copy()
    n = min(len(out), int(fade * RATE))
    if n > 0:
        out[-n:] *= np.linspace(1.0, 0.0, n)
    return out
