"""Renders one effect or tune from its recipe (a small Python file that
defines render() -> float samples, and optionally LOOP = True, FIT =
seconds, PEAK_DB and BITRATE), brings it to the agreed peak and encodes it to MP3.

A looping recipe returns exactly one round of its loop, already continuous
across the seam (synth.wrap_loop); the MP3 is gapless, so it loops as written.

usage: make_sound.py OUT.mp3 RECIPE.py"""

import importlib.util
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wfaudio  # noqa: E402


def load_recipe(path):
    module_spec = importlib.util.spec_from_file_location("recipe", path)
    module = importlib.util.module_from_spec(module_spec)
    module_spec.loader.exec_module(module)
    return module


def main():
    out, recipe_path = sys.argv[1:3]
    recipe = load_recipe(recipe_path)
    samples = recipe.render()
    if not getattr(recipe, "LOOP", False):
        # A room's tail that has died away is only silence the mixer has to play.
        samples = wfaudio.trim_tail(samples, -60.0, fade=0.02)
    fit = getattr(recipe, "FIT", 0)
    if fit and wfaudio.seconds(samples) > fit:
        raise SystemExit(f"{out}: {wfaudio.seconds(samples):.2f} s is longer than the {fit} s the game gives it")
    # Quiet on success: the sound sheet (target wf_sound_sheet) lists every length and peak.
    wfaudio.encode(samples, out, bitrate=getattr(recipe, "BITRATE", 96),
                   peak_db_target=getattr(recipe, "PEAK_DB", wfaudio.TARGET_PEAK_DB))


if __name__ == "__main__":
    main()
