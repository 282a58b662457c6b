"""Palette and shape helpers shared by the map's pictures.

The look is the game's: flat shapes in two tones, the lit part on the left
(the light comes from the west), a thin darker outline only where a shape
must read against the ground. Every colour is a palette colour or a blend of
two of them.
"""
import math

from geom import clip_left, ellipse_points, rounded_rect
from svg import Drawing, mix, shade

# The art-direction palette.
SAND, OCHRE, UMBER = "#E8C07A", "#C98B4A", "#8A5A2B"
TEAL, DEEP_TEAL = "#2FA6A0", "#1C6F78"
LEAF, DARK_LEAF = "#7BB661", "#3F7F3A"
CREAM, PEACH, ROSE = "#FFF3DA", "#F7B58B", "#C96D7C"
GREY = "#8C8A8F"
# Blends used throughout.
INK = "#3B2410"  # darkest line colour (numerals, edges)
LINE = mix(UMBER, INK, 0.45)
STONE_LIGHT = mix(GREY, CREAM, 0.45)
STONE_DARK = mix(GREY, INK, 0.25)
CLAY = mix(OCHRE, ROSE, 0.45)  # red clay walls
ROOF = mix(ROSE, UMBER, 0.35)  # terracotta tiles
THATCH = mix(SAND, OCHRE, 0.35)
WOOD = mix(UMBER, OCHRE, 0.3)
GOLD = "#E9B341"


def two_tone(d, points, light, dark, split=None, outline=None, width=2.0):
    """A shape in its dark tone with the part left of `split` (default: 40 % across) in its light tone."""
    xs = [p[0] for p in points]
    if split is None:
        split = min(xs) + 0.42 * (max(xs) - min(xs))
    if outline:
        d.poly(points, dark, stroke=outline, width=width)
    else:
        d.poly(points, dark)
    lit = clip_left(points, split)
    d.poly(lit, light)


def wobble(rnd, amount):
    """A per-point radius factor for hand-made outlines."""
    table = [1 + rnd.uniform(-amount, amount) for _ in range(64)]
    return lambda k: table[k % 64]


def boulder(d, rnd, cx, cy, rx, ry, light=None, dark=None, outline=LINE, width=2.0, n=20):
    """A rounded granite boulder resting with its bottom at cy + ry."""
    light = light or mix(SAND, CREAM, 0.15)
    dark = dark or mix(OCHRE, SAND, 0.35)
    pts = ellipse_points(cx, cy, rx, ry, n, wobble=wobble(rnd, 0.05))
    two_tone(d, pts, light, dark, split=cx - rx * 0.05, outline=outline, width=width)
    # A small highlight high on the lit side.
    d.ellipse(cx - rx * 0.4, cy - ry * 0.45, rx * 0.22, ry * 0.14, mix(light, CREAM, 0.55), opacity=0.8)


def tuft(d, x, y, size, colour, lean=0.0):
    """Three blades of grass rising from (x, y)."""
    pts = []
    for k, (dx, h) in enumerate(((-0.5, 0.7), (0.0, 1.0), (0.5, 0.75))):
        bx = x + dx * size * 0.5
        tip = (bx + (dx * 0.6 + lean) * size * 0.5, y - h * size)
        pts = [(bx - size * 0.12, y), tip, (bx + size * 0.12, y)]
        d.poly(pts, colour)


def leaf(cx, cy, length, width, angle, bend=0.25):
    """Points of a pointed leaf from (cx, cy) outwards at `angle` (radians, 0 = right, y down)."""
    out = []
    n = 8
    ca, sa = math.cos(angle), math.sin(angle)
    side = []
    for i in range(n + 1):
        t = i / n
        along = t * length
        across = math.sin(math.pi * t) * width / 2
        droop = bend * length * t * t
        side.append((along, across, droop))
    for along, across, droop in side:
        out.append((cx + along * ca - across * sa, cy + along * sa + across * ca + droop))
    for along, across, droop in reversed(side[1:-1]):
        out.append((cx + along * ca + across * sa, cy + along * sa - across * ca + droop))
    return out


def palm(d, rnd, x, y, height, lush=1.0, lean=0.0, trunk=None):
    """A coconut palm rooted at (x, y): a curved ringed trunk and a crown of fronds."""
    trunk = trunk or mix(UMBER, OCHRE, 0.35)
    top = (x + lean * height, y - height)
    pts_l, pts_r = [], []
    for i in range(9):
        t = i / 8
        cx = x + lean * height * t * t
        cy = y - height * t
        w = (0.09 - 0.045 * t) * height * 0.55 + 2
        pts_l.append((cx - w, cy))
        pts_r.append((cx + w, cy))
    d.poly(pts_l + list(reversed(pts_r)), trunk, stroke=LINE, width=1.6)
    d.poly(pts_l + [(p[0] - (p[0] - q[0]) * 0.45, p[1]) for p, q in zip(reversed(pts_r), reversed(pts_l))][::-1],
           mix(trunk, SAND, 0.35))
    for i in range(1, 8):
        t = i / 8
        cx = x + lean * height * t * t
        cy = y - height * t
        w = (0.09 - 0.045 * t) * height * 0.55 + 2
        d.line(cx - w, cy, cx + w, cy + 1, mix(trunk, INK, 0.35), 1.2)
    green = mix(DARK_LEAF, OCHRE, 0.55 * (1 - lush))
    light = mix(LEAF, SAND, 0.5 * (1 - lush))
    fronds = 7
    for k in range(fronds):
        a = math.radians(-170 + 160 * k / (fronds - 1)) + rnd.uniform(-0.08, 0.08)
        length = height * (0.42 + 0.08 * rnd.random())
        colour = light if k % 2 else green
        d.poly(leaf(top[0], top[1], length, length * 0.22, a, bend=0.32 + 0.2 * (1 - lush)), colour,
               stroke=mix(DARK_LEAF, INK, 0.4), width=1.2)
    d.circle(top[0], top[1] + 2, height * 0.045 + 2, mix(UMBER, OCHRE, 0.2))


