"""Shirts, pants and skirts, dresses: drawn around the shared body contour."""

import math

from chr_kit import CX, Path, circle, dark, ellipse, group, inner_shade, light, line, mix, path, shape
import chr_geom as G

WHITE_LINE = "#a596b8"


def ln_of(c):
    return WHITE_LINE if c.lower() in ("#ffffff", "#fffdf8", "#fdfbff") else line(c)


# ---------------------------------------------------------------- motifs

def heart(cx, cy, s):
    return (Path((cx, cy + s * 0.9)).C((cx - s * 1.3, cy + 0.1 * s), (cx - s * 1.0, cy - s * 1.0), (cx, cy - s * 0.4))
            .C((cx + s * 1.0, cy - s * 1.0), (cx + s * 1.3, cy + 0.1 * s), (cx, cy + s * 0.9)).Z())


def star(cx, cy, r, inner=0.45, n=5, rot=-90):
    pts = []
    for k in range(2 * n):
        a = math.radians(rot + k * 180.0 / n)
        rr = r if k % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    p = Path(pts[0])
    p.L(*pts[1:])
    return p.Z()


def flower(cx, cy, r, petal, centre):
    out = []
    for k in range(5):
        a = math.radians(k * 72 - 90)
        out.append(circle(cx + r * 0.55 * math.cos(a), cy + r * 0.55 * math.sin(a), r * 0.5, petal,
                          stroke=line(petal), sw=2))
    out.append(circle(cx, cy, r * 0.36, centre, stroke=line(centre), sw=2))
    return "".join(out)


def scatter(x0, y0, x1, y1, step, jitter=0.0, seed=1):
    """A staggered grid of points (deterministic)."""
    pts = []
    row = 0
    y = y0
    while y <= y1:
        x = x0 + (step / 2 if row % 2 else 0)
        k = 0
        while x <= x1:
            j = ((seed * 7919 + row * 131 + k * 17) % 100) / 100.0 - 0.5
            pts.append((x + j * jitter, y - j * jitter * 0.6))
            x += step
            k += 1
        y += step * 0.8
        row += 1
    return pts


def clipped(doc, d, parts):
    d = d.d() if isinstance(d, Path) else d
    return group(parts, clip_path=doc.clip(d))


def dots(doc, d, colour, r, step, box, opacity=1.0):
    x0, y0, x1, y1 = box
    return clipped(doc, d, [circle(x, y, r, colour, opacity=opacity) for x, y in scatter(x0, y0, x1, y1, step)])


def stripes(doc, d, colour, width, step, y0, y1, x0=0, x1=600, opacity=1.0):
    parts = []
    y = y0
    while y < y1:
        parts.append(el_rect(x0, y, x1 - x0, width, colour, opacity))
        y += step
    return clipped(doc, d, parts)


def el_rect(x, y, w, h, fill, opacity=1.0):
    return '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s" opacity="%s"/>' % (x, y, w, h, fill, opacity)


# ---------------------------------------------------------------- torso pieces

NECKS = {
    # (centre depth y, half width at the neck)
    "crew": (486, 30),
    "scoop": (512, 36),
    "v": (545, 30),
    "high": (462, 26),
}


def side_points(y0, y1, off, flare=0.0, power=2.0, step=34):
    pts = []
    n = max(2, int((y1 - y0) / step))
    for k in range(n + 1):
        y = y0 + (y1 - y0) * k / n
        t = k / n
        pts.append((G.side_x(y) - off - flare * t ** power, y))
    return pts


def torso(neck="crew", hem=780, off=7, flare=6, top="shoulder", hem_curve=8):
    """Left half of a top's body piece, from the neckline centre to the hem centre."""
    ny, nw = NECKS[neck]
    if top == "strap":
        p = Path((CX, ny)).S((CX - nw * 0.7, ny - 8), (268, 490), (266, 462)).L((248, 466))
        p.S((244, 500), (236, 534), (226, 560))
    elif top == "off":
        p = Path((CX, 528)).S((262, 524), (222, 516), (204, 520)).S((214, 540), (226, 560))
    else:
        p = Path((CX, ny)).S((CX - nw * 0.75, ny - 6), (CX - nw, 460)).S((254, 466), (228, 474), (208, 486))
        p.S((214, 520), (226, 558))
    p.S(*side_points(575, hem, off, flare)[0:])
    hx = p.cur[0]
    p.S((hx + 40, hem + hem_curve * 0.6), (CX, hem + hem_curve))
    return p.mirrored_back()


def sleeve(t1, side="L", extra=7, puff=0.0, cuff=None):
    """A sleeve from the shoulder to fraction t1 of the arm."""
    outer, inner = G.arm_edges(0.06, t1, extra)
    if puff:
        k = len(outer)
        outer = [(x - puff * math.sin(math.pi * i / (k - 1)), y) for i, (x, y) in enumerate(outer)]
        inner = [(x + puff * 0.5 * math.sin(math.pi * i / (k - 1)), y) for i, (x, y) in enumerate(inner)]
    p = Path((250, 466)).S((230, 470), (212, 478), outer[0])
    p.S(*outer[1::2] + ([outer[-1]] if (len(outer) - 1) % 2 else []))
    # hem across the arm
    p.S(inner[-1])
    ins = [q for q in inner[::-1] if q[1] > 560]
    if ins:
        p.S(*ins[::2])
    p.L((238, 560)).S((246, 520), (250, 466)).Z()
    if side == "R":
        p = p.mirrored()
    return p


