"""Where the landmarks, scenery, idle villagers and drifting decorations go.

Everything is placed on free ground: an occupancy grid of the map holds the
river beds, the buttons (with the room their arrow bobs in) and everything
placed so far, and a picture goes only where its box, with a margin, is
empty. Pictures stand on their foot (bottom centre), the point the layout
gives. A seeded random generator makes the choices, so a run always places
the same things in the same spots.
"""
import math
import random

from course import ARROW_BOX, BED_W, BOTTOM_BAND, MAP_H, MAP_W, TOP_BAND, VILLAGES
from geom import dist, rects_overlap

CELL = 8
SEED = 2520
# Nothing placed reaches above these: landmarks stay clear of the frame, scenery of the hills.
LANDMARK_TOP = 100
SCENERY_TOP = 236
# ... and stay clear of the frame at the map's two ends.
EDGE_CLEAR = 64


class Occupancy:
    """A coarse grid of the map marking taken ground, with a summed table for quick box tests."""

    def __init__(self):
        self.w = MAP_W // CELL + 1
        self.h = MAP_H // CELL + 1
        self.cells = bytearray(self.w * self.h)
        self._sums = None

    def mark_box(self, box):
        x0, y0, x1, y1 = (int(math.floor(box[0] / CELL)), int(math.floor(box[1] / CELL)),
                          int(math.ceil(box[2] / CELL)), int(math.ceil(box[3] / CELL)))
        x0, x1 = max(0, x0), min(self.w, x1)
        if x1 <= x0:
            return
        ones = b"\x01" * (x1 - x0)
        for y in range(max(0, y0), min(self.h, y1)):
            row = y * self.w
            self.cells[row + x0 : row + x1] = ones
        self._sums = None

    def mark_line(self, line, radius):
        for i in range(0, len(line), 2):
            x, y = line[i]
            self.mark_box((x - radius, y - radius, x + radius, y + radius))

    def _table(self):
        if self._sums is None:
            w = self.w + 1
            sums = [0] * (w * (self.h + 1))
            for y in range(self.h):
                run = 0
                for x in range(self.w):
                    run += self.cells[y * self.w + x]
                    sums[(y + 1) * w + x + 1] = sums[y * w + x + 1] + run
            self._sums = sums
        return self._sums

    def free(self, box, margin=0.0):
        x0 = int(math.floor((box[0] - margin) / CELL))
        y0 = int(math.floor((box[1] - margin) / CELL))
        x1 = int(math.ceil((box[2] + margin) / CELL))
        y1 = int(math.ceil((box[3] + margin) / CELL))
        if x0 < 0 or y0 < 0 or x1 > self.w or y1 > self.h:
            return False
        if self._sums is None:
            # Few marks between tests: look at the cells themselves rather than rebuild the table.
            return not any(any(self.cells[y * self.w + x0 : y * self.w + x1]) for y in range(y0, y1))
        s, w = self._sums, self.w + 1
        return s[y1 * w + x1] - s[y0 * w + x1] - s[y1 * w + x0] + s[y0 * w + x0] == 0

    def freeze(self):
        """Build the summed table, for many tests in a row with no marks between."""
        self._table()


def foot_box(foot, size, scale=1.0):
    w, h = size[0] * scale, size[1] * scale
    return (foot[0] - w / 2, foot[1] - h, foot[0] + w / 2, foot[1])


