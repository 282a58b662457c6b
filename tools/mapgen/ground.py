"""The ground of the map: one tile per village, `Map_Ground_<n>`, its x range by 1080.

The land runs from dry ochre in the west to lush green in the east; along the
top lie the valley's boulder hills (temples on the crests further east), on
the plain dry cracked earth in the west and paddy plots in the east, tufts and
pebbles everywhere, and the river's dry sandy bed exactly where the river
pictures lie. The water itself is never painted here.

Everything is laid out once over the whole map and each tile draws what
touches its range, shifted to its own pixels: shapes that cross an edge are
drawn by both tiles, and the colours are a function of x alone, so the tiles
join without a seam.
"""
import math
import random

from art import DARK_LEAF, GREY, INK, LEAF, LINE, OCHRE, SAND, UMBER, boulder, bush, tuft


from course import BED_W, MAP_H, MAP_W
from geom import bounds, ellipse_points
from svg import Drawing, mix

SEED = 9360
# The land's colour from west (0) to east (1): dusty ochre to leaf green.
LAND = [(0.0, "#D9B77A"), (0.2, "#D4B873"), (0.42, "#C2B66B"), (0.62, "#A9B666"), (0.8, "#93B762"),
        (1.0, "#84B55E")]
BED = "#EAD2A0"
BED_EDGE = "#C29A5E"
BED_MID = "#F2DEB3"


def land(x):
    t = max(0.0, min(1.0, x / MAP_W))
    for (t0, c0), (t1, c1) in zip(LAND, LAND[1:]):
        if t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0))
    return LAND[-1][1]


def wet(x):
    """How green the east is at x, 0 in the west to 1 in the east."""
    return max(0.0, min(1.0, (x / MAP_W - 0.15) / 0.75))


class Feature:
    """One thing on the ground, drawn by every tile its box touches."""

    def __init__(self, box, draw, layer):
        self.box, self.draw, self.layer = box, draw, layer


