"""Scenery that grows in as levels are solved, the idle villagers and the
drifting decorations.

Every picture stands on its foot, the middle of its bottom edge, which is the
point the layout gives and the point it grows from. Sizes are native pixels
(map units at scale 1).
"""
import math
import random

from art import (CLAY, CREAM, DARK_LEAF, DEEP_TEAL, GOLD, GREY, INK, LEAF, LINE, OCHRE, PEACH, ROSE,
                 SAND, STONE_DARK, STONE_LIGHT, TEAL, THATCH, UMBER, WOOD, boulder, bush, house, leaf, padded_size,
                 palm, standing, tuft, two_tone)
from geom import ellipse_points, rounded_rect
from svg import mix, shade


def _shadow(d, x, y, rx, ry=None):
    """A soft shadow on the ground under a picture's foot (kept within the picture's bottom margin)."""
    d.ellipse(x, y - 1, rx, ry or min(rx * 0.22, 6), "#5A4A2A", opacity=0.22)


def palms(seed, shadow, trees):
    """A drawing of palms: shadow (x, y, rx) under them and trees as (x, y, height, lushness, lean)."""
    def draw(d):
        rnd = random.Random(seed)
        _shadow(d, *shadow)
        for x, y, height, lush, lean in trees:
            palm(d, rnd, x, y, height, lush=lush, lean=lean)
    return draw


palm_one = palms(11, (62, 168, 30), [(60, 168, 108, 1.0, 0.1)])
palm_pair = palms(12, (90, 176, 50), [(68, 176, 90, 1.0, -0.12), (108, 176, 104, 1.0, 0.08)])
palm_dry = palms(13, (56, 158, 26), [(54, 158, 100, 0.25, 0.12)])


def banana(d):
    rnd = random.Random(14)
    _shadow(d, 50, 106, 36)
    for x, lean in ((44, -0.1), (62, 0.1)):
        d.poly([(x - 5, 106), (x - 3, 50), (x + 3, 50), (x + 5, 106)], mix(LEAF, SAND, 0.3), stroke=LINE, width=1.4)
        for k in range(5):
            a = math.radians(-160 + 140 * k / 4) + lean
            d.poly(leaf(x, 52, 38, 18, a, bend=0.45), LEAF if k % 2 else mix(LEAF, DARK_LEAF, 0.5),
                   stroke=mix(DARK_LEAF, INK, 0.4), width=1.2)
            d.line(x, 52, x + 32 * math.cos(a), 52 + 32 * math.sin(a) + 8, mix(LEAF, CREAM, 0.4), 1.1)


def mango(d):
    rnd = random.Random(15)
    _shadow(d, 70, 146, 44)
    d.poly([(62, 146), (64, 100), (58, 80), (66, 80), (70, 98), (78, 80), (84, 82), (76, 102), (78, 146)], WOOD,
           stroke=LINE, width=1.6)
    bush(d, rnd, 68, 112, 66, 80, blobs=5)
    for _ in range(7):
        x, y = rnd.uniform(24, 116), rnd.uniform(34, 96)
        d.ellipse(x, y, 4, 5, GOLD, stroke=mix(OCHRE, INK, 0.3), width=1)


def shrub(d):
    rnd = random.Random(16)
    _shadow(d, 40, 58, 32)
    bush(d, rnd, 42, 58, 52, 40, blobs=4)


def jasmine(d):
    rnd = random.Random(17)
    _shadow(d, 36, 58, 30)
    bush(d, rnd, 36, 58, 44, 38, blobs=4)
    for _ in range(12):
        x, y = rnd.uniform(12, 60), rnd.uniform(24, 50)
        for k in range(5):
            a = 2 * math.pi * k / 5
            d.circle(x + 2.6 * math.cos(a), y + 2.6 * math.sin(a), 1.8, "#FFFFFF")
        d.circle(x, y, 1.3, GOLD)