def sleeve_hem_line(t1, side="L", extra=7):
    outer, inner = G.arm_edges(t1 - 0.08, t1, extra + 1)
    a, b = outer[0], inner[0]
    p = Path(a).S(((a[0] + b[0]) / 2, (a[1] + b[1]) / 2 + 6), b)
    return p if side == "L" else p.mirrored()


def top_piece(doc, colour, neck="crew", hem=780, sleeves=0.33, top="shoulder", puff=0.0, flare=6, deco=None,
              sleeve_colour=None, cuffs=None, outline=None):
    """A whole top: body piece and two sleeves. deco(body_d) returns decoration drawn clipped to the body."""
    ln = outline or ln_of(colour)
    body = torso(neck, hem, top=top, flare=flare)
    bd = body.d()
    out = [shape(doc, bd, colour, ln)]
    if deco:
        out.append(clipped(doc, bd, [deco(bd)]))
        out.append(path(bd, stroke=ln, sw=4.5))
    out.insert(1, clipped(doc, bd, [inner_shade(doc, bd, dark(colour, 0.2), 22, 0.45, 6)]))
    if sleeves:
        sc = sleeve_colour or colour
        for s in ("L", "R"):
            sl = sleeve(sleeves, s, puff=puff)
            sd = sl.d()
            out.append(shape(doc, sd, sc, ln_of(sc) if sleeve_colour else ln))
            if deco and not sleeve_colour:
                out.append(clipped(doc, sd, [deco(sd)]))
                out.append(path(sd, stroke=ln, sw=4.5))
            if cuffs:
                out.append(clipped(doc, sd, [path(sleeve_hem_line(sleeves, s, 7).d(), stroke=cuffs, sw=14)]))
                out.append(path(sd, stroke=ln, sw=4.5))
    return "".join(out), bd


# ---------------------------------------------------------------- shirts

def collar_peter(doc, colour):
    out = []
    for s in ("L", "R"):
        p = Path((CX, 490)).S((284, 470), (266, 460)).S((248, 470), (246, 494), (262, 512), (286, 508), (CX, 490)).Z()
        if s == "R":
            p = p.mirrored()
        out.append(shape(doc, p, colour, ln_of(colour), sw=4))
    return "".join(out)


def sailor_collar(doc, colour, stripe, bow):
    out = []
    p = Path((CX, 548)).S((282, 512), (270, 470)).L((262, 464)).S((240, 470), (222, 480)).L((226, 518)).S((262, 540), (CX, 582))
    p.mirrored_back()
    out.append(shape(doc, p, colour, line(colour), sw=4))
    s = Path((232, 498)).S((262, 520), (CX - 4, 566))
    out.append(path(s.d(), stroke=stripe, sw=5))
    out.append(path(s.mirrored().d(), stroke=stripe, sw=5))
    out.append(bow_shape(doc, CX, 560, 34, bow))
    return "".join(out)


def bow_shape(doc, cx, cy, s, colour):
    lnc = line(colour)
    wing = Path((cx, cy)).S((cx - s * 0.5, cy - s * 0.55), (cx - s, cy - s * 0.4), (cx - s * 0.95, cy + s * 0.35),
                             (cx - s * 0.45, cy + s * 0.3), (cx, cy)).Z()
    tail = Path((cx - 4, cy + 4)).S((cx - s * 0.3, cy + s * 0.6), (cx - s * 0.45, cy + s * 1.05)).L(
        (cx - s * 0.15, cy + s * 0.95)).S((cx + 2, cy + s * 0.4)).Z()
    out = [shape(doc, tail, dark(colour, 0.08), lnc, 3.5), shape(doc, tail.mirrored().translated(2 * cx - 2 * CX, 0), dark(colour, 0.08), lnc, 3.5)]
    out.append(shape(doc, wing, colour, lnc, 3.5))
    out.append(shape(doc, wing.mirrored().translated(2 * cx - 2 * CX, 0), colour, lnc, 3.5))
    out.append(ellipse(cx, cy, s * 0.22, s * 0.26, light(colour, 0.15), stroke=lnc, sw=3.5))
    return "".join(out)