def bush(d, rnd, x, y, w, h, light=LEAF, dark=DARK_LEAF, outline=None, blobs=5):
    """A round shrub sitting on (x, y), made of overlapping blobs."""
    outline = outline or mix(DARK_LEAF, INK, 0.45)
    pieces = []
    for k in range(blobs):
        t = (k + 0.5) / blobs
        bx = x - w / 2 + w * t + rnd.uniform(-w * 0.05, w * 0.05)
        r = h * (0.42 + 0.18 * math.sin(math.pi * t)) * rnd.uniform(0.9, 1.05)
        by = y - r * 0.9 - h * 0.1 * math.sin(math.pi * t)
        pieces.append((bx, by, r))
    for bx, by, r in pieces:
        d.circle(bx, by, r + 1.6, outline)
    for bx, by, r in pieces:
        d.circle(bx, by, r, dark)
    for bx, by, r in pieces:
        d.circle(bx - r * 0.28, by - r * 0.25, r * 0.62, light)


def house(d, x, y, w, wall_h, roof_h, wall=CLAY, roof=ROOF, door=None, flat=False):
    """A small village house standing on (x, y): lit front wall, shaded side, tiled or flat roof."""
    front = rounded_rect(x - w / 2, y - wall_h, w * 0.66, wall_h, 2, 1)
    side = [(x - w / 2 + w * 0.66, y - wall_h), (x + w / 2, y - wall_h - wall_h * 0.08), (x + w / 2, y - 2),
            (x - w / 2 + w * 0.66, y)]
    d.poly(side, shade(wall, -0.22), stroke=LINE, width=1.6)
    d.poly(front, wall, stroke=LINE, width=1.6)
    door = door or shade(wall, -0.5)
    dw = w * 0.16
    d.rect(x - w / 2 + w * 0.33 - dw / 2, y - wall_h * 0.62, dw, wall_h * 0.62, door, rx=dw * 0.4)
    if flat:
        d.rect(x - w / 2 - 3, y - wall_h - 6, w + 6, 7, shade(wall, 0.18), stroke=LINE, width=1.4)
        return
    ridge = y - wall_h - roof_h
    roof_pts = [(x - w / 2 - 5, y - wall_h + 2), (x - w / 2 + w * 0.2, ridge), (x + w / 2 - w * 0.1, ridge - 2),
                (x + w / 2 + 5, y - wall_h - wall_h * 0.06)]
    two_tone(d, roof_pts, shade(roof, 0.18), roof, split=x - w * 0.05, outline=LINE, width=1.6)
    # Rows of tiles along the roof.
    for k in range(1, 4):
        t = k / 4
        left = (roof_pts[0][0] + (roof_pts[1][0] - roof_pts[0][0]) * t, roof_pts[0][1] + (roof_pts[1][1] - roof_pts[0][1]) * t)
        right = (roof_pts[3][0] + (roof_pts[2][0] - roof_pts[3][0]) * t, roof_pts[3][1] + (roof_pts[2][1] - roof_pts[3][1]) * t)
        d.line(left[0] + 2, left[1], right[0] - 2, right[1], shade(roof, -0.2), 1.1)


# Room round every standing picture, so that nothing touches its edge; the ground it stands on lies
# BELOW_FOOT above the bottom edge, whose middle is the picture's foot.
PAD, BELOW_FOOT = 4, 8


def padded_size(w, h, scale=1.0):
    """The picture size of a design w x h drawn at `scale` with its margins."""
    return (int(round(w * scale)) + 2 * PAD, int(round(h * scale)) + PAD + BELOW_FOOT)


def standing(w, h, note, draw, scale=1.0):
    """A standing picture: the design (w x h, drawn by draw(d)) at `scale` inside its margins."""
    W, H = padded_size(w, h, scale)
    d = Drawing(W, H, f"{note}: foot (bottom centre) at ({W // 2},{H})")
    transform = f"translate({PAD},{PAD})" + (f" scale({scale:.4f})" if scale != 1.0 else "")
    with d.group(transform):
        draw(d)
    return d


def rimmed_disc(d, cx, cy, r, face, rim=GOLD, depth=3):
    """A round plate or button: a dark drop below, a gold rim with a light inner ring, and its face."""
    d.circle(cx, cy + depth, r, mix(LINE, INK, 0.4))
    d.circle(cx, cy, r, rim)
    d.circle(cx - 0.5, cy - 0.5, r - 1.5 - depth / 3, mix(rim, CREAM, 0.35))
    d.circle(cx, cy, r - 2.5 - depth, shade(rim, -0.35))
    d.circle(cx, cy, r - 3 - depth, face)
