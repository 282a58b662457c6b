"""Each village's landmark on the map: a small picture of what its puzzle
backdrop and its story are about, standing on its foot (bottom centre).
"""
import math
import random

from art import (CLAY, CREAM, DARK_LEAF, DEEP_TEAL, GOLD, GREY, INK, LEAF, LINE, OCHRE, PEACH, ROOF, ROSE, SAND,
                 STONE_DARK, STONE_LIGHT, TEAL, THATCH, UMBER, WOOD, boulder, bush, house, leaf, padded_size,
                 palm, standing, two_tone)
from geom import ellipse_points, rounded_rect
from ground import tower
from svg import mix, shade


def _base(d, w, h, colour, y=None, ry=20):
    """The patch of ground the landmark stands on."""
    y = y if y is not None else h - ry
    d.ellipse(w / 2, y, w / 2 - 4, ry, shade(colour, -0.18))
    d.ellipse(w / 2 - 4, y - 3, w / 2 - 12, ry - 4, colour)


def hosapete(d):
    """Red clay houses round a little market: a striped stall, a peanut pan, jasmine garlands."""
    rnd = random.Random(1)
    w, h = 300, 250
    _base(d, w, h, mix(SAND, OCHRE, 0.25))
    palm(d, rnd, 244, 214, 118, lush=0.35, lean=0.06)
    house(d, 86, 150, 96, 48, 34)
    house(d, 196, 142, 104, 52, 36, wall=mix(CLAY, ROSE, 0.2))
    house(d, 140, 190, 92, 44, 30, wall=mix(CLAY, SAND, 0.2))
    # Jasmine garlands across the fronts.
    for x0, x1, y in ((52, 112, 112), (160, 224, 100), (108, 164, 156)):
        for k in range(9):
            t = k / 8
            d.circle(x0 + (x1 - x0) * t, y + 7 * math.sin(math.pi * t), 2.4, "#FFFFFF", stroke=mix(LEAF, INK, 0.3),
                     width=0.8)
    # The market stall.
    sx, sy = 62, 226
    d.rect(sx - 40, sy - 30, 80, 30, mix(WOOD, SAND, 0.3), stroke=LINE, width=1.6)
    for x in (sx - 38, sx + 34):
        d.rect(x, sy - 58, 4, 58, WOOD)
    for i in range(6):
        x0 = sx - 46 + i * 15.5
        d.poly([(x0, sy - 58), (x0 + 15.5, sy - 58), (x0 + 15.5, sy - 48), (x0 + 7.7, sy - 44), (x0, sy - 48)],
               ROSE if i % 2 == 0 else CREAM, stroke=LINE, width=1)
    for k in range(7):
        c = (GOLD, mix(GOLD, ROSE, 0.5), LEAF, "#FFFFFF")[k % 4]
        d.circle(sx - 30 + k * 10, sy - 33, 4.5, c, stroke=shade(c, -0.35), width=1)
    # The peanut seller's wide pan on its fire, with a curl of smoke.
    px, py = 212, 232
    d.ellipse(px, py, 30, 8, mix(INK, UMBER, 0.2))
    d.ellipse(px, py - 4, 28, 8, mix(UMBER, INK, 0.35), stroke=LINE, width=1.4)
    for k in range(10):
        d.ellipse(px - 18 + k * 4, py - 5 + (k % 3) - 1, 3, 2, mix(SAND, OCHRE, 0.4))
    d.poly([(px - 10, py + 6), (px, py - 2), (px + 10, py + 6)], GOLD)
    for k in range(3):
        d.circle(px + 6 + k * 5, py - 22 - k * 14, 6 + k * 2, "#FFFFFF", opacity=0.55 - k * 0.12)