def shirt(doc, n):
    if n == 0:   # plain white tee
        body, bd = top_piece(doc, "#fdfbff", "crew", 772, 0.3)
        return body + path(Path((272, 470)).S((CX, 492), (328, 470)).d(), stroke=WHITE_LINE, sw=3, opacity=0.7)
    if n == 1:   # pink tee with a heart
        c = "#ff9fc4"
        body, bd = top_piece(doc, c, "crew", 772, 0.3, cuffs=light(c, 0.45))
        h = heart(CX, 610, 38)
        return (body + shape(doc, h, "#ffffff", line(c), 4) +
                shape(doc, heart(CX, 612, 20), "#ff6fa4", line(c), 3) +
                path(Path((270, 468)).S((CX, 494), (330, 468)).d(), stroke=light(c, 0.4), sw=7))
    if n == 2:   # lilac blouse, collar, puff sleeves
        c = "#c9b2ff"
        body, bd = top_piece(doc, c, "high", 770, 0.22, puff=12, cuffs="#ffffff")
        btn = "".join(circle(CX, y, 6, "#ffffff", stroke=line(c), sw=2.5) for y in (540, 600, 660, 720))
        return body + path("M300 500L300 765", stroke=line(c), sw=3, opacity=0.6) + btn + collar_peter(doc, "#ffffff")
    if n == 3:   # mint stripes, long sleeves
        c = "#a8ecd2"

        def deco(d):
            return stripes(doc, d, "#ffffff", 14, 34, 470, 900)
        body, bd = top_piece(doc, c, "scoop", 776, 0.97, deco=deco, cuffs=dark(c, 0.12))
        return body
    if n == 4:   # yellow hoodie
        c = "#ffd966"
        body, bd = top_piece(doc, c, "crew", 790, 0.97, cuffs=dark(c, 0.1), flare=10)
        pocket = Path((246, 690)).L((354, 690)).S((366, 740), (360, 772)).L((240, 772)).S((234, 740), (246, 690)).Z()
        hood = Path((252, 462)).S((270, 498), (CX, 506), (330, 498), (348, 462)).S((326, 482), (CX, 488), (274, 482), (252, 462)).Z()
        strings = (path("M286 496L282 580", stroke="#ffffff", sw=5) + path("M314 496L318 580", stroke="#ffffff", sw=5) +
                   circle(282, 584, 6, "#ffffff", stroke=WHITE_LINE, sw=2) + circle(318, 584, 6, "#ffffff", stroke=WHITE_LINE, sw=2))
        return (body + shape(doc, hood, dark(c, 0.08), line(c), 4) + strings + shape(doc, pocket, dark(c, 0.05), line(c), 4) +
                path("M300 692L300 770", stroke=line(c), sw=3, opacity=0.6))
    if n == 5:   # sky sailor top
        c = "#bfe1ff"
        body, bd = top_piece(doc, c, "v", 772, 0.3, cuffs="#ffffff")
        return body + sailor_collar(doc, "#5b7fd6", "#ffffff", "#ff6f8e")
    if n == 6:   # coral tank with stars
        c = "#ffb19a"

        def deco(d):
            return "".join(shape(doc, star(x, y, 13), "#fff3b0", "#e8a64c", 2.5, shade=False)
                           for x, y in scatter(230, 560, 380, 760, 62))
        body, bd = top_piece(doc, c, "scoop", 770, 0, top="strap", deco=deco)
        return body
    if n == 7:   # peach cardigan over white
        c = "#ffc9a8"
        inner = shape(doc, torso("v", 770, top="shoulder").d(), "#fdfbff", WHITE_LINE)
        body, bd = top_piece(doc, c, "v", 782, 0.97, cuffs=light(c, 0.4), flare=10)
        gap = Path((CX, 540)).L((CX - 14, 545), (CX - 14, 790), (CX + 14, 790), (CX + 14, 545)).Z()
        btn = "".join(circle(CX - 26, y, 6.5, "#fff4e0", stroke=line(c), sw=2.5) for y in (600, 660, 720))
        edge = path(Path((CX - 18, 548)).L((CX - 18, 788)).d(), stroke=line(c), sw=3.5)
        camis = clipped(doc, bd, [path(gap.d(), fill="#fdfbff")])
        return body + camis + edge + path(Path((CX + 18, 548)).L((CX + 18, 788)).d(), stroke=line(c), sw=3.5) + btn
    if n == 8:   # lavender tee with gold stars
        c = "#d8c6ff"

        def deco(d):
            return "".join(shape(doc, star(x, y, 12), "#ffe28a", "#d49b1e", 2.5, shade=False)
                           for x, y in scatter(226, 540, 384, 760, 58, seed=8))
        body, bd = top_piece(doc, c, "crew", 774, 0.3, deco=deco, cuffs="#ffe28a")
        return body + path(Path((270, 468)).S((CX, 494), (330, 468)).d(), stroke="#ffe28a", sw=7)
    if n == 9:   # teal sweater with a heart and a rolled hem
        c = "#7fd6d0"

        def deco(d):
            return stripes(doc, d, dark(c, 0.12), 10, 40, 740, 800)
        body, bd = top_piece(doc, c, "high", 792, 0.97, deco=deco, cuffs=dark(c, 0.14), flare=10)
        return (body + shape(doc, heart(CX, 620, 34), "#ff8fb8", line("#ff8fb8"), 4) +
                shape(doc, heart(CX, 620, 14), "#ffffff", line("#ff8fb8"), 2.5, shade=False))
    raise ValueError(n)