def marigolds(d):
    rnd = random.Random(18)
    _shadow(d, 40, 34, 36)
    for _ in range(9):
        x = rnd.uniform(10, 70)
        tuft(d, x, 34, 12, mix(LEAF, DARK_LEAF, 0.4), rnd.uniform(-0.3, 0.3))
    for _ in range(11):
        x, y = rnd.uniform(10, 70), rnd.uniform(10, 26)
        c = GOLD if rnd.random() < 0.5 else mix(GOLD, ROSE, 0.45)
        d.circle(x, y, 5.4, shade(c, -0.25))
        d.circle(x - 0.8, y - 0.8, 4.2, c)
        d.circle(x, y, 1.6, shade(c, -0.4))


def lotus_pond(d):
    rnd = random.Random(19)
    d.ellipse(70, 34, 68, 24, mix(UMBER, OCHRE, 0.4))
    d.ellipse(70, 32, 64, 21, mix(GREY, STONE_LIGHT, 0.3))
    d.ellipse(70, 33, 56, 17, DEEP_TEAL)
    d.ellipse(68, 32, 52, 14, TEAL)
    for x, y, r in ((46, 30, 8), (88, 36, 9), (66, 40, 7), (98, 26, 6), (36, 38, 6)):
        d.path(f"M{x},{y} L{x + r},{y - 2} A{r},{r * 0.55} 0 1 1 {x + r},{y + 2} Z", LEAF, stroke=DARK_LEAF, width=1)
    for x, y in ((58, 28), (84, 31), (44, 37)):
        d.poly([(x - 7, y), (x - 4, y - 8), (x, y - 3), (x + 4, y - 8), (x + 7, y), (x, y + 2)],
               mix(PEACH, ROSE, 0.3), stroke=mix(ROSE, INK, 0.35), width=1)
        d.poly([(x - 3, y - 1), (x, y - 9), (x + 3, y - 1)], mix(PEACH, CREAM, 0.4))


def paddy(d):
    d.poly([(4, 62), (20, 22), (146, 22), (130, 62)], mix(SAND, OCHRE, 0.3), stroke=LINE, width=1.4)
    for i, (x0, x1) in enumerate(((24, 86), (90, 142))):
        top, bottom = 26, 58
        pts = [(x0 - 14 + 4, bottom), (x0 + 2, top), (x1 - 2, top), (x1 - 14 - 4, bottom)]
        d.poly(pts, mix(LEAF, TEAL, 0.25) if i else LEAF)
        for r in range(4):
            y = top + 5 + r * 8
            d.line(x0 - 2 - r * 3, y, x1 - 8 - r * 3, y, DARK_LEAF, 1.6, opacity=0.7)
            for k in range(6):
                x = x0 + 4 - r * 3 + k * (x1 - x0 - 16) / 5
                d.line(x, y, x - 1, y - 5, mix(DARK_LEAF, LEAF, 0.3), 1.3)


def haystack(d):
    _shadow(d, 36, 58, 30)
    pts = [(8, 58), (10, 36), (22, 16), (36, 8), (50, 16), (62, 36), (64, 58)]
    two_tone(d, pts, mix(THATCH, CREAM, 0.3), THATCH, split=34, outline=LINE, width=1.6)
    for y in (30, 44):
        d.line(12, y, 60, y, shade(THATCH, -0.25), 1.4)
    d.poly([(30, 10), (36, 0), (42, 10)], shade(THATCH, -0.2))


def hut(d):
    _shadow(d, 50, 88, 46)
    d.poly(rounded_rect(18, 48, 64, 40, 3, 1), mix(SAND, CREAM, 0.3), stroke=LINE, width=1.6)
    d.poly([(56, 48), (82, 48), (82, 88), (56, 88)], mix(SAND, OCHRE, 0.35))
    d.rect(30, 62, 14, 26, mix(UMBER, INK, 0.2), rx=5)
    roof = [(6, 54), (50, 10), (94, 54), (86, 58), (50, 24), (14, 58)]
    d.poly([(6, 54), (50, 10), (94, 54)], THATCH, stroke=LINE, width=1.6)
    d.poly([(6, 54), (50, 10), (50, 54)], mix(THATCH, CREAM, 0.3))
    for k in range(1, 5):
        y = 10 + 44 * k / 5
        d.line(50 - 44 * k / 5, y, 50 + 44 * k / 5, y, shade(THATCH, -0.2), 1.2)


