"""Oscillators, envelopes, filters and rooms. A signal is a numpy array: (samples,) or (samples, 2)."""

import numpy as np
from scipy import signal

RATE = 44100
_random = np.random.default_rng(0)


def reseed(name):
    """Makes what is rendered next depend on its name alone, so one recipe never changes another's noise."""
    global _random
    _random = np.random.default_rng(list(name.encode()))


def uniform(low, high):
    return _random.uniform(low, high)


def samples(seconds):
    return int(round(seconds * RATE))


def clock(seconds):
    return np.arange(samples(seconds)) / RATE


def gain(decibels):
    return 10 ** (decibels / 20)


def pitch(name):
    """The MIDI number of a note written like C4, F#3 or Bb2."""
    accidental = {"#": 1, "b": -1}.get(name[1], 0)
    return 12 * (int(name[-1]) + 1) + "C D EF G A B".index(name[0]) + accidental


def hertz(note):
    return 440 * 2 ** (((pitch(note) if isinstance(note, str) else note) - 69) / 12)


# Control curves


def glide(seconds, *values):
    """Moves through evenly spaced positive values at a constant ratio, as pitch is heard."""
    return np.exp(np.interp(np.linspace(0, 1, samples(seconds)), np.linspace(0, 1, len(values)), np.log(values)))


def drop(seconds, start, end, time):
    """Falls from start towards end with the given time constant."""
    return end + (start - end) * np.exp(-clock(seconds) / time)


def strike(seconds, time, attack=0.001):
    """A quick rise and an exponential decay that reaches zero at the end."""
    t = clock(seconds)
    return np.minimum(t / attack, 1) * np.exp(-t / time) * np.minimum((seconds - t) / (0.2 * seconds), 1)


def swell(seconds, peak=0.5, power=2):
    """Rises to 1 at the given fraction of its length, then falls."""
    return np.interp(np.linspace(0, 1, samples(seconds)), [0, peak, 1], [0, 1, 0]) ** power


def hold(seconds, attack, release):
    t = clock(seconds)
    return np.sin(np.minimum(t / attack, 1) * np.pi / 2) * np.minimum((seconds - t) / release, 1) ** 2


def wobble(seconds, rate, depth):
    return 1 + depth * np.sin(2 * np.pi * rate * clock(seconds))


# Sources. A frequency is a number or a curve.


def _cycles(seconds, frequency):
    step = np.broadcast_to(frequency, samples(seconds)) / RATE
    return np.cumsum(step) - step, step


def sine(seconds, frequency):
    return np.sin(2 * np.pi * _cycles(seconds, frequency)[0])


def saw(seconds, frequency, phase=0.5):
    """A sawtooth whose edges are rounded over two samples to keep aliasing down."""
    cycles, step = _cycles(seconds, frequency)
    position = (cycles + phase) % 1
    after, before = np.minimum(position / step, 1), np.maximum((position - 1) / step, -1)
    return 2 * position - 1 + (1 - after) ** 2 - (1 + before) ** 2


def square(seconds, frequency, width=0.5):
    return (saw(seconds, frequency, 0) - saw(seconds, frequency, width)) * 0.7


def unison(seconds, frequency, voices=5, cents=14):
    """Several detuned sawtooths."""
    detunes = 2 ** (np.linspace(-cents, cents, voices) / 1200)
    return sum(saw(seconds, frequency * detune, uniform(0, 1)) for detune in detunes) / np.sqrt(voices)


def fm(seconds, frequency, ratio, index):
    phase = 2 * np.pi * _cycles(seconds, frequency)[0]
    return np.sin(phase + index * np.sin(ratio * phase))


def noise(seconds):
    return _random.standard_normal(samples(seconds)) * 0.5


def crackle(seconds, per_second):
    """Sparse clicks of random size."""
    count = samples(seconds)
    return (_random.random(count) < per_second / RATE) * _random.uniform(-4, 4, count)


def metal(seconds, frequency, time):
    """A struck plate: inharmonic partials, the higher ones dying sooner."""
    ratios = [ratio for ratio in (1, 1.59, 2.14, 2.76, 3.51, 4.23, 5.4, 6.79) if ratio * frequency < 15000]
    return sum(
        sine(seconds, frequency * ratio * uniform(0.99, 1.01)) * strike(seconds, time / ratio**0.6) / ratio**0.7
        for ratio in ratios
    ) / 2.5


