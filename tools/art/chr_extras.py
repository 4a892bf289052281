"""Pompoms (worn on both sides of the head), socks and shoes, plus the framing
of the wardrobe icons. Every design is drawn for the girl's left side; the right
item is its mirror image across the girl's axis. Pompoms are symmetric in
themselves, so either side's sprite looks right in either slot."""

import math

from chr_kit import CX, Path, circle, dark, ellipse, group, inner_shade, light, line, path, shape
from chr_clothes import bow_shape, clipped, dots, el_rect, heart, star, stripes, WHITE_LINE
import chr_geom as G

MIRROR = "matrix(-1 0 0 1 %d 0)" % (2 * CX)


def sided(frag, side):
    return frag if side == "L" else group([frag], transform=MIRROR)


# ---------------------------------------------------------------- pompoms

def fuzzy(cx, cy, r, bumps=22, depth=0.07):
    pts = []
    for k in range(bumps):
        a = 2 * math.pi * k / bumps - math.pi / 2
        rr = r * (1 + (depth if k % 2 == 0 else -depth * 0.3))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    from chr_kit import smooth_closed
    return smooth_closed(pts)


def pom_ball(doc, cx, cy, r, colour, texture=True):
    d = fuzzy(cx, cy, r, bumps=max(14, int(r * 0.6)))
    ds = d.d()
    paint = doc.rad([(0, light(colour, 0.55)), (0.55, colour), (1, dark(colour, 0.15))], cx=0.38, cy=0.34, r=0.75)
    out = [path(ds, fill=paint)]
    tex = []
    if texture:
        # soft fluff: short light and dark tufts radiating from the centre
        for k in range(14):
            a = 2 * math.pi * k / 14 + 0.2 * (k % 3)
            rr = r * (0.3 + 0.5 * ((k * 37) % 10) / 10)
            x, y = cx + rr * math.cos(a), cy + rr * math.sin(a)
            dx, dy = math.cos(a) * r * 0.16, math.sin(a) * r * 0.16
            col = light(colour, 0.6) if k % 2 else dark(colour, 0.12)
            tex.append(path("M%.1f %.1fL%.1f %.1f" % (x - dx, y - dy, x + dx, y + dy), stroke=col, sw=3,
                            opacity=0.55 if k % 2 else 0.4))
    tex.append(inner_shade(doc, ds, dark(colour, 0.3), width=int(r * 0.5), opacity=0.4, std=max(3, r * 0.12)))
    out.append(group(tex, clip_path=doc.clip(ds)))
    out.append(ellipse(cx - r * 0.32, cy - r * 0.36, r * 0.26, r * 0.16, "#ffffff", opacity=0.55, transform=None))
    out.append(path(ds, stroke=line(colour), sw=4))
    return "".join(out)


def tie_band(doc, cx, cy, colour):
    d = Path((cx - 22, cy - 8)).S((cx, cy - 12), (cx + 22, cy - 8)).L((cx + 20, cy + 8)).S((cx, cy + 12), (cx - 20, cy + 8)).Z()
    return shape(doc, d, colour, line(colour), 3.5)


POM_COLOURS = ["#fbf7f2", "#ff9fc8", "#c4adff", "#9fe6cc", "#ffd966", "#9ccfff", "#ff9fc8", "#ffffff",
               "#ffb3d1", "#ff7fb0", "#ffd75e", "#ff6f7e", "#d8c2ff", "#e6f3ff", "#ffc2a0", "#ffc9a8",
               "#ff8fb8", "#b9e6ff"]