def huligi(d):
    """Round granite boulders glowing gold, a potter's corner with jars, goats in the shade."""
    rnd = random.Random(2)
    w, h = 300, 260
    _base(d, w, h, mix(SAND, OCHRE, 0.3))
    gold_light, gold_dark = mix(SAND, "#FFF3DA", 0.25), mix(OCHRE, SAND, 0.3)
    for cx, cy, rx, ry in ((92, 196, 70, 48), (190, 190, 64, 50), (140, 140, 54, 42), (214, 128, 40, 32),
                           (122, 90, 34, 28), (150, 60, 22, 18)):
        boulder(d, rnd, cx, cy, rx, ry, light=gold_light, dark=gold_dark, width=2.2)
    # A child on top waving, a goat napping below.
    d.circle(150, 30, 7, "#B07A52", stroke=LINE, width=1.2)
    d.poly([(143, 52), (145, 36), (155, 36), (157, 52)], LEAF, stroke=LINE, width=1.2)
    d.line(156, 40, 166, 28, "#B07A52", 3)
    # The potter's jars and wheel at the foot.
    for x, y, r in ((236, 236, 14), (258, 238, 12), (246, 214, 11), (30, 236, 12)):
        body = ellipse_points(x, y - r, r, r, 18)
        two_tone(d, body, mix(CLAY, SAND, 0.3), CLAY, split=x - 2, outline=LINE, width=1.4)
        d.rect(x - r * 0.4, y - 2 * r - 4, r * 0.8, 5, shade(CLAY, -0.2), stroke=LINE, width=1)
    d.ellipse(56, 240, 18, 6, WOOD, stroke=LINE, width=1.2)
    vase = [(50, 236), (48, 226), (52, 218), (60, 218), (64, 226), (62, 236)]
    two_tone(d, vase, mix(CLAY, SAND, 0.35), CLAY, split=56, outline=LINE, width=1.2)
    gx, gy = 170, 244
    body = ellipse_points(gx, gy - 9, 16, 9, 16)
    two_tone(d, body, "#FFF8EC", "#E2D6C4", split=gx, outline=LINE, width=1.3)
    d.poly([(gx + 12, gy - 12), (gx + 24, gy - 14), (gx + 26, gy - 6), (gx + 14, gy - 4)], "#F2EADC", stroke=LINE,
           width=1.2)


def sanapur(d):
    """Paddy terraces stepping down a hillside, water lines between them, a farmer's hut on top."""
    rnd = random.Random(3)
    w, h = 320, 240
    _base(d, w, h, mix(SAND, LEAF, 0.35))
    greens = [mix(LEAF, SAND, 0.15), LEAF, mix(LEAF, TEAL, 0.2), mix(LEAF, DARK_LEAF, 0.3)]
    for i in range(4):
        top = 70 + i * 38
        x0, x1 = 60 - i * 16, 260 + i * 16
        pts = [(x0, top + 36)]
        for k in range(13):
            t = k / 12
            pts.append((x0 + (x1 - x0) * t, top + 8 * math.sin(math.pi * t * 1.2 + i) - 6 * math.sin(math.pi * t)))
        pts.append((x1, top + 36))
        d.poly(pts, mix(OCHRE, SAND, 0.4), stroke=LINE, width=1.4)
        inner = [(px, py + 6) for px, py in pts[1:-1]]
        d.poly(inner + [(x1 - 6, top + 30), (x0 + 6, top + 30)], greens[i])
        for r in range(3):
            yy = top + 12 + r * 6
            d.line(x0 + 14, yy + 2, x1 - 14, yy + 2, mix(greens[i], DARK_LEAF, 0.35), 1.2, opacity=0.7)
        d.polyline([(px, py + 5) for px, py in pts[1:-1]], mix(TEAL, CREAM, 0.3), 2, opacity=0.6)
    hx, hy = 160, 74
    d.poly(rounded_rect(hx - 24, hy - 30, 48, 30, 3, 1), mix(SAND, CREAM, 0.3), stroke=LINE, width=1.4)
    d.poly([(hx - 34, hy - 26), (hx, hy - 58), (hx + 34, hy - 26)], THATCH, stroke=LINE, width=1.4)
    d.poly([(hx - 34, hy - 26), (hx, hy - 58), (hx, hy - 26)], mix(THATCH, CREAM, 0.3))
    d.rect(hx - 6, hy - 18, 12, 18, mix(UMBER, INK, 0.2), rx=4)
    for x, y in ((58, 76), (264, 70)):
        d.poly([(x - 16, y), (x - 14, y - 20), (x - 4, y - 36), (x + 4, y - 36), (x + 14, y - 20), (x + 16, y)],
               mix(THATCH, CREAM, 0.2), stroke=LINE, width=1.4)
    palm(d, rnd, 262, 206, 100, lush=0.8, lean=0.04)