def clay_house(d):
    _shadow(d, 55, 94, 50)
    house(d, 55, 94, 96, 46, 34)


def stall(d):
    rnd = random.Random(20)
    _shadow(d, 50, 78, 46)
    d.rect(12, 44, 76, 30, mix(WOOD, SAND, 0.3), stroke=LINE, width=1.6)
    for x in (14, 84):
        d.rect(x, 20, 4, 58, WOOD)
    stripes = [ROSE, CREAM, ROSE, CREAM, ROSE, CREAM]
    for i, c in enumerate(stripes):
        x0 = 6 + i * 15
        d.poly([(x0, 24), (x0 + 15, 24), (x0 + 15, 34), (x0 + 7.5, 38), (x0, 34)], c, stroke=LINE, width=1)
    d.poly([(4, 26), (50, 8), (96, 26)], mix(ROSE, UMBER, 0.2), stroke=LINE, width=1.4)
    for k in range(7):
        x = 20 + k * 10
        c = (GOLD, mix(GOLD, ROSE, 0.5), LEAF, "#FFFFFF")[k % 4]
        d.circle(x, 42, 4.5, c, stroke=shade(c, -0.35), width=1)


def shrine(d):
    _shadow(d, 35, 88, 32)
    d.rect(10, 70, 50, 18, STONE_DARK, stroke=LINE, width=1.4)
    d.rect(10, 70, 30, 18, STONE_LIGHT)
    d.rect(16, 36, 38, 36, GREY, stroke=LINE, width=1.4)
    d.rect(16, 36, 22, 36, STONE_LIGHT)
    d.rect(28, 48, 14, 24, mix(INK, UMBER, 0.3), rx=6)
    d.circle(35, 58, 3, GOLD)
    two_tone(d, [(8, 38), (35, 8), (62, 38)], STONE_LIGHT, GREY, split=35, outline=LINE, width=1.4)
    d.circle(35, 6, 3, GOLD)


def lamp(d):
    """A stone lamp pillar: a slender tapering column ringed with little lamp cups, a flame on top."""
    _shadow(d, 20, 98, 16)
    d.rect(7, 88, 26, 10, STONE_DARK, stroke=LINE, width=1.2)
    d.rect(7, 88, 15, 10, STONE_LIGHT)
    column = [(13, 88), (15, 24), (25, 24), (27, 88)]
    two_tone(d, column, STONE_LIGHT, GREY, split=20, outline=LINE, width=1.2)
    for i, y in enumerate((78, 64, 50, 36)):
        half = 9 - i * 1.2
        d.path(f"M{20 - half},{y} Q20,{y + 7} {20 + half},{y}", mix(GREY, STONE_LIGHT, 0.3), stroke=LINE, width=1)
        for x in (20 - half, 20 + half):
            d.circle(x, y - 1.5, 2.2, GOLD)
    d.path("M10,24 Q20,30 30,24 Z", GREY, stroke=LINE, width=1.2)
    glow = d.radial("flame", [(0, "#FFE08A", 1.0), (1, "#FFE08A", 0.0)])
    d.circle(20, 13, 10, glow)
    d.poly([(20, 4), (24, 13), (20, 20), (16, 13)], GOLD)
    d.poly([(20, 9), (22, 14), (20, 17), (18, 14)], "#FFF3DA")


def bell_frame(d):
    _shadow(d, 35, 88, 32)
    for x in (10, 56):
        d.rect(x, 14, 5, 74, WOOD, stroke=LINE, width=1.2)
    d.rect(4, 10, 62, 7, shade(WOOD, -0.1), stroke=LINE, width=1.2)
    d.line(35, 17, 35, 28, INK, 2)
    bell = [(22, 62), (24, 40), (28, 32), (35, 28), (42, 32), (46, 40), (48, 62), (51, 66), (19, 66)]
    two_tone(d, bell, "#F2C75C", "#C8912E", split=33, outline=mix(UMBER, INK, 0.4), width=1.6)
    d.circle(35, 69, 3.5, mix(UMBER, INK, 0.4))


