"""The music loops: a low drone, a plucked melody in a pentatonic mode and light hand percussion.

Each loop runs about two minutes in four-bar phrases: a quiet opening, the
melody and its variations, a second theme higher up, a breakdown where the
drums rest, the melody's return and a close that winds down into the
opening again. Every note is mixed round the loop, so tails ring on into the
start, and the held drone has a whole number of periods in the loop, so the
loop point cannot be heard.
"""
import math
import operator
import random
from array import array

from measure import rms
from synth import RATE, add, bell, drum, fade_end, knock, mix_round, noise, pluck

# The held drone's lowest partial lasts a whole number of samples, and every
# loop is a whole number of those periods long.
DRONE_PERIOD = 1308
BASE = RATE / DRONE_PERIOD  # a low D, 36.70 Hz
TONIC = 8 * BASE  # the melody's tonic, D4

# name, mode (semitones above the tonic), tempo, melody seed, percussion (0
# sparse to 2 fuller); the villages brighten and quicken along the river. A
# tempo that is a multiple of 8 makes a whole number of phrases in two minutes.
LOOPS = [
    ("Music_Menu", (0, 2, 4, 7, 11), 72, 101, 1),
    ("Music_Village1", (0, 2, 5, 7, 10), 64, 102, 0),
    ("Music_Village2", (0, 3, 5, 8, 10), 72, 103, 0),
    ("Music_Village3", (0, 2, 3, 7, 9), 72, 104, 1),
    ("Music_Village4", (0, 2, 3, 5, 9), 80, 105, 1),
    ("Music_Village5", (0, 2, 5, 7, 9), 80, 106, 1),
    ("Music_Village6", (0, 1, 5, 7, 10), 88, 107, 2),
    ("Music_Village7", (0, 3, 5, 7, 10), 88, 108, 2),
    ("Music_Village8", (0, 2, 4, 7, 9), 96, 109, 2),
]

# The story's cues, made the same way, each with a character of its own in
# place of the percussion's busyness: "dawn" is the drone and a slow melody
# with hardly a drum; "river" rolls a soft hand drum under rippling runs,
# with a chime on every bar; "finale" is the festival at the end, the drums
# full, hands clapping on the off-beats and a bell on every bar's one.
STORY_LOOPS = [
    ("Music_StoryDawn", (0, 2, 4, 7, 9), 66, 110, "dawn"),
    ("Music_StoryRiver", (0, 2, 5, 7, 9), 80, 111, "river"),
    ("Music_StoryFinale", (0, 2, 4, 7, 9), 100, 112, "finale"),
]

SECONDS = 120
BEATS_PER_BAR = 4
BARS_PER_PHRASE = 4

# The order of phrases for each length of loop. Primes mark variations; the
# loop ends on "outro", which leads back into "intro".
FORMS = {
    8: ["intro", "A", "A'", "B", "break", "A''", "B'", "outro"],
    9: ["intro", "A", "A'", "B", "B'", "break", "A", "A''", "outro"],
    10: ["intro", "A", "A'", "B", "B'", "break", "A", "A''", "B''", "outro"],
    11: ["intro", "A", "A'", "B", "B'", "break", "break'", "A", "A''", "B''", "outro"],
    12: ["intro", "A", "A'", "B", "B'", "A'", "break", "break'", "B''", "A", "A''", "outro"],
}

# One bar of melody rhythm: (beat, length in beats); gentle, never busy.
RHYTHMS = [
    [(0, 1.5), (1.5, 0.5), (2, 2)],
    [(0, 1), (1, 1), (2, 1.5), (3.5, 0.5)],
    [(0, 0.5), (0.5, 0.5), (1, 1), (2, 2)],
    [(0, 2), (2, 1), (3, 1)],
    [(0, 1), (1, 0.5), (1.5, 0.5), (2, 2)],
    [(0.5, 0.5), (1, 1), (2, 1), (3, 1)],
    [(0, 1), (1, 2), (3, 1)],
]

# Gains of the voices in the mix before mastering.
LEAD, ECHO, HIGH, STRUM = 0.85, 0.2, 0.45, 0.1
TANPURA, PAD = 0.17, 0.065
DHUM, TA, TICK = 0.2, 0.12, 0.04
RIPPLE, CHIME, CLAP = 0.3, 0.09, 0.07
# Beats of drone before the first downbeat: the loop's join falls between
# beats, where nothing is struck.
LEAD_IN = 0.5
# Where a note's peaks are rounded off: 5 dB above its first fifth of a second.
CREST = 0.25 * 1.8


