"""Plane geometry for the map: smooth courses, arc lengths, outlines.

Points are (x, y) tuples in map units or sprite pixels, y pointing down.
"""
import math



def lerp(a, b, t):
    return a + (b - a) * t


def dist(p, q):
    return math.hypot(p[0] - q[0], p[1] - q[1])


def cumulative(line):
    acc = [0.0]
    for a, b in zip(line, line[1:]):
        acc.append(acc[-1] + dist(a, b))
    return acc


class Course:
    """A polyline walked by arc length: points, directions and normals at any distance along it."""

    def __init__(self, line):
        self.line = list(line)
        self.acc = cumulative(self.line)
        self.length = self.acc[-1]

    def _index(self, s):
        lo, hi = 0, len(self.acc) - 1
        s = max(0.0, min(self.length, s))
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if self.acc[mid] <= s:
                lo = mid
            else:
                hi = mid
        return lo, s

    def at(self, s):
        i, s = self._index(s)
        seg = self.acc[i + 1] - self.acc[i]
        t = 0 if seg == 0 else (s - self.acc[i]) / seg
        a, b = self.line[i], self.line[i + 1]
        return (lerp(a[0], b[0], t), lerp(a[1], b[1], t))

    def direction(self, s, span=12.0):
        a, b = self.at(s - span), self.at(s + span)
        d = dist(a, b) or 1.0
        return ((b[0] - a[0]) / d, (b[1] - a[1]) / d)

    def normal(self, s):
        """Unit normal to the left of the direction of travel (y down: towards the top for eastward travel)."""
        dx, dy = self.direction(s)
        return (dy, -dx)

    def resample(self, s0, s1, step):
        n = max(1, int(math.ceil(abs(s1 - s0) / step)))
        return [self.at(lerp(s0, s1, k / n)) for k in range(n + 1)]

    def nearest(self, p):
        """Arc length of the point of the course nearest p, and the distance to it."""
        best, best_s = float("inf"), 0.0
        for i, (a, b) in enumerate(zip(self.line, self.line[1:])):
            dx, dy = b[0] - a[0], b[1] - a[1]
            seg = dx * dx + dy * dy
            t = 0 if seg == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / seg))
            q = (a[0] + dx * t, a[1] + dy * t)
            d = dist(p, q)
            if d < best:
                best, best_s = d, self.acc[i] + t * math.sqrt(seg)
        return best_s, best


def bounds(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


def rect_distance_to_line(rect, line):
    """Shortest distance from a rectangle (x0, y0, x1, y1) to a polyline (0 when they cross)."""
    x0, y0, x1, y1 = rect
    best = float("inf")
    for p in line:
        dx = max(x0 - p[0], 0, p[0] - x1)
        dy = max(y0 - p[1], 0, p[1] - y1)
        best = min(best, math.hypot(dx, dy))
    return best


def rects_overlap(a, b, margin=0.0):
    return a[0] - margin < b[2] and b[0] - margin < a[2] and a[1] - margin < b[3] and b[1] - margin < a[3]


def ellipse_points(cx, cy, rx, ry, n=24, rot=0.0, wobble=None):
    """Points round an ellipse; wobble(k) may scale each radius a little for hand-made outlines."""
    out = []
    for k in range(n):
        a = 2 * math.pi * k / n
        f = wobble(k) if wobble else 1.0
        x, y = rx * f * math.cos(a), ry * f * math.sin(a)
        c, s = math.cos(rot), math.sin(rot)
        out.append((cx + x * c - y * s, cy + x * s + y * c))
    return out


def rounded_rect(x, y, w, h, r, n=4):
    """Outline of a rounded rectangle, n points per corner."""
    r = min(r, w / 2, h / 2)
    out = []
    corners = [(x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)]
    for cx, cy, a0 in corners:
        for k in range(n + 1):
            a = math.radians(a0 + 90 * k / n)
            out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def clip_left(points, x_cut):
    """The part of a polygon left of the vertical line x = x_cut (for the lit half of a two-tone shape)."""
    out = []
    n = len(points)
    for i in range(n):
        a, b = points[i], points[(i + 1) % n]
        ina, inb = a[0] <= x_cut, b[0] <= x_cut
        if ina:
            out.append(a)
        if ina != inb:
            t = (x_cut - a[0]) / (b[0] - a[0])
            out.append((x_cut, a[1] + (b[1] - a[1]) * t))
    return out


def rounded_polyline(points, radius, step=3.0):
    """A dense polyline along straight legs between the points, each corner turned on a circular arc of
    the given radius (smaller where a leg is too short for it)."""
    out = [points[0]]
    cur = points[0]
    for i in range(1, len(points) - 1):
        p, q, r = points[i - 1], points[i], points[i + 1]
        d1 = (q[0] - p[0], q[1] - p[1])
        d2 = (r[0] - q[0], r[1] - q[1])
        l1, l2 = math.hypot(*d1), math.hypot(*d2)
        u1 = (d1[0] / l1, d1[1] / l1)
        u2 = (d2[0] / l2, d2[1] / l2)
        cross = u1[0] * u2[1] - u1[1] * u2[0]
        dot = max(-1.0, min(1.0, u1[0] * u2[0] + u1[1] * u2[1]))
        turn = math.acos(dot)
        if turn < 1e-6:
            continue
        # Distance from the corner to where the arc meets each leg.
        cut = min(radius * math.tan(turn / 2), l1 / 2, l2 / 2)
        rad = cut / math.tan(turn / 2)
        a = (q[0] - u1[0] * cut, q[1] - u1[1] * cut)
        b = (q[0] + u2[0] * cut, q[1] + u2[1] * cut)
        out += _segment(cur, a, step)
        side = 1 if cross > 0 else -1
        centre = (a[0] - u1[1] * rad * side, a[1] + u1[0] * rad * side)
        a0 = math.atan2(a[1] - centre[1], a[0] - centre[0])
        n = max(2, int(math.ceil(rad * turn / step)))
        for k in range(1, n + 1):
            ang = a0 + side * turn * k / n
            out.append((centre[0] + rad * math.cos(ang), centre[1] + rad * math.sin(ang)))
        cur = b
    out += _segment(cur, points[-1], step)
    return out


def _segment(a, b, step):
    n = max(1, int(math.ceil(dist(a, b) / step)))
    return [(a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n) for k in range(1, n + 1)]