def pompom(doc, n, side):
    cx, cy = G.PAMPAM_CENTER
    c = POM_COLOURS[n]
    out = []
    if n in (0, 1, 2, 3, 4, 5):
        r = 40 if n == 0 else 46
        out.append(tie_band(doc, cx, cy + r - 2, dark(c, 0.25) if n else "#d9c8e8"))
        out.append(pom_ball(doc, cx, cy - 4, r, c))
    elif n == 6:   # pink and white double
        out.append(tie_band(doc, cx, cy + 36, "#ff7fb0"))
        out.append(pom_ball(doc, cx - 22, cy, 32, "#ffffff"))
        out.append(pom_ball(doc, cx + 22, cy, 32, "#ffffff"))
        out.append(pom_ball(doc, cx, cy - 10, 36, c))
    elif n == 7:   # rainbow
        d = fuzzy(cx, cy - 4, 48, 26)
        bands = [el_rect(cx - 60, cy - 60 + k * 20, 120, 21, col)
                 for k, col in enumerate(["#ff9fc8", "#ffc29a", "#ffe68a", "#aef0c8", "#a8d4ff", "#cdb6ff"])]
        out.append(tie_band(doc, cx, cy + 44, "#b69cf7"))
        out.append(clipped(doc, d, bands + [inner_shade(doc, d, "#9b7fc0", 22, 0.35, 5)]))
        out.append(ellipse(cx - 15, cy - 22, 12, 7, "#ffffff", opacity=0.6))
        out.append(path(d.d(), stroke="#a486c8", sw=4))
    elif n == 8:   # pompom with a bow
        out.append(pom_ball(doc, cx, cy + 6, 42, c))
        out.append(bow_shape(doc, cx, cy - 38, 30, "#ff6fa4"))
    elif n == 9:   # heart
        h = heart(cx, cy - 4, 48)
        out.append(tie_band(doc, cx, cy + 40, dark(c, 0.25)))
        out.append(shape(doc, h, c, line(c), 4.5))
        out.append(clipped(doc, h, [inner_shade(doc, h, dark(c, 0.3), 22, 0.4, 5)]))
        out.append(ellipse(cx - 20, cy - 22, 12, 8, "#ffffff", opacity=0.6))
    elif n == 10:  # star
        s = star(cx, cy - 2, 56, 0.52)
        out.append(tie_band(doc, cx, cy + 36, "#e0a020"))
        out.append(shape(doc, s, c, line(c), 4.5))
        out.append(shape(doc, star(cx, cy, 24, 0.5), "#fff6c8", line(c), 3, shade=False))
    elif n == 11:  # strawberry
        body = Path((cx, cy + 46)).S((cx - 40, cy + 14), (cx - 46, cy - 22), (cx - 20, cy - 36), (cx, cy - 30), (cx + 20, cy - 36),
                                     (cx + 46, cy - 22), (cx + 40, cy + 14), (cx, cy + 46)).Z()
        out.append(shape(doc, body, c, line(c), 4.5))
        for x, y in ((-20, -12), (0, -4), (20, -12), (-12, 12), (12, 12), (0, 28), (-28, 4), (28, 4)):
            out.append(ellipse(cx + x, cy + y, 3, 4.5, "#fff1a8"))
        for a in (-50, -20, 20, 50):
            leaf = Path((cx, cy - 30)).S((cx + 12 * math.sin(math.radians(a)) - 6, cy - 44), (cx + 26 * math.sin(math.radians(a)), cy - 50))
            leaf.S((cx + 6 * math.sin(math.radians(a)) + 6, cy - 40), (cx, cy - 30)).Z()
            out.append(shape(doc, leaf, "#7fd88a", line("#7fd88a"), 3))
        out.append(ellipse(cx - 16, cy - 16, 9, 6, "#ffffff", opacity=0.6))
    elif n == 12:  # glitter lavender
        out.append(tie_band(doc, cx, cy + 44, "#9b7fd8"))
        out.append(pom_ball(doc, cx, cy - 2, 48, c, texture=False))
        for x, y, r in ((-18, -18, 6), (14, -24, 4), (20, 6, 6), (-8, 16, 4), (-26, 6, 3), (4, -4, 3)):
            out.append(shape(doc, star(cx + x, cy + y, r * 1.6, 0.35, 4), "#ffffff", "#ffffff", 0.5, shade=False))
    elif n == 13:  # cloud
        pts = [(cx - 44, cy + 20), (cx - 50, cy - 6), (cx - 30, cy - 30), (cx - 4, cy - 40), (cx + 24, cy - 34),
               (cx + 46, cy - 12), (cx + 48, cy + 16), (cx + 20, cy + 30), (cx - 20, cy + 30)]
        from chr_kit import smooth_closed
        d = smooth_closed(pts)
        out.append(shape(doc, d, c, "#8fb0d8", 4.5))
        out.append(ellipse(cx - 14, cy + 4, 6, 4, "#ff9fc8", opacity=0.6))
        out.append(ellipse(cx + 14, cy + 4, 6, 4, "#ff9fc8", opacity=0.6))
        out.append(path(Path((cx - 8, cy - 4)).S((cx, cy + 4), (cx + 8, cy - 4)).d(), stroke="#6a86b8", sw=3))
    elif n == 14:  # flower pompom
        out.append(tie_band(doc, cx, cy + 42, "#7fd88a"))
        for k in range(6):
            a = math.radians(k * 60 - 90)
            out.append(pom_ball(doc, cx + 26 * math.cos(a), cy + 26 * math.sin(a), 24, c, texture=False))
        out.append(pom_ball(doc, cx, cy, 22, "#ffe066", texture=False))
    elif n == 15:  # triple cluster
        out.append(tie_band(doc, cx, cy + 42, dark(c, 0.3)))
        out.append(pom_ball(doc, cx - 24, cy + 12, 30, c))
        out.append(pom_ball(doc, cx + 24, cy + 12, 30, c))
        out.append(pom_ball(doc, cx, cy - 18, 32, light(c, 0.25)))
    elif n == 16:  # pink heart with a gold star
        h = heart(cx, cy - 4, 50)
        out.append(tie_band(doc, cx, cy + 42, "#f2c14e"))
        out.append(shape(doc, h, c, line(c), 4.5))
        out.append(shape(doc, star(cx, cy - 8, 18, 0.5), "#ffe28a", "#d49b1e", 2.5, shade=False))
        out.append(ellipse(cx - 22, cy - 24, 11, 7, "#ffffff", opacity=0.6))
    elif n == 17:  # icy blue with snow dots
        out.append(tie_band(doc, cx, cy + 46, "#7fb0e8"))
        out.append(pom_ball(doc, cx, cy - 2, 50, c))
        for x, y in ((-20, -14), (16, -22), (22, 10), (-10, 18), (0, -2)):
            out.append(circle(cx + x, cy + y, 5, "#ffffff"))
    else:
        raise ValueError(n)
    return sided("".join(out), side)