class Loop:
    """One loop's plan: its length in samples, its beat, and its events."""

    def __init__(self, mode, bpm, seed, busy):
        self.mode = mode
        self.busy = busy
        bar_seconds = BEATS_PER_BAR * 60.0 / bpm
        self.phrases = max(min(FORMS), min(max(FORMS), round(SECONDS / (bar_seconds * BARS_PER_PHRASE))))
        beats = self.phrases * BARS_PER_PHRASE * BEATS_PER_BAR
        periods = round(beats * 60.0 / bpm * RATE / DRONE_PERIOD)
        self.length = periods * DRONE_PERIOD
        self.beat = self.length / beats  # samples
        self.beats = beats
        self.rng = random.Random(seed)
        # (beat, voice, degree or drum, beats held, velocity)
        self.events = []

    def freq(self, degree):
        octave, step = divmod(degree, len(self.mode))
        return TONIC * 2 ** (octave + self.mode[step] / 12)

    def note(self, at, degree, held, velocity, voice="lead"):
        self.events.append((at, voice, degree, held, velocity))

    def hit(self, at, drum, velocity):
        self.events.append((at, drum, 0, 0, velocity))


def walk(rng, start, count, low=-2, high=9):
    """Scale degrees from start, moving mostly by step, never resting on one note for long."""
    degs, d, held = [start], start, False
    for _ in range(count - 1):
        step = rng.choice((-2, -1, -1, 1, 1, 2) if held else (-2, -1, -1, 0, 1, 1, 2))
        if not low <= d + step <= high:
            step = -step
        held = step == 0
        d += step
        degs.append(d)
    return degs


class Themes:
    """The melodic material of one loop: two themes, each a motif and its answer.

    The second theme lies above the first, so that it is heard as new ground.
    """

    def __init__(self, rng):
        self.motif_rhythm = rng.choice(RHYTHMS)
        self.answer_rhythm = rng.choice([r for r in RHYTHMS if r is not self.motif_rhythm])
        self.b_rhythm = rng.choice(RHYTHMS)
        self.motif = walk(rng, rng.choice((1, 2, 3)), len(self.motif_rhythm), low=-1, high=6)
        self.answer = walk(rng, self.motif[-1] + rng.choice((-1, 1)), len(self.answer_rhythm), low=-1, high=6)
        b_start = max(5, min(8, max(self.motif) + rng.choice((1, 2))))
        self.b_motif = walk(rng, b_start, len(self.b_rhythm), low=b_start - 2)
        self.b_answer = walk(rng, self.b_motif[-1], len(self.answer_rhythm), low=b_start - 3)
        self.shift = rng.choice((-1, 1))


def bar_notes(loop, bar, rhythm, degrees, accent=0.95):
    for (b, held), deg in zip(rhythm, degrees):
        vel = accent if b == 0 else loop.rng.uniform(0.7, 0.85)
        loop.note(bar * BEATS_PER_BAR + b, deg, held, vel)


def cadence(loop, bar, target):
    """A bar that steps down (or up) onto target and holds it."""
    step = loop.rng.choice((1, -1))
    bar_notes(loop, bar, [(0, 1), (1, 1), (2, 2)], [target + 2 * step, target + step, target], accent=0.85)


def echo_bar(loop, bar, rhythm, degrees):
    """The bar again an octave up, softly, half a beat behind."""
    for (b, held), deg in zip(rhythm, degrees):
        loop.note(bar * BEATS_PER_BAR + b + 0.5, deg + len(loop.mode), held, 0.8, "echo")


def strum(loop, bar):
    """A soft rising sweep over the mode, like a harp's, that opens a section."""
    for k in range(10):
        loop.note(bar * BEATS_PER_BAR - 0.6 + 0.06 * k, k, 2, 0.5 + 0.05 * k, "strum")


def theme_a(loop, t, bar, kind):
    motif = t.motif
    varied = motif[:-1] + [motif[-1] + t.shift]
    if kind == "A''":
        varied = [d + 1 for d in motif]
        strum(loop, bar)
    bar_notes(loop, bar, t.motif_rhythm, motif)
    bar_notes(loop, bar + 1, t.answer_rhythm, t.answer)
    bar_notes(loop, bar + 2, t.motif_rhythm, varied)
    cadence(loop, bar + 3, 0)
    if kind != "A":
        echo_bar(loop, bar + 1, t.answer_rhythm, t.answer)
        echo_bar(loop, bar + 2, t.motif_rhythm, varied)