def jars(d):
    _shadow(d, 36, 48, 34)
    for x, y, r in ((22, 46, 15), (50, 46, 15), (36, 30, 12)):
        body = ellipse_points(x, y - r, r, r, 20)
        two_tone(d, body, mix(CLAY, SAND, 0.3), CLAY, split=x - 2, outline=LINE, width=1.4)
        d.rect(x - r * 0.42, y - 2 * r - 4, r * 0.84, 6, shade(CLAY, -0.2), stroke=LINE, width=1.2)
        d.line(x - r * 0.8, y - r * 1.1, x + r * 0.8, y - r * 1.1, shade(CLAY, 0.35), 1.6)


def potter(d):
    _shadow(d, 40, 54, 38)
    d.ellipse(30, 46, 22, 7, WOOD, stroke=LINE, width=1.4)
    d.ellipse(30, 43, 20, 6, mix(WOOD, SAND, 0.3))
    vase = [(22, 42), (20, 32), (24, 24), (28, 20), (32, 20), (36, 24), (40, 32), (38, 42)]
    two_tone(d, vase, mix(CLAY, SAND, 0.35), CLAY, split=29, outline=LINE, width=1.4)
    for x, y, r in ((58, 50, 9), (70, 50, 7), (64, 38, 7)):
        body = ellipse_points(x, y - r, r, r, 16)
        two_tone(d, body, mix(CLAY, SAND, 0.3), shade(CLAY, -0.1), split=x - 1, outline=LINE, width=1.2)


def one_boulder(d):
    rnd = random.Random(21)
    _shadow(d, 45, 68, 42)
    boulder(d, rnd, 45, 40, 42, 28)


def boulder_pile(d):
    rnd = random.Random(22)
    _shadow(d, 70, 98, 64)
    boulder(d, rnd, 44, 74, 40, 24)
    boulder(d, rnd, 96, 72, 38, 26)
    boulder(d, rnd, 70, 40, 30, 22)
    boulder(d, rnd, 74, 14, 14, 11)


def goat(d):
    _shadow(d, 28, 42, 22)
    body = ellipse_points(28, 24, 17, 10, 18)
    for x in (16, 22, 34, 40):
        d.rect(x - 1.8, 28, 3.6, 14, mix(UMBER, INK, 0.3))
    two_tone(d, body, "#FFF8EC", "#E2D6C4", split=30, outline=LINE, width=1.4)
    d.poly([(40, 20), (48, 10), (54, 14), (52, 22), (44, 26)], "#F2EADC", stroke=LINE, width=1.4)
    d.poly([(47, 10), (44, 2), (48, 8)], mix(UMBER, INK, 0.2), stroke=LINE, width=1)
    d.circle(50, 14, 1.3, INK)
    d.poly([(12, 20), (8, 14), (14, 18)], "#E2D6C4", stroke=LINE, width=1)


def cow(d):
    _shadow(d, 40, 54, 34)
    for x in (20, 28, 50, 58):
        d.rect(x - 2.5, 34, 5, 20, mix(GREY, INK, 0.2))
    body = rounded_rect(14, 16, 50, 24, 11, 3)
    two_tone(d, body, "#F4EEE6", "#D6CEC4", split=38, outline=LINE, width=1.5)
    d.ellipse(30, 26, 7, 5, mix(UMBER, OCHRE, 0.4), opacity=0.8)
    d.poly([(60, 20), (72, 16), (78, 26), (70, 34), (62, 30)], "#EDE6DC", stroke=LINE, width=1.5)
    d.path("M66,16 Q62,6 68,4 M72,16 Q78,6 74,4", None, stroke=mix(UMBER, INK, 0.2), width=2.4)
    d.circle(72, 24, 1.5, INK)
    d.line(14, 20, 8, 34, LINE, 1.6)
    # A painted horn tip and a neck bell.
    d.circle(66, 36, 3, GOLD, stroke=LINE, width=1)