# ---------------------------------------------------------------- pants and skirts

WAIST = 648


def trousers(hem, off=7, flare=0.0, inner_off=7, crotch=834):
    """Left half of two-legged pants from the waist centre to the crotch."""
    p = Path((CX, WAIST - 2)).L((G.side_x(WAIST) - off + 2, WAIST))
    pts = side_points(WAIST + 30, hem, off)
    if flare:
        pts = [(x - flare * max(0, (y - 1000) / (hem - 1000)) ** 1.5 if y > 1000 else x, y) for x, y in pts]
    p.S(*pts)
    hx = p.cur[0]
    ix = G.inner_x(hem) + inner_off + (flare * 0.6 if flare else 0)
    p.S(((hx + ix) / 2, hem + 5), (ix, hem))
    ys = [y for y in range(int(hem) - 30, int(crotch) + 20, -40)]
    p.S(*[(G.inner_x(y) + inner_off, y) for y in ys])
    p.S((CX - 5, crotch - 4), (CX, crotch - 6))
    return p.mirrored_back()


def skirt(hem, width, waist=WAIST, bell=1.6, wave=0, clear=True):
    """Left half of a skirt from the waist centre to the hem centre."""
    x0 = G.side_x(waist) - 7
    p = Path((CX, waist - 2)).L((x0 + 2, waist))
    pts = []
    n = 8
    for k in range(1, n + 1):
        t = k / n
        y = waist + (hem - waist) * t
        base = min(G.side_x(y), G.side_x(waist + 110)) - 8
        x = min(base, x0) - width * t ** bell
        pts.append((hand_clear(x, y) if clear else x, y))
    p.S(*pts)
    hx = p.cur[0]
    if wave:
        k = wave
        xs = [hx + (CX - hx) * i / k for i in range(k + 1)]
        for a, b in zip(xs, xs[1:]):
            p.arc_to((b, hem + (0 if b < CX - 1 else 4)), -9)
    else:
        p.S(((hx + CX) / 2, hem + 10), (CX, hem + 12))
    return p.mirrored_back()


def waistband(doc, colour, y=WAIST, h=22, off=8):
    x = G.side_x(y + 6) - off
    d = Path((x, y)).L((2 * CX - x, y), (2 * CX - x + 1, y + h), (x - 1, y + h)).Z()
    return shape(doc, d, colour, ln_of(colour), 4, shade=False)