# ---------------------------------------------------------------- socks

def leg_wrap(top_y, bottom_y, extra=3.0, step=30):
    """Outline of the left leg between top_y and the ankle plus the foot, widened by extra."""
    p = Path((G.side_x(top_y) - extra, top_y))
    ys = list(range(int(top_y) + step, G.ANKLE_Y, step)) + [G.ANKLE_Y]
    p.S(*[(G.side_x(y) - extra, y) for y in ys])
    foot = [(x + (x - 260) * 0.04, y + (y - 1310) * 0.04) for x, y in G.FOOT]
    p.S(*foot)
    ys = list(range(G.ANKLE_Y, int(top_y), -step))
    p.S(*[(G.inner_x(y) + extra, y) for y in ys], (G.inner_x(top_y) + extra, top_y))
    p.S(((G.side_x(top_y) + G.inner_x(top_y)) / 2, top_y - 4), (G.side_x(top_y) - extra, top_y))
    return p.Z()


SOCKS = [
    # (colour, top y, pattern, band colour)
    ("#fdfbff", 1150, None, "#efe8f6"),       # 0 plain white crew
    ("#ffb3d1", 1226, "frill", "#ffffff"),    # 1 pink ankle, frill
    ("#c9b2ff", 1000, None, "#b39af2"),       # 2 lilac knee-high
    ("#a8ecd2", 1000, "stripes", "#ffffff"),  # 3 mint stripes
    ("#ffe27a", 1140, "dots", "#ffffff"),     # 4 yellow dots crew
    ("#a8d4ff", 1000, "bow", "#ffffff"),      # 5 sky with bow
    ("#ffffff", 1000, "rainbow", None),       # 6 rainbow stripes
    ("#fdfbff", 1010, "hearts", "#ffc2dc"),   # 7 white with hearts
    ("#4e5a9a", 955, None, "#ffffff"),        # 8 navy over-knee
    ("#fdfbff", 1230, "frill", "#fdfbff"),    # 9 white lace ankle
    ("#ff7a8a", 1140, "dots", "#ffffff"),     # 10 strawberry crew
    ("#cdb6ff", 1000, "stars", "#fff3b0"),    # 11 lavender stars
    ("#ffc9a8", 1000, "argyle", "#ffffff"),   # 12 peach argyle
    ("#9fe6a8", 1140, "ribs", "#ffffff"),     # 13 leaf green ribbed
    ("#ffd75e", 1226, "glitter", "#fff3b0"),  # 14 gold glitter ankle
    ("#ffc2dc", 955, "stripes", "#ffffff"),   # 15 pink over-knee stripes
    ("#8ccaff", 1000, "hearts", "#ffffff"),   # 16 sky knee-high with hearts
    ("#3f3550", 955, "stars", "#ffe28a"),     # 17 midnight over-knee with stars
]


