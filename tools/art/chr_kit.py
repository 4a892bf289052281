"""Drawing kit for Velmora's character art: colours, smooth paths, SVG documents.

Everything is drawn in girl-canvas coordinates (600 x 1400, y down); a sprite's
SVG shows the part of the canvas inside its slot box through its viewBox.
"""

import colorsys
import math

CX = 300.0  # the girl's vertical axis


# ---------------------------------------------------------------- colours

def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def dark(c, t=0.35):
    """A darker, slightly richer tone of c."""
    r, g, b = (v / 255.0 for v in _rgb(c))
    h, s, v = colorsys.rgb_to_hsv(r, g, b)
    v2 = v * (1 - t * 0.8)
    s2 = s + (1 - s) * t * 0.8 if s > 0.03 else s
    return _hex([x * 255 for x in colorsys.hsv_to_rgb(h, min(1.0, s2), v2)])


def light(c, t=0.35):
    return mix(c, "#ffffff", t)


def line(c):
    """Outline colour of a fill."""
    return dark(c, 0.42)


def f1(v):
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


# ---------------------------------------------------------------- geometry

def lerp(a, b, t):
    return a + (b - a) * t


def lerp2(p, q, t):
    return (lerp(p[0], q[0], t), lerp(p[1], q[1], t))


def mirror_pt(p):
    return (2 * CX - p[0], p[1])


