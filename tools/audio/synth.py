"""Soft building blocks for the game's sounds, at the mixer's rate.

Signals are plain lists (or arrays) of floats at RATE. Everything that uses
chance takes a seed, so the same call always makes the same sound.
"""
import math
import operator
import random
from array import array
from itertools import repeat

# The mixer's rate: clips written at it are never resampled at load.
RATE = 48000


def samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * samples(seconds)


def add(buf, start, sig, gain=1.0):
    """Mixes sig into buf from start seconds on, growing buf when sig runs past its end."""
    i0 = samples(start)
    end = i0 + len(sig)
    if end > len(buf):
        buf.extend([0.0] * (end - len(buf)))
    buf[i0:end] = [b + gain * s for b, s in zip(buf[i0:end], sig)]
    return buf


def mix_round(bus, at, sig, gain=1.0):
    """Mixes sig into the loop bus from sample `at`, folding what runs past the end round to the start.

    A loop's last notes and their tails thus ring on into its beginning, as
    they would if it had been playing before.
    """
    n = len(bus)
    at %= n
    done = 0
    while done < len(sig):
        take = min(len(sig) - done, n - at)
        part = sig[done:done + take]
        if gain != 1.0:
            part = map(operator.mul, part, repeat(gain, take))
        bus[at:at + take] = array("d", map(operator.add, bus[at:at + take], part))
        done += take
        at = 0
    return bus


def envelope(i, attack, decay):
    t = i / RATE
    a = 0.5 - 0.5 * math.cos(math.pi * min(1.0, t / attack)) if attack > 0 else 1.0
    return a * math.exp(-t / decay)


def fade_start(sig, seconds):
    n = min(len(sig), samples(seconds))
    for k in range(n):
        sig[k] *= 0.5 - 0.5 * math.cos(math.pi * k / n)
    return sig


def fade_end(sig, seconds):
    n = min(len(sig), samples(seconds))
    for k in range(n):
        sig[len(sig) - n + k] *= 0.5 + 0.5 * math.cos(math.pi * (k + 1) / n)
    return sig


def bell(freq, seconds, decay, partials=((1, 1.0, 1.0), (2.76, 0.22, 0.45), (5.4, 0.06, 0.25)), attack=0.004):
    """A struck sine with a few inharmonic partials that die away faster."""
    out = []
    w = [(2 * math.pi * freq * ratio / RATE, amp, decay * dmul * RATE) for ratio, amp, dmul in partials]
    for i in range(samples(seconds)):
        v = 0.0
        for step, amp, life in w:
            v += amp * math.sin(step * i) * math.exp(-i / life)
        out.append(v * (0.5 - 0.5 * math.cos(math.pi * min(1.0, i / (attack * RATE)))))
    return fade_end(out, 0.02)


def sweep(f0, f1, seconds, decay, attack=0.003):
    """A sine gliding from f0 to f1 (exponentially), like a water drop."""
    out, phase = [], 0.0
    n = samples(seconds)
    for i in range(n):
        phase += 2 * math.pi * f0 * (f1 / f0) ** (i / n) / RATE
        out.append(math.sin(phase) * envelope(i, attack, decay))
    return fade_end(out, 0.01)


def knock(freq, seconds, seed, decay=0.03):
    """A struck block of wood or stone: two damped modes and a breath of noise on the hit."""
    modes = ((1, 1.0, 1.0), (2.3, 0.35, 0.5), (4.1, 0.12, 0.3))
    body = bell(freq, seconds, decay, partials=modes, attack=0.0008)
    return add(body, 0, noise(0.012, seed, 0.0004, 0.003, low=6000, high=800), 0.25)


def pluck(freq, seconds, seed, brightness=0.5, damping=0.996, cutoff=3500):
    """A plucked string (Karplus-Strong) with a softened, seeded excitation.

    An all-pass in the loop supplies the fraction of a sample that a whole
    delay line cannot, so every note is in tune at any rate.
    """
    rng = random.Random(seed)
    delay = RATE / freq - 0.5  # the two-point average adds the other half sample
    whole = max(2, int(delay - 0.1))
    frac = delay - whole
    coeff = (1 - frac) / (1 + frac)
    line = [rng.uniform(-1, 1) for _ in range(whole + 1)]
    for _ in range(int(3 * (1 - brightness)) + 1):
        line = [(line[k] + line[k - 1]) * 0.5 for k in range(len(line))]
    mean = sum(line) / len(line)
    out = [v - mean for v in line]
    x1 = y1 = 0.0
    half = 0.5 * damping
    for n in range(len(out), samples(seconds)):
        v = half * (out[n - whole] + out[n - whole - 1])
        y1 = coeff * (v - y1) + x1
        x1 = v
        out.append(y1)
    # Two gentle poles take the wire out of the string.
    return fade_end(lowpass(lowpass(out, cutoff), cutoff), 0.05)


def noise(seconds, seed, attack, decay, low=None, high=None):
    rng = random.Random(seed)
    out = [rng.uniform(-1, 1) * envelope(i, attack, decay) for i in range(samples(seconds))]
    if high:
        out = highpass(out, high)
    if low:
        out = lowpass(out, low)
    return fade_end(out, 0.01)


def lowpass(sig, cutoff):
    a = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    out, y = [], 0.0
    for x in sig:
        y += a * (x - y)
        out.append(y)
    return out


def highpass(sig, cutoff):
    return [x - lo for x, lo in zip(sig, lowpass(sig, cutoff))]


def drum(freq, seconds, seed, decay=0.12, drop=1.6):
    """A hand drum: a sine falling in pitch with a breath of noise on the hit."""
    body = sweep(freq * drop, freq, seconds, decay, attack=0.001)
    slap = noise(0.03, seed, 0.0005, 0.008, low=3000, high=400)
    return add(body, 0, slap, 0.35)
