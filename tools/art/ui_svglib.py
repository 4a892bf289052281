"""Small SVG building helpers for Velmora's interface art.

Every sprite is one SVG document whose view box equals its pixel size, so the
rasteriser draws it 1:1. The helpers return SVG fragments as strings; a Doc
collects the fragments and the shared definitions (gradients, filters) and
writes the file.
"""

import math
import os

FONT = "DejaVu Sans"
SERIF = "DejaVu Serif"

# One palette for the whole interface: each scheme has a light top, a body
# tone, a deeper bottom tone, the lip (the 3D edge under a button) and the
# outline, a darker tone of the same hue.
SCHEMES = {
    "pink": dict(light="#FFD3E6", mid="#FF93BF", deep="#F7679F", lip="#D44A84", line="#A82C63"),
    "rose": dict(light="#FFC9D4", mid="#FF7E98", deep="#F4587A", lip="#CF3D60", line="#9E2345"),
    "lilac": dict(light="#EBDFFF", mid="#C4A8F7", deep="#A382EC", lip="#8462D0", line="#5E3FA3"),
    "mint": dict(light="#D6FBEE", mid="#8DE8C9", deep="#52CFA8", lip="#33AE89", line="#1E7D61"),
    "gold": dict(light="#FFF5C4", mid="#FFD976", deep="#FFBC3D", lip="#E29A1C", line="#A86A08"),
    "cream": dict(light="#FFFFFF", mid="#FFF6FA", deep="#FBE3EF", lip="#E9BCD3", line="#C98AAA"),
    "sky": dict(light="#DDF3FF", mid="#9ED8FA", deep="#6EC0F2", lip="#4A9FD6", line="#2D73A8"),
}


PINK = SCHEMES["pink"]
LILAC = SCHEMES["lilac"]
GOLD = SCHEMES["gold"]
MINT = SCHEMES["mint"]


def sprite_registry():
    """A module's sprites by name and the decorator that adds to them: `SPRITES, sprite = sprite_registry()`."""
    sprites = {}

    def sprite(name):
        def reg(fn):
            sprites[name] = fn
            return fn
        return reg
    return sprites, sprite


def write_sprites(sprites, src, argv, label="wrote"):
    """Writes the named sprites (all of them when argv is empty) as SVG files under src."""
    wanted = argv or sorted(sprites)
    for name in wanted:
        if name not in sprites:
            raise SystemExit("unknown sprite: " + name)
        sprites[name]().save(os.path.join(src, name + ".svg"))
    print("%s %d sprites" % (label, len(wanted)))


def f(v):
    """Compact number formatting for coordinates."""
    if isinstance(v, float):
        s = "%.2f" % v
        s = s.rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, f(v) if isinstance(v, (int, float)) else v))
    return " ".join(out)


class Doc:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._ids = {}

    def uid(self, prefix):
        n = self._ids.get(prefix, 0) + 1
        self._ids[prefix] = n
        return "%s%d" % (prefix, n)

    def add(self, *frags):
        for fr in frags:
            if fr:
                self.body.append(fr)
        return self

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        """Linear gradient; stops are (offset, colour[, opacity]). Returns url()."""
        gid = self.uid("g")
        st = "".join(_stop(s) for s in stops)
        u = ' gradientUnits="userSpaceOnUse"' if units == "user" else ""
        self.defs.append(
            '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
            % (gid, f(x1), f(y1), f(x2), f(y2), u, st)
        )
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
        gid = self.uid("r")
        st = "".join(_stop(s) for s in stops)
        u = ' gradientUnits="userSpaceOnUse"' if units == "user" else ""
        fxy = ""
        if fx is not None:
            fxy = ' fx="%s" fy="%s"' % (f(fx), f(fy))
        self.defs.append(
            '<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>'
            % (gid, f(cx), f(cy), f(r), fxy, u, st)
        )
        return "url(#%s)" % gid

    def blur(self, sd):
        fid = self.uid("b")
        self.defs.append(
            '<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
            '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, f(sd))
        )
        return "url(#%s)" % fid

    def clip(self, frag):
        cid = self.uid("c")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, frag))
        return "url(#%s)" % cid

    def text(self):
        return (
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            "<defs>%s</defs>\n%s\n</svg>\n"
            % (self.w, self.h, self.w, self.h, "\n".join(self.defs), "\n".join(self.body))
        )

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as fh:
            fh.write(self.text())


