#!/usr/bin/env python3
"""Makes the game's effect clips and music loops: Ogg Vorbis, 48 kHz, mono.

The sounds are synthesised here from a few soft building blocks (bell-like
sines with exponential decays, plucked strings, filtered noise, gentle pitch
sweeps; see synth.py, effects.py and music.py); sox then gives them a little
room, takes out any DC and encodes them. They are mastered so that nobody has
to turn them up: music to -15 dBFS RMS over the whole loop, which the sound
manager's music level (0.7, -3.1 dB) brings to the -18 dBFS a player hears,
and effects to a peak near -3 dBFS, which leaves voice its -16 dBFS RMS
above the music.
Each clip is decoded again after encoding and its level corrected, so the
figures hold for what the game plays. Everything is seeded, so a run makes
the same sounds.

Runs on Debian's python3 and sox alone.

Usage: make_clips.py [output folder]   (default: assets/Audio)
"""
import math
import operator
import os
import shutil
import subprocess
import sys
import tempfile
from array import array
from concurrent.futures import ProcessPoolExecutor

from effects import EFFECTS
from measure import decibels, decode, levels, peak, rms, seam, true_peak
from music import LOOPS, STORY_LOOPS, render
from synth import RATE, fade_end, fade_start

MUSIC_RMS = -15.0
# The music's loudest plucks are held under this, leaving room below the
# ceiling for what encoding adds between samples.
MUSIC_PEAK = -2.0
# Peaks must stay under this, between samples too, for every clip.
CEILING = -1.0
# Vorbis quality: the coder's errors stay about 30 dB under the music, also
# where a loop's end meets its start, and effects keep their sharp peaks
# where they were; the nine loops come to about 11 MB.
QUALITY = "6"
RAW = ["-t", "f32", "-r", str(RATE), "-c", "1"]
# Room for the music: a warm hall, its tail carried round the loop.
MUSIC_ROOM = ["reverb", "40", "50", "70"]
# Where an effect's tail is cut: 64 dB under the dry sound's peak.
TAIL_FLOOR = 0.0003
# How far into the loop its file may start, in samples (up to 17 ms), and a
# step at the join, against the largest step around it, small enough to stop
# looking for a smoother one.
SEAM_SHIFTS = (0, 160, 320, 480, 640, 800)
SMOOTH_SEAM = 0.5
# Below what anyone hears; takes out DC.
HIGHPASS = ["highpass", "20"]


def sox(*args):
    subprocess.run(["sox", "-R", *args], check=True)


def write_raw(path, sig):
    """Floats with the peak at half scale, so no stage on the way clips."""
    top = max(1e-9, peak(sig))
    with open(path, "wb") as f:
        array("f", (v * 0.5 / top for v in sig)).tofile(f)


def read_raw(path):
    with open(path, "rb") as f:
        return array("f", f.read())


def encode(src, out, measure, target):
    """Encodes src (raw floats), correcting the gain by what the decoded file measures.

    The encoder's choices shift with the level, so a correction can
    overshoot; of a few tries the closest is kept.
    """
    gain, tries = 0.0, []
    for _ in range(4):
        sox(*RAW, src, "-C", QUALITY, out, "gain", "%.3f" % gain)
        error = target - measure(decode(out))
        tries.append((abs(error), gain))
        if abs(error) < 0.1:
            break
        gain += error
    best = min(tries)
    if best[1] != gain:
        sox(*RAW, src, "-C", QUALITY, out, "gain", "%.3f" % best[1])
    if true_peak(out) >= CEILING:
        raise SystemExit("%s peaks at or above %.1f dBFS" % (out, CEILING))


def make_effect(out, tmp, name, build, target, room):
    dry = os.path.join(tmp, name + ".f32")
    wet = os.path.join(tmp, name + "-room.f32")
    write_raw(dry, build())
    # Room for the reverberation's tail, trimmed back once it is quiet.
    sox(*RAW, dry, *RAW, wet, "pad", "0", "0.4", "reverb", str(room), "60", "35", *HIGHPASS)
    sig = read_raw(wet)
    end = len(sig)
    while end > 1 and abs(sig[end - 1]) < TAIL_FLOOR:
        end -= 1
    # Short fades keep both ends from clicking.
    sig = fade_end(fade_start(list(sig[:end]), 0.003), 0.03)
    scale = 10 ** ((target - decibels(peak(sig))) / 20)
    clip = os.path.join(tmp, name + "-master.f32")
    with open(clip, "wb") as f:
        array("f", (v * scale for v in sig)).tofile(f)
    encode(clip, os.path.join(out, name + ".ogg"), lambda s: decibels(peak(s)), target)