def sock(doc, n, side):
    c, top, pat, band = SOCKS[n]
    d = leg_wrap(top, G.ANKLE_Y)
    ds = d.d()
    lnc = WHITE_LINE if c in ("#fdfbff", "#ffffff") else line(c)
    out = [shape(doc, ds, c, lnc)]
    deco = [inner_shade(doc, ds, dark(c, 0.18), 16, 0.4, 4)]
    box = (180, top - 10, 320, 1370)
    if pat == "stripes":
        deco.append(stripes(doc, ds, "#ffffff", 16, 40, top + 30, 1380))
    elif pat == "rainbow":
        cols = ["#ff9fc8", "#ffc29a", "#ffe68a", "#aef0c8", "#a8d4ff", "#cdb6ff"]
        y = top + 20
        k = 0
        while y < 1380:
            deco.append(el_rect(180, y, 140, 22, cols[k % len(cols)]))
            y += 44
            k += 1
    elif pat == "dots":
        deco.append(dots(doc, ds, "#ffffff", 6, 26, box))
    elif pat == "hearts":
        deco.extend(shape(doc, heart(x, y, 9), "#ff8fb8", "#e0609a", 2, shade=False) for x, y in
                    [(250, top + 70), (262, top + 150), (248, top + 230), (258, top + 300)])
    elif pat == "stars":
        deco.extend(shape(doc, star(x, y, 10), "#fff3b0", "#d0a030", 2, shade=False) for x, y in
                    [(250, top + 70), (262, top + 150), (248, top + 230), (258, top + 300)])
    elif pat == "argyle":
        for k, y in enumerate(range(int(top) + 40, 1300, 70)):
            cx_ = G.leg_center(y)
            dia = Path((cx_, y - 32)).L((cx_ + 24, y), (cx_, y + 32), (cx_ - 24, y)).Z()
            deco.append(path(dia.d(), fill="#ff9f7a" if k % 2 else "#ffe3cf"))
        deco.append(path(Path((220, top + 20)).L((300, 1300)).d(), stroke="#ffffff", sw=2.5))
        deco.append(path(Path((300, top + 20)).L((220, 1300)).d(), stroke="#ffffff", sw=2.5))
    elif pat == "ribs":
        for x in range(216, 300, 12):
            deco.append(path(Path((x, top)).L((x + 4, 1300)).d(), stroke=dark(c, 0.15), sw=2.5, opacity=0.6))
    elif pat == "glitter":
        deco.extend(circle(x, y, 2.5, "#ffffff") for x, y in [(240, 1244), (256, 1260), (270, 1240), (248, 1290),
                                                                (266, 1300), (276, 1272), (238, 1320), (258, 1330)])
    out.append(clipped(doc, ds, deco))
    out.append(path(ds, stroke=lnc, sw=4.5))
    # top band
    if band and pat != "frill":
        bx0, bx1 = G.side_x(top) - 3, G.inner_x(top) + 3
        bd = Path((bx0, top - 2)).S(((bx0 + bx1) / 2, top - 6), (bx1, top - 2)).L((G.inner_x(top + 18) + 3, top + 18))
        bd.S(((bx0 + bx1) / 2, top + 14), (G.side_x(top + 18) - 3, top + 18)).Z()
        out.append(shape(doc, bd, band, WHITE_LINE if band in ("#ffffff", "#fdfbff", "#efe8f6") else line(band), 3.5,
                         shade=False))
    if pat == "frill":
        # Barely wider than the leg: under leggings a wider frill stood out beside them at the hem.
        bx0, bx1 = G.side_x(top) - 3, G.inner_x(top) + 3
        fr = Path((bx0, top - 4))
        k = 5
        for i in range(k):
            fr.arc_to((bx0 + (bx1 - bx0) * (i + 1) / k, top - 4), 0)
        for i in range(k, 0, -1):
            fr.arc_to((bx0 + (bx1 - bx0) * (i - 1) / k, top + 16), 7)
        fr.Z()
        out.append(shape(doc, fr, band, WHITE_LINE if band in ("#ffffff", "#fdfbff") else line(band), 3, shade=False))
    if pat == "bow":
        # On the front of the band, inside the leg's outline: pants worn over the sock hide it whole (on
        # the outer edge it poked out of both sides of the pants at the knees).
        out.append(bow_shape(doc, G.leg_center(top + 20), top + 18, 17, "#ff8fb8"))
    return sided("".join(out), side)