class Placer:
    """Places the map's pictures round a finished course layout."""

    def __init__(self, layout, sizes):
        self.layout = layout
        self.sizes = sizes
        self.rnd = random.Random(SEED)
        self.grid = Occupancy()
        for line in layout.courses():
            self.grid.mark_line(line, BED_W / 2 + 6)
        for k in layout.node:
            for box in layout.silhouette(k):
                self.grid.mark_box(box)
            self.grid.mark_box(self.arrow_box(k))
        self.placed = []

    def arrow_box(self, k):
        cx, cy = self.arrow_centre(k)
        return (cx - 36, cy - 51, cx + 36, cy + 51)

    def arrow_centre(self, k):
        """Straight above the pillar, or a little aside (its tip still over the capital) when that would
        cover a neighbour."""
        cx, cy = self.layout.centre(k)
        others = [b for j in self.layout.node if j != k for b in self.layout.silhouette(j)]
        for dx in (0, -14, 14, -24, 24):
            box = (cx + ARROW_BOX[0] + dx, cy + ARROW_BOX[1], cx + ARROW_BOX[2] + dx, cy + ARROW_BOX[3])
            if not any(rects_overlap(box, o) for o in others):
                return (cx + dx, cy + (ARROW_BOX[1] + ARROW_BOX[3]) / 2)
        return (cx, cy + (ARROW_BOX[1] + ARROW_BOX[3]) / 2)

    def take(self, box):
        self.grid.mark_box(box)

    def landmark(self, v, sprite, size):
        """The spot for a village's landmark of the given size: free, inside the village, as high up the
        map and as near the village's middle as it fits; None when it does not fit."""
        x0, x1 = self.layout.starts[v], self.layout.starts[v + 1]
        self.grid.freeze()
        best = None
        for fy in range(300, MAP_H - 70, 10):
            lo = max(x0 + 10, EDGE_CLEAR) + size[0] / 2
            hi = min(x1 - 10, MAP_W - EDGE_CLEAR) - size[0] / 2
            for fx in range(int(lo), int(hi), 10):
                box = foot_box((fx, fy), size)
                if box[1] < LANDMARK_TOP or not self.grid.free(box, 10):
                    continue
                # High on the map (the far bank) first, then near the middle of the village.
                score = abs(fx - (x0 + x1) / 2) + (0 if fy < 700 else 600) + 0.3 * fy
                if best is None or score < best[0]:
                    best = (score, (fx, fy))
        if best is None:
            return None
        self.take(foot_box(best[1], size))
        return best[1]

    def info_button(self, v, landmark_foot, size):
        """The information button's centre: beside the landmark's top, clear of everything."""
        w, h = size
        fx, fy = landmark_foot
        self.grid.freeze()
        best = None
        for dx in range(-int(w / 2) - 160, int(w / 2) + 161, 10):
            for dy in range(-int(h) - 120, 80, 10):
                c = (fx + dx, fy + dy)
                box = (c[0] - 56, c[1] - 56, c[0] + 56, c[1] + 56)
                if box[1] < TOP_BAND or box[3] > MAP_H - BOTTOM_BAND:
                    continue
                if not (max(self.layout.starts[v], EDGE_CLEAR) + 60 <= c[0]
                        <= min(self.layout.starts[v + 1], MAP_W - EDGE_CLEAR) - 60):
                    continue
                if not self.grid.free(box, 6):
                    continue
                # Nearest the landmark's upper right corner, by its box's edge.
                gap = max(abs(c[0] - fx) - w / 2, abs(c[1] - (fy - h / 2)) - h / 2, 0)
                score = gap + 0.15 * dist(c, (fx + w / 2, fy - h))
                if best is None or score < best[0]:
                    best = (score, c)
        assert best, ("no room for the information button of", VILLAGES[v])
        c = best[1]
        self.take((c[0] - 56, c[1] - 56, c[0] + 56, c[1] + 56))
        return c

    def near(self, centre, sprite, scale, reach, tries=160, margin=6, village=None):
        """A free foot point for the picture within reach of centre, or None."""
        size = self.sizes[sprite]
        for _ in range(tries):
            a = self.rnd.uniform(0, 2 * math.pi)
            r = reach * math.sqrt(self.rnd.uniform(0.1, 1))
            foot = (centre[0] + r * math.cos(a), centre[1] + r * math.sin(a) + size[1] * scale * 0.3)
            box = foot_box(foot, size, scale)
            if box[1] < SCENERY_TOP or box[3] > MAP_H - 16 or box[0] < EDGE_CLEAR or box[2] > MAP_W - EDGE_CLEAR:
                continue
            if village is not None and not (self.layout.starts[village] + 8 <= box[0]
                                            and box[2] <= self.layout.starts[village + 1] - 8):
                continue
            if self.grid.free(box, margin):
                self.take(box)
                return (round(foot[0], 1), round(foot[1], 1))
        return None