def anegundi(d):
    """Old stone walls with a gate, and the great banyan by the well, its roots hanging down."""
    rnd = random.Random(4)
    w, h = 320, 280
    _base(d, w, h, mix(SAND, LEAF, 0.2))
    # The banyan: a wide crown on a thick trunk, aerial roots dropping.
    d.poly([(196, 250), (200, 170), (188, 150), (206, 150), (216, 164), (226, 150), (242, 152), (228, 172),
            (232, 250)], mix(WOOD, UMBER, 0.3), stroke=LINE, width=1.8)
    for x in (166, 180, 246, 260, 274):
        d.line(x, 140, x + rnd.uniform(-3, 3), 240 + rnd.uniform(-6, 6), mix(WOOD, SAND, 0.25), 2.4)
    bush(d, rnd, 214, 164, 150, 100, blobs=6)
    for _ in range(9):
        x, y = rnd.uniform(160, 270), rnd.uniform(80, 140)
        d.circle(x, y, rnd.uniform(7, 11), mix(DARK_LEAF, LEAF, 0.3), opacity=0.7)
    # The wall: a long run of old stone with battlements and an arched gate.
    wl, wr, top, bottom = 18, 190, 150, 250
    d.rect(wl, top, wr - wl, bottom - top, mix(GREY, OCHRE, 0.25), stroke=LINE, width=1.8)
    for x in range(wl, wr, 22):
        d.rect(x + 2, top - 14, 14, 15, mix(GREY, OCHRE, 0.25), stroke=LINE, width=1.4)
    for row in range(5):
        y = top + 12 + row * 19
        off = 0 if row % 2 else 11
        d.line(wl + 2, y, wr - 2, y, mix(GREY, INK, 0.3), 1.1, opacity=0.6)
        for x in range(wl + off, wr, 22):
            d.line(x, y, x, y + 19, mix(GREY, INK, 0.3), 1.1, opacity=0.6)
    d.rect(wl, top, 60, bottom - top, mix(STONE_LIGHT, SAND, 0.3), opacity=0.55)
    d.path("M82,250 L82,204 A22,22 0 0 1 126,204 L126,250 Z", mix(INK, UMBER, 0.4), stroke=LINE, width=1.6)
    d.path("M78,204 A26,26 0 0 1 130,204", None, stroke=mix(STONE_LIGHT, SAND, 0.4), width=4)
    # The well by the tree.
    d.ellipse(276, 252, 24, 9, STONE_DARK, stroke=LINE, width=1.4)
    d.rect(252, 240, 48, 12, GREY)
    d.ellipse(276, 240, 24, 8, mix(GREY, STONE_LIGHT, 0.5), stroke=LINE, width=1.4)
    d.ellipse(276, 240, 17, 5, mix(DEEP_TEAL, INK, 0.5))
    # Baskets on the doorstep.
    for x in (40, 150):
        pts = [(x - 13, 236), (x + 13, 236), (x + 10, 252), (x - 10, 252)]
        two_tone(d, pts, mix(THATCH, CREAM, 0.25), THATCH, split=x, outline=LINE, width=1.2)