def catmull(points, closed=False):
    """Cubic Bezier segments (c1, c2, end) of a Catmull-Rom curve through points."""
    pts = list(points)
    n = len(pts)
    segs = []
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if closed else pts[max(i - 1, 0)]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed else pts[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        segs.append((c1, c2, p2))
    return segs


def bez(p0, c1, c2, p1, t):
    u = 1 - t
    return (u * u * u * p0[0] + 3 * u * u * t * c1[0] + 3 * u * t * t * c2[0] + t * t * t * p1[0],
            u * u * u * p0[1] + 3 * u * u * t * c1[1] + 3 * u * t * t * c2[1] + t * t * t * p1[1])


def sample_curve(points, per=16):
    """Dense points along the Catmull-Rom curve through points."""
    out = [points[0]]
    p = points[0]
    for c1, c2, e in catmull(points):
        for k in range(1, per + 1):
            out.append(bez(p, c1, c2, e, k / per))
        p = e
    return out


class Path:
    """An SVG path made of absolute moves, lines and cubic curves."""

    def __init__(self, start=None):
        self.parts = []  # list of subpaths: [start, [(kind, pts...)], closed]
        if start is not None:
            self.M(start)

    def M(self, p):
        self.parts.append([p, [], False])
        return self

    @property
    def cur(self):
        sp = self.parts[-1]
        return sp[1][-1][-1] if sp[1] else sp[0]

    def L(self, *pts):
        for p in pts:
            self.parts[-1][1].append(("L", p))
        return self

    def C(self, c1, c2, p):
        self.parts[-1][1].append(("C", c1, c2, p))
        return self

    def Q(self, c, p):
        s = self.cur
        c1 = (s[0] + (c[0] - s[0]) * 2 / 3, s[1] + (c[1] - s[1]) * 2 / 3)
        c2 = (p[0] + (c[0] - p[0]) * 2 / 3, p[1] + (c[1] - p[1]) * 2 / 3)
        return self.C(c1, c2, p)

    def S(self, *pts):
        """Smooth curve from the current point through pts."""
        for c1, c2, e in catmull([self.cur] + list(pts)):
            self.C(c1, c2, e)
        return self

    def arc_to(self, p, bulge):
        """Curve to p bulging sideways by bulge (positive: to the left of travel)."""
        s = self.cur
        dx, dy = p[0] - s[0], p[1] - s[1]
        nx, ny = dy, -dx
        ln = math.hypot(nx, ny) or 1
        nx, ny = nx / ln * bulge * 1.33, ny / ln * bulge * 1.33
        return self.C((s[0] + dx / 3 + nx, s[1] + dy / 3 + ny), (s[0] + 2 * dx / 3 + nx, s[1] + 2 * dy / 3 + ny), p)

    def Z(self):
        self.parts[-1][2] = True
        return self

    def mirrored_back(self):
        """Appends to the current subpath the mirror image of that subpath, walked
        backwards, so a left half drawn from the axis to the axis becomes the whole
        symmetric outline."""
        start, segs, _ = self.parts[-1]
        pts = [start] + [s[-1] for s in segs]
        for i in range(len(segs) - 1, -1, -1):
            s = segs[i]
            prev = pts[i]
            if s[0] == "L":
                self.L(mirror_pt(prev))
            else:
                self.C(mirror_pt(s[2]), mirror_pt(s[1]), mirror_pt(prev))
        return self.Z()

    def mirrored(self):
        out = Path()
        for start, segs, closed in self.parts:
            out.parts.append([mirror_pt(start), [(s[0],) + tuple(mirror_pt(p) for p in s[1:]) for s in segs], closed])
        return out

    def translated(self, dx, dy):
        out = Path()
        mv = lambda p: (p[0] + dx, p[1] + dy)  # noqa: E731
        for start, segs, closed in self.parts:
            out.parts.append([mv(start), [(s[0],) + tuple(mv(p) for p in s[1:]) for s in segs], closed])
        return out

    def transformed(self, fn):
        out = Path()
        for start, segs, closed in self.parts:
            out.parts.append([fn(start), [(s[0],) + tuple(fn(p) for p in s[1:]) for s in segs], closed])
        return out

    def __add__(self, other):
        out = Path()
        out.parts = self.parts + other.parts
        return out

    def d(self):
        out = []
        for start, segs, closed in self.parts:
            out.append("M%s %s" % (f1(start[0]), f1(start[1])))
            for s in segs:
                if s[0] == "L":
                    out.append("L%s %s" % (f1(s[1][0]), f1(s[1][1])))
                else:
                    out.append("C%s %s %s %s %s %s" % (f1(s[1][0]), f1(s[1][1]), f1(s[2][0]), f1(s[2][1]),
                                                      f1(s[3][0]), f1(s[3][1])))
            if closed:
                out.append("Z")
        return "".join(out)

    def __str__(self):
        return self.d()


def smooth_closed(points):
    p = Path(points[0])
    for c1, c2, e in catmull(points, closed=True):
        p.C(c1, c2, e)
    return p.Z()


def ellipse_path(cx, cy, rx, ry):
    k = 0.5523
    return (Path((cx, cy - ry))
            .C((cx + rx * k, cy - ry), (cx + rx, cy - ry * k), (cx + rx, cy))
            .C((cx + rx, cy + ry * k), (cx + rx * k, cy + ry), (cx, cy + ry))
            .C((cx - rx * k, cy + ry), (cx - rx, cy + ry * k), (cx - rx, cy))
            .C((cx - rx, cy - ry * k), (cx - rx * k, cy - ry), (cx, cy - ry)).Z())


def offset_polyline(pts, widths):
    """Left and right edges of a ribbon along pts with half-widths."""
    left, right = [], []
    n = len(pts)
    for i, p in enumerate(pts):
        a = pts[max(i - 1, 0)]
        b = pts[min(i + 1, n - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1
        nx, ny = -dy / ln, dx / ln
        w = widths[i] if isinstance(widths, (list, tuple)) else widths
        left.append((p[0] + nx * w, p[1] + ny * w))
        right.append((p[0] - nx * w, p[1] - ny * w))
    return left, right


# ---------------------------------------------------------------- documents

class Doc:
    """Definitions (gradients, clips, filters) of one SVG file; ids carry a prefix
    so fragments of several items can share a file (icons)."""

    def __init__(self, prefix="a"):
        self.prefix = prefix
        self.defs = []
        self.n = 0
        self.cache = {}

    def _id(self):
        self.n += 1
        return "%s%d" % (self.prefix, self.n)

    def _def(self, key, make):
        if key in self.cache:
            return self.cache[key]
        i = self._id()
        self.defs.append(make(i))
        self.cache[key] = i
        return i

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        """Linear gradient; stops: list of (offset, colour[, opacity])."""
        key = ("lin", tuple(tuple(s) for s in stops), x1, y1, x2, y2, user)

        def make(i):
            units = ' gradientUnits="userSpaceOnUse"' if user else ""
            st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
                f1(s[0] * 100) + "%", s[1], (' stop-opacity="%s"' % s[2]) if len(s) > 2 else "") for s in stops)
            return '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>' % (
                i, fmt(x1), fmt(y1), fmt(x2), fmt(y2), units, st)
        return "url(#%s)" % self._def(key, make)

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        key = ("rad", tuple(tuple(s) for s in stops), cx, cy, r, fx, fy, user)

        def make(i):
            units = ' gradientUnits="userSpaceOnUse"' if user else ""
            st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
                f1(s[0] * 100) + "%", s[1], (' stop-opacity="%s"' % s[2]) if len(s) > 2 else "") for s in stops)
            foc = ""
            if fx is not None:
                foc = ' fx="%s" fy="%s"' % (fmt(fx), fmt(fy))
            return '<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>' % (
                i, fmt(cx), fmt(cy), fmt(r), foc, units, st)
        return "url(#%s)" % self._def(key, make)

    def vgrad(self, top, bottom):
        return self.lin([(0, top), (1, bottom)])

    def clip(self, d):
        key = ("clip", d)
        return "url(#%s)" % self._def(key, lambda i: '<clipPath id="%s"><path d="%s"/></clipPath>' % (i, d))

    def blur(self, std):
        key = ("blur", std)
        return "url(#%s)" % self._def(key, lambda i: (
            '<filter id="%s" x="-30%%" y="-30%%" width="160%%" height="160%%">'
            '<feGaussianBlur stdDeviation="%s"/></filter>' % (i, f1(std))))

    def render(self, body, box, size=None):
        """Whole SVG file showing canvas box (x, y, w, h), at size (w, h) pixels."""
        x, y, w, h = box
        pw, ph = size if size else (w, h)
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s %s %s %s">%s%s</svg>\n'
                % (f1(pw), f1(ph), f1(x), f1(y), f1(w), f1(h), defs, body))


