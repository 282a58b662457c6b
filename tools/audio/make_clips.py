#!/usr/bin/env python3
"""Makes the game's effect clips and music loops: Ogg Vorbis, 22.05 kHz, mono.

The sounds are synthesised here from a few soft building blocks (bell-like
sines with exponential decays, plucked strings, filtered noise, gentle pitch
sweeps); sox then gives them a little room, sets their peak well below full
scale and encodes them. Everything is seeded, so a run makes the same sounds.

Usage: make_clips.py [output folder]   (default: assets/Audio)
"""
import math
import os
import random
import subprocess
import sys
import tempfile
import wave
from array import array

RATE = 22050

# Notes of D major pentatonic, the effects' mode; the music loops each take
# a pentatonic mode of their own on the same tonic.
D3, A3, D4, E4, FS4, A4, B4 = 146.83, 220.00, 293.66, 329.63, 369.99, 440.00, 493.88
D5, E5, FS5, A5, B5, D6, E6 = 587.33, 659.26, 739.99, 880.00, 987.77, 1174.66, 1318.51


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def add(buf, start, sig, gain=1.0, wrap=False):
    """Mixes sig into buf from start seconds on; wrap folds tails round a loop."""
    i0 = int(round(start * RATE))
    n = len(buf)
    for i, v in enumerate(sig):
        j = i0 + i
        if wrap:
            j %= n
        elif j >= n:
            buf.extend([0.0] * (j - n + 1))
            n = len(buf)
        buf[j] += v * gain
    return buf


def envelope(i, attack, decay):
    t = i / RATE
    a = 0.5 - 0.5 * math.cos(math.pi * min(1.0, t / attack)) if attack > 0 else 1.0
    return a * math.exp(-t / decay)


def bell(freq, seconds, decay, partials=((1, 1.0, 1.0), (2.76, 0.22, 0.45), (5.4, 0.06, 0.25)), attack=0.004):
    """A struck sine with a few inharmonic partials that die away faster."""
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        v = 0.0
        for ratio, amp, dmul in partials:
            v += amp * math.sin(2 * math.pi * freq * ratio * t) * math.exp(-t / (decay * dmul))
        a = 0.5 - 0.5 * math.cos(math.pi * min(1.0, t / attack))
        out.append(v * a)
    return fade_end(out, 0.02)


def sweep(f0, f1, seconds, decay, attack=0.003):
    """A sine gliding from f0 to f1 (exponentially), like a water drop."""
    out, phase = [], 0.0
    n = int(seconds * RATE)
    for i in range(n):
        f = f0 * (f1 / f0) ** (i / n)
        phase += 2 * math.pi * f / RATE
        out.append(math.sin(phase) * envelope(i, attack, decay))
    return fade_end(out, 0.01)


def pluck(freq, seconds, seed, brightness=0.5, damping=0.996):
    """A plucked string (Karplus-Strong) with a softened, seeded excitation."""
    rng = random.Random(seed)
    period = max(2, int(round(RATE / freq)))
    line = [rng.uniform(-1, 1) for _ in range(period)]
    # Softer attack: smooth the initial noise.
    for _ in range(int(3 * (1 - brightness)) + 1):
        line = [(line[k] + line[k - 1]) * 0.5 for k in range(period)]
    out = []
    for i in range(int(seconds * RATE)):
        k = i % period
        nxt = line[(k + 1) % period]
        v = line[k]
        line[k] = damping * 0.5 * (v + nxt)
        out.append(v)
    # Two gentle poles take the wire out of the string.
    return fade_end(lowpass(lowpass(out, 3500), 3500), 0.02)


def noise(seconds, seed, attack, decay, low=None, high=None):
    rng = random.Random(seed)
    out = [rng.uniform(-1, 1) * envelope(i, attack, decay) for i in range(int(seconds * RATE))]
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
    low = lowpass(sig, cutoff)
    return [x - l for x, l in zip(sig, low)]


def fade_end(sig, seconds):
    n = min(len(sig), int(seconds * RATE))
    for k in range(n):
        sig[len(sig) - n + k] *= 0.5 + 0.5 * math.cos(math.pi * (k + 1) / n)
    return sig


def drum(freq, seconds, seed, decay=0.12, drop=1.6):
    """A hand drum: a sine falling in pitch with a breath of noise on the hit."""
    body = sweep(freq * drop, freq, seconds, decay, attack=0.001)
    slap = noise(0.03, seed, 0.0005, 0.008, low=3000, high=400)
    return add(body, 0, slap, 0.35)