def pants(doc, n):
    if n == 0:   # light jeans
        c = "#8fb6e8"
        d = trousers(G.ANKLE_Y - 4)
        out = [shape(doc, d, c, line(c))]
        out.append(clipped(doc, d, [inner_shade(doc, d, dark(c, 0.2), 20, 0.4, 6)]))
        for s in (1, -1):
            seam = Path((CX + s * -62, 700)).S((CX + s * -48, 900), (CX + s * -46, 1100), (CX + s * -44, 1260))
            out.append(path(seam.d(), stroke="#f3d58a", sw=2.5, stroke_dasharray="8 6"))
            pocket = Path((CX - s * 58, 664)).S((CX - s * 52, 700), (CX - s * 22, 708))
            out.append(path(pocket.d(), stroke=line(c), sw=3))
        out.append(waistband(doc, c))
        out.append(circle(CX, WAIST + 11, 6, "#f3d58a", stroke="#b08a3a", sw=2))
        out.append(path(Path((CX, WAIST + 22)).L((CX, 740)).d(), stroke=line(c), sw=3))
        return "".join(out)
    if n == 1:   # pink pleated mini
        c = "#ffa8cc"
        d = skirt(860, 52, bell=1.2)
        out = [shape(doc, d, c, line(c))]
        pleats = [path(Path((CX + k * 26, 676)).L((CX + k * 38, 866)).d(), stroke=line(c), sw=3, opacity=0.7) for k in range(-3, 4)]
        out.append(clipped(doc, d, pleats))
        out.append(waistband(doc, light(c, 0.25)))
        return "".join(out)
    if n == 2:   # lilac shorts
        c = "#c4adff"
        d = trousers(870, off=9, inner_off=9, crotch=830)
        out = [shape(doc, d, c, line(c)), waistband(doc, dark(c, 0.05))]
        for s in ("L", "R"):
            cuff = Path((G.side_x(850) - 12, 846)).L((G.inner_x(850) + 12, 846))
            if s == "R":
                cuff = cuff.mirrored()
            out.append(clipped(doc, d, [path(cuff.d(), stroke=light(c, 0.45), sw=12)]))
        out.append(path(d.d(), stroke=line(c), sw=4.5))
        out.append(bow_shape(doc, CX, WAIST + 10, 20, "#ff8fb8"))
        return "".join(out)
    if n == 3:   # mint capris
        c = "#9fe6cc"
        d = trousers(1150, off=8)
        out = [shape(doc, d, c, line(c)), clipped(doc, d, [inner_shade(doc, d, dark(c, 0.2), 20, 0.4, 6)]),
               waistband(doc, "#ffffff")]
        for s in ("L", "R"):
            cuff = Path((G.side_x(1140) - 12, 1136)).L((G.inner_x(1140) + 12, 1136))
            if s == "R":
                cuff = cuff.mirrored()
            out.append(clipped(doc, d, [path(cuff.d(), stroke="#ffffff", sw=14)]))
        out.append(path(d.d(), stroke=line(c), sw=4.5))
        return "".join(out)
    if n == 4:   # navy sporty leggings with a pink stripe
        c = "#4e5a9a"
        d = trousers(G.ANKLE_Y - 8, off=4, inner_off=4)
        out = [shape(doc, d, c, line(c)), clipped(doc, d, [inner_shade(doc, d, dark(c, 0.3), 18, 0.5, 6)])]
        for s in ("L", "R"):
            st = Path((G.side_x(680) - 2, 680))
            st.S(*[(G.side_x(y) + 3, y) for y in range(760, G.ANKLE_Y - 10, 80)])
            if s == "R":
                st = st.mirrored()
            out.append(clipped(doc, d, [path(st.d(), stroke="#ff9fc8", sw=9)]))
        out.append(path(d.d(), stroke=line(c), sw=4.5))
        out.append(waistband(doc, "#ff9fc8"))
        return "".join(out)
    if n == 5:   # red plaid pleated skirt
        c = "#ef6f7e"
        d = skirt(900, 62, bell=1.2)
        out = [shape(doc, d, c, line(c))]
        bands = []
        for x in range(150, 460, 46):
            bands.append(el_rect(x, 640, 14, 300, "#8f2f55", 0.35))
        for y in range(670, 920, 46):
            bands.append(el_rect(120, y, 360, 14, "#8f2f55", 0.35))
        for y in range(690, 920, 46):
            bands.append(el_rect(120, y, 360, 3, "#fff1a8", 0.8))
        out.append(clipped(doc, d, bands))
        pleats = [path(Path((CX + k * 24, 680)).L((CX + k * 36, 906)).d(), stroke=dark(c, 0.4), sw=3, opacity=0.6) for k in range(-4, 5)]
        out.append(clipped(doc, d, pleats))
        out.append(path(d.d(), stroke=line(c), sw=4.5))
        out.append(waistband(doc, dark(c, 0.2)))
        return "".join(out)
    if n == 6:   # pink tutu
        c = "#ffc2dc"
        out = []
        for layer, (hem, wdt, col) in enumerate(((900, 80, light(c, 0.2)), (872, 68, c), (842, 56, mix(c, "#ffffff", 0.1)))):
            d = skirt(hem, wdt, bell=1.1, wave=6, clear=False)
            out.append(shape(doc, d, col, line(c), 4))
            out.append(clipped(doc, d, [path(Path((CX + k * 30, 680)).L((CX + k * 56, hem + 10)).d(), stroke="#ffffff",
                                             sw=3, opacity=0.5) for k in range(-4, 5)]))
        out.append(waistband(doc, "#ff8fb8", h=24))
        out.append(bow_shape(doc, CX + 50, WAIST + 12, 18, "#ff8fb8"))
        return "".join(out)
    if n == 7:   # denim shorts with turned-up cuffs
        c = "#7ea6e0"
        d = trousers(900, off=9, inner_off=9, crotch=830)
        out = [shape(doc, d, c, line(c)), clipped(doc, d, [inner_shade(doc, d, dark(c, 0.2), 18, 0.4, 6)])]
        for s in ("L", "R"):
            cuff = Path((G.side_x(880) - 14, 882)).L((G.inner_x(880) + 14, 882))
            if s == "R":
                cuff = cuff.mirrored()
            out.append(clipped(doc, d, [path(cuff.d(), stroke=light(c, 0.35), sw=22)]))
        out.append(path(d.d(), stroke=line(c), sw=4.5))
        out.append(waistband(doc, c))
        out.append(circle(CX, WAIST + 11, 6, "#f3d58a", stroke="#b08a3a", sw=2))
        for s in (1, -1):
            out.append(path(Path((CX - s * 58, 664)).S((CX - s * 50, 700), (CX - s * 22, 708)).d(), stroke=line(c), sw=3))
        return "".join(out)
    if n == 8:   # cream wide-leg trousers, gold belt
        c = "#f6ead2"
        d = trousers(G.ANKLE_Y + 6, off=10, inner_off=6, flare=36)
        out = [shape(doc, d, c, "#b9a27a"), clipped(doc, d, [inner_shade(doc, d, "#d9c39c", 22, 0.5, 6)])]
        for s in (1, -1):
            crease = Path((CX - s * 50, 720)).L((CX - s * 52, G.ANKLE_Y))
            out.append(path(crease.d(), stroke="#c9b48c", sw=3, opacity=0.8))
        out.append(waistband(doc, "#f2c14e"))
        buckle = Path((CX - 16, WAIST - 2)).L((CX + 16, WAIST - 2), (CX + 16, WAIST + 24), (CX - 16, WAIST + 24)).Z()
        out.append(shape(doc, buckle, "#ffe28a", "#b8862a", 4))
        return "".join(out)
    if n == 9:   # sky A-line skirt with white dots
        c = "#9ccfff"
        d = skirt(930, 80, bell=1.4)
        out = [shape(doc, d, c, line(c)), dots(doc, d, "#ffffff", 8, 40, (140, 670, 460, 940)),
               path(d.d(), stroke=line(c), sw=4.5), waistband(doc, "#ffffff")]
        return "".join(out)
    if n == 10:  # lilac flared jeans with hearts on the knees
        c = "#b9a2f0"
        d = trousers(G.ANKLE_Y + 4, off=9, inner_off=6, flare=28)
        out = [shape(doc, d, c, line(c)), clipped(doc, d, [inner_shade(doc, d, dark(c, 0.2), 20, 0.4, 6)])]
        for s in (1, -1):
            seam = Path((CX + s * -62, 700)).S((CX + s * -50, 900), (CX + s * -50, 1100), (CX + s * -52, 1260))
            out.append(path(seam.d(), stroke="#fff0a8", sw=2.5, stroke_dasharray="8 6"))
            out.append(shape(doc, heart(CX - s * 52, 1010, 16), "#ff8fb8", line("#ff8fb8"), 2.5, shade=False))
        out.append(waistband(doc, c))
        out.append(circle(CX, WAIST + 11, 6, "#fff0a8", stroke="#b08a3a", sw=2))
        return "".join(out)
    if n == 11:  # gold tutu with stars
        c = "#ffe08a"
        d = skirt(900, 96, bell=1.1, wave=7)
        out = [shape(doc, d, c, line(c))]
        out.append(clipped(doc, d, ["".join(shape(doc, star(x, y, 10), "#ffffff", "#d49b1e", 2, shade=False)
                                             for x, y in scatter(150, 700, 450, 900, 52, seed=11))]))
        out.append(path(d.d(), stroke=line(c), sw=4.5))
        out.append(waistband(doc, "#ff9fc8"))
        return "".join(out)
    raise ValueError(n)


