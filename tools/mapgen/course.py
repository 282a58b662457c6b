"""The river's course across the map and the level buttons along it.

The main channel meanders west to east between a high and a low bank: straight
slanting runs joined by round turns. Its buttons stand every SPACING along the
river, from the first to the last. Where the unlock graph branches (a -> b,
c -> d), b stands on a turn of the river and c in the bend beside it (above a
low turn, below a high one), on a side channel that leaves a's landing and
joins the main one again at d's, arriving level at c's landing so that the
pillars never hide it.

The half bends between two such turns are all alike. Their number and width
are chosen so that the river between the turns is exactly as long as the
buttons between them need, and so that the turn lands near where an even
spread of the buttons over the map's width would put it.

A button's picture stands on a round stone landing; the river passes under the
landing, so the water of one channel ends, and the next begins, beneath it.
"""
import json
import math
import random

from geom import Course, dist, rect_distance_to_line, rects_overlap, rounded_polyline

MAP_W, MAP_H = 9360, 1080
# A button's picture is BUTTON_W x BUTTON_H round its centre; its landing's
# centre, where the river passes, is FOOT below the centre.
BUTTON_W, BUTTON_H = 120, 160
FOOT = 62
# Screen bands the frame and the controls cover: no button reaches into them.
TOP_BAND, BOTTOM_BAND = 140, 120
# Width of the water, and of the dry bed it lies in.
WATER_W = 40
BED_W = 60
# The river's high bank (y of its high turns) and the low bank's depth below it:
# RISE where it fits, or one of the shallower RISES where the buttons need it.
CREST = 410
RISE = 510
RISES = (510, 480, 450, 420, 390, 360)
TROUGH = CREST + RISE
# x of the first button and of the last, clear of the frame.
FIRST_X, LAST_X = 170, 9200
# Half bends are this wide at least and at most.
MIN_BEND, MAX_BEND = 360, 640
# Buttons of the main channel stand this far apart along the river.
SPACING = 154
# No two buttons stand closer than this, even across a turn.
MIN_APART = 142
# The bends' turning points lie up to this much inside the banks, so no two bends
# look alike.
BEND_JITTER = 30
SEED = 1170
# Radius of the river's turns.
BEND_RADIUS = 140
# How far a side channel's button stands out from the main channel.
SIDE_OFFSET = 250

# The parts of a button's picture (pillar on its landing) and of the arrow
# that may bob above it, as boxes round the button's centre: used to keep
# neighbours from overlapping, where whole boxes would be too coarse.
SILHOUETTE = [(-52, 55, 52, 69), (-40, 49, 40, 75), (-36, 32, 36, 54), (-32, -30, 32, 26), (-38, -42, 38, -30), (-12, -66, 12, -42)]
ARROW_BOX = (-36, -158, 36, -56)

# The eight villages west to east: their names, as the village popups spell them.
VILLAGES = ["Hosapete", "Huligi", "Sanapur", "Anegundi", "Bukkasagara", "Ramasagar", "Achalpur", "Hampi"]
# The widths the villages aim at (the bigger ones a little wider); the river's
# bends decide the exact edges.
AIM_WIDTHS = [1080, 1060, 1120, 1120, 1180, 1180, 1240, 1380]


def read_graph(path):
    with open(path, encoding="utf-8") as f:
        levels = json.load(f)["levels"]
    return {L["level"]: L for L in levels}