def theme_b(loop, t, bar, kind):
    if kind == "B":
        strum(loop, bar)
    answer_rhythm = t.answer_rhythm if kind != "B'" else t.motif_rhythm
    answer = t.b_answer[: len(answer_rhythm)] + [t.b_answer[-1]] * (len(answer_rhythm) - len(t.b_answer))
    bar_notes(loop, bar, t.b_rhythm, t.b_motif)
    bar_notes(loop, bar + 1, answer_rhythm, answer)
    bar_notes(loop, bar + 2, t.b_rhythm, [d - 1 for d in t.b_motif])
    # B rests on the fifth (or the nearest degree to it), B' climbs to the
    # octave, B'' comes home.
    cadence(loop, bar + 3, {"B": 3, "B'": 5, "B''": 0}[kind])
    if kind == "B''":
        echo_bar(loop, bar, t.b_rhythm, t.b_motif)


def breakdown(loop, t, bar, kind):
    """The motif at half speed, high and soft, over the drone alone."""
    notes = t.motif if kind == "break" else t.answer
    for k, deg in enumerate(notes[:4]):
        loop.note(bar * BEATS_PER_BAR + 4 * k, deg + len(loop.mode), 3, 0.8, "high")


def intro(loop, t, bar):
    """High soft notes over the drone, a few of the motif's low, then a pick-up into it."""
    loop.note(bar * BEATS_PER_BAR, t.motif[0] + len(loop.mode), 4, 0.7, "high")
    loop.note(bar * BEATS_PER_BAR + 2, t.motif[1] + len(loop.mode), 2, 0.55, "high")
    loop.note((bar + 1) * BEATS_PER_BAR + 1, t.motif[0] - 2, 3, 0.6)
    loop.note((bar + 2) * BEATS_PER_BAR + 1, t.motif[1] - 2, 3, 0.55)
    loop.note((bar + 3) * BEATS_PER_BAR + 2, t.motif[0] - 1, 1, 0.6)
    loop.note((bar + 3) * BEATS_PER_BAR + 3, t.motif[0], 1, 0.65)


def outro(loop, t, bar):
    """The motif slowing, then the tonic left to ring into the opening."""
    for k, deg in enumerate(t.motif[:3]):
        loop.note(bar * BEATS_PER_BAR + 2 * k, deg, 2, 0.75)
    loop.note((bar + 1) * BEATS_PER_BAR + 2, 1, 2, 0.65)
    loop.note((bar + 2) * BEATS_PER_BAR, 0, 4, 0.7)
    # High and soft, ringing on over the join.
    loop.note((bar + 3) * BEATS_PER_BAR, len(loop.mode), 4, 0.7, "high")
    loop.note((bar + 3) * BEATS_PER_BAR + 2, t.motif[0] + len(loop.mode), 2, 0.55, "high")


def dawn_percussion(loop, bar, kind):
    """Hardly any: one soft low stroke to open each phrase of the melody."""
    if bar % BARS_PER_PHRASE == 0 and kind[0] in "AB":
        loop.hit(bar * BEATS_PER_BAR, "dhum", 0.45)


def river_percussion(loop, bar, kind):
    """A soft hand drum rolling on every half beat, swelling to the next bar, and a chime on the one."""
    at = bar * BEATS_PER_BAR
    loop.hit(at, "chime", 0.9 if kind[0] in "AB" else 0.6)
    if kind.startswith("break"):
        return
    quiet = kind in ("intro", "outro")
    if bar > 0:
        loop.hit(at, "dhum", 0.5 if quiet else 0.75)
    for k in range(1, 2 * BEATS_PER_BAR):
        swell = 0.3 + 0.3 * k / (2 * BEATS_PER_BAR)
        loop.hit(at + k / 2, "ta", swell * (0.6 if quiet else 1.0) * loop.rng.uniform(0.85, 1.0))


def downbeat(loop, bar, kind, quiet_stroke, quiet_hit):
    """The low stroke on the one, softer in the intro and outro, where one
    light hit on three is the whole bar. The loop opens on the drone alone, so
    its join lies in a calm bar. True when the bar is a quiet one and done."""
    at = bar * BEATS_PER_BAR
    quiet = kind in ("intro", "outro")
    if bar > 0:
        loop.hit(at, "dhum", quiet_stroke if quiet else 0.9)
    if quiet:
        loop.hit(at + 2, *quiet_hit)
    return quiet


