"""The map's controls: level button pictures, arrow, number plate, village
information button and the fog bank.

A level button is a small carved pillar (120 x 160) standing on a round stone
landing; the river passes under the landing, its centre (60, 142) lying on the
river's course. The level's number goes on `Map_LevelPlate`, centred on the
shaft at (60, 80).
"""
import random

from art import CREAM, DEEP_TEAL, GOLD, GREY, INK, LINE, STONE_LIGHT, TEAL, rimmed_disc, two_tone
from geom import rounded_rect
from svg import Drawing, mix, shade

W, H = 120, 160
PLATE_CENTRE = (60, 80)
LANDING = (60, 142)


def _pillar(d, light, dark, line, top=True):
    """The pillar on its landing; `top` adds the lotus-bud finial of an unsolved pillar."""
    # Landing: a round stone disc seen from above, its rim below.
    d.ellipse(60, 146, 52, 11, shade(dark, -0.25), stroke=line, width=1.6)
    d.ellipse(60, 141, 52, 11, mix(light, dark, 0.35), stroke=line, width=1.6)
    d.ellipse(54, 140, 38, 7, mix(light, CREAM, 0.15), opacity=0.7)
    # Plinth, base, shaft, capital and abacus, each in two tones.
    for x0, y0, x1, y1, r in ((24, 112, 96, 136, 3), (30, 104, 90, 114, 3), (30, 52, 90, 106, 2),
                              (22, 40, 98, 52, 4), (28, 35, 92, 41, 2)):
        two_tone(d, rounded_rect(x0, y0, x1 - x0, y1 - y0, r, 2), light, dark, split=x0 + (x1 - x0) * 0.58,
                 outline=line, width=1.6)
    # Flutes on the shaft, left and right of the plate.
    for x in (36, 42, 78, 84):
        d.line(x, 57, x, 101, shade(dark, -0.2) if x > 60 else shade(light, -0.12), 1.6)
    # A carved band on the plinth.
    d.line(30, 124, 90, 124, shade(dark, -0.15), 1.4)
    if top:
        bud = [(60, 14), (68, 22), (71, 30), (67, 36), (53, 36), (49, 30), (52, 22)]
        two_tone(d, bud, light, dark, split=61, outline=line, width=1.6)
        d.line(60, 18, 60, 34, shade(dark, -0.15), 1.2)


def pillar():
    d = Drawing(W, H, "level button: carved pillar on its landing; number plate centre (60,80); river under (60,142)")
    _pillar(d, STONE_LIGHT, GREY, LINE)
    return d


def locked():
    d = Drawing(W, H, "locked level button: weathered pillar with a carved lock on the plinth")
    light, dark = mix(STONE_LIGHT, "#6C6A70", 0.45), mix(GREY, "#4A484E", 0.4)
    _pillar(d, light, dark, mix(LINE, INK, 0.3))
    # The carved lock on the plinth: shackle and body.
    d.path("M53,122 L53,117 A7,7 0 0 1 67,117 L67,122", None, stroke=mix(dark, INK, 0.45), width=3)
    d.poly(rounded_rect(49, 120, 22, 13, 3, 2), mix(dark, INK, 0.35))
    d.circle(60, 126, 2, light)
    # A little moss at the foot.
    for x, y, r in ((28, 134, 5), (34, 136, 4), (92, 135, 4)):
        d.circle(x, y, r, "#6E8F4E", opacity=0.8)
    return d


def gem():
    d = Drawing(W, H, "solved level button: the pillar crowned with a glowing ruby")
    _pillar(d, mix(STONE_LIGHT, CREAM, 0.25), mix(GREY, STONE_LIGHT, 0.2), LINE, top=False)
    glow = d.radial("glow", [(0, "#FF8A7A", 0.9), (0.55, "#E8475A", 0.45), (1, "#E8475A", 0.0)])
    d.circle(60, 24, 24, glow)
    # A small gold cup on the abacus holds the gem.
    d.poly([(46, 35), (50, 29), (70, 29), (74, 35)], GOLD, stroke=LINE, width=1.4)
    body = [(60, 8), (72, 16), (74, 24), (60, 36), (46, 24), (48, 16)]
    d.poly(body, "#B3263C", stroke="#5E1020", width=1.6)
    d.poly([(60, 8), (72, 16), (74, 24), (60, 24), (48, 16)], "#E8475A")
    d.poly([(48, 16), (60, 8), (60, 24), (46, 24)], "#F27A86")
    d.poly([(60, 24), (74, 24), (60, 36)], "#8E1B30")
    d.poly([(52, 14), (57, 11), (55, 18)], "#FFFFFF", opacity=0.85)
    d.circle(67, 19, 1.6, "#FFFFFF")
    return d


def arrow():
    d = Drawing(72, 90, "next-level marker: points down at (36,86)")
    body = [(36, 86), (10, 50), (6, 36), (10, 20), (22, 8), (36, 4), (50, 8), (62, 20), (66, 36), (62, 50)]
    d.poly(body, "#0E3F45", stroke="#0E3F45", width=6)
    two_tone(d, body, "#FFE08A", GOLD, split=34)
    d.poly([(36, 74), (18, 46), (54, 46)], "#FFF3DA")
    d.circle(36, 30, 11, "#FFF3DA")
    d.circle(36, 30, 6, "#E8475A")
    return d