# ---- Effects ---------------------------------------------------------------

def sfx_refuse():
    b = silence(0.4)
    add(b, 0.00, lowpass(pluck(196.0, 0.2, 1, brightness=0.1, damping=0.985), 1200), 0.9)
    add(b, 0.11, lowpass(pluck(146.83, 0.24, 2, brightness=0.1, damping=0.985), 1200), 0.9)
    return b


def sfx_select():
    b = silence(0.25)
    add(b, 0.0, noise(0.006, 3, 0.0005, 0.0015, low=4000, high=1500), 0.5)
    add(b, 0.004, sweep(700, 1500, 0.12, 0.035))
    return b


def sfx_level_complete():
    b = silence(2.0)
    for k, f in enumerate((D5, FS5, A5, B5, D6)):
        add(b, 0.09 * k, bell(f, 1.4, 0.35), 0.55 if k < 4 else 0.7)
    return b


def sfx_shake():
    b = noise(0.5, 4, 0.03, 0.15, low=260)
    wobble = [0.6 + 0.4 * math.sin(2 * math.pi * 17 * i / RATE) for i in range(len(b))]
    return add(fade_end([v * w for v, w in zip(b, wobble)], 0.05), 0, drum(70, 0.3, 5, decay=0.08), 0.5)


def sfx_pause():
    b = silence(0.4)
    add(b, 0.0, bell(A4, 0.35, 0.07, partials=((1, 1.0, 1.0), (4.0, 0.25, 0.3))))
    add(b, 0.07, bell(D5, 0.3, 0.06, partials=((1, 1.0, 1.0), (4.0, 0.2, 0.3))), 0.7)
    return b


def sfx_banner_slide():
    n = noise(0.45, 6, 0.16, 0.12, low=3500, high=700)
    return add(n, 0.25, bell(A5, 0.3, 0.08), 0.12)


def sfx_level_complete_screen():
    b = silence(3.0)
    for f, g in ((D3, 0.35), (A3, 0.25), (D4, 0.18)):
        add(b, 0.0, bell(f, 2.8, 0.9, partials=((1, 1.0, 1.0), (2.0, 0.3, 0.5)), attack=0.25), g)
    for k, f in enumerate((A4, B4, D5, E5, FS5, A5)):
        add(b, 0.18 + 0.16 * k, bell(f, 1.3, 0.3), 0.35)
    add(b, 1.18, bell(D6, 1.6, 0.5), 0.45)
    return b


def sfx_button():
    b = silence(0.15)
    add(b, 0.0, noise(0.004, 7, 0.0003, 0.001, low=5000, high=1200), 0.4)
    add(b, 0.0, lowpass(pluck(587.33, 0.12, 8, brightness=0.3, damping=0.97), 2500), 0.8)
    return b


def sfx_out_of_moves():
    b = silence(0.9)
    add(b, 0.0, bell(A4, 0.5, 0.16, partials=((1, 1.0, 1.0), (4.0, 0.15, 0.3))), 0.8)
    add(b, 0.2, bell(FS4, 0.6, 0.2, partials=((1, 1.0, 1.0), (4.0, 0.15, 0.3))), 0.8)
    return b


def sfx_gem_land():
    b = silence(0.35)
    add(b, 0.0, sweep(1900, 1250, 0.07, 0.025), 0.7)
    add(b, 0.005, bell(E6, 0.3, 0.07), 0.3)
    return b


def sfx_pillar_light():
    b = silence(0.9)
    for f, g in ((D6, 0.5), (A5, 0.35), (FS5 * 2, 0.2)):
        add(b, 0.0, bell(f, 0.85, 0.25, attack=0.06), g)
    shimmer = [0.75 + 0.25 * math.sin(2 * math.pi * 7 * i / RATE) for i in range(len(b))]
    return [v * s for v, s in zip(b, shimmer)]


def sfx_gem_jump():
    return sweep(480, 1150, 0.16, 0.08, attack=0.01)


def sfx_click():
    b = silence(0.08)
    add(b, 0.0, noise(0.003, 9, 0.0003, 0.0008, low=4500, high=1500), 0.5)
    add(b, 0.0, lowpass(pluck(880.0, 0.06, 10, brightness=0.2, damping=0.95), 2500), 0.6)
    return b