def make_music(out, tmp, name, mode, bpm, seed, busy):
    loop = render(mode, bpm, seed, busy)
    dry = os.path.join(tmp, name + ".f32")
    wet = os.path.join(tmp, name + "-room.f32")
    write_raw(dry, loop)
    # The room and the filter run over the loop twice in a row and the second
    # pass is kept: its start holds the tails of the first pass's end, just
    # as when the game loops it.
    sox(*RAW, dry, *RAW, dry, *RAW, wet, *MUSIC_ROOM, *HIGHPASS, "trim", "%ds" % len(loop))
    room = read_raw(wet)
    scale = 10 ** ((MUSIC_RMS - decibels(rms(room))) / 20)
    master = limit(array("f", (v * scale for v in room)), 10 ** (MUSIC_PEAK / 20))
    # The encoder codes the file's end and its start apart, and its small
    # errors there can leave a step at the join. Starting the loop a few
    # milliseconds later changes them; of a few starts the smoothest is kept.
    tries = []
    for k, shift in enumerate(SEAM_SHIFTS):
        mastered = os.path.join(tmp, name + "-master.f32")
        with open(mastered, "wb") as f:
            (master[shift:] + master[:shift]).tofile(f)
        encoded = os.path.join(tmp, "%s-%d.ogg" % (name, k))
        encode(mastered, encoded, lambda s: decibels(rms(s)), MUSIC_RMS)
        tries.append((seam(decode(encoded))[0], encoded))
        if tries[-1][0] < SMOOTH_SEAM:
            break
    shutil.copyfile(min(tries)[1], os.path.join(out, name + ".ogg"))


def limit(sig, ceiling, ahead=0.002, release=0.08):
    """Turns the rare peaks above `ceiling` down, round a loop, leaving everything else untouched.

    The gain eases down over `ahead` seconds before a peak and back up over
    `release` after it (raised cosines), so no edge is heard. The gain curve
    wraps round the ends, as the loop does when played.
    """
    n = len(sig)
    gain = array("d", [1.0]) * n
    before, after = int(ahead * RATE), int(release * RATE)
    down = [0.5 - 0.5 * math.cos(math.pi * k / before) for k in range(before + 1)]
    up = [0.5 + 0.5 * math.cos(math.pi * k / after) for k in range(after + 1)]
    peaks = sorted(((abs(v), i) for i, v in enumerate(sig) if abs(v) > ceiling), reverse=True)
    for level, i in peaks:
        cut = 1 - ceiling / level
        if gain[i] <= 1 - cut:
            continue
        for k, shape in enumerate(down):
            j = (i - before + k) % n
            gain[j] = min(gain[j], 1 - cut * shape)
        for k, shape in enumerate(up):
            j = (i + k) % n
            gain[j] = min(gain[j], 1 - cut * shape)
    return array("f", map(operator.mul, sig, gain))


def make(job):
    kind, out, args = job
    with tempfile.TemporaryDirectory() as tmp:
        (make_music if kind == "music" else make_effect)(out, tmp, *args)
    path = os.path.join(out, args[0] + ".ogg")
    loud, top, dc = levels(decode(path))
    return "%-26s RMS %6.1f  peak %5.1f  DC %+.5f" % (args[0], loud, top, dc)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "assets/Audio"
    os.makedirs(out, exist_ok=True)
    jobs = [("music", out, loop) for loop in LOOPS + STORY_LOOPS] + [("effect", out, effect) for effect in EFFECTS]
    # Each clip is seeded on its own, so making them side by side changes nothing.
    with ProcessPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        for line in pool.map(make, jobs):
            print(line)


if __name__ == "__main__":
    main()
