"""Lays notes on a circular tape, so that whatever rings past the end of a track is heard at its start."""

import functools

import numpy as np
from scipy import fft, ndimage

import synth
from synth import RATE, gain, hertz, pitch

_INTERVALS = {"": (0, 4, 7), "m": (0, 3, 7), "sus": (0, 5, 7)}
_ACCENTS = {"X": 1.0, "x": 0.7, "o": 0.38}
_TAKES = 3  # renderings of each note, played in turn so that repeats do not sound mechanical
_BEATS_PER_BAR = 4


class Chord:
    """A triad written like Dm, Bb or Asus."""

    def __init__(self, name):
        split = 2 if name[1:2] in ("#", "b") else 1
        self._root = pitch(name[:split] + "0")
        self._intervals = _INTERVALS[name[split:]]

    def root(self, lowest):
        return pitch(lowest) + (self._root - pitch(lowest)) % 12

    def voicing(self, lowest):
        """Its notes within the octave above a given one, which keeps the voices close from chord to chord."""
        return sorted(pitch(lowest) + (self._root + step - pitch(lowest)) % 12 for step in self._intervals)


def chords(text):
    return [Chord(name) for name in text.split()]


@functools.lru_cache(maxsize=None)
def _render(instrument, take, *arguments):
    return instrument(*arguments)


class Part:
    """One player's track. Its level is its loudness while it plays, in LU relative to the other parts."""

    def __init__(self, song, instrument, level, side=0.0, reverb=0.0, echo=0.0, duck=0.0):
        self.level, self.reverb, self.echo, self.duck = level, reverb, echo, duck
        self.tape = np.zeros((song.length, 2))
        self.onsets = []
        self._song, self._instrument, self._side = song, instrument, side

    def play(self, bar, beat, strength, *arguments):
        sound = synth.pan(_render(self._instrument, len(self.onsets) % _TAKES, *arguments), self._side)
        start = synth.samples((bar * _BEATS_PER_BAR + beat) * self._song.beat)
        self.tape[(start + np.arange(len(sound))) % len(self.tape)] += sound * strength * synth.uniform(0.94, 1)
        self.onsets.append(start)

    def note(self, bar, beat, note, beats, strength=1.0):
        self.play(bar, beat, strength, hertz(note), beats * self._song.beat)

    def tune(self, bar, text, transpose=0, strength=1.0):
        """Plays bars divided by |, of notes written name:beats; - is a rest."""
        for index, measure in enumerate(text.split("|")):
            beat = 0.0
            for name, beats in (word.split(":") for word in measure.split()):
                if name != "-":
                    self.note(bar + index, beat, pitch(name) + transpose, float(beats) * 0.94, strength)
                beat += float(beats)
            if beat != _BEATS_PER_BAR:
                raise ValueError(f"'{measure}' has {beat} beats")

    def sustain(self, bar, progression, lowest, strength=1.0):
        for index, chord in enumerate(progression):
            for note in chord.voicing(lowest):
                self.note(bar + index, 0, note, _BEATS_PER_BAR, strength)

    def arpeggio(self, bar, progression, lowest, figure, strength=1.0):
        """Fills each bar with a figure of chord-note numbers, where 3 is the octave of 0; a dot is a rest."""
        step = _BEATS_PER_BAR / len(figure)
        for index, chord in enumerate(progression):
            for position, mark in enumerate(figure):
                if mark != ".":
                    note = chord.voicing(lowest)[int(mark) % 3] + 12 * (int(mark) // 3)
                    accent = 1 if position % 8 in (0, 3, 6) else 0.7
                    self.note(bar + index, position * step, note, step * 0.9, strength * accent)

    def roots(self, bar, progression, lowest, rhythm, strength=1.0):
        """Plays each bar's root in sixteenths: X, x and o by strength, ^ an octave up, - holds and a dot rests."""
        for index, chord in enumerate(progression):
            for position, mark in enumerate(rhythm):
                if mark not in ".-":
                    rest = rhythm[position + 1 :]
                    steps = 1 + len(rest) - len(rest.lstrip("-"))
                    note = chord.root(lowest) + (12 if mark == "^" else 0)
                    self.note(bar + index, position / 4, note, steps / 4 - 0.04, strength * _ACCENTS.get(mark, 0.8))

    def beat(self, bar, bars, rhythm, strength=1.0):
        """Repeats a rhythm in sixteenths over that many bars."""
        for position in range(bars * 16):
            mark = rhythm[position % len(rhythm)]
            if mark != ".":
                self.play(bar, position / 4, strength * _ACCENTS[mark])

    def roll(self, bar, bars):
        for position in range(bars * 16):
            self.play(bar, position / 4, 0.12 + 0.7 * (position / (bars * 16)) ** 2)


class Song:
    def __init__(self, tempo, bars):
        self.beat = 60 / tempo
        self.length = synth.samples(bars * _BEATS_PER_BAR * self.beat)
        self._parts = []

    def part(self, instrument, level, **mixing):
        self._parts.append(Part(self, instrument, level, **mixing))
        return self._parts[-1]

    def mixdown(self, room_seconds, pulse):
        """Balances the parts and adds echo and room; parts that duck dip at each note of the pulse part."""
        dry, send = np.zeros((self.length, 2)), np.zeros((self.length, 2))
        dips = self._dips(pulse.onsets)
        for part in self._parts:
            sound = part.tape * gain(part.level - _playing_loudness(part.tape))
            if part.echo:
                sound = sound + self._echoes(sound) * part.echo
            sound *= (1 - part.duck * dips)[:, None]
            dry += sound
            send += sound * part.reverb
        response = fft.rfft(synth.room_response(room_seconds), self.length, axis=0)
        wet = fft.irfft(fft.rfft(send, axis=0) * response, self.length, axis=0)
        return _limit(_around(dry + wet, lambda sound: synth.highpass(sound, 32)))

    def _dips(self, onsets):
        dips, shape = np.zeros(self.length), synth.swell(0.22, 0.04, 1.5)
        for onset in onsets:
            where = (onset + np.arange(len(shape))) % self.length
            dips[where] = np.maximum(dips[where], shape)
        return dips

    def _echoes(self, sound):
        """Dotted-eighth repeats that alternate between the sides."""
        dull = _around(sound.mean(axis=1), lambda mono: synth.lowpass(mono, 3000))
        delay = synth.samples(0.75 * self.beat)
        return sum(synth.pan(np.roll(dull, delay * (n + 1)), 0.7 * (-1) ** n) * 0.45**n for n in range(4))


def _around(loop, process):
    """Runs a filter over a loop as if the loop had always been playing."""
    return process(np.concatenate([loop[-RATE:], loop]))[RATE:]


def _playing_loudness(tape):
    blocks = [block for block in np.array_split(tape, len(tape) // RATE) if np.abs(block).max() > 1e-4]
    return np.percentile([synth.loudness(block) for block in blocks], 75)


def _limit(loop, headroom=11):
    """Holds the peaks within that many decibels of the loop's loudness."""
    ceiling, span = gain(synth.loudness(loop) + headroom), synth.samples(0.012)
    needed = np.minimum(1, ceiling / np.maximum(np.abs(loop).max(axis=1), 1e-9))
    held = ndimage.minimum_filter1d(needed, 2 * span, mode="wrap")
    return loop * ndimage.uniform_filter1d(held, span, mode="wrap")[:, None]