# ---------------------------------------------------------------- shoes

def shoe_outline(opening=1286, extra=8, toe=1362, wide=1.0):
    """Front view of a low shoe around the left foot: a rounded box, wider at the toe."""
    x0, x1 = G.side_x(G.ANKLE_Y) - 3, G.inner_x(G.ANKLE_Y) + 3
    cx_ = (x0 + x1) / 2 - 1
    mid = (opening + toe) / 2
    p = Path((x0 - 6, opening))
    p.S((x0 - 9 * wide, mid), (x0 - 12 * wide, toe - 12))
    p.S((x0 - 4 * wide, toe), (cx_, toe + 2), (x1 + 8 * wide, toe - 1))
    p.S((x1 + 14 * wide, toe - 14), (x1 + 11 * wide, mid), (x1 + 6, opening))
    p.S((cx_, opening + 8), (x0 - 6, opening))
    return p.Z()


def sole(toe=1362, colour="#ffffff", h=12, wide=1.0):
    x0, x1 = G.side_x(G.ANKLE_Y) - 3, G.inner_x(G.ANKLE_Y) + 3
    cx_ = (x0 + x1) / 2 - 1
    p = Path((x0 - 12 * wide, toe - h)).S((cx_, toe - h + 4), (x1 + 14 * wide, toe - h))
    p.S((x1 + 12 * wide, toe + 1), (cx_, toe + 6), (x0 - 10 * wide, toe + 1), (x0 - 12 * wide, toe - h)).Z()
    return p


def boot_shaft(top, extra=7, toe=1362, wide=1.15):
    """A boot in one piece: shaft from top down the leg, then the foot."""
    x0, x1 = G.side_x(G.ANKLE_Y) - 3, G.inner_x(G.ANKLE_Y) + 3
    cx_ = (x0 + x1) / 2 - 1
    mid = (G.ANKLE_Y + toe) / 2 + 8
    p = Path((G.side_x(top) - extra, top))
    ys = list(range(int(top) + 30, G.ANKLE_Y - 10, 30))
    p.S(*[(G.side_x(y) - extra, y) for y in ys], (x0 - extra * 0.7, G.ANKLE_Y + 6))
    p.S((x0 - 9 * wide - extra * 0.3, mid), (x0 - 12 * wide, toe - 12))
    p.S((x0 - 4 * wide, toe), (cx_, toe + 2), (x1 + 8 * wide, toe - 1))
    p.S((x1 + 14 * wide, toe - 14), (x1 + 11 * wide + extra * 0.3, mid), (x1 + extra * 0.7, G.ANKLE_Y + 6))
    ys = list(range(G.ANKLE_Y - 20, int(top), -30))
    p.S(*[(G.inner_x(y) + extra, y) for y in ys], (G.inner_x(top) + extra, top))
    p.S(((G.side_x(top) + G.inner_x(top)) / 2, top - 6), (G.side_x(top) - extra, top))
    return p.Z()


def instep(y=1300, wide=1.15):
    x0, x1 = G.side_x(G.ANKLE_Y) - 3, G.inner_x(G.ANKLE_Y) + 3
    cx_ = (x0 + x1) / 2 - 1
    return Path((x0 - 4 * wide, y + 6)).S((cx_, y - 6), (x1 + 6 * wide, y + 4))