def sfx_loading():
    b = noise(1.4, 11, 0.5, 0.5, low=1200, high=200)
    b = [v * 0.5 for v in b]
    add(b, 0.35, bell(D4, 1.2, 0.5, attack=0.08), 0.5)
    add(b, 0.55, bell(A4, 1.0, 0.45, attack=0.08), 0.35)
    return b


EFFECTS = [
    # name, builder, peak in dBFS, reverberance
    ("Sfx_Refuse", sfx_refuse, -15, 15),
    ("Sfx_Select", sfx_select, -15, 25),
    ("Sfx_LevelComplete", sfx_level_complete, -12, 45),
    ("Sfx_Shake", sfx_shake, -16, 20),
    ("Sfx_Pause", sfx_pause, -15, 25),
    ("Sfx_BannerSlide", sfx_banner_slide, -18, 30),
    ("Sfx_LevelCompleteScreen", sfx_level_complete_screen, -12, 50),
    ("Sfx_Button", sfx_button, -15, 15),
    ("Sfx_OutOfMoves", sfx_out_of_moves, -15, 30),
    ("Sfx_GemLand", sfx_gem_land, -16, 30),
    ("Sfx_PillarLight", sfx_pillar_light, -16, 45),
    ("Sfx_GemJump", sfx_gem_jump, -17, 25),
    ("Sfx_Click", sfx_click, -16, 10),
    ("Sfx_Loading", sfx_loading, -16, 40),
]


# ---- Music -----------------------------------------------------------------
# Each loop is eight bars: a tanpura-like drone of plucked tonic and fifth, a
# plucked melody in the loop's own pentatonic mode, and light hand percussion.
# Every note is mixed round the loop, so its tail rings on into the start and
# the loop joins without a seam.

TONIC = D4

# name, mode (semitones above the tonic), tempo, melody seed, percussion level
# (0 sparse to 2 busy); the villages brighten and quicken along the river.
LOOPS = [
    ("Music_Menu", (0, 2, 4, 7, 11), 78, 101, 1),
    ("Music_Village1", (0, 2, 5, 7, 10), 70, 102, 0),
    ("Music_Village2", (0, 3, 5, 8, 10), 72, 103, 0),
    ("Music_Village3", (0, 2, 3, 7, 9), 76, 104, 1),
    ("Music_Village4", (0, 2, 3, 5, 9), 80, 105, 1),
    ("Music_Village5", (0, 2, 5, 7, 9), 84, 106, 1),
    ("Music_Village6", (0, 1, 5, 7, 10), 86, 107, 2),
    ("Music_Village7", (0, 3, 5, 7, 10), 90, 108, 2),
    ("Music_Village8", (0, 2, 4, 7, 9), 96, 109, 2),
]


def degree_freq(mode, degree):
    octave, step = divmod(degree, len(mode))
    return TONIC * 2 ** (octave + mode[step] / 12)


def melody(mode, seed):
    """Notes (start beat, degree, length in beats) for a phrase shape A A' B A''."""
    rng = random.Random(seed)
    rhythms = [
        [(0, 1), (1, 0.5), (1.5, 0.5), (2, 1.5), (3.5, 0.5)],
        [(0, 0.5), (0.5, 0.5), (1, 1), (2, 0.5), (2.5, 1.5)],
        [(0, 1.5), (1.5, 0.5), (2, 1), (3, 1)],
        [(0, 0.5), (0.5, 1), (1.5, 0.5), (2, 2)],
    ]
    motif_rhythm = rng.choice(rhythms)
    answer_rhythm = rng.choice(rhythms)

    def walk(start, count):
        degs, d = [], start
        for _ in range(count):
            d = max(-2, min(7, d + rng.choice((-2, -1, -1, 1, 1, 2))))
            degs.append(d)
        return degs

    motif = walk(2, len(motif_rhythm))
    answer = walk(4, len(answer_rhythm))
    bridge = walk(5, len(answer_rhythm))
    notes = []

    def bar(at, rhythm, degs):
        for (b, length), deg in zip(rhythm, degs):
            notes.append((at + b, deg, length))

    # Bars 1-2: motif and its answer; 3-4: motif varied, answer home;
    # 5-6: a higher bridge; 7-8: motif, then a close on the tonic.
    bar(0, motif_rhythm, motif)
    bar(4, answer_rhythm, answer)
    bar(8, motif_rhythm, motif[:-1] + [motif[-1] + 1])
    bar(12, answer_rhythm, answer[:-1] + [0])
    bar(16, answer_rhythm, bridge)
    bar(20, motif_rhythm, [d + 1 for d in motif])
    bar(24, motif_rhythm, motif)
    notes.append((28, 0, 3.5))
    return notes


