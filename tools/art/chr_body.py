"""The six girls: one shared silhouette, six faces and colourings."""

from chr_kit import CX, Doc, Path, circle, dark, ellipse, group, inner_shade, light, line, mix, path
import chr_geom as G

# skin, eye colour, face shape, eye shape, brow colour, leotard, mouth, extras
GIRLS = [
    dict(skin="#ffe2d1", eye="#4f9fe8", face="round", eyes="round", brow="#8a5a3c", suit="#ffc6dc",
         mouth="open", lips="#e8708a", extras=[]),
    dict(skin="#fcd8bd", eye="#36b37e", face="oval", eyes="almond", brow="#3a2c3e", suit="#d9c4ff",
         mouth="smile", lips="#e0607a", extras=["mole"]),
    dict(skin="#e6b48a", eye="#d98c22", face="heart", eyes="round", brow="#6b4a7a", suit="#b7f0d8",
         mouth="grin", lips="#d0566c", extras=["lashes"]),
    dict(skin="#94603f", eye="#a8682a", face="oval", eyes="soft", brow="#2a1a14", suit="#ffd2b8",
         mouth="smile", lips="#c0506a", extras=["lashes", "lipstick"]),
    dict(skin="#fff1ea", eye="#2fb3a0", face="round", eyes="soft", brow="#b4542e", suit="#bfe0ff",
         mouth="open", lips="#ee7c90", extras=["freckles"]),
    dict(skin="#c98d60", eye="#9a62d8", face="heart", eyes="almond", brow="#9c8c80", suit="#fff0a8",
         mouth="grin", lips="#d45a78", extras=["lashes", "sparkle"]),
]


def silhouette():
    """Outline of neck, arms, torso and legs as one closed path."""
    p = Path((CX, 398)).L((CX - G.NECK_HALF, 398), (CX - G.NECK_HALF - 1, 440))
    outer, inner = G.arm_edges(0.08, 1.0)
    p.S((263, 462), (242, 471), (222, 477), (207, 486), outer[0])
    p.S(*outer[1::3])
    if p.cur != outer[-1]:
        p.L(outer[-1])
    # hand: mitten with a rounded bottom
    w = outer[-1]
    wi = inner[-1]
    p.S((w[0] - 6, w[1] + 20), (w[0] - 3, w[1] + 44), (w[0] + 12, w[1] + 58), (wi[0] + 2, w[1] + 50),
        (wi[0] + 4, w[1] + 28), wi)
    ins = inner[::-1]
    # walk the inner arm edge up to the armpit
    up = [q for q in ins if q[1] > G.SIDE[0][1] + 6]
    p.S(*up[::3])
    p.L(G.SIDE[0])
    p.S(*G.SIDE[1:])
    p.S(*G.FOOT)
    p.S(*G.INNER[::-1])
    p.L((CX, G.CROTCH_Y - 4))
    return p.mirrored_back()


def hand_details(side):
    _, inner = G.arm_edges(0.9, 1.0)
    wi = inner[-1]
    d = Path((wi[0] - 1, wi[1] + 14)).S((wi[0] - 8, wi[1] + 26), (wi[0] - 9, wi[1] + 38))
    return d if side == "L" else d.mirrored()


def face_path(shape):
    p = Path((CX, G.HEAD_TOP))
    if shape == "round":
        p.S((236, 96), (184, 134), (158, 200), (155, 262), (162, 322), (190, 377), (240, 410), (CX, 420))
    elif shape == "oval":
        p.S((236, 96), (184, 134), (160, 200), (158, 262), (166, 326), (196, 384), (246, 418), (CX, 428))
    else:  # heart
        p.S((236, 96), (184, 134), (157, 200), (154, 258), (163, 316), (198, 372), (256, 410), (CX, 426))
    return p.mirrored_back()


