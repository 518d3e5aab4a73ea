"""Small SVG writing helpers shared by every generator."""
import math
import os
import sys


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def attrs(d):
    out = []
    for k, v in d.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{fmt(v)}"')
    return " ".join(out)


def el(tag, *children, **a):
    inner = "".join(children)
    at = attrs(a)
    if inner:
        return f"<{tag} {at}>{inner}</{tag}>" if at else f"<{tag}>{inner}</{tag}>"
    return f"<{tag} {at}/>" if at else f"<{tag}/>"


def g(*children, **a):
    return el("g", *children, **a)


def path(d, **a):
    return el("path", d=d, **a)


def rect(x, y, w, h, **a):
    return el("rect", x=x, y=y, width=w, height=h, **a)


def circle(cx, cy, r, **a):
    return el("circle", cx=cx, cy=cy, r=r, **a)


def ellipse(cx, cy, rx, ry, **a):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **a)


def text(x, y, s, **a):
    s = s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    at = attrs(dict(x=x, y=y, **a))
    return f"<text {at}>{s}</text>"


def pts(points):
    return " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)


def poly(points, **a):
    return el("polygon", points=pts(points), **a)


def polyline(points, **a):
    return el("polyline", points=pts(points), **a)


class Doc:
    """One SVG document: definitions (gradients, clip paths) and content."""

    def __init__(self, w, h, prefix="p"):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.n = 0
        self.prefix = prefix

    def uid(self, stem="d"):
        self.n += 1
        return f"{self.prefix}{stem}{self.n}"

    def add(self, *items):
        self.body.extend(i for i in items if i)

    def clip(self, *shapes, transform=None):
        i = self.uid("c")
        self.defs.append(el("clipPath", *shapes, id=i, transform=transform))
        return f"url(#{i})"

    def mask(self, *shapes):
        i = self.uid("m")
        self.defs.append(el("mask", *shapes, id=i, maskUnits="userSpaceOnUse",
                            x=-2000, y=-2000, width=6000, height=6000))
        return f"url(#{i})"

    def lin(self, x1, y1, x2, y2, stops, units="userSpaceOnUse", spread=None):
        i = self.uid("l")
        st = "".join(el("stop", offset=o, stop_color=c, stop_opacity=(op if op != 1 else None))
                     for o, c, op in _stops(stops))
        self.defs.append(el("linearGradient", st, id=i, x1=x1, y1=y1, x2=x2, y2=y2,
                            gradientUnits=units, spreadMethod=spread))
        return f"url(#{i})"

    def rad(self, cx, cy, r, stops, fx=None, fy=None, units="userSpaceOnUse", transform=None):
        i = self.uid("r")
        st = "".join(el("stop", offset=o, stop_color=c, stop_opacity=(op if op != 1 else None))
                     for o, c, op in _stops(stops))
        self.defs.append(el("radialGradient", st, id=i, cx=cx, cy=cy, r=r, fx=fx, fy=fy,
                            gradientUnits=units, gradientTransform=transform))
        return f"url(#{i})"

    def blur(self, sd):
        i = self.uid("f")
        self.defs.append(el("filter", el("feGaussianBlur", stdDeviation=sd), id=i,
                            x="-50%", y="-50%", width="200%", height="200%"))
        return f"url(#{i})"

    def svg(self):
        d = el("defs", *self.defs) if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" '
                f'xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'width="{self.w}" height="{self.h}" viewBox="0 0 {self.w} {self.h}">'
                + d + "".join(self.body) + "</svg>\n")


def _stops(stops):
    for s in stops:
        if len(s) == 2:
            yield s[0], s[1], 1
        else:
            yield s


def mix(c1, c2, t):
    """Mix two #rrggbb colours, t = 0 gives c1."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))


def rot(p, deg, c=(0, 0)):
    a = math.radians(deg)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(a) - y * math.sin(a), c[1] + x * math.sin(a) + y * math.cos(a))


def write(doc_text, out, depfile=None):
    """Write the SVG and a depfile listing the generator files that were read."""
    tmp = out + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(doc_text)
    os.replace(tmp, out)
    if depfile:
        here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        deps = set(_read_files)
        for m in list(sys.modules.values()):
            fn = getattr(m, "__file__", None)
            if fn and os.path.abspath(fn).startswith(here):
                deps.add(os.path.abspath(fn))
        deps.add(os.path.abspath(sys.argv[0]))
        with open(depfile, "w") as f:
            f.write(_esc(out) + ": " + " ".join(_esc(d) for d in sorted(deps)) + "\n")


_read_files = []


def note_read(path):
    """Record a data file the picture depends on (for the depfile)."""
    _read_files.append(os.path.abspath(path))


def _esc(p):
    return p.replace(" ", "\\ ")
