"""Measures clips as the game will hear them: decoded from the file, by numbers.

Levels are in dBFS (0 is a full-scale sample). The loop seam is measured on
the clip played twice, where its end meets its start.
"""
import math
import operator
import subprocess
from array import array

from synth import RATE


def decibels(value):
    return 20 * math.log10(max(value, 1e-12))


def decode(path, rate=None):
    """The clip's samples as floats (mixed to one channel), at its own rate or at `rate`."""
    effects = ["rate", "-v", str(rate)] if rate else []
    raw = subprocess.run(["sox", path, "-t", "f32", "-c", "1", "-"] + effects, check=True,
                         capture_output=True).stdout
    return array("f", raw)


def file_rate(path):
    return int(subprocess.run(["soxi", "-r", path], check=True, capture_output=True, text=True).stdout)


def rms(sig):
    return math.sqrt(math.fsum(map(operator.mul, sig, sig)) / max(1, len(sig)))


def peak(sig):
    return max(max(sig), -min(sig))


def levels(sig):
    """RMS, sample peak and DC offset, the first two in dBFS."""
    return decibels(rms(sig)), decibels(peak(sig)), math.fsum(sig) / len(sig)


def true_peak(path):
    """The peak between samples too, found four times over-sampled."""
    return decibels(peak(decode(path, 4 * RATE)))


def seam(sig, window=RATE, around=4 * RATE, edge=RATE // 100):
    """How the loop's end meets its start.

    Returns the jump from the last sample to the first over the largest step
    between neighbours within `edge` samples either side, and the RMS of a
    `window` centred on the join over that of the `around` samples either
    side, in dB. A click shows as a ratio well above 1, a gap or a jump in
    level as a dB figure far from 0.
    """
    joined = sig[-around:] + sig[:around]
    mid = around
    jump = abs(joined[mid] - joined[mid - 1])
    steps = [abs(joined[i] - joined[i - 1]) for i in range(mid - edge, mid + edge) if i != mid]
    ratio = jump / max(max(steps), 1e-9)
    centre = joined[mid - window // 2:mid + window // 2]
    return ratio, decibels(rms(centre)) - decibels(rms(joined))