def cart(d):
    _shadow(d, 50, 58, 46)
    d.poly([(12, 26), (74, 26), (80, 36), (16, 38)], mix(WOOD, SAND, 0.25), stroke=LINE, width=1.5)
    d.poly([(12, 26), (20, 10), (70, 10), (74, 26)], THATCH, stroke=LINE, width=1.5)
    d.line(78, 34, 98, 40, WOOD, 3)
    for x in (30, 62):
        d.circle(x, 44, 13, shade(WOOD, -0.15), stroke=LINE, width=1.5)
        d.circle(x, 44, 9, mix(WOOD, SAND, 0.35))
        for k in range(4):
            a = math.pi * k / 4
            d.line(x - 9 * math.cos(a), 44 - 9 * math.sin(a), x + 9 * math.cos(a), 44 + 9 * math.sin(a), WOOD, 1.6)
        d.circle(x, 44, 2.5, WOOD)


def well(d):
    _shadow(d, 35, 58, 32)
    d.ellipse(35, 46, 30, 12, STONE_DARK, stroke=LINE, width=1.4)
    d.rect(5, 32, 60, 14, GREY)
    d.rect(5, 32, 34, 14, STONE_LIGHT)
    d.ellipse(35, 32, 30, 10, mix(GREY, STONE_LIGHT, 0.5), stroke=LINE, width=1.4)
    d.ellipse(35, 32, 22, 6, mix(DEEP_TEAL, INK, 0.5))
    for x in (12, 58):
        d.rect(x - 2, 6, 4, 28, WOOD)
    d.rect(8, 4, 54, 5, WOOD, stroke=LINE, width=1)
    d.line(35, 9, 35, 24, INK, 1.4)
    d.rect(30, 22, 10, 8, CLAY, stroke=LINE, width=1)


def baskets(d):
    _shadow(d, 36, 42, 32)
    for x, y, w, h in ((20, 42, 28, 18), (50, 42, 30, 20), (36, 26, 24, 14)):
        pts = [(x - w / 2, y - h), (x + w / 2, y - h), (x + w / 2 - 3, y), (x - w / 2 + 3, y)]
        two_tone(d, pts, mix(THATCH, CREAM, 0.25), THATCH, split=x, outline=LINE, width=1.3)
        for k in range(1, 3):
            yy = y - h * k / 3
            d.line(x - w / 2 + 1, yy, x + w / 2 - 1, yy, shade(THATCH, -0.3), 1.1)
        d.ellipse(x, y - h, w / 2, 3, shade(THATCH, -0.15), stroke=LINE, width=1)


def coracle_beached(d):
    _shadow(d, 30, 38, 28)
    dome = [(4, 36), (8, 22), (18, 12), (30, 9), (42, 12), (52, 22), (56, 36)]
    two_tone(d, dome, mix(WOOD, SAND, 0.3), WOOD, split=28, outline=LINE, width=1.5)
    for k in range(1, 5):
        x = 4 + 52 * k / 5
        d.line(x, 36, 30 + (x - 30) * 0.5, 11, shade(WOOD, -0.25), 1.1)
    d.line(6, 28, 54, 28, shade(WOOD, -0.25), 1.1)
    d.line(40, 36, 58, 16, mix(WOOD, SAND, 0.4), 3)


def mandapa(d):
    _shadow(d, 65, 108, 60)
    d.rect(6, 92, 118, 16, STONE_DARK, stroke=LINE, width=1.4)
    d.rect(6, 92, 70, 16, STONE_LIGHT)
    for x in (18, 46, 74, 102):
        d.rect(x, 40, 12, 52, GREY, stroke=LINE, width=1.2)
        d.rect(x, 40, 6, 52, STONE_LIGHT)
        d.rect(x - 3, 36, 18, 6, GREY, stroke=LINE, width=1)
    d.rect(4, 26, 122, 12, GREY, stroke=LINE, width=1.4)
    d.rect(4, 26, 70, 12, STONE_LIGHT)
    two_tone(d, [(10, 26), (30, 8), (100, 8), (120, 26)], STONE_LIGHT, GREY, split=62, outline=LINE, width=1.4)
    d.circle(65, 6, 4, GOLD, stroke=LINE, width=1)