class Ground:
    def __init__(self, layout, grid):
        self.layout = layout
        self.grid = grid
        self.rnd = random.Random(SEED)
        self.features = []
        self._hills()
        self._fields()
        self._bed()
        self._small_things()

    def add(self, box, draw, layer):
        self.features.append(Feature(box, draw, layer))

    # The far side of the valley: a chain of boulder hills along the top edge.
    def _hills(self):
        x = -80.0
        k = 0
        while x < MAP_W + 80:
            w = self.rnd.uniform(300, 520)
            h = self.rnd.uniform(120, 190)
            cx = x + w / 2
            seed = self.rnd.random()
            temple = wet(cx) > 0.2 and k % 3 == 1
            self.add((cx - w / 2 - 10, 0, cx + w / 2 + 10, h + 60), self._hill(cx, w, h, seed, temple), 0)
            x += w * self.rnd.uniform(0.62, 0.8)
            k += 1

    def _hill(self, cx, w, h, seed, temple):
        def draw(d, ox):
            rnd = random.Random(seed)
            x = cx - ox
            base = 150 + h * 0.25
            g = wet(cx)
            far = mix("#C9A77A", "#A7A57E", g)
            pts = []
            for i in range(25):
                t = i / 24
                pts.append((x - w / 2 + w * t, base - h * math.sin(math.pi * t) ** 0.8))
            pts += [(x + w / 2, base + 40), (x - w / 2, base + 40)]
            d.poly(pts, far)
            d.poly([(px, py) for px, py in pts if px <= x - w * 0.05] + [(x - w * 0.05, base + 40)],
                   mix(far, "#F2DDB3", 0.25))
            # Boulders piled on the hill.
            for j in range(int(w / 70)):
                t = rnd.uniform(0.15, 0.85)
                bx = x - w / 2 + w * t
                top = base - h * math.sin(math.pi * t) ** 0.8
                r = rnd.uniform(20, 38)
                boulder(d, rnd, bx, top + r * 0.6, r, r * 0.78, light=mix(SAND, "#FFF3DA", 0.2),
                        dark=mix(OCHRE, SAND, 0.4), width=1.6)
            for j in range(int(w / 90)):
                t = rnd.uniform(0.2, 0.8)
                bx = x - w / 2 + w * t
                top = base - h * math.sin(math.pi * t) ** 0.8 + rnd.uniform(20, 50)
                bush(d, rnd, bx, top, 40, 22, light=mix(LEAF, OCHRE, 0.55 * (1 - g)),
                     dark=mix(DARK_LEAF, UMBER, 0.45 * (1 - g)), blobs=3)
            if temple:
                tx, ty = x + rnd.uniform(-w * 0.12, w * 0.12), base - h * 0.92
                tower(d, tx, ty, 34, 78)
        return draw

    # Fields on the plain: cracked earth in the dry west, paddy plots in the green east.
    def _fields(self):
        for _ in range(2600):
            x = self.rnd.uniform(0, MAP_W)
            y = self.rnd.uniform(260, MAP_H - 20)
            g = wet(x)
            if self.rnd.random() < g:
                w, h = self.rnd.uniform(110, 200), self.rnd.uniform(50, 80)
                box = (x - w / 2, y - h / 2, x + w / 2, y + h / 2)
                if self.grid.free(box, 8):
                    self.grid.mark_box(box)
                    self.add(box, self._paddy(x, y, w, h, self.rnd.random()), 1)
            else:
                w, h = self.rnd.uniform(90, 170), self.rnd.uniform(40, 70)
                box = (x - w / 2, y - h / 2, x + w / 2, y + h / 2)
                if self.grid.free(box, 8) and self.rnd.random() < 0.5:
                    self.grid.mark_box(box)
                    self.add(box, self._cracks(x, y, w, h, self.rnd.random()), 1)

    def _paddy(self, cx, cy, w, h, seed):
        """A few paddy plots leaning a little, in greens close to the land's, between low earth bunds."""
        def draw(d, ox):
            rnd = random.Random(seed)
            x = cx - ox
            g = wet(cx)
            ground = land(cx)
            bund = mix(ground, "#E9D7A6", 0.35)
            skew = rnd.uniform(-0.25, 0.25) * h
            outline = [(x - w / 2 + skew, cy - h / 2), (x + w / 2 + skew, cy - h / 2), (x + w / 2 - skew, cy + h / 2),
                       (x - w / 2 - skew, cy + h / 2)]
            d.poly(outline, bund, opacity=0.8)
            cols = 2 if w > 150 else 1
            for i in range(cols):
                for j in range(2):
                    u0, u1 = i / cols + 0.03, (i + 1) / cols - 0.03
                    v0, v1 = j / 2 + 0.07, (j + 1) / 2 - 0.07

                    def at(u, v):
                        top = (outline[0][0] + (outline[1][0] - outline[0][0]) * u, cy - h / 2)
                        bottom = (outline[3][0] + (outline[2][0] - outline[3][0]) * u, cy + h / 2)
                        return (top[0] + (bottom[0] - top[0]) * v, top[1] + (bottom[1] - top[1]) * v)
                    plot = [at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)]
                    base = mix(ground, mix(LEAF, "#9CC36A", rnd.random()), 0.45 + 0.35 * g)
                    d.poly(plot, base)
                    for r in range(1, 4):
                        a, b = at(u0 + 0.04, v0 + (v1 - v0) * r / 4), at(u1 - 0.04, v0 + (v1 - v0) * r / 4)
                        d.line(a[0], a[1], b[0], b[1], mix(base, DARK_LEAF, 0.25), 1.3, opacity=0.6)
        return draw

    def _cracks(self, cx, cy, w, h, seed):
        def draw(d, ox):
            rnd = random.Random(seed)
            x = cx - ox
            base = mix(land(cx), OCHRE, 0.28)
            pts = ellipse_points(x, cy, w / 2, h / 2, 16, wobble=lambda k: 0.85 + 0.3 * ((k * 7919 + int(seed * 97)) % 10) / 10)
            d.poly(pts, base, opacity=0.55)
            line = mix(base, UMBER, 0.5)
            for _ in range(4):
                px, py = x + rnd.uniform(-w * 0.3, w * 0.3), cy + rnd.uniform(-h * 0.25, h * 0.25)
                seg = [(px, py)]
                for _ in range(3):
                    px += rnd.uniform(-w * 0.16, w * 0.16)
                    py += rnd.uniform(-h * 0.18, h * 0.18)
                    seg.append((px, py))
                d.polyline(seg, line, 1.4, opacity=0.6)
        return draw

    # The river bed: sandy banks under every channel, pebbles along it.
    def _bed(self):
        for line in self.layout.courses():
            x0, y0, x1, y1 = bounds(line)
            r = BED_W / 2 + 8
            self.add((x0 - r, y0 - r, x1 + r, y1 + r), self._bed_line(line), 2)

    def _bed_line(self, line):
        pts = line[::2] + [line[-1]]

        def draw(d, ox):
            local = [(x - ox, y) for x, y in pts]
            d.polyline(local, BED_EDGE, BED_W + 10)
            d.polyline(local, BED, BED_W)
            d.polyline(local, BED_MID, BED_W * 0.4, opacity=0.8)
        return draw

    def _small_things(self):
        # Pebbles along the beds.
        for line in self.layout.courses():
            for i in range(0, len(line), 9):
                x, y = line[i]
                if self.rnd.random() < 0.6:
                    a = self.rnd.uniform(0, 2 * math.pi)
                    r = self.rnd.uniform(0, BED_W / 2 - 4)
                    px, py = x + r * math.cos(a), y + r * math.sin(a)
                    s = self.rnd.uniform(2.2, 4.2)
                    self.add((px - s, py - s, px + s, py + s), self._pebble(px, py, s), 3)
        # Tufts and stones on the plain.
        for _ in range(5200):
            x = self.rnd.uniform(0, MAP_W)
            y = self.rnd.uniform(230, MAP_H - 6)
            s = self.rnd.uniform(8, 15)
            box = (x - s, y - s, x + s, y + 2)
            if not self.grid.free(box, 2):
                continue
            if self.rnd.random() < 0.8:
                g = wet(x)
                colour = mix(mix("#A98F55", "#8FA55A", g), mix(DARK_LEAF, "#6E9A48", 0.5), g * self.rnd.random())
                self.add(box, self._tuft(x, y, s, colour, self.rnd.uniform(-0.3, 0.3)), 3)
            else:
                self.add(box, self._pebble(x, y, s * 0.35, mix(GREY, SAND, 0.5)), 3)

    @staticmethod
    def _pebble(x, y, s, colour=None):
        colour = colour or mix(OCHRE, SAND, 0.5)

        def draw(d, ox):
            d.ellipse(x - ox, y, s, s * 0.7, colour)
            d.ellipse(x - ox - s * 0.3, y - s * 0.25, s * 0.4, s * 0.25, mix(colour, "#FFF3DA", 0.5))
        return draw

    @staticmethod
    def _tuft(x, y, s, colour, lean):
        def draw(d, ox):
            tuft(d, x - ox, y, s, colour, lean)
        return draw

    def tile(self, x0, x1):
        """The picture of the ground from x0 to x1."""
        w = x1 - x0
        d = Drawing(w, MAP_H, f"map ground from x {x0} to {x1}")
        stops = [(k / 4, land(x0 + w * k / 4)) for k in range(5)]
        fill = d.linear("land", stops, 0, 0, 1, 0)
        d.rect(0, 0, w, MAP_H, fill)
        for layer in range(4):
            if layer == 1:
                # The plain laps up against the hills' feet in a soft wave (a function of x, so the tiles
                # agree), then a haze lies over the far side of the valley.
                start = (x0 // 20 - 1) * 20
                wave = [(x - x0, foot_of_hills(x)) for x in range(start, x1 + 41, 20)]
                d.poly(wave + [(w + 20, 470), (-20, 470)], d.linear("foot", stops, 0, 0, 1, 0))
                d.rect(0, 0, w, 460, d.linear("haze", [(0, "#FFF3DA", 0.45), (1, "#FFF3DA", 0.0)], 0, 0, 0, 1))
            for f in self.features:
                if f.layer == layer and f.box[2] > x0 and f.box[0] < x1:
                    f.draw(d, x0)
        return d


def foot_of_hills(x):
    """Where the plain meets the hills at x."""
    return 214 + 14 * math.sin(2 * math.pi * x / 880) + 8 * math.sin(2 * math.pi * x / 330 + 1.3)


def tower(d, x, y, w, h):
    """A stepped temple tower standing on (x, y): tiers with ledges and niches, a vaulted crown with
    gold finials, in temple grey lit from the left."""
    tiers = 6
    light, dark = mix(GREY, "#FFF3DA", 0.45), mix(GREY, UMBER, 0.15)
    ledge = mix(GREY, INK, 0.25)
    body_h = h * 0.86
    for i in range(tiers):
        t0, t1 = i / tiers, (i + 1) / tiers
        bw = w * (1 - 0.5 * t0)
        tw = w * (1 - 0.5 * t1)
        yb, yt = y - body_h * t0, y - body_h * t1
        pts = [(x - bw / 2, yb), (x - tw / 2, yt), (x + tw / 2, yt), (x + bw / 2, yb)]
        d.poly(pts, dark, stroke=LINE, width=1.2)
        d.poly([(x - bw / 2, yb), (x - tw / 2, yt), (x - tw * 0.08, yt), (x - bw * 0.08, yb)], light)
        # The ledge on top of the tier, a little wider than it.
        d.rect(x - tw / 2 - w * 0.03, yt - 2, tw + w * 0.06, 4, ledge)
        # Niches: dark arched openings, fewer up the tower.
        n = 3 if i < 2 else (2 if i < 4 else 1)
        nh = (yb - yt) * 0.5
        for j in range(n):
            nx = x + (j - (n - 1) / 2) * tw / (n + 0.6)
            nw = max(2.5, tw * 0.12)
            d.rect(nx - nw / 2, yt + (yb - yt) * 0.3, nw, nh, mix(INK, GREY, 0.35), rx=nw / 2)
    top = y - body_h
    cw = w * 0.5
    crown = f"M{x - cw / 2:.1f},{top:.1f} L{x - cw / 2:.1f},{top - h * 0.07:.1f} " \
            f"A{cw / 2:.1f},{h * 0.07:.1f} 0 0 1 {x + cw / 2:.1f},{top - h * 0.07:.1f} L{x + cw / 2:.1f},{top:.1f} Z"
    d.path(crown, dark, stroke=LINE, width=1.2)
    for j in (-1, 0, 1):
        fx = x + j * cw * 0.3
        fy = top - h * 0.14 + abs(j) * h * 0.03
        d.line(fx, fy + 4, fx, fy - 3, LINE, 1.2)
        d.circle(fx, fy - 3, max(1.6, w * 0.035), "#E9B341", stroke=LINE, width=0.8)