def bukkasagara(d):
    """The wide still lake the river feeds, round boats and lotus on it, steps down to the water."""
    rnd = random.Random(5)
    w, h = 340, 220
    d.ellipse(170, 140, 166, 74, mix(SAND, OCHRE, 0.3))
    d.ellipse(170, 136, 156, 64, mix(GREY, STONE_LIGHT, 0.4), stroke=LINE, width=1.4)
    d.ellipse(170, 140, 146, 56, DEEP_TEAL)
    d.ellipse(166, 137, 140, 50, TEAL)
    for k in range(9):
        x, y = rnd.uniform(60, 280), rnd.uniform(112, 170)
        d.line(x - 10, y, x + 10, y, "#BFE8DF", 2, opacity=0.7)
    for x, y, r in ((92, 160, 10), (118, 170, 8), (238, 156, 11), (262, 140, 8), (210, 172, 7)):
        d.path(f"M{x},{y} L{x + r},{y - 2} A{r},{r * 0.55} 0 1 1 {x + r},{y + 2} Z", LEAF, stroke=DARK_LEAF, width=1)
    for x, y in ((104, 156), (248, 150)):
        d.poly([(x - 8, y), (x - 5, y - 9), (x, y - 3), (x + 5, y - 9), (x + 8, y), (x, y + 2)], mix(PEACH, ROSE, 0.3),
               stroke=mix(ROSE, INK, 0.35), width=1)
    for cx, cy in ((150, 124), (204, 116)):
        d.ellipse(cx, cy + 4, 22, 10, "#15565E", opacity=0.5)
        d.ellipse(cx, cy, 20, 9, WOOD, stroke=LINE, width=1.4)
        d.ellipse(cx, cy - 1, 16, 6, mix(WOOD, SAND, 0.35))
        d.circle(cx, cy - 8, 5, "#B07A52", stroke=LINE, width=1.1)
        d.rect(cx - 4, cy - 4, 8, 7, DARK_LEAF, rx=2)
        d.line(cx - 10, cy - 14, cx + 14, cy + 8, mix(WOOD, SAND, 0.4), 2)
    # Stone steps (a ghat) at the near shore.
    for i in range(3):
        d.rect(130 + i * 8, 190 + i * 8, 80 - i * 16, 9, STONE_LIGHT if i % 2 == 0 else GREY, stroke=LINE, width=1)
    # Fishers' huts on the far shore.
    for hx, hy in ((60, 96), (284, 92)):
        d.poly(rounded_rect(hx - 20, hy - 24, 40, 24, 3, 1), mix(SAND, CREAM, 0.3), stroke=LINE, width=1.3)
        d.poly([(hx - 28, hy - 20), (hx, hy - 48), (hx + 28, hy - 20)], THATCH, stroke=LINE, width=1.3)
        d.poly([(hx - 28, hy - 20), (hx, hy - 48), (hx, hy - 20)], mix(THATCH, CREAM, 0.3))
    palm(d, rnd, 40, 124, 74, lush=0.85, lean=-0.08)
    palm(d, rnd, 304, 120, 70, lush=0.85, lean=0.08)