# Idle villagers and animals. Each is drawn standing, facing left, and is meant to bob or sway a little.
def _person(d, x, foot, cloth, cloth2, skin="#B07A52", hair=INK, height=62, item=None):
    _shadow(d, x, foot, 16)
    body = [(x - 13, foot - 2), (x - 9, foot - height * 0.62), (x + 9, foot - height * 0.62), (x + 13, foot - 2)]
    two_tone(d, body, cloth, shade(cloth, -0.2), split=x - 1, outline=LINE, width=1.4)
    d.poly([(x - 10, foot - height * 0.62), (x + 10, foot - height * 0.62), (x + 8, foot - height * 0.4),
            (x - 8, foot - height * 0.4)], cloth2, stroke=LINE, width=1.2)
    d.circle(x, foot - height * 0.75, height * 0.13, skin, stroke=LINE, width=1.4)
    d.path(f"M{x - height * 0.13},{foot - height * 0.76} A{height * 0.13},{height * 0.13} 0 0 1 {x + height * 0.13},"
           f"{foot - height * 0.76} Z", hair)


def water_carrier(d):
    _person(d, 25, 88, mix(ROSE, PEACH, 0.3), DEEP_TEAL, height=66)
    pot = ellipse_points(25, 22, 11, 9, 16)
    two_tone(d, pot, mix(CLAY, SAND, 0.3), CLAY, split=23, outline=LINE, width=1.3)
    d.rect(20, 10, 10, 4, shade(CLAY, -0.2))
    d.line(14, 48, 18, 30, "#B07A52", 3)


def child(d):
    _person(d, 20, 68, LEAF, CREAM, height=48)
    d.line(28, 40, 36, 24, "#B07A52", 3)
    d.circle(37, 22, 3, "#B07A52")


def ferryman(d):
    _shadow(d, 36, 98, 24)
    shell = [(40, 14), (58, 22), (66, 40), (64, 62), (54, 74), (40, 78)]
    _person(d, 32, 98, DARK_LEAF, OCHRE, height=74)
    two_tone(d, shell + [(36, 46)], mix(WOOD, SAND, 0.3), WOOD, split=50, outline=LINE, width=1.5)
    for k in range(1, 4):
        d.line(40 + k * 6, 16 + k * 4, 44 + k * 5, 76 - k * 2, shade(WOOD, -0.25), 1.1)
    d.line(10, 30, 24, 98, mix(WOOD, SAND, 0.4), 2.6)
    d.rect(24, 20, 16, 4, TEAL)


def peacock(d):
    _shadow(d, 36, 68, 28)
    tail = [(40, 60), (8, 52), (2, 34), (10, 16), (26, 8), (44, 12), (54, 26), (52, 46)]
    d.poly(tail, mix(DARK_LEAF, TEAL, 0.5), stroke=mix(DARK_LEAF, INK, 0.4), width=1.4)
    for x, y in ((12, 36), (20, 22), (34, 16), (46, 24), (22, 46), (36, 32), (46, 42)):
        d.circle(x, y, 4.2, GOLD)
        d.circle(x, y, 2.6, DEEP_TEAL)
    d.ellipse(48, 50, 10, 13, "#2B6FA8", stroke=LINE, width=1.2)
    d.poly([(50, 40), (54, 22), (60, 20), (58, 40)], "#2B6FA8", stroke=LINE, width=1.2)
    d.poly([(60, 20), (68, 23), (60, 25)], GOLD)
    d.circle(57, 22, 1.3, "#FFFFFF")
    for k in range(3):
        d.line(55 + k * 2, 19, 53 + k * 3, 12, "#2B6FA8", 1.2)
    for x in (44, 52):
        d.line(x, 62, x, 68, mix(GREY, INK, 0.3), 1.8)