# Shaping


def _biquad(kind, cutoff, q):
    angle = 2 * np.pi * min(cutoff, 0.45 * RATE) / RATE
    cosine, alpha = np.cos(angle), np.sin(angle) / (2 * q)
    numerator = {
        "low": [(1 - cosine) / 2, 1 - cosine, (1 - cosine) / 2],
        "high": [(1 + cosine) / 2, -1 - cosine, (1 + cosine) / 2],
        "band": [alpha, 0, -alpha],
    }[kind]
    return np.array(numerator) / (1 + alpha), np.array([1 + alpha, -2 * cosine, 1 - alpha]) / (1 + alpha)


def _filter(kind, sound, cutoff, q):
    if np.isscalar(cutoff):
        return signal.lfilter(*_biquad(kind, cutoff, q), sound, axis=0)
    block, state, result = 32, np.zeros(2), np.empty_like(sound)
    for start in range(0, len(sound), block):
        part = slice(start, start + block)
        result[part], state = signal.lfilter(*_biquad(kind, cutoff[start], q), sound[part], zi=state)
    return result


def lowpass(sound, cutoff, q=0.707):
    return _filter("low", sound, cutoff, q)


def highpass(sound, cutoff, q=0.707):
    return _filter("high", sound, cutoff, q)


def bandpass(sound, centre, q=1.0):
    return _filter("band", sound, centre, q)


def drive(sound, amount):
    return np.tanh(sound * amount) / np.tanh(amount)


def pan(sound, side=0.0):
    """Places a mono sound between left (-1) and right (1); a stereo sound stays as it is."""
    if sound.ndim == 2:
        return sound
    angle = (side + 1) * np.pi / 4
    return np.stack([sound * np.cos(angle), sound * np.sin(angle)], axis=1) * np.sqrt(2)


def at(seconds, sound):
    return np.concatenate([np.zeros((samples(seconds),) + sound.shape[1:]), sound])


def mix(*layers):
    """Adds sounds of any lengths; the result is stereo if one of them is."""
    if any(layer.ndim == 2 for layer in layers):
        layers = [pan(layer) for layer in layers]
    result = np.zeros((max(map(len, layers)),) + layers[0].shape[1:])
    for layer in layers:
        result[: len(layer)] += layer
    return result


def room_response(seconds):
    """A stereo reverberation of unit energy that dies away in the given time, its treble first."""

    def side():
        bands = ((180, 900, 1.0), (900, 3500, 0.8), (3500, 9000, 0.45))
        tail = sum(
            lowpass(highpass(noise(seconds), low), high) * np.exp(-6.9 * clock(seconds) / (seconds * life)) * life
            for low, high, life in bands
        )
        tail = at(0.018, tail * np.minimum(clock(seconds) / 0.012, 1))
        return tail / np.sqrt(np.sum(tail**2))

    return np.stack([side(), side()], axis=1)


def room(sound, seconds, wet):
    return mix(sound, signal.fftconvolve(pan(sound), room_response(seconds), axes=0) * wet)


def seamless(sound, seconds):
    """Cuts a loop from the end of a longer sound that repeats with that period, blending its noise across the seam."""
    length, blend = samples(seconds), samples(0.05)
    loop = sound[-length:].copy()
    ramp = np.linspace(0, 1, blend)
    loop[-blend:] = loop[-blend:] * (1 - ramp) + sound[-length - blend : -length] * ramp
    return loop


def loudness(sound, window=None):
    """Ear-weighted level in LUFS: of the whole sound, or of its loudest window of that many seconds."""
    sound = pan(sound)
    weighted = highpass(sound + 0.585 * highpass(sound, 1500, 0.5), 38, 0.5)
    power = np.sum(weighted**2, axis=1)
    if window is None:
        return 10 * np.log10(power.mean()) - 0.691
    size = samples(window)
    return 10 * np.log10(signal.fftconvolve(power, np.ones(size) / size).max()) - 0.691