class Layout:
    """Where every button, channel and landmark of the map lies."""

    def __init__(self, graph):
        self.graph = graph
        self.side_of = {}  # side button c -> (a, b, d)
        for k, L in graph.items():
            nxt = L["nextLevelsToUnlock"]
            if len(nxt) == 2:
                b, c = nxt
                self.side_of[c] = (k, b, graph[b]["nextLevelsToUnlock"][0])
        self.main_levels = [k for k in sorted(graph) if k not in self.side_of]
        self.arc, self.node = {}, {}
        self._main_channel()
        self._side_channels()
        self._village_edges()

    def village_levels(self, v):
        return sorted(k for k, L in self.graph.items() if L["village"] == v)

    def village_main(self, v):
        return [k for k in self.village_levels(v) if k not in self.side_of]

    def _main_channel(self):
        kb = [self.main_levels.index(self.branch_b(v)) for v in range(len(VILLAGES))]
        last = len(self.main_levels) - 1
        aims = []
        for v in range(len(VILLAGES)):
            x0 = sum(AIM_WIDTHS[:v])
            main = self.village_main(v)
            j = main.index(self.branch_b(v))
            if v == 0:
                aims.append(FIRST_X + (AIM_WIDTHS[0] - FIRST_X) * j / (len(main) - 0.5))
            elif v == len(VILLAGES) - 1:
                aims.append(x0 + (LAST_X - x0) * (j + 0.5) / (len(main) - 0.5))
            else:
                aims.append(x0 + AIM_WIDTHS[v] * (j + 0.5) / len(main))
        aims.append(LAST_X)
        arcs = [k * SPACING for k in kb] + [last * SPACING]
        # Stretch by stretch: for each number of half bends, the width that gives the river length
        # its buttons need at the usual rise; take the one that ends nearest where an even spread of
        # the village's buttons over its aimed width would put its branch turn.
        self.stretches = []
        x0 = FIRST_X
        for i, aim in enumerate(aims[:-1]):
            best = None
            # A shallower bend is allowed where nothing else fits, at a cost.
            for n in range(1, 7):
                if i == 0 and n == 1:
                    continue
                for rise in RISES:
                    self.stretches.append(dict(width=0.0, count=n, rise=rise))
                    width = self._fit_width(i, arcs[i])
                    self.stretches.pop()
                    if width is None:
                        continue
                    score = abs(x0 + width - aim) + 2 * (RISE - rise)
                    if best is None or score < best[0]:
                        best = (score, n, width, rise)
            assert best, ("no bends fit stretch", i)
            self.stretches.append(dict(width=best[2], count=best[1], rise=best[3]))
            x0 += best[2]
        # Beyond the last branch as many half bends as fit, as wide as puts the last button at LAST_X;
        # the river ends at that button.
        for n in (2, 1, 3):
            self.stretches.append(dict(width=0.0, count=n, rise=RISE))
            lo, hi = n * MIN_BEND, n * MAX_BEND
            for _ in range(32):
                self.stretches[-1]["width"] = (lo + hi) / 2
                self._bends()
                if self.main.at(arcs[-1])[0] < LAST_X:
                    lo = self.stretches[-1]["width"]
                else:
                    hi = self.stretches[-1]["width"]
            if abs(self.main.at(arcs[-1])[0] - LAST_X) < 2 and self.main.length > arcs[-1]:
                break
            self.stretches.pop()
        self.main = Course(self.main.resample(0, arcs[-1], 3.0))
        assert abs(self.main.at(self.main.length)[0] - LAST_X) < 2, self.main.at(self.main.length)
        for k, key in enumerate(self.main_levels):
            self.arc[key] = k * SPACING
            self.node[key] = self.main.at(k * SPACING)

    def _fit_width(self, i, target):
        """The width of stretch i (the last one so far) that ends it at arc length target, or None when
        its half bends cannot be kept within their allowed widths."""
        n = self.stretches[i]["count"] - (0.5 if i == 0 else 0)
        lo, hi = n * MIN_BEND, n * MAX_BEND
        for _ in range(32):
            self.stretches[i]["width"] = (lo + hi) / 2
            self._bends()
            if self._stretch_end_arc(i) < target:
                lo = self.stretches[i]["width"]
            else:
                hi = self.stretches[i]["width"]
        width = (lo + hi) / 2
        if width - n * MIN_BEND < 1 or n * MAX_BEND - width < 1:
            return None
        return width

    def _bends(self):
        """Turning points of every stretch; the stretch ends are the branch buttons' turns."""
        rnd = random.Random(SEED)
        # The river comes in at mid height, heading for the low bank: the first stretch starts with half a
        # bend.
        xs, ys, ends = [FIRST_X], [CREST + RISE / 2], []
        high, x = True, FIRST_X
        for i, st in enumerate(self.stretches):
            h = st["width"] / (st["count"] - (0.5 if i == 0 else 0))
            for j in range(st["count"]):
                high = not high
                x += h / 2 if i == 0 and j == 0 else h
                jitter = 0.0 if j == st["count"] - 1 else rnd.uniform(0, BEND_JITTER)
                xs.append(x)
                ys.append(CREST + jitter if high else CREST + st["rise"] - jitter)
            ends.append(len(xs) - 1)
        # A rounded turn passes inside its corner: set each corner out so the turn itself reaches the bank.
        corners = list(ys)
        for _ in range(6):
            pts = list(zip(xs, corners))
            for i in range(1, len(pts) - 1):
                inside = _turn_inset(pts[i - 1], pts[i], pts[i + 1], BEND_RADIUS)
                up = ys[i] < ys[i - 1]
                corners[i] = ys[i] - inside if up else ys[i] + inside
        self.turns = list(zip(xs, corners))
        self.bank = list(zip(xs, ys))
        self.stretch_ends = ends
        self.main = Course(rounded_polyline(self.turns, BEND_RADIUS))

    def _stretch_end_arc(self, i):
        """Arc length of the turn that ends stretch i (its apex: nearest the bank point)."""
        k = self.stretch_ends[i]
        if k == len(self.bank) - 1:
            return self.main.length
        return self.main.nearest(self.bank[k])[0]

    def branch_b(self, v):
        return [b for c, (a, b, d) in self.side_of.items() if self.graph[c]["village"] == v][0]

    def _side_channels(self):
        """Each side button stands SIDE_OFFSET from b into the bend; its channel leaves a's landing and
        joins d's in two smooth curves, running level where it passes the button."""
        self.side = {}
        for c, (a, b, d) in sorted(self.side_of.items()):
            pb = self.node[b]
            into = 1 if pb[1] < (CREST + TROUGH) / 2 else -1
            pc = (pb[0], pb[1] + into * SIDE_OFFSET)
            self.node[c] = pc
            pa, pd = self.node[a], self.node[d]
            tb = self.main.direction(self.arc[b])
            ta = _blend(self.main.direction(self.arc[a]), _unit(pa, pc))
            td = _blend(self.main.direction(self.arc[d]), _unit(pc, pd))
            self.side[c] = (Course(_bezier(pa, ta, tb, pc)), Course(_bezier(pc, tb, td, pd)))

    def _village_edges(self):
        """Each village reaches from halfway between its first button and the last of the village before
        it to halfway between its last and the next village's first."""
        self.starts = [0]
        for v in range(1, len(VILLAGES)):
            last = max(self.node[k][0] for k in self.village_levels(v - 1))
            first = min(self.node[k][0] for k in self.village_levels(v))
            assert last < first, ("villages overlap", v)
            self.starts.append(int(round((last + first) / 20)) * 10)
        self.starts.append(MAP_W)

    def centre(self, k):
        x, y = self.node[k]
        return (x, y - FOOT)

    def silhouette(self, k, arrow=False):
        cx, cy = self.centre(k)
        parts = SILHOUETTE + ([ARROW_BOX] if arrow else [])
        return [(cx + x0, cy + y0, cx + x1, cy + y1) for x0, y0, x1, y1 in parts]

    def button_box(self, k):
        cx, cy = self.centre(k)
        return (cx - BUTTON_W / 2, cy - BUTTON_H / 2, cx + BUTTON_W / 2, cy + BUTTON_H / 2)

    def edges(self):
        return [(a, b) for a in sorted(self.graph) for b in self.graph[a]["nextLevelsToUnlock"]]

    def edge_line(self, a, b):
        """The course of the river from a's landing to b's."""
        if b in self.side:
            return self.side[b][0].line
        if a in self.side:
            return self.side[a][1].line
        return self.main.resample(self.arc[a], self.arc[b], 3.0)

    def courses(self):
        """Every stretch of river bed: the main channel from the first landing to the last, and the side
        channels."""
        first, last = self.main_levels[0], self.main_levels[-1]
        out = [self.main.resample(self.arc[first], self.arc[last], 3.0)]
        for a, b in self.side.values():
            out += [a.line, b.line]
        return out


