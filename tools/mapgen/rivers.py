"""The river pictures: one water ribbon per unlock edge and its flow mask.

A ribbon `River_<a>_<b>` is the water of the channel from a's landing to b's,
drawn in a box just big enough for it (the rectangle the layout gives): a
dark teal edge, the teal water, a lighter middle and short light ripples
along the flow, transparent elsewhere. Its mask `River_<a>_<b>_Flow` has the
same size: opaque, white where no water is, and along the course a ramp of
grey from near black at a's end to white at b's, drawn as short overlapping
round-capped strokes of rising grey, a little wider than the water. The game
shows a water pixel where the mask is at or below the material's "_Cutoff",
so the river runs in from a as the cut-off rises from 0 to 1; the darkest
grey is 2/255, so a cut-off of 0 shows no water at all.
"""
import math

from course import WATER_W
from geom import Course, bounds
from svg import Drawing, num

EDGE = "#1C6F78"
WATER = "#2FA6A0"
MIDDLE = "#49B9AE"
RIPPLE = "#BFE8DF"
# The mask is this much wider than the water on each side.
MASK_EXTRA = 6
# Length of each grey stroke of the mask and how far one starts after the last.
MASK_STROKE, MASK_STEP = 14.0, 4.0
MARGIN = 4


def rect_of(line):
    """The ribbon's box on the map: the course's bounds grown by half the mask's width, in whole units."""
    x0, y0, x1, y1 = bounds(line)
    r = WATER_W / 2 + MASK_EXTRA + MARGIN
    x0, y0 = math.floor(x0 - r), math.floor(y0 - r)
    x1, y1 = math.ceil(x1 + r), math.ceil(y1 + r)
    return (x0, y0, x1 - x0, y1 - y0)


def _path(points):
    return "M" + " L".join(f"{num(x)},{num(y)}" for x, y in points)


def ribbon(line, rect, seed_phase):
    """The water of one channel, in the ribbon's own pixels."""
    x0, y0, w, h = rect
    local = [(x - x0, y - y0) for x, y in line]
    course = Course(local)
    pts = course.resample(0, course.length, 6.0)
    d = Drawing(w, h, "river water from the first point of its course to the last")
    d.path(_path(pts), None, stroke=EDGE, width=WATER_W)
    d.path(_path(pts), None, stroke=WATER, width=WATER_W - 7)
    d.path(_path(pts), None, stroke=MIDDLE, width=WATER_W * 0.35, opacity=0.7)
    # Ripples: short light dashes, staggered across the stream, one every 26 units.
    s = 14.0 + seed_phase
    k = 0
    while s < course.length - 14:
        p, n = course.at(s), course.normal(s)
        t = course.direction(s)
        off = (-1, 0.6, -0.2, 0.9, -0.8, 0.3)[k % 6] * WATER_W * 0.26
        c = (p[0] + n[0] * off, p[1] + n[1] * off)
        half = 5.5 if k % 3 else 8.0
        d.line(c[0] - t[0] * half, c[1] - t[1] * half, c[0] + t[0] * half, c[1] + t[1] * half, RIPPLE, 2.4,
               opacity=0.85)
        s += 26.0
        k += 1
    return d


def mask(line, rect):
    """The flow mask: grey rising along the course from 2/255 to white."""
    x0, y0, w, h = rect
    local = [(x - x0, y - y0) for x, y in line]
    course = Course(local)
    d = Drawing(w, h, "flow mask: water shows where this is at or below the cut-off")
    d.rect(0, 0, w, h, "#FFFFFF")
    n = max(2, int(math.ceil(course.length / MASK_STEP)))
    width = WATER_W + 2 * MASK_EXTRA
    for i in range(n + 1):
        s0 = course.length * i / n
        s1 = min(course.length, s0 + MASK_STROKE)
        grey = 2 + round(253 * i / n)
        seg = course.resample(max(0.0, s0 - 1e-3), s1, 4.0) if s1 > s0 else [course.at(s0)] * 2
        colour = "#" + f"{grey:02X}" * 3
        d.path(_path(seg), None, stroke=colour, width=width)
    return d