SHOES = [
    # (kind, colour, accent)
    ("sneaker", "#fdfbff", "#c9b2ff"),     # 0 plain white sneakers
    ("maryjane", "#ff9fc8", "#ffffff"),    # 1 pink mary janes
    ("flat", "#c4adff", "#ff8fb8"),        # 2 lilac flats with bow
    ("sneaker", "#9fe6cc", "#ffffff"),     # 3 mint sneakers
    ("sandal", "#ffd75e", "#ff9fc8"),      # 4 gold sandals
    ("rainboot", "#8cc8ff", "#ffffff"),    # 5 sky rain boots
    ("maryjane", "#ff6f7e", "#ffe6ea"),    # 6 red mary janes
    ("ankleboot", "#b07a52", "#f2c14e"),   # 7 brown ankle boots
    ("tallboot", "#fdfbff", "#ffb3d1"),    # 8 white tall boots
    ("hightop", "#ff9fc8", "#ffffff"),     # 9 pink high tops
    ("sandal", "#cdb6ff", "#ffffff"),      # 10 lavender sandals
    ("loafer", "#5b6bb0", "#f2c14e"),      # 11 navy loafers
    ("flat", "#ffc9a8", "#ffffff"),        # 12 peach flats
    ("maryjane", "#3f3550", "#ff8fb8"),    # 13 black patent
    ("sneaker", "#ffffff", "rainbow"),     # 14 rainbow sneakers
    ("fluffy", "#ffc2dc", "#ffffff"),      # 15 fluffy boots
    ("tallboot", "#b9a2f0", "#ffe28a"),    # 16 lilac tall boots
    ("hightop", "#7fd6d0", "#ffffff"),     # 17 teal high tops
]


def shoe(doc, n, side):
    kind, c, acc = SHOES[n]
    lnc = WHITE_LINE if c in ("#fdfbff", "#ffffff") else line(c)
    out = []
    x0, x1 = G.side_x(G.ANKLE_Y) - 3, G.inner_x(G.ANKLE_Y) + 3
    cx_ = (x0 + x1) / 2 - 1
    if kind in ("sneaker", "hightop"):
        opening = 1282 if kind == "sneaker" else 1200
        if kind == "hightop":
            d = boot_shaft(opening, 6, wide=1.1)
        else:
            d = shoe_outline(1284, wide=1.1)
        out.append(shape(doc, d, c, lnc))
        if acc == "rainbow":
            cols = ["#ff9fc8", "#ffe68a", "#aef0c8", "#a8d4ff", "#cdb6ff"]
            out.append(clipped(doc, d, [el_rect(200, 1290 + k * 11, 120, 11, col) for k, col in enumerate(cols)]))
            out.append(path(d.d(), stroke=lnc, sw=4.5))
        # toe cap and laces
        toe = Path((x0 - 8, 1336)).S((cx_, 1322), (x1 + 12, 1334))
        out.append(path(toe.d(), stroke=lnc, sw=3.5))
        for k in range(3 if kind == "sneaker" else 5):
            y = 1292 + k * 12 if kind == "sneaker" else 1214 + k * 18
            out.append(path(Path((cx_ - 12, y)).L((cx_ + 12, y + 6)).d(), stroke="#ffffff" if c != "#ffffff" and c != "#fdfbff" else "#c9b2ff", sw=4))
        out.append(shape(doc, sole(wide=1.15, colour=acc), acc if acc != "rainbow" else "#ffffff", lnc, 3.5, shade=False))
        if kind == "hightop":
            out.append(circle(x0 + 4, 1236, 11, "#ffffff", stroke=lnc, sw=3))
            out.append(shape(doc, star(x0 + 4, 1236, 8), c, lnc, 1.5, shade=False))
    elif kind == "maryjane":
        d = shoe_outline(1300)
        out.append(shape(doc, d, c, lnc, gloss=True))
        strap = Path((x0 - 6, 1294)).S((cx_, 1304), (x1 + 8, 1292)).L((x1 + 8, 1304)).S((cx_, 1316), (x0 - 6, 1306)).Z()
        out.append(shape(doc, strap, dark(c, 0.08), lnc, 3))
        out.append(circle(x1 + 2, 1300, 5, acc, stroke=lnc, sw=2))
        out.append(ellipse(cx_ - 10, 1336, 9, 5, "#ffffff", opacity=0.6))
        out.append(shape(doc, sole(h=9), dark(c, 0.3), dark(c, 0.5), 3, shade=False))
    elif kind == "flat":
        d = shoe_outline(1312)
        out.append(shape(doc, d, c, lnc))
        out.append(bow_shape(doc, cx_, 1318, 14, acc))
        out.append(shape(doc, sole(h=8), dark(c, 0.2), dark(c, 0.45), 3, shade=False))
    elif kind == "sandal":
        out.append(shape(doc, sole(h=14, wide=1.1), c, lnc, 3.5))
        for y in (1300, 1326):
            st = Path((x0 - 8, y)).S((cx_, y - 8), (x1 + 10, y)).L((x1 + 10, y + 9)).S((cx_, y + 1), (x0 - 8, y + 9)).Z()
            out.append(shape(doc, st, c, lnc, 3))
        out.append(shape(doc, Path((x0, 1270)).S((cx_, 1282), (x1, 1270)).L((x1, 1280)).S((cx_, 1292), (x0, 1280)).Z(), c, lnc, 3))
        out.append(circle(cx_ + 10, 1326, 7, acc, stroke=line(acc), sw=2))
    elif kind in ("rainboot", "tallboot", "ankleboot", "fluffy"):
        top = {"rainboot": 1150, "tallboot": 1136, "ankleboot": 1222, "fluffy": 1200}[kind]
        sh = boot_shaft(top, 10 if kind != "fluffy" else 14)
        out.append(shape(doc, sh, c, lnc, gloss=kind == "rainboot"))
        out.append(path(instep().d(), stroke=lnc, sw=3.5, opacity=0.8))
        if kind == "fluffy":
            cuff = Path((G.side_x(top) - 18, top - 4)).S((cx_, top - 14), (G.inner_x(top) + 18, top - 4))
            cuff.S((G.inner_x(top) + 20, top + 14), (cx_, top + 28), (G.side_x(top) - 20, top + 14), (G.side_x(top) - 18, top - 4)).Z()
            out.append(shape(doc, cuff, acc, WHITE_LINE))
            out.append(circle(cx_, top + 50, 10, acc, stroke=WHITE_LINE, sw=3))
        else:
            out.append(path(Path((G.side_x(top) - 8, top + 14)).S((cx_, top + 22), (G.inner_x(top) + 8, top + 14)).d(),
                            stroke=acc, sw=7))
        if kind == "ankleboot":
            out.append(path(Path((cx_ + 14, top + 10)).L((cx_ + 14, 1290)).d(), stroke=acc, sw=3))
        if kind == "tallboot":
            out.append(shape(doc, heart(cx_, top + 60, 10), acc, line(acc), 2.5, shade=False))
        out.append(shape(doc, sole(h=12, wide=1.2), dark(c, 0.25), dark(c, 0.5), 3, shade=False))
    elif kind == "loafer":
        d = shoe_outline(1296)
        out.append(shape(doc, d, c, lnc, gloss=True))
        band = Path((x0 - 8, 1310)).S((cx_, 1318), (x1 + 12, 1308)).L((x1 + 12, 1320)).S((cx_, 1330), (x0 - 8, 1322)).Z()
        out.append(shape(doc, band, dark(c, 0.12), lnc, 3))
        out.append(ellipse(cx_, 1318, 7, 4, acc, stroke=dark(acc, 0.4), sw=2))
        out.append(shape(doc, sole(h=9), dark(c, 0.35), dark(c, 0.55), 3, shade=False))
    else:
        raise ValueError(kind)
    return sided("".join(out), side)