def finale_percussion(loop, bar, kind):
    """The festival: a bell on the one, low and light drums, claps on two and four."""
    at = bar * BEATS_PER_BAR
    loop.hit(at, "chime", 0.8 if kind[0] in "AB" else 0.55)
    if kind.startswith("break"):
        for b in (1, 3):
            loop.hit(at + b, "clap", 0.6)
        return
    if downbeat(loop, bar, kind, 0.6, ("ta", 0.5)):
        return
    loop.hit(at + 1.5, "dhum", 0.55)
    loop.hit(at + 2, "ta", 0.75)
    loop.hit(at + 3.5, "ta", 0.5)
    for b in (1, 3):
        loop.hit(at + b, "clap", 0.8 * loop.rng.uniform(0.9, 1.0))
    for b in range(4):
        loop.hit(at + b + 0.5, "tick", 0.6)


def ripple(loop, bar):
    """A quick run up the mode and back, high and light, like water over stones."""
    start = loop.rng.choice((3, 4, 5))
    for k, step in enumerate((0, 1, 2, 3, 2, 1)):
        loop.note(bar * BEATS_PER_BAR + 2.5 + k / 4, start + step, 0.5, 0.55 + 0.05 * (k < 4), "ripple")


def percussion(loop, bar, kind, last_in_phrase):
    """Hand drums for one bar: a low stroke on the one, lighter taps, soft ticks."""
    rng, busy = loop.rng, loop.busy
    if busy == "dawn":
        dawn_percussion(loop, bar, kind)
        return
    if busy == "river":
        river_percussion(loop, bar, kind)
        return
    if busy == "finale":
        finale_percussion(loop, bar, kind)
        return
    at = bar * BEATS_PER_BAR
    if kind.startswith("break"):
        if kind == "break'" and last_in_phrase:
            for b in (2, 3, 3.5):
                loop.hit(at + b, "ta", 0.5)
        if kind == "break'":
            for b in range(4):
                loop.hit(at + b + 0.5, "tick", 0.5)
        return
    if downbeat(loop, bar, kind, 0.55, ("tick", 0.6)):
        return
    loop.hit(at + 2, "ta", 0.7)
    if kind in ("B", "B'", "B''"):
        loop.hit(at + 1.5, "dhum", 0.55)
    elif kind != "A" and bar % 2:
        loop.hit(at + 2.5, "dhum", 0.5)
    if busy >= 1:
        loop.hit(at + 3.5, "ta", 0.45)
        for b in range(4):
            loop.hit(at + b + 0.5, "tick", 0.7)
    if busy >= 2:
        for b in range(4):
            if rng.random() < 0.3:
                loop.hit(at + b + 0.75, "tick", 0.5)
    if last_in_phrase and busy >= 1:
        loop.hit(at + 3, "ta", 0.5)


def compose(mode, bpm, seed, busy):
    loop = Loop(mode, bpm, seed, busy)
    t = Themes(loop.rng)
    for p, kind in enumerate(FORMS[loop.phrases]):
        bar = p * BARS_PER_PHRASE
        if kind == "intro":
            intro(loop, t, bar)
        elif kind == "outro":
            outro(loop, t, bar)
        elif kind.startswith("A"):
            theme_a(loop, t, bar, kind)
        elif kind.startswith("B"):
            theme_b(loop, t, bar, kind)
        else:
            breakdown(loop, t, bar, kind)
        for k in range(BARS_PER_PHRASE):
            percussion(loop, bar + k, kind, k == BARS_PER_PHRASE - 1)
            if loop.busy == "river" and kind[0] in "AB" and k % 2 == 1:
                ripple(loop, bar + k)
    return loop


