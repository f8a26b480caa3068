"""A friendly toy vacuum cleaner, looping while the child cleans: a purring
motor and a soft rush of air. Noise is shaped in one circular FFT and every hum
has a whole number of cycles in the loop, so the loop has no seam at all."""
import numpy as np

from synth import seam_at_quiet_point

LOOP = True
RATE = 44100
LENGTH = 2.0


def render():
    n = int(LENGTH * RATE)
    t = np.arange(n) / RATE
    rng = np.random.default_rng(12)
    spectrum = np.fft.rfft(rng.normal(0, 1, n))
    freqs = np.fft.rfftfreq(n, 1.0 / RATE)
    shape = np.exp(-((np.log(np.maximum(freqs, 1.0) / 900.0)) ** 2) / 1.2)
    shape[freqs < 60] = 0
    air = np.fft.irfft(spectrum * shape, n)
    air /= np.max(np.abs(air))
    motor = np.zeros(n)
    for harmonic, gain in ((1, 1.0), (2, 0.5), (3, 0.3), (5, 0.15)):
        motor += gain * np.sin(2 * np.pi * 118.0 * harmonic * t)
    wobble = 1.0 + 0.12 * np.sin(2 * np.pi * 2.0 * t)     # four wobbles in the loop
    out = (0.55 * air + 0.35 * motor / 2.0) * wobble
    return seam_at_quiet_point(out, 0.0, LENGTH - 0.01)