def fmt(v):
    return f1(v) if isinstance(v, (int, float)) else str(v)


def el(tag, **attrs):
    parts = []
    for k, v in attrs.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, Path):
            v = v.d()
        parts.append('%s="%s"' % (k, fmt(v)))
    return "<%s %s/>" % (tag, " ".join(parts))


def path(d, fill="none", stroke=None, sw=None, **kw):
    attrs = dict(d=d, fill=fill)
    if stroke:
        attrs.update(stroke=stroke, stroke_width=sw if sw is not None else 4.5,
                     stroke_linejoin="round", stroke_linecap="round")
    attrs.update(kw)
    return el("path", **attrs)


def circle(cx, cy, r, fill, stroke=None, sw=None, **kw):
    attrs = dict(cx=cx, cy=cy, r=r, fill=fill)
    if stroke:
        attrs.update(stroke=stroke, stroke_width=sw if sw is not None else 4)
    attrs.update(kw)
    return el("circle", **attrs)


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=None, **kw):
    attrs = dict(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill)
    if stroke:
        attrs.update(stroke=stroke, stroke_width=sw if sw is not None else 4)
    attrs.update(kw)
    return el("ellipse", **attrs)


def group(children, **attrs):
    a = "".join(' %s="%s"' % (k.rstrip("_").replace("_", "-"), fmt(v)) for k, v in attrs.items() if v is not None)
    return "<g%s>%s</g>" % (a, "".join(children))


def shape(doc, d, fill, outline=None, sw=4.5, shade=True, gloss=False, top=None):
    """A filled shape with a soft vertical gradient and an outline in a darker tone."""
    if isinstance(d, Path):
        d = d.d()
    if shade:
        paint = doc.lin([(0, light(fill, 0.28) if top is None else top), (0.55, fill), (1, dark(fill, 0.1))])
    else:
        paint = fill
    out = [path(d, fill=paint)]
    if gloss:
        out.append(group([path(d, fill="none", stroke=dark(fill, 0.18), sw=22, stroke_opacity=0.35,
                               filter=doc.blur(6))], clip_path=doc.clip(d)))
    out.append(path(d, stroke=outline or line(fill), sw=sw))
    return "".join(out)


def inner_shade(doc, d, color, width=26, opacity=0.35, std=7):
    """Soft darker rim inside shape d."""
    if isinstance(d, Path):
        d = d.d()
    return group([path(d, stroke=color, sw=width, stroke_opacity=opacity, filter=doc.blur(std))],
                 clip_path=doc.clip(d))
