"""A small SVG writer for the subset the game's rasteriser draws.

Only path, rect, circle, ellipse, polygon and line, g with a transform,
fill, stroke, opacity, evenodd and gradients with percentage coordinates.
Coordinates are written with one decimal, which is finer than any screen
shows the map at and keeps the files small.
"""
import contextlib
import os


def num(v):
    """One decimal, without a trailing .0 or a negative zero."""
    text = f"{v:.1f}"
    if text.endswith(".0"):
        text = text[:-2]
    return "0" if text == "-0" else text


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


def hex_rgb(colour):
    c = colour.lstrip("#")
    return tuple(int(c[i : i + 2], 16) for i in (0, 2, 4))


def rgb_hex(rgb):
    return "#" + "".join(f"{max(0, min(255, int(round(v)))):02X}" for v in rgb)


def mix(a, b, t):
    """The colour t of the way from a to b."""
    ra, rb = hex_rgb(a), hex_rgb(b)
    return rgb_hex([x + (y - x) * t for x, y in zip(ra, rb)])


def shade(colour, t):
    """Darker (t < 0, towards a warm brown-black) or lighter (t > 0, towards cream)."""
    return mix(colour, "#2A1A0C", -t) if t < 0 else mix(colour, "#FFF8E8", t)


class Drawing:
    """One SVG picture of a fixed native size, built shape by shape."""

    def __init__(self, width, height, note=None):
        self.width = width
        self.height = height
        self.note = note
        self.defs = []
        self.body = []
        self.indent = ""
        self.ids = set()

    @staticmethod
    def style(fill=None, stroke=None, width=None, opacity=None, evenodd=False, cap="round", join="round"):
        out = []
        out.append(f'fill="{fill}"' if fill else 'fill="none"')
        if stroke:
            out.append(f'stroke="{stroke}" stroke-width="{num(width or 1)}"')
            out.append(f'stroke-linecap="{cap}" stroke-linejoin="{join}"')
        if opacity is not None and opacity < 1:
            out.append(f'opacity="{opacity:.2f}"')
        if evenodd:
            out.append('fill-rule="evenodd"')
        return " ".join(out)

    def raw(self, text):
        self.body.append(self.indent + text)

    def rect(self, x, y, w, h, fill=None, rx=0, **kw):
        corner = f' rx="{num(rx)}"' if rx else ""
        self.raw(f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{corner} {self.style(fill, **kw)}/>')

    def circle(self, cx, cy, r, fill=None, **kw):
        self.raw(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" {self.style(fill, **kw)}/>')

    def ellipse(self, cx, cy, rx, ry, fill=None, **kw):
        self.raw(f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" {self.style(fill, **kw)}/>')

    def poly(self, points, fill=None, **kw):
        if len(points) >= 3:
            self.raw(f'<polygon points="{pts(points)}" {self.style(fill, **kw)}/>')

    def line(self, x1, y1, x2, y2, stroke, width=1, **kw):
        self.raw(
            f'<line x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}" '
            f"{self.style(None, stroke=stroke, width=width, **kw)}/>"
        )

    def path(self, d, fill=None, **kw):
        self.raw(f'<path d="{d}" {self.style(fill, **kw)}/>')

    def polyline(self, points, stroke, width, **kw):
        """An open stroked line through points (a path, since polyline is not in the subset)."""
        if len(points) >= 2:
            d = "M" + " L".join(f"{num(x)},{num(y)}" for x, y in points)
            self.path(d, None, stroke=stroke, width=width, **kw)

    @contextlib.contextmanager
    def group(self, transform=None, opacity=None):
        attrs = []
        if transform:
            attrs.append(f'transform="{transform}"')
        if opacity is not None and opacity < 1:
            attrs.append(f'opacity="{opacity:.2f}"')
        self.raw("<g" + ("" if not attrs else " " + " ".join(attrs)) + ">")
        saved = self.indent
        self.indent += " "
        try:
            yield
        finally:
            self.indent = saved
            self.raw("</g>")

    def _gradient_id(self, name):
        base, k = name, 1
        while name in self.ids:
            k += 1
            name = f"{base}{k}"
        self.ids.add(name)
        return name

    @staticmethod
    def _stops(stops):
        out = []
        for offset, colour, *alpha in stops:
            a = f' stop-opacity="{alpha[0]:.2f}"' if alpha and alpha[0] < 1 else ""
            out.append(f'<stop offset="{offset:.0%}" stop-color="{colour}"{a}/>')
        return "".join(out)

    def linear(self, name, stops, x1=0, y1=0, x2=0, y2=1):
        """A linear gradient across the shape's box; x1..y2 are fractions of it. Returns the fill."""
        gid = self._gradient_id(name)
        self.defs.append(
            f'<linearGradient id="{gid}" x1="{x1:.0%}" y1="{y1:.0%}" x2="{x2:.0%}" y2="{y2:.0%}">'
            f"{self._stops(stops)}</linearGradient>"
        )
        return f"url(#{gid})"

    def radial(self, name, stops, cx=0.5, cy=0.5, r=0.5):
        """A radial gradient (drawn as a circle) in fractions of the shape's box. Returns the fill."""
        gid = self._gradient_id(name)
        self.defs.append(
            f'<radialGradient id="{gid}" cx="{cx:.0%}" cy="{cy:.0%}" r="{r:.0%}">{self._stops(stops)}</radialGradient>'
        )
        return f"url(#{gid})"

    def text(self):
        head = (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
            f'viewBox="0 0 {self.width} {self.height}">'
        )
        lines = [head]
        if self.note:
            lines.append(f"<!-- {self.note} -->")
        if self.defs:
            lines.append("<defs>")
            lines.extend(self.defs)
            lines.append("</defs>")
        lines.extend(self.body)
        lines.append("</svg>")
        return "\n".join(lines) + "\n"

    def write(self, folder, stem):
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, stem + ".svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(self.text())