def ramasagar(d):
    """Gardens: leaning coconut palms, banana leaves wide as umbrellas, flower beds round a drum pavilion."""
    rnd = random.Random(6)
    w, h = 320, 260
    _base(d, w, h, mix(LEAF, SAND, 0.3))
    palm(d, rnd, 88, 226, 132, lush=1.0, lean=-0.1)
    palm(d, rnd, 234, 226, 126, lush=1.0, lean=0.1)
    # The pavilion with its drum.
    px, py = 160, 206
    d.rect(px - 56, py, 112, 14, STONE_DARK, stroke=LINE, width=1.4)
    d.rect(px - 56, py, 64, 14, STONE_LIGHT)
    for x in (px - 46, px - 16, px + 14, px + 40):
        d.rect(x, py - 58, 8, 58, mix(WOOD, SAND, 0.3), stroke=LINE, width=1.2)
    two_tone(d, [(px - 66, py - 56), (px - 30, py - 92), (px + 30, py - 92), (px + 66, py - 56)], mix(ROOF, CREAM, 0.2),
             ROOF, split=px, outline=LINE, width=1.5)
    d.ellipse(px, py - 18, 16, 7, mix(WOOD, UMBER, 0.2), stroke=LINE, width=1.2)
    d.rect(px - 16, py - 18, 32, 18, mix(ROSE, UMBER, 0.2))
    d.ellipse(px, py, 16, 6, mix(WOOD, UMBER, 0.3), stroke=LINE, width=1.2)
    d.ellipse(px, py - 18, 14, 5, CREAM)
    # Banana clumps and flower beds.
    for bx in (96, 226):
        for k in range(5):
            a = math.radians(-165 + 150 * k / 4)
            d.poly(leaf(bx, 170, 46, 22, a, bend=0.4), LEAF if k % 2 else mix(LEAF, DARK_LEAF, 0.5),
                   stroke=mix(DARK_LEAF, INK, 0.4), width=1.2)
        d.poly([(bx - 4, 226), (bx - 3, 170), (bx + 3, 170), (bx + 4, 226)], mix(LEAF, SAND, 0.3), stroke=LINE,
               width=1.2)
    for x0 in (20, 210):
        for k in range(8):
            x = x0 + 12 + k * 11
            c = GOLD if k % 2 else mix(GOLD, ROSE, 0.5)
            d.circle(x, 238 - (k % 2) * 4, 5, shade(c, -0.25))
            d.circle(x - 0.8, 237 - (k % 2) * 4, 4, c)


def achalpur(d):
    """A quiet hill above the river with a lookout and the bell that rings only when the river rises."""
    rnd = random.Random(7)
    w, h = 280, 300
    # A round-shouldered hill with soft feet.
    hill = []
    for k in range(41):
        t = k / 40
        u = 2 * t - 1
        hill.append((2 + 276 * t, 300 - 132 * math.exp(-3.2 * u ** 4)))
    hill[0] = (2, 300)
    hill[-1] = (278, 300)
    d.poly(hill, mix(LEAF, DARK_LEAF, 0.3), stroke=LINE, width=1.8)
    d.poly([(x, y) for x, y in hill if x <= 140] + [(140, 300)], mix(LEAF, SAND, 0.35))
    d.path("M60,290 Q110,250 140,176", None, stroke=mix(LEAF, SAND, 0.55), width=6, opacity=0.5)
    for cx, cy, rx, ry in ((60, 262, 30, 22), (228, 250, 34, 24)):
        boulder(d, rnd, cx, cy, rx, ry)
    # Steps winding up.
    for i in range(6):
        x = 96 + i * 8 + (i % 2) * 10
        d.rect(x, 280 - i * 22, 34, 8, STONE_LIGHT, stroke=LINE, width=1)
    # The bell tower on the crest.
    tx, ty = 140, 172
    d.rect(tx - 40, ty - 10, 80, 14, STONE_DARK, stroke=LINE, width=1.4)
    d.rect(tx - 40, ty - 10, 46, 14, STONE_LIGHT)
    for x in (tx - 32, tx + 22):
        d.rect(x, ty - 110, 10, 100, GREY, stroke=LINE, width=1.3)
        d.rect(x, ty - 110, 5, 100, STONE_LIGHT)
    d.rect(tx - 40, ty - 122, 80, 14, GREY, stroke=LINE, width=1.4)
    two_tone(d, [(tx - 46, ty - 122), (tx, ty - 160), (tx + 46, ty - 122)], STONE_LIGHT, GREY, split=tx,
             outline=LINE, width=1.4)
    d.circle(tx, ty - 164, 4, GOLD, stroke=LINE, width=1)
    d.line(tx, ty - 108, tx, ty - 96, INK, 2)
    bell = [(tx - 18, ty - 40), (tx - 16, ty - 70), (tx - 10, ty - 84), (tx, ty - 96), (tx + 10, ty - 84),
            (tx + 16, ty - 70), (tx + 18, ty - 40), (tx + 22, ty - 34), (tx - 22, ty - 34)]
    two_tone(d, bell, "#F2C75C", "#C8912E", split=tx - 2, outline=mix(UMBER, INK, 0.4), width=1.8)
    d.line(tx - 14, ty - 52, tx + 14, ty - 52, mix("#C8912E", UMBER, 0.3), 1.6)
    d.circle(tx, ty - 30, 5, mix(UMBER, INK, 0.4))
    d.poly([(tx - 4, ty - 88), (tx - 8, ty - 70), (tx - 6, ty - 60)], "#FFF3DA", opacity=0.7)
    # A rope down to the ground for the children to pull.
    d.line(tx + 6, ty - 30, tx + 28, ty - 2, mix(WOOD, SAND, 0.5), 1.6)
    bush(d, rnd, 52, 206, 50, 28, blobs=3)
    bush(d, rnd, 236, 210, 56, 30, blobs=3)


