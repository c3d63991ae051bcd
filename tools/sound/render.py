#!/usr/bin/python3
"""Renders the game's sound into content/sound. Needs python3-numpy, python3-scipy and vorbis-tools."""

import argparse
import subprocess
import sys
from pathlib import Path

import numpy as np
from scipy.io import wavfile

sys.dont_write_bytecode = True

import synth
from effects import EFFECTS, SPLASHES
from music import TRACKS

SOUND_FOLDER = Path(__file__).resolve().parents[2] / "content" / "sound"
CEILING = synth.gain(-3)


def trim(sound):
    """Drops the inaudible end of a tail and fades what is left to silence."""
    level = np.abs(synth.pan(sound)).max(axis=1)
    sound = sound[: np.flatnonzero(level > level.max() * synth.gain(-54))[-1] + 1].copy()
    fade = min(len(sound) // 4, synth.samples(0.03))
    sound[-fade:] = (sound[-fade:].T * np.linspace(1, 0, fade)).T
    return sound


def render_effect(name, effect):
    """Yields the file name and sound of each take: name, name_2, name_3."""
    for take in range(1, effect.takes + 1):
        take_name = name if take == 1 else f"{name}_{take}"
        synth.reseed(take_name)
        sound = effect.recipe()
        if not effect.loops:
            sound = trim(synth.highpass(sound, 28))
        sound = sound * synth.gain(effect.level - synth.loudness(sound, window=0.2))
        yield take_name, CEILING * np.tanh(sound / CEILING)


def render_track(name):
    recipe, level = TRACKS[name]
    synth.reseed(name)
    sound = recipe()
    return sound * synth.gain(level - synth.loudness(sound))


def save(path, sound, wav_folder):
    pcm = np.round(sound * 32767).astype("<i2")
    if wav_folder:
        wav_folder.mkdir(parents=True, exist_ok=True)
        wavfile.write(wav_folder / f"{path.name}.wav", synth.RATE, pcm)
    else:
        target = SOUND_FOLDER / path.with_suffix(".ogg")
        target.parent.mkdir(parents=True, exist_ok=True)
        # A fixed serial number keeps an unchanged sound's file unchanged.
        options = ["--quiet", "--raw", f"--raw-chan={sound.ndim}", f"--raw-rate={synth.RATE}", "--quality=4", "--serial=1"]
        subprocess.run(["oggenc", *options, "--output", target, "-"], input=pcm.tobytes(), check=True)
    peak = 20 * np.log10(np.abs(sound).max())
    print(f"{str(path):32} {len(sound) / synth.RATE:6.2f} s  peak {peak:6.1f} dB  {synth.loudness(sound, 0.2):6.1f} LUFS")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("names", nargs="*", help="effects, tracks or splashes; all effects and tracks when none is given")
    parser.add_argument("--wav", type=Path, metavar="DIR", help="write WAV files there instead")
    arguments = parser.parse_args()
    effects = {**EFFECTS, **SPLASHES}
    for name in arguments.names or [*EFFECTS, *TRACKS]:
        if name in TRACKS:
            save(Path("music", name), render_track(name), arguments.wav)
        elif name in effects:
            for take_name, sound in render_effect(name, effects[name]):
                save(Path("effects", take_name), sound, arguments.wav)
        else:
            parser.error(f"there is no recipe named {name}")


if __name__ == "__main__":
    main()