def eye(doc, g, side):
    """One eye, drawn for the left side and mirrored for the right."""
    ex, ey = CX - G.EYE_DX, G.EYE_Y
    kind = g["eyes"]
    if kind == "round":
        top = [(ex - 36, ey + 4), (ex - 22, ey - 30), (ex + 6, ey - 40), (ex + 34, ey - 10)]
        bot = [(ex + 30, ey + 22), (ex + 4, ey + 36), (ex - 24, ey + 28)]
    elif kind == "almond":
        top = [(ex - 38, ey + 0), (ex - 20, ey - 30), (ex + 8, ey - 38), (ex + 36, ey - 14)]
        bot = [(ex + 30, ey + 18), (ex + 4, ey + 32), (ex - 26, ey + 22)]
    else:  # soft: gentle, outer corner a little low
        top = [(ex - 36, ey + 8), (ex - 22, ey - 26), (ex + 6, ey - 36), (ex + 34, ey - 12)]
        bot = [(ex + 30, ey + 22), (ex + 4, ey + 36), (ex - 24, ey + 30)]
    sclera = Path(top[0]).S(*top[1:]).S(*bot, top[0]).Z()
    iris_c = g["eye"]
    out = []
    white = doc.lin([(0, "#e9e3f2"), (0.35, "#ffffff"), (1, "#ffffff")])
    out.append(path(sclera.d(), fill=white))
    irisd = "M%d %dm-25 0a25 32 0 1 0 50 0a25 32 0 1 0 -50 0" % (ex + 2, ey + 2)
    iris = doc.lin([(0, dark(iris_c, 0.55)), (0.45, iris_c), (1, light(iris_c, 0.55))])
    inner = [
        path(irisd, fill=iris, stroke=dark(iris_c, 0.5), sw=3),
        ellipse(ex + 2, ey + 6, 12, 15, dark(iris_c, 0.72)),
        ellipse(ex + 2, ey + 24, 15, 6, light(iris_c, 0.7), opacity=0.55),
        circle(ex + 13, ey - 9, 9, "#ffffff"),
        circle(ex - 8, ey + 16, 4.5, "#ffffff", opacity=0.9),
        path(Path((ex - 40, ey - 22)).S((ex - 10, ey - 40), (ex + 40, ey - 30)).L((ex + 40, ey - 60))
             .L((ex - 40, ey - 60)).Z().d(), fill=dark(iris_c, 0.6), opacity=0.25),
    ]
    if "sparkle" in g["extras"]:
        sx, sy = ex - 10, ey - 4
        inner.append(path("M%d %dl3 -8l3 8l8 3l-8 3l-3 8l-3 -8l-8 -3z" % (sx - 3, sy - 3), fill="#ffffff"))
    out.append(group(inner, clip_path=doc.clip(sclera.d())))
    lashc = "#3b2533" if g["skin"] != "#94603f" else "#1e120e"
    # upper lash line: thick along the top, with a flick at the outer corner
    lash = Path(top[0]).S(*top[1:])
    out.append(path(lash.d(), stroke=lashc, sw=7.5))
    o = top[0]
    flick = Path((o[0] + 6, o[1] - 6)).S((o[0] - 6, o[1] - 6), (o[0] - 12, o[1] - 14))
    out.append(path(flick.d(), stroke=lashc, sw=6))
    if "lashes" in g["extras"]:
        out.append(path(Path((o[0] + 8, o[1] - 14)).S((o[0] - 2, o[1] - 20), (o[0] - 6, o[1] - 28)).d(),
                        stroke=lashc, sw=4.5))
        out.append(path(Path((o[0] + 18, o[1] - 24)).S((o[0] + 12, o[1] - 32), (o[0] + 10, o[1] - 40)).d(),
                        stroke=lashc, sw=4))
    out.append(path(Path(bot[0]).S(*bot[1:]).d(), stroke=mix(lashc, g["skin"], 0.45), sw=2.5))
    body = group(out)
    if side == "R":
        body = group([body], transform="matrix(-1 0 0 1 %d 0)" % (2 * CX))
    return body


def brow(g, side):
    ex, ey = CX - G.EYE_DX, G.EYE_Y
    kind = g["eyes"]
    if kind == "almond":
        pts = [(ex - 32, ey - 52), (ex - 6, ey - 64), (ex + 24, ey - 60)]
    elif kind == "soft":
        pts = [(ex - 30, ey - 48), (ex - 4, ey - 62), (ex + 24, ey - 60)]
    else:
        pts = [(ex - 30, ey - 56), (ex - 4, ey - 68), (ex + 24, ey - 64)]
    d = Path(pts[0]).S(*pts[1:])
    if side == "R":
        d = d.mirrored()
    return path(d.d(), stroke=g["brow"], sw=7)