def _stop(s):
    off, col = s[0], s[1]
    op = s[2] if len(s) > 2 else 1
    return '<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(off), col, f(op))


# ---- primitive shapes -------------------------------------------------------


def rect(x, y, w, h, r=0, **kw):
    return "<rect %s/>" % attrs(x=x, y=y, width=w, height=h, rx=r if r else None, **kw)


def circle(cx, cy, r, **kw):
    return "<circle %s/>" % attrs(cx=cx, cy=cy, r=r, **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return "<ellipse %s/>" % attrs(cx=cx, cy=cy, rx=rx, ry=ry, **kw)


def path(d, **kw):
    return "<path %s/>" % attrs(d=d, **kw)


def group(frags, **kw):
    if isinstance(frags, str):
        frags = [frags]
    return "<g %s>%s</g>" % (attrs(**kw), "".join(x for x in frags if x))


def poly(points, closed=True):
    d = "M" + " L".join("%s %s" % (f(float(x)), f(float(y))) for x, y in points)
    return d + (" Z" if closed else "")


def star_points(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180.0 / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def round_star_path(cx, cy, ro, ri, n=5, rot=-90, soft=0.18):
    """A star with softly rounded tips (quadratic corners)."""
    pts = star_points(cx, cy, ro, ri, n, rot)
    m = len(pts)
    d = []
    for i in range(m):
        p0 = pts[i - 1]
        p1 = pts[i]
        p2 = pts[(i + 1) % m]
        a = (p1[0] + (p0[0] - p1[0]) * soft, p1[1] + (p0[1] - p1[1]) * soft)
        b = (p1[0] + (p2[0] - p1[0]) * soft, p1[1] + (p2[1] - p1[1]) * soft)
        d.append(("M" if i == 0 else "L") + "%s %s" % (f(a[0]), f(a[1])))
        d.append("Q%s %s %s %s" % (f(p1[0]), f(p1[1]), f(b[0]), f(b[1])))
    return " ".join(d) + " Z"


def heart_path(cx, cy, s):
    """Heart of width ~2s centred at (cx, cy)."""
    k = s
    return (
        "M{x} {yb} C{x1} {y1} {x2} {y2} {x2} {y3} C{x2} {y4} {x3} {y5} {x} {y6} "
        "C{x4} {y5} {x5} {y4} {x5} {y3} C{x5} {y2} {x6} {y1} {x} {yb} Z"
    ).format(
        x=f(cx), yb=f(cy + 0.95 * k),
        x1=f(cx - 0.55 * k), y1=f(cy + 0.55 * k),
        x2=f(cx - 1.0 * k), y2=f(cy + 0.15 * k), y3=f(cy - 0.3 * k),
        y4=f(cy - 0.78 * k), x3=f(cx - 0.4 * k), y5=f(cy - 0.95 * k), y6=f(cy - 0.5 * k),
        x4=f(cx + 0.4 * k), x5=f(cx + 1.0 * k), x6=f(cx + 0.55 * k),
    )


def sparkle_path(cx, cy, r, thin=0.22):
    """Four-pointed twinkle."""
    t = r * thin
    return (
        "M{cx} {a} Q{b} {c} {d} {cy} Q{b} {e} {cx} {g} Q{h} {e} {i} {cy} Q{h} {c} {cx} {a} Z"
    ).format(
        cx=f(cx), cy=f(cy), a=f(cy - r), b=f(cx + t), c=f(cy - t), d=f(cx + r),
        e=f(cy + t), g=f(cy + r), h=f(cx - t), i=f(cx - r),
    )


# ---- composite pieces ---------------------------------------------------------


def shadow(doc, frag_shape, dx=0, dy=6, sd=6, opacity=0.25, color="#5A2346"):
    """A blurred copy of a shape (given as an element string without fill) below it."""
    return group(frag_shape, fill=color, opacity=opacity, filter=doc.blur(sd),
                 transform="translate(%s %s)" % (f(dx), f(dy)))


def candy_rect(doc, x, y, w, h, r, scheme, lip=10, line=5, gloss=True, drop=True):
    """A glossy rounded button body with a 3D lip, outline and highlight.

    (x, y, w, h) is the whole footprint including the lip; the face is h - lip tall.
    """
    s = SCHEMES[scheme] if isinstance(scheme, str) else scheme
    out = []
    half = line / 2.0
    fx, fy, fw, fh = x + half, y + half, w - line, h - lip - line
    if drop:
        out.append(shadow(doc, rect(fx, fy + lip, fw, fh, r), dy=4, sd=5, opacity=0.22))
    # lip below the face
    out.append(rect(fx, fy + lip, fw, fh, r, fill=s["lip"], stroke=s["line"], stroke_width=line))
    face = doc.lin([(0, s["light"]), (0.45, s["mid"]), (1, s["deep"])])
    out.append(rect(fx, fy, fw, fh, r, fill=face, stroke=s["line"], stroke_width=line))
    if gloss:
        g = doc.lin([(0, "#FFFFFF", 0.85), (1, "#FFFFFF", 0.08)])
        gi = line + 6
        out.append(rect(fx + gi, fy + gi * 0.8, fw - 2 * gi, fh * 0.42, max(r - gi, 4), fill=g))
        # little shine dots on the upper left
        out.append(ellipse(fx + r * 0.75 + 6, fy + fh * 0.2 + 2, min(12, r * 0.25), min(6, r * 0.12),
                           fill="#FFFFFF", opacity=0.9,
                           transform="rotate(-25 %s %s)" % (f(fx + r * 0.75 + 6), f(fy + fh * 0.2 + 2))))
    return "".join(out)


def candy_circle(doc, cx, cy, rr, scheme, lip=8, line=5, gloss=True, drop=True):
    s = SCHEMES[scheme] if isinstance(scheme, str) else scheme
    out = []
    if drop:
        out.append(shadow(doc, circle(cx, cy + lip, rr), dy=3, sd=4, opacity=0.22))
    out.append(circle(cx, cy + lip, rr, fill=s["lip"], stroke=s["line"], stroke_width=line))
    face = doc.rad([(0, s["light"]), (0.55, s["mid"]), (1, s["deep"])], cx=0.42, cy=0.3, r=0.8)
    out.append(circle(cx, cy, rr, fill=face, stroke=s["line"], stroke_width=line))
    if gloss:
        g = doc.lin([(0, "#FFFFFF", 0.85), (1, "#FFFFFF", 0.0)])
        out.append(ellipse(cx, cy - rr * 0.45, rr * 0.68, rr * 0.38, fill=g))
        out.append(ellipse(cx - rr * 0.5, cy - rr * 0.42, rr * 0.1, rr * 0.06, fill="#FFFFFF", opacity=0.9,
                           transform="rotate(-40 %s %s)" % (f(cx - rr * 0.5), f(cy - rr * 0.42))))
    return "".join(out)


def label(doc, txt, x, y, size, fill="#FFFFFF", line="#A82C63", stroke=None, family=FONT,
          weight="bold", anchor="middle", spacing=None, shade=True, style=None):
    """Bold outlined text; y is the visual centre of capital letters."""
    if stroke is None:
        stroke = max(3, size * 0.16)
    base = y + size * 0.36
    common = dict(x=x, y=base, font_family=family, font_size=size, font_weight=weight,
                  text_anchor=anchor, letter_spacing=spacing, font_style=style)
    out = []
    esc = txt.replace("&", "&amp;").replace("<", "&lt;")
    if shade:
        out.append("<text %s>%s</text>" % (attrs(fill=line, stroke=line, stroke_width=stroke,
                                                 stroke_linejoin="round", opacity=0.45,
                                                 transform="translate(0 %s)" % f(size * 0.07), **common), esc))
    out.append("<text %s>%s</text>" % (attrs(fill=fill, stroke=line, stroke_width=stroke,
                                             stroke_linejoin="round", paint_order="stroke", **common), esc))
    return "".join(out)


def outline_glyph(d, fill="#FFFFFF", line="#5E3FA3", width=8, transform=None):
    """An icon glyph with an outline drawn behind its fill."""
    return group([path(d, fill=line, stroke=line, stroke_width=width, stroke_linejoin="round",
                       stroke_linecap="round"),
                  path(d, fill=fill)], transform=transform)


def twinkles(doc, spots, color="#FFFFFF", opacity=0.9):
    """spots: (x, y, r) list of small four-pointed sparkles."""
    return group([path(sparkle_path(x, y, r), fill=color) for x, y, r in spots], opacity=opacity)


# ---- font metrics, for laying out letters one by one ---------------------------

_FONT_FILES = {
    ("DejaVu Sans", "bold"): "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    ("DejaVu Serif", "bold"): "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
    ("DejaVu Sans", "normal"): "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
}
_METRICS = {}


def _load_metrics(path_):
    import struct
    data = open(path_, "rb").read()
    num = struct.unpack(">H", data[4:6])[0]
    tables = {}
    for i in range(num):
        tag, _, off, ln = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        tables[tag.decode()] = (off, ln)
    upem = struct.unpack(">H", data[tables["head"][0] + 18:tables["head"][0] + 20])[0]
    nh = struct.unpack(">H", data[tables["hhea"][0] + 34:tables["hhea"][0] + 36])[0]
    ho = tables["hmtx"][0]
    adv = [struct.unpack(">H", data[ho + 4 * i:ho + 4 * i + 2])[0] for i in range(nh)]
    co = tables["cmap"][0]
    n = struct.unpack(">H", data[co + 2:co + 4])[0]
    cmap = {}
    for i in range(n):
        pid, eid, off = struct.unpack(">HHI", data[co + 4 + 8 * i:co + 12 + 8 * i])
        st = co + off
        if struct.unpack(">H", data[st:st + 2])[0] != 4 or pid != 3:
            continue
        segx2 = struct.unpack(">H", data[st + 6:st + 8])[0]
        seg = segx2 // 2
        ends = struct.unpack(">%dH" % seg, data[st + 14:st + 14 + segx2])
        p = st + 16 + segx2
        starts = struct.unpack(">%dH" % seg, data[p:p + segx2])
        deltas = struct.unpack(">%dh" % seg, data[p + segx2:p + 2 * segx2])
        ro_at = p + 2 * segx2
        ranges = struct.unpack(">%dH" % seg, data[ro_at:ro_at + segx2])
        for k in range(seg):
            if starts[k] > 0x7E:
                continue
            for c in range(starts[k], min(ends[k], 0x7E) + 1):
                if ranges[k] == 0:
                    g = (c + deltas[k]) & 0xFFFF
                else:
                    gp = ro_at + 2 * k + ranges[k] + 2 * (c - starts[k])
                    g = struct.unpack(">H", data[gp:gp + 2])[0]
                    if g:
                        g = (g + deltas[k]) & 0xFFFF
                cmap[chr(c)] = g
        break
    return upem, adv, cmap


def advance(ch, size, family=FONT, weight="bold"):
    key = (family, weight)
    if key not in _METRICS:
        _METRICS[key] = _load_metrics(_FONT_FILES[key])
    upem, adv, cmap = _METRICS[key]
    g = cmap.get(ch, 0)
    return adv[min(g, len(adv) - 1)] * size / float(upem)


def text_width(txt, size, family=FONT, weight="bold", spacing=0):
    return sum(advance(c, size, family, weight) for c in txt) + spacing * max(0, len(txt) - 1)