def hampi(d):
    """Carved stone halls among boulders and the temple towers, with old water channels at the foot."""
    rnd = random.Random(8)
    w, h = 360, 320
    _base(d, w, h, mix(LEAF, SAND, 0.3))
    for cx, cy, rx, ry in ((60, 252, 34, 28), (318, 250, 36, 30), (300, 204, 24, 20)):
        boulder(d, rnd, cx, cy, rx, ry)
    # The big tower behind, a smaller one to the side.
    tower(d, 196, 210, 120, 190)
    tower(d, 86, 206, 64, 110)
    # The pillared hall in front.
    hx0, hx1, top, bottom = 72, 300, 214, 290
    d.rect(hx0 - 10, bottom - 4, hx1 - hx0 + 20, 14, STONE_DARK, stroke=LINE, width=1.5)
    d.rect(hx0 - 10, bottom - 4, 130, 14, STONE_LIGHT)
    n = 8
    for i in range(n):
        x = hx0 + (hx1 - hx0) * i / (n - 1) - 6
        d.rect(x, top + 10, 12, bottom - top - 14, GREY, stroke=LINE, width=1.2)
        d.rect(x, top + 10, 6, bottom - top - 14, STONE_LIGHT)
        d.rect(x - 3, top + 6, 18, 6, GREY, stroke=LINE, width=1)
        for y in (top + 30, top + 52):
            d.line(x + 1, y, x + 11, y, STONE_DARK, 1.2)
    d.rect(hx0 - 14, top - 8, hx1 - hx0 + 28, 16, GREY, stroke=LINE, width=1.5)
    d.rect(hx0 - 14, top - 8, 140, 16, STONE_LIGHT)
    for i in range(12):
        x = hx0 - 8 + i * 21
        d.rect(x, top - 16, 12, 9, mix(GREY, STONE_LIGHT, 0.4), stroke=LINE, width=1)
    # The old stone channel in front, a little water in it.
    d.rect(40, 302, 280, 12, STONE_DARK, stroke=LINE, width=1.2)
    d.rect(44, 305, 272, 6, TEAL)
    palm(d, rnd, 54, 300, 84, lush=1.0, lean=-0.04)


LANDMARKS = {
    "Map_Landmark_1": ((300, 250), hosapete),
    "Map_Landmark_2": ((300, 260), huligi),
    "Map_Landmark_3": ((320, 240), sanapur),
    "Map_Landmark_4": ((320, 280), anegundi),
    "Map_Landmark_5": ((340, 220), bukkasagara),
    "Map_Landmark_6": ((320, 260), ramasagar),
    "Map_Landmark_7": ((280, 300), achalpur),
    "Map_Landmark_8": ((360, 320), hampi),
}


def size_of(name, scale=1.0):
    (w, h), _ = LANDMARKS[name]
    return padded_size(w, h, scale)


def drawing(name, scale=1.0):
    """The landmark drawn at `scale` of its design size (where its village has less room)."""
    (w, h), draw = LANDMARKS[name]
    note = f"landmark of village {name[-1]}, {draw.__doc__.splitlines()[0].rstrip('.')}"
    return standing(w, h, note, draw, scale)
