"""The band. A pitched instrument takes a frequency and the seconds its key is held; a drum takes nothing."""

import numpy as np

from synth import (at, bandpass, clock, drive, drop, fm, glide, highpass, hold, lowpass, metal, mix, noise, saw, sine,
                   square, strike, swell, unison)


def _wide(voice):
    """Two takes of a voice, one leaning to each side."""
    left, right = voice(), voice()
    return np.stack([0.8 * left + 0.25 * right, 0.8 * right + 0.25 * left], axis=1)


def _vibrato(seconds, frequency, depth, rate=5.4):
    t = clock(seconds)
    return frequency * (1 + depth * np.clip((t - 0.18) / 0.3, 0, 1) * np.sin(2 * np.pi * rate * t))


def horn(frequency, held):
    """Brass: scoops up to its note and brightens as it gets louder."""
    length = held + 0.16
    tone = _vibrato(length, frequency, 0.004, 5) * drop(length, 0.975, 1, 0.025)
    breath = hold(length, 0.09, 0.2) * drop(length, 1, 0.72, 0.3)

    def take():
        reeds = saw(length, tone) + 0.6 * unison(length, tone, 3, 8)
        return lowpass(reeds, frequency * 1.2 + (900 + frequency * 4) * breath**2, 0.9) * hold(length, 0.035, 0.18)

    return _wide(take)


def strings(frequency, held):
    length = held + 0.6
    return _wide(lambda: lowpass(unison(length, _vibrato(length, frequency, 0.002), 5, 12), 2600, 0.6)
                 * hold(length, 0.3, 0.8))


def short_strings(frequency, held):
    length = held + 0.12
    return _wide(lambda: lowpass(unison(length, frequency, 4, 10), drop(length, 4200, 900, 0.07))
                 * strike(length, 0.11, 0.008))


def choir(frequency, held):
    """Voices on an open vowel."""
    length = held + 0.8

    def take():
        throats = sum(saw(length, _vibrato(length, frequency * detune, 0.006, rate), phase)
                      for detune, rate, phase in zip((0.995, 1, 1.005), (4.6, 5.3, 5.9), noise(0.001)))
        vowel = bandpass(throats, 680, 4) + 0.6 * bandpass(throats, 1100, 6) + 0.3 * bandpass(throats, 2700, 8)
        return (vowel + 0.25 * lowpass(throats, 420)) * hold(length, 0.5, 1.0)

    return _wide(take)


def bell(frequency, held):
    length = held + 0.5
    shimmer = fm(length, frequency, 3.5 if frequency < 1400 else 2, drop(length, 1.4, 0.1, 0.08))
    return (shimmer + 0.25 * sine(length, frequency * 2.003)) * strike(length, length / 4, 0.002)


def pluck(frequency, held):
    length = held + 0.12
    string = square(length, frequency, 0.3) + 0.6 * saw(length, frequency * 1.004)
    return lowpass(string, drop(length, 6500, frequency * 1.3, 0.045), 1.6) * strike(length, 0.09, 0.002)


def lead(frequency, held):
    length = held + 0.07
    tone = _vibrato(length, frequency, 0.009, 6) * drop(length, 0.97, 1, 0.012)

    def take():
        body = 0.7 * unison(length, tone, 5, 13) + 0.8 * square(length, tone, 0.4) + 0.3 * saw(length, tone / 2)
        return lowpass(body, drop(length, 6500, 3400, 0.15), 0.9) * hold(length, 0.006, 0.09)

    return _wide(take)


def power_chord(frequency, held):
    """An overdriven root, fifth and octave, muted with the palm when short."""
    length = held + 0.04
    muted = held < 0.25

    def take():
        strung = sum(unison(length, frequency * ratio, 2, 5) for ratio in (1, 1.4983, 2))
        picked = lowpass(strung, drop(length, 3000, 420 if muted else 1600, 0.04))
        amplified = drive(picked * strike(length, 0.07 if muted else 0.9, 0.002), 5)
        return highpass(lowpass(lowpass(amplified, 3800), 5000), 130) * hold(length, 0.002, 0.05)

    return np.stack([take(), take()], axis=1)


def bass(frequency, held):
    length = held + 0.02
    growl = lowpass(saw(length, frequency) + 0.5 * square(length, frequency * 2.004), drop(length, 2300, 380, 0.06), 1.7)
    return (0.7 * drive(growl, 1.8) + 0.75 * sine(length, frequency)) * hold(length, 0.003, 0.035)


def deep_bass(frequency, held):
    length = held + 0.15
    body = lowpass(saw(length, frequency) + 0.5 * unison(length, frequency * 2, 3, 8), drop(length, 800, 320, 0.4))
    return (0.7 * body + 0.7 * sine(length, frequency)) * hold(length, 0.015, 0.25)


def kick():
    body = drive(sine(0.26, drop(0.26, 190, 50, 0.022)) * strike(0.26, 0.085), 2)
    return mix(body, 0.5 * bandpass(noise(0.02), 3400) * strike(0.02, 0.004, 0.0003))


def snare():
    shell = sine(0.15, drop(0.15, 290, 185, 0.015)) * strike(0.15, 0.04)
    wires = highpass(lowpass(noise(0.28), 8500), 900) * strike(0.28, 0.06)
    return drive(mix(0.8 * shell, 1.2 * wires), 1.6)


def _cymbal(length, time, cutoff):
    clang = sum(square(length, frequency) for frequency in (317, 421, 547, 643, 811, 977))
    return lowpass(highpass(highpass(0.3 * clang + noise(length), cutoff), cutoff), 13000) * strike(length, time)


def hat():
    return _cymbal(0.07, 0.016, 6800)


def open_hat():
    return _cymbal(0.24, 0.075, 6200)


def crash():
    return _wide(lambda: _cymbal(2.4, 0.55, 3000))


def drum(frequency, time):
    """A skin tuned to a frequency: a tom when high and short, a war drum when low and long."""
    length = time * 5
    tone = drop(length, frequency * 1.7, frequency, 0.025)
    skin = sine(length, tone) * strike(length, time) + 0.45 * sine(length, tone * 1.59) * strike(length, time / 2.5)
    return drive(mix(skin, 1.3 * bandpass(noise(0.12), frequency * 8, 0.7) * strike(0.12, 0.02)), 1.5)


def war_drum():
    return drum(58, 0.22)


def low_tom():
    return drum(98, 0.11)


def high_tom():
    return drum(147, 0.08)


def anvil():
    return mix(metal(0.9, 587, 0.2), at(0.002, 0.4 * highpass(noise(0.05), 2500) * strike(0.05, 0.008)))


def riser(length):
    return _wide(lambda: bandpass(noise(length), glide(length, 400, 7000), 1.5) * swell(length, 0.98))
