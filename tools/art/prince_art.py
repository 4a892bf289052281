#!/usr/bin/env python3
"""Generates the princes of "BoySelection" and the art of the menus around them as SVG sources.

    python3 tools/art/prince_art.py

- prince/prince_0..3: each prince whole, standing, drawn with the girls' own kit (chr_*.py): the same
  silhouette, face, eyes and hair styles, in a prince's jacket, trousers and boots. One SVG unit is one
  pixel of the girl's canvas, so a prince shown at the girl's scale stands as tall as she does and his
  crown a little above her.
- prince/head_0..3: the same princes from the shoulders up, for the buttons that pick one.
- menus/*: the icons of the main menu's round buttons and the shop, the video badge of the ad buttons,
  and the tiles of the cross-promotion offer wall, drawn with ui_svglib like the other interface icons.

Output is deterministic; files whose text is unchanged are not rewritten.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import chr_body  # noqa: E402
from character_art import SRC, write  # noqa: E402
import chr_clothes as C  # noqa: E402
import chr_extras as X  # noqa: E402
import chr_geom as G  # noqa: E402
import chr_hair as H  # noqa: E402
from chr_kit import CX, Doc, Path, circle, dark, ellipse, group, inner_shade, light, line, path, shape  # noqa: E402
import ui_svglib as U  # noqa: E402

# The prince's sprite shows the girl's canvas with room above her head for the crown.
FIGURE_BOX = (0, -60, 600, 1460)
HEAD_BOX = (80, 14, 440, 440)
HEAD_ICON = 150
GOLD = "#ffd35e"

PRINCES = [
    # the prince in royal blue, golden hair and a crown
    dict(skin="#ffe2d1", eye="#4f9fe8", face="oval", eyes="soft", brow="#b8862e", mouth="smile", lips="#d8707e",
         extras=[], hair="#ffd77a", style="swept", jacket="#5b7fd6", trim=GOLD, trousers="#f6f1ff",
         boots="#3f3550", cape="#d94f7a", crown=True, sash="#ff9fc8"),
    # the knight in crimson, dark hair, a purple cape
    dict(skin="#e6b48a", eye="#36b37e", face="oval", eyes="almond", brow="#2a1e2a", mouth="smile", lips="#c86070",
         extras=[], hair="#3d2b27", style="pixie", jacket="#c8415f", trim=GOLD, trousers="#2f2a48",
         boots="#5a3a2a", cape="#7a55c8", crown=False, sash=None),
    # the prince in white and lilac
    dict(skin="#94603f", eye="#a8682a", face="oval", eyes="soft", brow="#1e120e", mouth="smile", lips="#b05060",
         extras=[], hair="#2a1a14", style="pointy", jacket="#f6f1ff", trim="#c4a8f7", trousers="#6e5bb0",
         boots="#3f3550", cape=None, crown=True, sash="#a382ec"),
    # the prince in green, copper hair
    dict(skin="#fff1ea", eye="#2fb3a0", face="oval", eyes="almond", brow="#b4542e", mouth="smile", lips="#d8707e",
         extras=["freckles"], hair="#e8743c", style="swept", jacket="#3fa37e", trim="#ffe08a", trousers="#f3e6c8",
         boots="#7a4a2a", cape="#2d73a8", crown=False, sash=None),
]


# ---------------------------------------------------------------- pieces

def cape(doc, colour):
    """Behind him from the shoulders to below the knees, falling wider."""
    p = Path((CX, 452)).S((262, 456), (214, 472), (184, 500)).S((160, 700), (134, 930), (120, 1150))
    p.S((200, 1176), (260, 1166), (CX, 1180))
    d = p.mirrored_back()
    out = [shape(doc, d, colour, line(colour))]
    out.append(group([inner_shade(doc, d.d(), dark(colour, 0.3), 30, 0.5, 8)], clip_path=doc.clip(d.d())))
    for x in (200, 250, 350, 400):
        out.append(path(Path((x + (CX - x) * 0.3, 560)).S((x - (CX - x) * 0.05, 860), (x - (CX - x) * 0.2, 1160)).d(),
                        stroke=dark(colour, 0.25), sw=4, opacity=0.55))
    return "".join(out)


def trousers(doc, colour, stripe):
    d = C.trousers(G.ANKLE_Y - 4)
    out = [shape(doc, d, colour, C.ln_of(colour)),
           C.clipped(doc, d, [inner_shade(doc, d, dark(colour, 0.2), 20, 0.4, 6)])]
    # a uniform's stripe down the outside of each leg
    for s in ("L", "R"):
        seam = Path((G.side_x(700) + 10, 700)).S((G.side_x(900) + 12, 900), (G.side_x(1100) + 12, 1100))
        out.append(X.sided(path(seam.d(), stroke=stripe, sw=8), s))
    return "".join(out)


def boots(doc, colour, trim):
    out = []
    for s in ("L", "R"):
        d = X.boot_shaft(1070, extra=9, wide=1.2)
        part = [shape(doc, d, colour, line(colour)),
                C.clipped(doc, d, [path(Path((150, 1086)).L((330, 1086)).d(), stroke=trim, sw=16)]),
                path(d.d(), stroke=line(colour), sw=4.5),
                ellipse(G.side_x(1180) + 8, 1150, 8, 30, "#ffffff", opacity=0.35)]
        out.append(X.sided("".join(part), s))
    return "".join(out)


def jacket(doc, g):
    colour, trim = g["jacket"], g["trim"]
    ln = C.ln_of(colour)

    def deco(_d):
        parts = [path(Path((CX, 470)).L((CX, 870)).d(), stroke=trim, sw=10)]
        # frogging: gold cords across the chest
        for y in (560, 610, 660):
            for s in (-1, 1):
                parts.append(path(Path((CX + s * 10, y)).S((CX + s * 40, y - 6), (CX + s * 62, y + 2)).d(),
                                  stroke=trim, sw=6))
        if g["sash"]:
            parts.append(path(Path((214, 500)).L((396, 760)).d(), stroke=g["sash"], sw=40, opacity=0.95))
            parts.append(path(Path((214, 500)).L((396, 760)).d(), stroke=light(g["sash"], 0.4), sw=8, opacity=0.6))
        # the belt, and the hem's trim
        parts.append(path(Path((150, 730)).L((450, 730)).d(), stroke=dark(colour, 0.45), sw=26))
        parts.append(path(Path((120, 866)).S((CX, 880), (480, 866)).d(), stroke=trim, sw=14))
        return "".join(parts)

    body, _bd = C.top_piece(doc, colour, neck="high", hem=872, sleeves=0.93, flare=22, deco=deco, cuffs=trim,
                            outline=ln)
    out = [body]
    # buckle
    out.append(U.rect(CX - 22, 716, 44, 30, 6, fill=trim, stroke=line(trim), stroke_width=4))
    # high collar
    collar = Path((CX - 34, 470)).L((CX - 30, 432), (CX + 30, 432), (CX + 34, 470)).S((CX, 482), (CX - 34, 470)).Z()
    out.append(shape(doc, collar, colour, ln, 4))
    out.append(path(Path((CX - 32, 462)).S((CX, 474), (CX + 32, 462)).d(), stroke=trim, sw=5))
    # buttons
    for y in (520, 580, 640, 700):
        out.append(circle(CX + 20, y, 7, trim, stroke=line(trim), sw=2.5))
    # epaulettes with a fringe
    for s in ("L", "R"):
        ep = Path((218, 470)).S((190, 470), (176, 490), (184, 508)).S((214, 514), (246, 504), (250, 482)).S((236, 468), (218, 470)).Z()
        fringe = "".join(path(Path((184 + k * 12, 508)).L((182 + k * 12, 530)).d(), stroke=dark(trim, 0.2), sw=5)
                         for k in range(6))
        out.append(X.sided(fringe + shape(doc, ep, trim, line(trim), 4), s))
    return "".join(out)


def crown(doc):
    """A small gold crown on the crown of his head (head space)."""
    d = (Path((236, 76)).L((226, 20), (258, 48), (300, 6), (342, 48), (374, 20), (364, 76)).S((CX, 64), (236, 76)).Z())
    out = [shape(doc, d, GOLD, line(GOLD), 4)]
    for x, y, c in ((258, 58, "#ff7fae"), (300, 54, "#7fc8ff"), (342, 58, "#ff7fae")):
        out.append(circle(x, y, 7, c, stroke=line(GOLD), sw=2))
    for x, y in ((226, 20), (300, 6), (374, 20)):
        out.append(circle(x, y, 7, GOLD, stroke=line(GOLD), sw=2.5))
    return "".join(out)


def hair(doc, g):
    c = g["hair"]
    if g["style"] == "pixie":
        front = H.f_pixie(doc, c)
    elif g["style"] == "pointy":
        front = H.f_pointy(doc, c, tip_y=300, n=4, depth=200, vol=0.3)
    else:
        front = H.f_side_swept(doc, c, tip_y=300)
    return H.back_nape(doc, c, bottom=350, width=150), front


def head(doc, g):
    """Ears, face, features and hair in head space (back hair apart, drawn behind the body)."""
    skin = g["skin"]
    ln = line(skin)
    shade = dark(skin, 0.16)
    out = []
    for s in ("L", "R"):
        ear = Path((163, 262)).S((146, 258), (140, 280), (150, 304), (166, 312))
        out.append(path((ear if s == "L" else ear.mirrored()).d(), fill=skin, stroke=ln, sw=4.5))
    fd = chr_body.face_path(g["face"]).d()
    out.append(path(fd, fill=doc.rad([(0, light(skin, 0.18)), (0.7, skin), (1, dark(skin, 0.05))], cx=0.5, cy=0.62,
                                     r=0.62)))
    out.append(inner_shade(doc, fd, shade, width=20, opacity=0.4, std=6))
    out.append(path(fd, stroke=ln, sw=5))
    for s in (-1, 1):
        out.append(ellipse(CX + s * 92, 346, 24, 12, "#ff7f9a", opacity=0.22, filter=doc.blur(4)))
    if "freckles" in g["extras"]:
        for fx, fy in ((-98, 334), (-84, 344), (-108, 348), (-74, 332)):
            out.append(circle(CX + fx, fy, 3, "#d08a64", opacity=0.85))
            out.append(circle(CX - fx, fy, 3, "#d08a64", opacity=0.85))
    out.append(chr_body.eye(doc, g, "L"))
    out.append(chr_body.eye(doc, g, "R"))
    for s in ("L", "R"):
        b = chr_body.brow(g, s)
        out.append(b.replace('stroke-width="7"', 'stroke-width="9"'))
    out.append(path(Path((CX - 3, 330)).S((CX + 4, 340), (CX - 2, 346)).d(), stroke=dark(skin, 0.3), sw=3.5))
    out.append(chr_body.mouth(doc, g))
    back, front = hair(doc, g)
    out.append(front)
    if g["crown"]:
        out.append(crown(doc))
    return back, "".join(out)


def figure(doc, g):
    skin = g["skin"]
    parts = []
    back_hair, head_parts = head(doc, g)
    if g["cape"]:
        parts.append(cape(doc, g["cape"]))
    parts.append(group([back_hair], transform=G.HEAD_T))
    sil = chr_body.silhouette().d()
    parts.append(path(sil, fill=doc.lin([(0, light(skin, 0.15)), (1, skin)])))
    parts.append(inner_shade(doc, sil, dark(skin, 0.16), width=24, opacity=0.55, std=6))
    parts.append(path(sil, stroke=line(skin), sw=5))
    for s in ("L", "R"):
        parts.append(path(chr_body.hand_details(s).d(), stroke=line(skin), sw=3))
    parts.append(trousers(doc, g["trousers"], g["trim"]))
    parts.append(boots(doc, g["boots"], g["trim"]))
    parts.append(jacket(doc, g))
    parts.append(group([head_parts], transform=G.HEAD_T))
    return "".join(parts)


# ---------------------------------------------------------------- menu icons

LILAC_LINE = U.SCHEMES["lilac"]["line"]


def _icon():
    return U.Doc(100, 100)


def _glyph(d, x, y, size, fill="#FFFFFF", line_=LILAC_LINE, width=10):
    """A 100-unit shape placed and outlined, with a soft drop below, as the other round-button icons."""
    k = size / 100.0
    t = "translate(%s %s) scale(%s)" % (U.f(float(x)), U.f(float(y)), U.f(k))
    w = width / k
    return (U.group(U.path(d, fill=line_, stroke=line_, stroke_width=w, stroke_linejoin="round"),
                    transform=t + " translate(0 %s)" % U.f(5 / k), opacity=0.35) +
            U.group([U.path(d, fill=line_, stroke=line_, stroke_width=w, stroke_linejoin="round"),
                     U.path(d, fill=fill)], transform=t))


BAG = ("M18 38 Q18 32 24 32 L76 32 Q82 32 82 38 L86 84 Q86 90 80 90 L20 90 Q14 90 14 84 Z")
SHIELD = "M50 8 Q64 18 86 18 Q86 64 50 92 Q14 64 14 18 Q36 18 50 8 Z"
SCREEN = "M10 24 Q10 16 18 16 L72 16 Q80 16 80 24 L80 76 Q80 84 72 84 L18 84 Q10 84 10 76 Z"
CAMCORDER_LENS = "M80 40 L94 30 Q98 28 98 33 L98 67 Q98 72 94 70 L80 60 Z"


def icon_shop():
    d = _icon()
    d.add(U.path("M34 34 Q34 12 50 12 Q66 12 66 34", fill="none", stroke=LILAC_LINE, stroke_width=16,
                 stroke_linecap="round"))
    d.add(U.path("M34 34 Q34 12 50 12 Q66 12 66 34", fill="none", stroke="#FFFFFF", stroke_width=7,
                 stroke_linecap="round"))
    d.add(_glyph(BAG, 0, 0, 100, fill="#FF93BF", line_=U.SCHEMES["pink"]["line"]))
    d.add(U.path(U.heart_path(50, 60, 14), fill="#FFFFFF"))
    return d


def icon_more_games():
    d = _icon()
    cols = [("#FF93BF", "pink"), ("#8DE8C9", "mint"), ("#FFD976", "gold"), ("#9ED8FA", "sky")]
    for k, (fill, scheme) in enumerate(cols):
        x, y = 8 + (k % 2) * 46, 8 + (k // 2) * 46
        d.add(_glyph("M0 14 Q0 0 14 0 L24 0 Q38 0 38 14 L38 24 Q38 38 24 38 L14 38 Q0 38 0 24 Z",
                     x, y, 100, fill=fill, line_=U.SCHEMES[scheme]["line"], width=8))
    d.add(U.path(U.sparkle_path(50, 50, 14), fill="#FFFFFF", stroke=LILAC_LINE, stroke_width=2))
    return d


def icon_privacy():
    d = _icon()
    d.add(_glyph(SHIELD, 0, 0, 100, fill="#C4A8F7"))
    d.add(U.path("M32 50 L45 63 L70 36", fill="none", stroke="#FFFFFF", stroke_width=10, stroke_linecap="round",
                 stroke_linejoin="round"))
    return d


def icon_rate():
    d = _icon()
    d.add(_glyph(U.round_star_path(50, 52, 44, 20), 0, 0, 100, fill="#FFD976", line_=U.SCHEMES["gold"]["line"]))
    d.add(U.ellipse(38, 38, 8, 5, fill="#FFFFFF", opacity=0.8, transform="rotate(-30 38 38)"))
    return d


def icon_gift():
    d = _icon()
    box = "M14 44 L86 44 L82 90 Q82 92 78 92 L22 92 Q18 92 18 90 Z"
    lid = "M8 32 Q8 28 12 28 L88 28 Q92 28 92 32 L92 44 Q92 48 88 48 L12 48 Q8 48 8 44 Z"
    d.add(_glyph(box, 0, 0, 100, fill="#FF93BF", line_=U.SCHEMES["pink"]["line"]))
    d.add(_glyph(lid, 0, 0, 100, fill="#FFB3D1", line_=U.SCHEMES["pink"]["line"]))
    d.add(U.rect(43, 28, 14, 64, 0, fill="#FFD976"))
    d.add(U.path("M50 28 Q30 4 22 18 Q18 28 50 28 Q82 28 78 18 Q70 4 50 28 Z", fill="#FFD976",
                 stroke=U.SCHEMES["gold"]["line"], stroke_width=4, stroke_linejoin="round"))
    return d


def icon_no_ads():
    d = _icon()
    d.add(_glyph(SCREEN, 5, 0, 100, fill="#9ED8FA", line_=U.SCHEMES["sky"]["line"]))
    d.add(U.label(d, "AD", 50, 60, 30, fill="#FFFFFF", line="#2D73A8"))
    d.add(U.path("M18 86 L86 18", fill="none", stroke="#8E1F45", stroke_width=18, stroke_linecap="round"))
    d.add(U.path("M18 86 L86 18", fill="none", stroke="#FF5C86", stroke_width=9, stroke_linecap="round"))
    return d


def badge_video():
    """The video badge pinned to buttons that play a rewarded ad."""
    d = U.Doc(96, 72)
    d.add(U.shadow(d, U.rect(4, 6, 88, 60, 16), dy=3, sd=2, opacity=0.3))
    d.add(U.rect(4, 4, 88, 60, 16, fill=d.lin([(0, "#FF9CB0"), (1, "#F4587A")]), stroke="#9E2345", stroke_width=4))
    d.add(U.path("M38 20 Q34 18 34 23 L34 45 Q34 50 38 48 L60 37 Q64 34 60 31 Z", fill="#FFFFFF"))
    d.add(U.rect(12, 10, 60, 10, 5, fill="#FFFFFF", opacity=0.45))
    return d


# The games of the offer wall: (name on the tile, colours, picture)
GAMES = [
    ("Pet Salon", "mint", "paw"),
    ("Cake Shop", "pink", "cake"),
    ("Nail Studio", "lilac", "polish"),
    ("Star Ballet", "sky", "star"),
]


def game_tile(k):
    name, scheme, picture = GAMES[k]
    sc = U.SCHEMES[scheme]
    d = U.Doc(300, 300)
    d.add(U.candy_rect(d, 10, 10, 280, 270, 54, scheme, lip=12, line=6))
    cx, cy = 150, 130
    if picture == "paw":
        d.add(U.ellipse(cx, cy + 22, 46, 38, fill="#FFFFFF", stroke=sc["line"], stroke_width=6))
        for x, y in ((-52, -28), (-20, -58), (20, -58), (52, -28)):
            d.add(U.ellipse(cx + x, cy + y, 18, 22, fill="#FFFFFF", stroke=sc["line"], stroke_width=6))
    elif picture == "cake":
        d.add(U.rect(cx - 70, cy - 10, 140, 70, 14, fill="#FFF6FA", stroke=sc["line"], stroke_width=6))
        d.add(U.path("M%d %d Q%d %d %d %d Q%d %d %d %d Q%d %d %d %d Q%d %d %d %d" % (
            cx - 70, cy + 6, cx - 52, cy + 30, cx - 35, cy + 6, cx - 18, cy + 30, cx, cy + 6, cx + 18, cy + 30,
            cx + 35, cy + 6, cx + 52, cy + 30, cx + 70, cy + 6), fill="none", stroke="#FF7FAE", stroke_width=10,
            stroke_linecap="round"))
        d.add(U.circle(cx, cy - 34, 20, fill="#FF5C86", stroke=sc["line"], stroke_width=5))
    elif picture == "polish":
        d.add(U.rect(cx - 22, cy - 78, 44, 56, 8, fill="#6B47B0", stroke=sc["line"], stroke_width=6))
        d.add(U.rect(cx - 50, cy - 24, 100, 96, 26, fill="#FF7FAE", stroke=sc["line"], stroke_width=6))
        d.add(U.rect(cx - 34, cy - 10, 16, 60, 8, fill="#FFFFFF", opacity=0.6))
    else:
        d.add(U.path(U.round_star_path(cx, cy, 72, 32), fill="#FFD976", stroke=U.SCHEMES["gold"]["line"],
                     stroke_width=6, stroke_linejoin="round"))
    d.add(U.label(d, name, 150, 246, 38, fill="#FFFFFF", line=sc["line"]))
    return d


MENU_SPRITES = {
    "menus/icon_shop": icon_shop,
    "menus/icon_more_games": icon_more_games,
    "menus/icon_privacy": icon_privacy,
    "menus/icon_rate": icon_rate,
    "menus/icon_gift": icon_gift,
    "menus/icon_no_ads": icon_no_ads,
    "menus/badge_video": badge_video,
}
for _k in range(len(GAMES)):
    MENU_SPRITES["menus/game_%d" % _k] = (lambda k=_k: game_tile(k))


# ---------------------------------------------------------------- writing (as the girls' art is written)

def main():
    written = set()
    for i, g in enumerate(PRINCES):
        doc = Doc("p")
        body = figure(doc, g)
        write("prince/prince_%d" % i, doc.render(body, FIGURE_BOX), written)
        doc = Doc("h")
        body = figure(doc, g)
        write("prince/head_%d" % i, doc.render(body, HEAD_BOX, (HEAD_ICON, HEAD_ICON)), written)
    for name, make in MENU_SPRITES.items():
        write(name, make().text(), written)
    for grp in ("prince", "menus"):
        d = os.path.join(SRC, grp)
        for f in sorted(os.listdir(d)):
            p = os.path.join(d, f)
            if f.endswith(".svg") and p not in written:
                os.remove(p)
    print("prince_art: %d sprites" % len(written))


if __name__ == "__main__":
    main()