def mouth(doc, g):
    lips = g["lips"]
    kind = g["mouth"]
    y = 368
    if kind == "open":
        d = Path((CX - 22, y - 2)).S((CX, y + 2), (CX + 22, y - 2)).S((CX + 14, y + 18), (CX, y + 24), (CX - 14, y + 18),
                                                                   (CX - 22, y - 2)).Z()
        tongue = ellipse(CX, y + 20, 12, 8, "#ff9aa8")
        return "".join([path(d.d(), fill=dark(lips, 0.35)),
                        group([tongue], clip_path=doc.clip(d.d())),
                        path(d.d(), stroke=dark(lips, 0.55), sw=3.5)])
    if kind == "grin":
        d = Path((CX - 28, y - 4)).S((CX, y + 2), (CX + 28, y - 4)).S((CX + 18, y + 18), (CX, y + 26), (CX - 18, y + 18),
                                                                   (CX - 28, y - 4)).Z()
        teeth = path(Path((CX - 30, y - 8)).L((CX + 30, y - 8), (CX + 30, y + 5)).S((CX, y + 9), (CX - 30, y + 5)).Z().d(),
                     fill="#ffffff")
        tongue = ellipse(CX, y + 24, 14, 8, "#ff93a3")
        return "".join([path(d.d(), fill=dark(lips, 0.4)),
                        group([tongue, teeth], clip_path=doc.clip(d.d())),
                        path(d.d(), stroke=dark(lips, 0.55), sw=3.5)])
    # closed smile
    parts = []
    if "lipstick" in g["extras"]:
        lipd = Path((CX - 22, y)).S((CX - 8, y - 6), (CX, y - 3), (CX + 8, y - 6), (CX + 22, y)).S(
            (CX + 8, y + 13), (CX - 8, y + 13), (CX - 22, y)).Z()
        parts.append(path(lipd.d(), fill=doc.lin([(0, lips), (1, light(lips, 0.25))]), stroke=dark(lips, 0.3), sw=2.5))
        parts.append(path(Path((CX - 20, y + 1)).S((CX, y + 6), (CX + 20, y + 1)).d(), stroke=dark(lips, 0.5), sw=3))
        parts.append(ellipse(CX + 6, y + 8, 5, 2.5, "#ffffff", opacity=0.6))
        return "".join(parts)
    d = Path((CX - 22, y - 2)).S((CX, y + 14), (CX + 22, y - 2))
    parts.append(path(d.d(), stroke=dark(lips, 0.5), sw=4.5))
    parts.append(path(Path((CX - 26, y - 5)).S((CX - 21, y - 2), (CX - 19, y + 2)).d(), stroke=dark(lips, 0.5), sw=3))
    parts.append(path(Path((CX + 26, y - 5)).S((CX + 21, y - 2), (CX + 19, y + 2)).d(), stroke=dark(lips, 0.5), sw=3))
    return "".join(parts)