# ---------------------------------------------------------------- dresses

def hand_clear(x, y):
    """Keeps a skirt's left edge off the hand (the hands hang at about y 790..850)."""
    lim = 190 if y <= 850 else 190 - (y - 850) * 1.4
    return max(x, lim)


def dress_shape(neck="scoop", top="strap", hem=1000, width=110, bell=1.6, wave=0, waist=668):
    """Left half of a dress outline from the neckline centre to the hem centre."""
    ny, nw = NECKS[neck]
    if top == "strap":
        p = Path((CX, ny)).S((CX - nw * 0.7, ny - 8), (268, 490), (266, 462)).L((248, 466))
        p.S((244, 500), (236, 534), (226, 560))
    else:
        p = Path((CX, ny)).S((CX - nw * 0.75, ny - 6), (CX - nw, 460)).S((254, 466), (228, 474), (208, 486))
        p.S((214, 520), (226, 558))
    p.S(*side_points(590, waist, 6, 0))
    x0 = p.cur[0]
    pts = []
    n = 9
    for k in range(1, n + 1):
        t = k / n
        y = waist + (hem - waist) * t
        base = min(G.side_x(min(y, 760)), x0) - 8
        # keep clear of the hands until below them
        x = base - width * t ** bell
        pts.append((hand_clear(x, y), y))
    p.S(*pts)
    hx = p.cur[0]
    if wave:
        xs = [hx + (CX - hx) * i / wave for i in range(wave + 1)]
        for a, b in zip(xs, xs[1:]):
            p.arc_to((b, hem + (0 if b < CX - 1 else 4)), -10)
    else:
        p.S(((hx + CX) / 2, hem + 12), (CX, hem + 14))
    return p.mirrored_back()


def waist_seam(y=668, off=6):
    x = G.side_x(y) - off
    return Path((x, y)).S((CX, y + 8), (2 * CX - x, y))


def dress_base(doc, c, outline=None, **kw):
    d = dress_shape(**kw)
    ln = outline or ln_of(c)
    out = [shape(doc, d, c, ln), clipped(doc, d, [inner_shade(doc, d, dark(c, 0.2), 24, 0.4, 7)])]
    return d, out, ln