def music_loop(mode, bpm, seed, busy):
    beat = 60.0 / bpm
    beats = 32
    length = beats * beat
    buf = silence(length)
    rng = random.Random(seed * 7)
    # Drone: fifth, tonic, tonic, low tonic, once a beat, and a soft held
    # tonic a whole number of cycles long so that it loops cleanly.
    drone = (A3, D4, D4, D3)
    for k in range(beats):
        f = drone[k % 4]
        add(buf, k * beat, lowpass(pluck(f, 3.0, 1000 + k % 4, brightness=0.6, damping=0.9995), 1800), 0.22,
            wrap=True)
    cycles = round(D3 * length)
    for i in range(len(buf)):
        t = i / RATE
        buf[i] += 0.05 * math.sin(2 * math.pi * cycles * t / length) + 0.025 * math.sin(
            2 * math.pi * 2 * cycles * t / length)
    # Melody, plucked, with a quieter echo an octave up in the last bars.
    for start, deg, dur in melody(mode, seed):
        f = degree_freq(mode, deg)
        note = pluck(f, max(0.5, dur * beat + 0.6), int(f * 10) + seed, brightness=0.5, damping=0.998)
        add(buf, start * beat, note, 0.5, wrap=True)
        if start >= 24:
            add(buf, start * beat + beat / 2, pluck(f * 2, 0.6, seed + int(f), damping=0.996), 0.12, wrap=True)
    # Hand percussion: a low drum on the bar, a lighter tap later in it, and
    # in busier loops soft off-beat ticks.
    for k in range(beats):
        if k % 4 == 0:
            add(buf, k * beat, drum(90, 0.4, k, decay=0.14), 0.5, wrap=True)
        if k % 4 == 2 or (busy and k % 4 == 3):
            add(buf, (k + 0.5) * beat, drum(180, 0.25, k + 50, decay=0.07, drop=1.3), 0.28, wrap=True)
        if busy >= 1:
            add(buf, (k + 0.5) * beat, noise(0.05, k + 90, 0.001, 0.012, high=3000), 0.08 * busy, wrap=True)
        if busy >= 2 and rng.random() < 0.4:
            add(buf, (k + 0.75) * beat, noise(0.04, k + 190, 0.001, 0.01, high=4000), 0.1, wrap=True)
    return buf


def write_wav(path, sig):
    peak = max(1e-9, max(abs(v) for v in sig))
    data = array("h", (int(round(v / peak * 0.5 * 32767)) for v in sig))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "assets/Audio"
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name, build, peak, room in EFFECTS:
            dry = os.path.join(tmp, name + ".wav")
            write_wav(dry, build())
            # Room for the reverberation's tail, trimmed back once it is quiet;
            # a short fade keeps the trimmed end from clicking.
            wet = os.path.join(tmp, name + "-room.wav")
            subprocess.run(["sox", "-R", dry, wet, "pad", "0", "0.4", "reverb", str(room), "60", "35",
                            "reverse", "silence", "1", "0.01", "-60d", "reverse"], check=True)
            subprocess.run(["sox", "-R", wet, "-C", "3", os.path.join(out, name + ".ogg"),
                            "fade", "t", "0.002", "-0", "0.03", "gain", "-n", str(peak)], check=True)
        for name, mode, bpm, seed, busy in LOOPS:
            dry = os.path.join(tmp, name + ".wav")
            loop = music_loop(mode, bpm, seed, busy)
            write_wav(dry, loop)
            # The room is added to three copies in a row and the middle one
            # kept, so the reverberation carries across the join as well.
            seconds = len(loop) / RATE
            tiled = os.path.join(tmp, name + "-3.wav")
            subprocess.run(["sox", "-R", dry, dry, dry, tiled, "reverb", "35", "50", "60"], check=True)
            subprocess.run(["sox", "-R", tiled, "-C", "3", os.path.join(out, name + ".ogg"),
                            "trim", "%.6f" % seconds, "%.6f" % seconds, "gain", "-n", "-14"], check=True)


if __name__ == "__main__":
    main()