# Decorations that drift: a round boat with its rower, and a small flock of birds.
def deco_coracle(d):
    d.ellipse(26, 22, 24, 12, "#1C6F78", opacity=0.35)
    d.ellipse(26, 20, 22, 11, WOOD, stroke=LINE, width=1.5)
    d.ellipse(26, 18, 18, 8, mix(WOOD, SAND, 0.35))
    for k in range(4):
        a = math.pi * k / 4
        d.line(26 - 18 * math.cos(a), 18 - 8 * math.sin(a), 26 + 18 * math.cos(a), 18 + 8 * math.sin(a),
               shade(WOOD, -0.2), 1)
    d.circle(26, 10, 6, "#B07A52", stroke=LINE, width=1.2)
    d.rect(21, 12, 10, 10, DARK_LEAF, rx=3)
    d.line(14, 4, 40, 28, mix(WOOD, SAND, 0.4), 2.2)


def deco_birds(d):
    for x, y, s in ((20, 28, 1.0), (52, 16, 0.8), (78, 34, 0.9), (104, 22, 0.7)):
        d.path(f"M{x - 12 * s},{y} Q{x - 6 * s},{y - 7 * s} {x},{y} Q{x + 6 * s},{y - 7 * s} {x + 12 * s},{y}",
               None, stroke=mix(INK, UMBER, 0.3), width=2.6 * s)


SCENERY = {
    "Map_Scenery_Palm": ((130, 170), palm_one),
    "Map_Scenery_PalmPair": ((180, 180), palm_pair),
    "Map_Scenery_PalmDry": ((120, 160), palm_dry),
    "Map_Scenery_Banana": ((100, 110), banana),
    "Map_Scenery_MangoTree": ((140, 150), mango),
    "Map_Scenery_Bush": ((80, 62), shrub),
    "Map_Scenery_Jasmine": ((72, 62), jasmine),
    "Map_Scenery_Marigolds": ((80, 38), marigolds),
    "Map_Scenery_LotusPond": ((140, 60), lotus_pond),
    "Map_Scenery_Paddy": ((150, 66), paddy),
    "Map_Scenery_Haystack": ((72, 60), haystack),
    "Map_Scenery_Hut": ((100, 92), hut),
    "Map_Scenery_ClayHouse": ((110, 96), clay_house),
    "Map_Scenery_Stall": ((100, 80), stall),
    "Map_Scenery_Shrine": ((70, 90), shrine),
    "Map_Scenery_Lamp": ((40, 100), lamp),
    "Map_Scenery_Bell": ((70, 90), bell_frame),
    "Map_Scenery_Jars": ((72, 50), jars),
    "Map_Scenery_PotterWheel": ((80, 56), potter),
    "Map_Scenery_Boulder": ((90, 70), one_boulder),
    "Map_Scenery_Boulders": ((140, 100), boulder_pile),
    "Map_Scenery_Goat": ((60, 44), goat),
    "Map_Scenery_Cow": ((82, 56), cow),
    "Map_Scenery_Cart": ((100, 60), cart),
    "Map_Scenery_Well": ((70, 60), well),
    "Map_Scenery_Baskets": ((72, 44), baskets),
    "Map_Scenery_Coracle": ((60, 40), coracle_beached),
    "Map_Scenery_Mandapa": ((130, 110), mandapa),
}

IDLE = {
    "Map_Idle_WaterCarrier": ((50, 90), water_carrier),
    "Map_Idle_Child": ((44, 70), child),
    "Map_Idle_Ferryman": ((72, 100), ferryman),
    "Map_Idle_Peacock": ((72, 70), peacock),
}

DECO = {
    "Map_Deco_Coracle": ((52, 36), deco_coracle),
    "Map_Deco_Birds": ((120, 44), deco_birds),
}


def size_of(name, table):
    (w, h), _ = table[name]
    return padded_size(w, h)


def drawing(name, table):
    (w, h), draw = table[name]
    return standing(w, h, name[4:].replace("_", " ").lower(), draw)