def skirt_folds(doc, d, c, hem, n=6, y0=700, opacity=0.5):
    folds = []
    for k in range(-n // 2, n // 2 + 1):
        if k == 0 and n % 2 == 0:
            continue
        folds.append(path(Path((CX + k * 22, y0)).S((CX + k * 36, (y0 + hem) / 2), (CX + k * 48, hem)).d(),
                          stroke=dark(c, 0.25), sw=3, opacity=opacity))
    return clipped(doc, d, folds)


def dress(doc, n):
    if n == 0:   # cream sundress
        c = "#fff4dc"
        d, out, ln = dress_base(doc, c, "#c4a98a", hem=990, width=80)
        out.append(skirt_folds(doc, d, c, 990, 4))
        out.append(path(waist_seam().d(), stroke="#c4a98a", sw=3.5))
        out.append(path(d.d(), stroke="#c4a98a", sw=4.5))
        return "".join(out)
    if n == 1:   # pink princess with puff sleeves and layers
        c = "#ffb3d1"
        out = []
        d = dress_shape("scoop", "shoulder", hem=1120, width=150, bell=1.5, wave=7)
        out.append(shape(doc, d, light(c, 0.15), line(c)))
        d2 = dress_shape("scoop", "shoulder", hem=1030, width=122, bell=1.5, wave=6)
        out.append(shape(doc, d2, c, line(c)))
        out.append(clipped(doc, d2, [dots(doc, d2, "#ffffff", 5, 36, (140, 700, 460, 1040), 0.7)]))
        out.append(path(d2.d(), stroke=line(c), sw=4.5))
        for s in ("L", "R"):
            sl = sleeve(0.2, s, extra=10, puff=16)
            out.append(shape(doc, sl, light(c, 0.25), line(c)))
        out.append(path(waist_seam().d(), stroke="#ff7fb0", sw=12))
        out.append(bow_shape(doc, CX, 672, 26, "#ff7fb0"))
        out.append(shape(doc, heart(CX, 520, 12), "#fff0f6", line(c), 3, shade=False))
        return "".join(out)
    if n == 2:   # lilac A-line with a big bow
        c = "#c6b0ff"
        d, out, ln = dress_base(doc, c, hem=1040, width=112, neck="crew", top="shoulder")
        out.append(skirt_folds(doc, d, c, 1040, 6))
        for s in ("L", "R"):
            out.append(shape(doc, sleeve(0.14, s, extra=8, puff=6), c, ln))
        out.append(path(waist_seam().d(), stroke="#8e73e0", sw=12))
        out.append(bow_shape(doc, CX, 672, 40, "#ffffff"))
        return "".join(out)
    if n == 3:   # mint with white dots and a collar
        c = "#a6ecd4"
        d, out, ln = dress_base(doc, c, hem=1010, width=96, neck="high", top="shoulder")
        out.append(dots(doc, d, "#ffffff", 8, 44, (130, 470, 470, 1030)))
        out.append(path(d.d(), stroke=ln, sw=4.5))
        for s in ("L", "R"):
            out.append(shape(doc, sleeve(0.24, s, extra=8, puff=4), c, ln))
            out.append(clipped(doc, sleeve(0.24, s, extra=8, puff=4), [path(sleeve_hem_line(0.24, s, 8).d(), stroke="#ffffff", sw=12)]))
        out.append(collar_peter(doc, "#ffffff"))
        out.append(path(waist_seam().d(), stroke="#ffffff", sw=10))
        return "".join(out)
    if n == 4:   # gold party dress with stars
        c = "#ffd75e"
        d, out, ln = dress_base(doc, c, hem=960, width=104, bell=1.3, neck="v")
        out.append(clipped(doc, d, ["".join(shape(doc, star(x, y, 12), "#fffbe0", "#d49b1e", 2.5, shade=False)
                                             for x, y in scatter(150, 560, 450, 960, 58))]))
        out.append(path(d.d(), stroke=ln, sw=4.5))
        out.append(path(waist_seam().d(), stroke="#e9a91e", sw=10))
        out.append(shape(doc, star(CX, 672, 18), "#ffffff", "#d49b1e", 3))
        return "".join(out)
    if n == 5:   # navy and white sailor dress
        c = "#ffffff"
        d, out, ln = dress_base(doc, c, hem=1000, width=90, neck="v", top="shoulder", bell=1.2)
        # navy skirt part
        skirt_part = Path((100, 668)).L((500, 668), (500, 1100), (100, 1100)).Z()
        out.append(clipped(doc, d, [path(skirt_part.d(), fill="#5b74c8"),
                                     stripes(doc, skirt_part, "#ffffff", 6, 200, 950, 980)]))
        out.append(skirt_folds(doc, d, "#5b74c8", 1000, 6, 680))
        out.append(path(d.d(), stroke="#4a5c9e", sw=4.5))
        for s in ("L", "R"):
            out.append(shape(doc, sleeve(0.28, s, extra=7), "#ffffff", WHITE_LINE))
            out.append(clipped(doc, sleeve(0.28, s, extra=7), [path(sleeve_hem_line(0.28, s, 7).d(), stroke="#5b74c8", sw=10)]))
        out.append(sailor_collar(doc, "#5b74c8", "#ffffff", "#ff6f8e"))
        return "".join(out)
    if n == 6:   # strawberry ruffles
        c = "#ff7a8a"
        d, out, ln = dress_base(doc, c, hem=980, width=96, neck="scoop", top="strap")
        out.append(dots(doc, d, "#ffe6ea", 6, 38, (130, 560, 470, 990)))
        out.append(path(d.d(), stroke=ln, sw=4.5))
        ruffle = dress_shape("scoop", "strap", hem=1050, width=128, wave=8)
        band = Path((100, 960)).L((500, 960), (500, 1100), (100, 1100)).Z()
        out.insert(0, clipped(doc, band, [shape(doc, ruffle, "#ffffff", WHITE_LINE)]))
        out.append(path(waist_seam().d(), stroke="#ffffff", sw=9))
        for x in (-34, 34):
            out.append(shape(doc, heart(CX + x, 532, 9), "#ffffff", line(c), 2.5, shade=False))
        return "".join(out)
    if n == 7:   # pastel rainbow tiers
        c = "#ffd0e4"
        d, out, ln = dress_base(doc, c, hem=1050, width=126, bell=1.3, neck="scoop", top="shoulder", wave=7)
        tiers = ["#ffd0e4", "#ffe8a8", "#c8f2d8", "#c8e2ff", "#dccbff"]
        bands = [el_rect(100, 668 + k * 78, 400, 80, col) for k, col in enumerate(tiers)]
        lines_ = [path(Path((100, 668 + k * 78)).L((500, 668 + k * 78)).d(), stroke="#ffffff", sw=6) for k in range(1, 5)]
        out.append(clipped(doc, d, bands + lines_))
        out.append(path(d.d(), stroke="#c58aa8", sw=4.5))
        for s in ("L", "R"):
            out.append(shape(doc, sleeve(0.18, s, extra=9, puff=10), "#dccbff", line("#dccbff")))
        out.append(path(waist_seam().d(), stroke="#ffffff", sw=10))
        return "".join(out)
    if n == 8:   # galaxy purple with stars
        c = "#8a6ad8"
        d = dress_shape("v", "strap", hem=1060, width=118, bell=1.4)
        out = [path(d.d(), fill=doc.lin([(0, "#5c4aa8"), (0.5, "#8a6ad8"), (1, "#d39ae8")])),
               clipped(doc, d, [inner_shade(doc, d, "#3a2d78", 26, 0.5, 8)])]
        sp = []
        for x, y in scatter(140, 500, 460, 1060, 46):
            sp.append(shape(doc, star(x, y, 7, 0.4, 4, -90), "#ffffff", "#ffffff", 0.5, shade=False))
        out.append(clipped(doc, d, sp))
        out.append(path(d.d(), stroke="#4a3a92", sw=4.5))
        out.append(path(waist_seam().d(), stroke="#f2c14e", sw=8))
        out.append(shape(doc, star(CX, 672, 16), "#ffe28a", "#b8862a", 3))
        return "".join(out)
    if n == 9:   # peach with flowers
        c = "#ffcfb0"
        d, out, ln = dress_base(doc, c, hem=1000, width=100, neck="crew", top="shoulder")
        fl = [flower(x, y, 22, "#ffffff", "#ffd25e") for x, y in scatter(150, 700, 450, 1000, 70)]
        out.append(clipped(doc, d, fl))
        out.append(path(d.d(), stroke=ln, sw=4.5))
        for s in ("L", "R"):
            out.append(shape(doc, sleeve(0.3, s, extra=7), c, ln))
        out.append(path(waist_seam().d(), stroke="#ff9f7a", sw=10))
        out.append(flower(CX - 40, 668, 18, "#ff9fb8", "#ffd25e"))
        return "".join(out)
    if n == 10:  # sky ball gown with silver dots and a bow
        c = "#a8d4ff"
        d = dress_shape("scoop", "shoulder", hem=1130, width=160, bell=1.6, wave=6)
        out = [shape(doc, d, c, line(c)), clipped(doc, d, [inner_shade(doc, d, dark(c, 0.2), 24, 0.4, 7)])]
        out.append(clipped(doc, d, [dots(doc, d, "#ffffff", 6, 40, (120, 700, 480, 1130), 0.85)]))
        out.append(path(d.d(), stroke=line(c), sw=4.5))
        for s in ("L", "R"):
            out.append(shape(doc, sleeve(0.16, s, extra=9, puff=14), light(c, 0.3), line(c)))
        out.append(path(waist_seam().d(), stroke="#ffffff", sw=12))
        out.append(bow_shape(doc, CX, 672, 32, "#5b7fd6"))
        return "".join(out)
    if n == 11:  # mint ruffles with a rose at the waist
        c = "#a6ecd4"
        d, out, ln = dress_base(doc, c, hem=1020, width=108, neck="v", top="strap", wave=6)
        for k, y in enumerate((820, 900, 980)):
            band = Path((100, y)).L((500, y), (500, y + 14), (100, y + 14)).Z()
            out.append(clipped(doc, d, [path(band.d(), fill="#ffffff", opacity=0.8)]))
        out.append(path(d.d(), stroke=ln, sw=4.5))
        out.append(path(waist_seam().d(), stroke="#ff9fb8", sw=9))
        out.append(flower(CX + 36, 668, 20, "#ff7fa4", "#ffe066"))
        return "".join(out)
    raise ValueError(n)


KINDS = [
    ("shirt", "shirt", shirt, 10),
    ("pants", "pants", pants, 12),
    ("dress", "dress", dress, 12),
]