def body_svg(i):
    g = GIRLS[i]
    doc = Doc("b")
    skin = g["skin"]
    shade = dark(skin, 0.16)
    ln = line(skin)
    sil = silhouette().d()
    out = []
    # body
    out.append(path(sil, fill=doc.lin([(0, light(skin, 0.15)), (1, skin)])))
    out.append(inner_shade(doc, sil, shade, width=24, opacity=0.55, std=6))
    # knees and collarbones
    for s in ("L", "R"):
        k = Path((238, G.KNEE_Y - 4)).S((252, G.KNEE_Y + 6), (268, G.KNEE_Y - 2))
        c = Path((262, 478)).S((274, 484), (288, 484))
        if s == "R":
            k, c = k.mirrored(), c.mirrored()
        out.append(path(k.d(), stroke=shade, sw=3.5, opacity=0.8))
        out.append(path(c.d(), stroke=shade, sw=3, opacity=0.7))
        out.append(path(hand_details(s).d(), stroke=ln, sw=3))
    # leotard, clipped to the body
    suit = g["suit"]
    top_y = 538
    lh = Path((CX, top_y + 8)).S((284, top_y), (267, 506), (263, 468)).L((251, 471)).S((245, 505), (237, 540), (229, 566))
    sidepts = [(x - 3, y) for x, y in G.SIDE if 600 <= y <= 740]
    lh.S(*sidepts, (211, 742))
    lh.S((244, 772), (276, 802), (CX, 820))
    lh.mirrored_back()
    suitd = lh.d()
    sl = line(suit)
    suit_parts = [
        path(suitd, fill=doc.lin([(0, light(suit, 0.3)), (0.6, suit), (1, dark(suit, 0.08))])),
        inner_shade(doc, suitd, dark(suit, 0.25), width=18, opacity=0.45, std=5),
        path(suitd, stroke=sl, sw=4),
        # a little bow at the neckline
        path(Path((CX, top_y + 10)).S((CX - 14, top_y - 2), (CX - 22, top_y + 8), (CX - 14, top_y + 20), (CX, top_y + 10))
             .S((CX + 14, top_y - 2), (CX + 22, top_y + 8), (CX + 14, top_y + 20), (CX, top_y + 10)).Z().d(),
             fill=light(suit, 0.5), stroke=sl, sw=3),
        circle(CX, top_y + 10, 5, suit, stroke=sl, sw=2.5),
    ]
    out.append(group(suit_parts, clip_path=doc.clip(sil)))
    out.append(path(sil, stroke=ln, sw=5))
    # neck shadow under the chin
    neck_clip = doc.clip(Path((CX - 40, 380)).L((CX + 40, 380), (CX + 40, 470), (CX - 40, 470)).Z().d())
    out.append(group([ellipse(CX, 408, 30, 22, shade, opacity=0.8, filter=doc.blur(2))], clip_path=neck_clip))
    # head
    body_parts = out
    out = []
    for s in ("L", "R"):
        ear = Path((163, 262)).S((146, 258), (140, 280), (150, 304), (166, 312))
        if s == "R":
            ear = ear.mirrored()
        out.append(path(ear.d(), fill=skin, stroke=ln, sw=4.5))
    fd = face_path(g["face"]).d()
    out.append(path(fd, fill=doc.rad([(0, light(skin, 0.18)), (0.7, skin), (1, dark(skin, 0.05))],
                                     cx=0.5, cy=0.62, r=0.62)))
    out.append(inner_shade(doc, fd, shade, width=20, opacity=0.4, std=6))
    out.append(path(fd, stroke=ln, sw=5))
    # blush
    for s in ("L", "R"):
        bx = CX - 92 if s == "L" else CX + 92
        out.append(ellipse(bx, 346, 28, 15, "#ff7f9a", opacity=0.38 if skin != "#94603f" else 0.5,
                           filter=doc.blur(4)))
    if "freckles" in g["extras"]:
        for fx, fy in ((-98, 334), (-84, 344), (-108, 348), (-92, 358), (-74, 332), (-34, 330), (-24, 340)):
            out.append(circle(CX + fx, fy, 3, "#d08a64", opacity=0.85))
            out.append(circle(CX - fx, fy, 3, "#d08a64", opacity=0.85))
    # features
    out.append(eye(doc, g, "L"))
    out.append(eye(doc, g, "R"))
    out.append(brow(g, "L"))
    out.append(brow(g, "R"))
    nose = Path((CX - 3, 330)).S((CX + 4, 340), (CX - 2, 346))
    out.append(path(nose.d(), stroke=dark(skin, 0.3), sw=3.5))
    out.append(mouth(doc, g))
    if "mole" in g["extras"]:
        out.append(circle(CX + 62, 384, 3.5, dark(skin, 0.55)))
    body_parts.append(group(out, transform=G.HEAD_T))
    return doc.render("".join(body_parts), G.BOXES["body"])


if __name__ == "__main__":
    import sys
    print(body_svg(int(sys.argv[1]) if len(sys.argv) > 1 else 0))