class Sounds:
    """Every note and hit a loop plays, made once and mixed many times."""

    def __init__(self, loop):
        self.loop = loop
        self.cache = {}

    def get(self, key, make):
        if key not in self.cache:
            self.cache[key] = make()
        return self.cache[key]

    def string(self, key, freq, seconds, seed, brightness, sustain, cutoff):
        """A plucked note, as loud as the others, dying away in about the same time at any pitch.

        Loudness is taken over the first fifth of a second, where the ear
        judges a pluck; chance in the excitation no longer makes one note
        stand out.
        """
        def make():
            sig = pluck(freq, seconds, seed, brightness=brightness, damping=math.exp(-1 / (freq * sustain)),
                        cutoff=cutoff)
            scale = 0.25 / max(1e-9, rms(sig[:RATE // 5]))
            # The first sharp edges of the pluck are rounded off, as a
            # finger's flesh would: they add no loudness, only peaks.
            return [CREST * math.tanh(v * scale / CREST) for v in sig]
        return self.get(key, make)

    def lead(self, degree, held, variant):
        f = self.loop.freq(degree)
        full = self.string(("lead", degree, variant), f, 3.0, int(f * 10) + 7 * variant, 0.55, 1.2, 3200)
        # A string is damped once the next notes have taken over.
        n = min(len(full), int((held + 1.5) * self.loop.beat))
        return fade_end(full[:n], 0.08)

    def high(self, degree):
        f = self.loop.freq(degree)
        return self.string(("high", degree), f, 4.0, int(f * 3), 0.2, 2.0, 2600)

    def drum(self, kind, variant):
        def make():
            seed = 1000 * variant + len(kind)
            if kind == "dhum":
                return add(drum(2 * BASE * 1.5, 0.6, seed, decay=0.16, drop=1.5), 0,
                           knock(4 * BASE * 1.5, 0.1, seed + 1, decay=0.02), 0.15)
            if kind == "ta":
                return add(drum(8 * BASE * 1.06 ** variant, 0.3, seed, decay=0.05, drop=1.25), 0,
                           knock(24 * BASE, 0.08, seed + 2, decay=0.012), 0.3)
            if kind == "chime":
                return bell(TONIC * 4, 2.5, 0.7)
            if kind == "clap":
                # Several hands a moment apart, bright and short.
                return add(noise(0.09, seed, 0.001, 0.03, high=900, low=6000), 0.008,
                           noise(0.08, seed + 5, 0.001, 0.025, high=1200, low=7000), 0.8)
            return add(noise(0.06, seed, 0.001, 0.012, high=3500, low=9000), 0,
                       bell(128 * BASE * (1 + 0.03 * variant), 0.08, 0.015), 0.15)
        return self.get((kind, variant), make)


def tanpura(loop, sounds, bus):
    """Plucked drone strings, the fifth (or fourth) then the tonic three times, round and round."""
    upper = 1.5 if 7 in loop.mode else 4 / 3
    strings = [(2 * BASE * upper, 0.9), (4 * BASE, 1.0), (4 * BASE, 0.95), (2 * BASE, 1.1)]
    step = 1 if loop.beat / RATE >= 0.7 else 2
    k = 0
    for beat in range(0, loop.beats, step):
        f, g = strings[k % 4]
        sig = sounds.string(("tanpura", k % 4), f, 4.5, 500 + k % 4, 0.7, 2.5, 2200)
        mix_round(bus, int(round((beat + LEAD_IN) * loop.beat)), sig, TANPURA * g)
        k += 1


def pad(loop):
    """The held drone: tonic octaves (and the fifth where the mode has one), slowly breathing."""
    partials = [(2, 1.0), (4, 0.55), (8, 0.12)]
    if 7 in loop.mode:
        partials += [(3, 0.35), (6, 0.15)]
    w = 2 * math.pi / DRONE_PERIOD
    table = [sum(a * math.sin(w * h * i) for h, a in partials) for i in range(DRONE_PERIOD)]
    sig = array("d", table * (loop.length // DRONE_PERIOD))
    # The breath has a whole number of cycles in the loop too.
    w = 2 * math.pi * 2 * loop.phrases / loop.length
    breath = array("d", (PAD * (1 + 0.3 * math.sin(w * i)) for i in range(loop.length)))
    return array("d", map(operator.mul, sig, breath))


def render(mode, bpm, seed, busy):
    """The dry loop as an array of floats."""
    loop = compose(mode, bpm, seed, busy)
    sounds = Sounds(loop)
    bus = pad(loop)
    tanpura(loop, sounds, bus)
    jitter = random.Random(seed * 31)
    for k, (at, voice, degree, held, vel) in enumerate(loop.events):
        start = int(round((at + LEAD_IN) * loop.beat + jitter.gauss(0, 0.004) * RATE))
        if voice == "lead":
            mix_round(bus, start, sounds.lead(degree, held, k % 2), LEAD * vel)
        elif voice == "echo":
            mix_round(bus, start, sounds.lead(degree, held, 1), ECHO * vel)
        elif voice == "strum":
            mix_round(bus, start, sounds.lead(degree, held, 0), STRUM * vel)
        elif voice == "high":
            mix_round(bus, start, sounds.high(degree), HIGH * vel)
        elif voice == "ripple":
            mix_round(bus, start, sounds.high(degree), RIPPLE * vel)
        else:
            gain = {"dhum": DHUM, "ta": TA, "tick": TICK, "chime": CHIME, "clap": CLAP}[voice]
            mix_round(bus, start, sounds.drum(voice, k % 3), gain * vel * jitter.uniform(0.9, 1.1))
    return bus