def step(right):
    """The map's step buttons' icon: a double chevron, so it does not read as the menu's back arrow."""
    d = Drawing(64, 64, "map step icon: a double chevron pointing " + ("right" if right else "left"))
    chevrons = [[(x0, 12), (x0 + 10, 12), (x0 + 28, 32), (x0 + 10, 52), (x0, 52), (x0 + 18, 32)] for x0 in (9, 27)]
    if not right:
        chevrons = [[(64 - x, y) for x, y in chevron] for chevron in chevrons]
    # Both edges first, so that neither chevron's edge cuts into the other's face.
    for chevron in chevrons:
        d.poly(chevron, "#0E3F45", stroke="#0E3F45", width=7)
    for chevron in chevrons:
        d.poly(chevron, CREAM, stroke=CREAM, width=1)
    return d


def plate():
    d = Drawing(64, 64, "number plate: dark face r 27 centred (32,32); numeral #FFF3DA")
    rimmed_disc(d, 32, 32, 30, "#4F4D53", depth=0)
    return d


def info():
    d = Drawing(112, 112, "village information button: round, an i drawn as shapes, face centre (56,54)")
    rimmed_disc(d, 56, 54, 52, DEEP_TEAL, depth=5)
    d.path("M18,50 A38,38 0 0 1 94,50 L94,54 A38,34 0 0 0 18,54 Z", TEAL, opacity=0.6)
    # The i: a dot and a stem with a small foot, cream with a dark-teal edge.
    d.circle(56, 31, 7.5, "#0E3F45")
    d.circle(56, 31, 5.5, CREAM)
    stem = [(48, 45), (62, 45), (62, 74), (67, 74), (67, 81), (45, 81), (45, 74), (50, 74), (50, 52), (48, 52)]
    d.poly(stem, CREAM, stroke="#0E3F45", width=3)
    return d


# The fog bank's columns from FOG_REPEAT_FROM to its right edge repeat without a seam.
FOG_W, FOG_REPEAT_FROM = 2600, 600


def fog():
    """A bank of cloud 2600 x 1080: clear at its left edge, solid from x 600, and from there on a
    pattern that repeats every 2000 columns, so the columns 600-2600 can be laid again and again to the
    right of the picture to cover any width."""
    d = Drawing(FOG_W, 1080, "fog bank: feathered left edge (x 0-600); columns 600-2600 repeat to the right")
    body = "#F6EFE4"
    shadow = "#E7DCCD"
    period = FOG_W - FOG_REPEAT_FROM
    d.rect(0, 0, FOG_W, 1080, d.linear("feather", [(0, body, 0.0), (0.04, body, 0.1), (0.1, body, 0.4),
                                                   (0.17, body, 0.8), (0.23, body, 1.0), (1, body, 1.0)], 0, 0, 1, 0))
    rnd = random.Random(2600)
    # Soft round puffs along the edge, the nearer the edge the fainter.
    puff = d.radial("puff", [(0, "#FFFFFF", 1.0), (0.6, "#FBF6EE", 0.85), (1, "#FBF6EE", 0.0)])
    # (They stay left of the repeating stretch.)
    for _ in range(60):
        y = rnd.uniform(-60, 1140)
        r = rnd.uniform(60, 150)
        x = rnd.uniform(180, FOG_REPEAT_FROM - r)
        d.circle(x, y, r, puff, opacity=min(1.0, max(0.0, (x - 120) / 500)))
    # Clouds in two tones on the solid part; one that crosses either end of the repeating stretch is
    # drawn at the other end too, so the stretch joins itself.
    for _ in range(90):
        x = rnd.uniform(FOG_REPEAT_FROM, FOG_W)
        y = rnd.uniform(-40, 1120)
        w = rnd.uniform(160, 360)
        h = w * rnd.uniform(0.3, 0.45)
        for shift in (0, -period, period):
            cx = x + shift
            reach = w / 2 + h
            if shift and (cx + reach < FOG_REPEAT_FROM or cx - reach > FOG_W):
                continue
            _cloud(d, cx, y, w, h, shadow)
    return d


def _cloud(d, x, y, w, h, shadow):
    pts = []
    for k in range(5):
        cx = x - w / 2 + w * (k + 0.5) / 5
        cy = y - h * 0.35 * (1 - abs(k - 2) / 2.5)
        pts.append((cx, cy, h * (0.42 + 0.2 * (1 - abs(k - 2) / 2))))
    for cx, cy, r in pts:
        d.circle(cx + 4, cy + 6, r, shadow, opacity=0.7)
    for cx, cy, r in pts:
        d.circle(cx, cy, r, "#FBF7F0")
    for cx, cy, r in pts[:3]:
        d.circle(cx - r * 0.2, cy - r * 0.25, r * 0.6, "#FFFFFF", opacity=0.8)


def sprites():
    return {
        "Map_ButtonPillar": pillar,
        "Map_ButtonLocked": locked,
        "Map_ButtonGem": gem,
        "Map_Arrow": arrow,
        "Map_StepLeft": lambda: step(False),
        "Map_StepRight": lambda: step(True),
        "Map_LevelPlate": plate,
        "Map_InfoButton": info,
        "Map_Fog": fog,
    }
