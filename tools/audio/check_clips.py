#!/usr/bin/env python3
"""Measures the shipped clips by numbers and says which miss their marks.

For every clip: its rate, length, RMS, sample and true peak and DC offset.
For a music loop also its seam, measured on the loop played twice: the jump
from its last sample to its first against the largest step between
neighbours nearby, and the RMS of the second around the join against the
eight seconds around it. For an effect, the RMS of its first half
millisecond and of its last 10 ms: it rises from silence and has died away.

Usage: check_clips.py [clip folder]   (default: assets/Audio); exits 1 when a clip misses.
"""
import glob
import os
import sys

from measure import decibels, decode, file_rate, levels, rms, seam, true_peak
from synth import RATE

MUSIC_SECONDS = (110, 130)
MUSIC_RMS = (-17, -13)
EFFECT_PEAK = (-4.5, -1.5)
CEILING = -1.0
# About -54 dBFS: a short struck sound keeps a trace of its first swing.
DC_LIMIT = 0.002
# A seam's jump may be no larger than the steps around it, and its level
# within 1 dB of its neighbourhood.
SEAM_JUMP = 1.0
SEAM_DB = 1.0
# Effects start and end under these RMS (dBFS).
QUIET_START, QUIET_END = -30, -50


def check(path):
    name = os.path.splitext(os.path.basename(path))[0]
    sig = decode(path)
    rate = file_rate(path)
    loud, top, dc = levels(sig)
    tp = true_peak(path)
    seconds = len(sig) / RATE
    faults = []
    if rate != RATE:
        faults.append("rate %d" % rate)
    if tp >= CEILING:
        faults.append("true peak")
    if abs(dc) > DC_LIMIT:
        faults.append("DC")
    line = "%-24s %5d Hz %7.2f s  RMS %6.1f  peak %5.1f  true peak %5.1f  DC %+.5f" % (
        name, rate, seconds, loud, top, tp, dc)
    if name.startswith("Music_"):
        jump, level = seam(sig)
        line += "  seam jump %.2f of nearby steps, level %+.2f dB" % (jump, level)
        if not MUSIC_SECONDS[0] <= seconds <= MUSIC_SECONDS[1]:
            faults.append("length")
        if not MUSIC_RMS[0] <= loud <= MUSIC_RMS[1]:
            faults.append("RMS")
        if jump > SEAM_JUMP or abs(level) > SEAM_DB:
            faults.append("seam")
    else:
        first, last = decibels(rms(sig[:RATE // 2000])), decibels(rms(sig[-RATE // 100:]))
        line += "  ends %.0f / %.0f dB" % (first, last)
        if not EFFECT_PEAK[0] <= top <= EFFECT_PEAK[1]:
            faults.append("peak")
        if first > QUIET_START or last > QUIET_END:
            faults.append("ends")
    print(line + ("  MISSES: " + ", ".join(faults) if faults else ""))
    return not faults


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "assets/Audio"
    # The story's voice lines are made and measured by tools/voice.
    clips = [p for p in sorted(glob.glob(os.path.join(folder, "*.ogg"))) if not os.path.basename(p).startswith("VO_")]
    results = [check(path) for path in clips]
    sys.exit(0 if results and all(results) else 1)


if __name__ == "__main__":
    main()
