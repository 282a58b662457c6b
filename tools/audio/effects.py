"""The game's effect clips: soft wooden and stone clicks, water drops and chimes for the gems.

Each builder returns the dry sound; make_clips gives it a little room and
masters it.
"""
import math

from synth import RATE, add, bell, drum, fade_end, knock, lowpass, noise, pluck, silence, sweep

# Notes of D major pentatonic, the effects' mode; the music takes a pentatonic
# mode of its own on the same tonic.
D3, A3, D4, E4, FS4, A4, B4 = 146.83, 220.00, 293.66, 329.63, 369.99, 440.00, 493.88
D5, E5, FS5, A5, B5, D6, E6 = 587.33, 659.26, 739.99, 880.00, 987.77, 1174.66, 1318.51


def sfx_refuse():
    b = silence(0.4)
    add(b, 0.00, lowpass(pluck(196.0, 0.2, 1, brightness=0.1, damping=0.985), 1200), 0.9)
    add(b, 0.11, lowpass(pluck(146.83, 0.24, 2, brightness=0.1, damping=0.985), 1200), 0.9)
    add(b, 0.00, knock(180, 0.12, 21, decay=0.035), 0.35)
    return b


def sfx_select():
    b = silence(0.25)
    add(b, 0.0, noise(0.006, 3, 0.0005, 0.0015, low=4000, high=1500), 0.5)
    add(b, 0.004, sweep(700, 1500, 0.12, 0.035))
    # The lower octave gives the drop a body.
    add(b, 0.004, sweep(350, 750, 0.12, 0.03), 0.3)
    return b


def sfx_level_complete():
    b = silence(2.0)
    for k, f in enumerate((D5, FS5, A5, B5, D6)):
        add(b, 0.09 * k, bell(f, 1.4, 0.35), 0.55 if k < 4 else 0.7)
    add(b, 0.0, bell(D4, 1.8, 0.6, partials=((1, 1.0, 1.0), (2.0, 0.3, 0.5))), 0.35)
    return b


def sfx_shake():
    b = noise(0.5, 4, 0.03, 0.15, low=260)
    wobble = [0.6 + 0.4 * math.sin(2 * math.pi * 17 * i / RATE) for i in range(len(b))]
    return add(fade_end([v * w for v, w in zip(b, wobble)], 0.05), 0, drum(70, 0.3, 5, decay=0.08), 0.5)


def sfx_pause():
    b = silence(0.4)
    add(b, 0.0, bell(A4, 0.35, 0.07, partials=((1, 1.0, 1.0), (4.0, 0.25, 0.3))))
    add(b, 0.07, bell(D5, 0.3, 0.06, partials=((1, 1.0, 1.0), (4.0, 0.2, 0.3))), 0.7)
    add(b, 0.0, knock(420, 0.08, 22), 0.3)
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


def wooden_click(seconds, seed, string, body, gains, brightness, damping):
    """A soft wooden click: a breath of noise on the hit, a short damped string and the hollow body under it.

    The string and the body ring for a share of the click's length; `gains`
    are those of the noise, the string and the body.
    """
    b = silence(seconds)
    add(b, 0.0, noise(0.004, seed, 0.0003, 0.001, low=5000, high=1200), gains[0])
    add(b, 0.0, lowpass(pluck(string, 0.8 * seconds, seed + 1, brightness=brightness, damping=damping), 2500),
        gains[1])
    add(b, 0.0, knock(body, 0.7 * seconds, seed + 2, decay=seconds / 6), gains[2])
    return b


def sfx_button():
    return wooden_click(0.15, 7, 587.33, 330, (0.4, 0.8, 0.45), brightness=0.3, damping=0.97)


def sfx_out_of_moves():
    b = silence(0.9)
    add(b, 0.0, bell(A4, 0.5, 0.16, partials=((1, 1.0, 1.0), (4.0, 0.15, 0.3))), 0.8)
    add(b, 0.2, bell(FS4, 0.6, 0.2, partials=((1, 1.0, 1.0), (4.0, 0.15, 0.3))), 0.8)
    return b


def sfx_gem_land():
    b = silence(0.35)
    add(b, 0.0, sweep(1900, 1250, 0.07, 0.025), 0.7)
    add(b, 0.005, bell(E6, 0.3, 0.07), 0.3)
    # The stone the gem lands on.
    add(b, 0.0, knock(260, 0.12, 24, decay=0.03), 0.4)
    return b


def sfx_pillar_light():
    b = silence(0.9)
    for f, g in ((D6, 0.5), (A5, 0.35), (FS5 * 2, 0.2), (D5, 0.25)):
        add(b, 0.0, bell(f, 0.85, 0.25, attack=0.06), g)
    shimmer = [0.75 + 0.25 * math.sin(2 * math.pi * 7 * i / RATE) for i in range(len(b))]
    return [v * s for v, s in zip(b, shimmer)]


def sfx_gem_jump():
    b = sweep(480, 1150, 0.16, 0.08, attack=0.01)
    return add(b, 0, sweep(960, 2300, 0.16, 0.05, attack=0.01), 0.18)


def sfx_click():
    return wooden_click(0.08, 9, 880.0, 520, (0.5, 0.6, 0.4), brightness=0.2, damping=0.95)


def sfx_loading():
    b = noise(1.4, 11, 0.5, 0.5, low=1200, high=200)
    b = [v * 0.5 for v in b]
    add(b, 0.35, bell(D4, 1.2, 0.5, attack=0.08), 0.5)
    add(b, 0.55, bell(A4, 1.0, 0.45, attack=0.08), 0.35)
    return b


# name, builder, peak in dBFS, reverberance of its room (per cent); the
# breathy sounds sit a little under the struck ones, whose peaks are brief.
EFFECTS = [
    ("Sfx_Refuse", sfx_refuse, -3.0, 15),
    ("Sfx_Select", sfx_select, -3.0, 25),
    ("Sfx_LevelComplete", sfx_level_complete, -2.5, 45),
    ("Sfx_Shake", sfx_shake, -3.5, 20),
    ("Sfx_Pause", sfx_pause, -3.0, 25),
    ("Sfx_BannerSlide", sfx_banner_slide, -3.8, 30),
    ("Sfx_LevelCompleteScreen", sfx_level_complete_screen, -2.5, 50),
    ("Sfx_Button", sfx_button, -3.0, 15),
    ("Sfx_OutOfMoves", sfx_out_of_moves, -3.0, 30),
    ("Sfx_GemLand", sfx_gem_land, -3.0, 30),
    ("Sfx_PillarLight", sfx_pillar_light, -3.0, 45),
    ("Sfx_GemJump", sfx_gem_jump, -3.5, 25),
    ("Sfx_Click", sfx_click, -3.0, 10),
    ("Sfx_Loading", sfx_loading, -3.8, 40),
]