KINDS = [
    ("pompom", ("PamPamLeft", "PamPamRight"), pompom, len(POM_COLOURS)),
    ("sock", ("sockLeft", "sockRight"), sock, len(SOCKS)),
    ("shoe", ("shoeLeft", "shoeRight"), shoe, len(SHOES)),
]

# part of the girl's canvas each icon kind shows (square)
ICON_BOX = {
    "hair": (40, -10, 520, 520),
    "shirt": (100, 415, 400, 400),
    "pants": (-40, 620, 680, 680),
    "dress": (-70, 415, 740, 740),
    "pompom": (160, -20, 280, 280),
    "sock": (90, 935, 420, 420),
    "shoe": (165, 1120, 270, 270),
}
# in the pompom icons the two sides sit closer together
ICON_SHIFT = {"pompom": 80, "sock": 0, "shoe": 0}


def head_silhouette(doc):
    """A friendly neutral head for the hair icons (head space)."""
    from chr_body import face_path
    skin = "#ffe6d8"
    fd = face_path("round").d()
    out = [path(fd, fill=doc.lin([(0, light(skin, 0.2)), (1, skin)])), path(fd, stroke=line(skin), sw=6)]
    for s in (-1, 1):
        out.append(path(Path((CX + s * 78, 292)).S((CX + s * 58, 274), (CX + s * 38, 292)).d(), stroke="#6b4a5a", sw=8))
        out.append(ellipse(CX + s * 92, 340, 26, 14, "#ff9fb8", opacity=0.5))
    out.append(path(Path((CX - 20, 360)).S((CX, 378), (CX + 20, 360)).d(), stroke="#c0506a", sw=6))
    return "".join(out)