def _unit(p, q):
    d = dist(p, q) or 1.0
    return ((q[0] - p[0]) / d, (q[1] - p[1]) / d)


def _blend(u, v):
    x, y = u[0] + v[0], u[1] + v[1]
    m = math.hypot(x, y) or 1.0
    return (x / m, y / m)


def _bezier(p, tp, tq, q, step=3.0):
    """A cubic from p leaving along tp to q arriving along tq."""
    k = dist(p, q) / 3
    c1 = (p[0] + tp[0] * k, p[1] + tp[1] * k)
    c2 = (q[0] - tq[0] * k, q[1] - tq[1] * k)
    n = max(2, int(math.ceil(dist(p, q) * 1.3 / step)))
    out = []
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        out.append(tuple(u * u * u * p[j] + 3 * u * u * t * c1[j] + 3 * u * t * t * c2[j] + t * t * t * q[j] for j in (0, 1)))
    return out


def _turn_inset(p, q, r, radius):
    """How far inside the corner q a turn of the given radius passes."""
    l1, l2 = dist(p, q), dist(q, r)
    u1 = ((q[0] - p[0]) / l1, (q[1] - p[1]) / l1)
    u2 = ((r[0] - q[0]) / l2, (r[1] - q[1]) / l2)
    turn = math.acos(max(-1.0, min(1.0, u1[0] * u2[0] + u1[1] * u2[1])))
    if turn < 1e-6:
        return 0.0
    cut = min(radius * math.tan(turn / 2), l1 / 2, l2 / 2)
    return cut / math.tan(turn / 2) * (1 / math.cos(turn / 2) - 1)


def problems(layout):
    """Everything about the layout that would make the map hard to read; empty when all is well."""
    out = []
    keys = sorted(layout.node)
    sil = {k: layout.silhouette(k) for k in keys}
    for i, a in enumerate(keys):
        box = layout.button_box(a)
        if box[1] < TOP_BAND or box[3] > MAP_H - BOTTOM_BAND or box[0] < 60 or box[2] > MAP_W - 60:
            out.append(f"button {a} reaches into the frame")
        for b in keys[i + 1 :]:
            if dist(layout.centre(a), layout.centre(b)) < MIN_APART:
                out.append(f"buttons {a} and {b} stand closer than {MIN_APART}")
            elif any(rects_overlap(p, q) for p in sil[a] for q in sil[b]):
                out.append(f"buttons {a} and {b} overlap")
    for a, b in layout.edges():
        line = layout.edge_line(a, b)
        for k in keys:
            if k not in (a, b) and any(rect_distance_to_line(r, line) < WATER_W / 2 + 4 for r in sil[k]):
                out.append(f"the river {a}->{b} runs under button {k}")
    return out
