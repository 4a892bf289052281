#!/usr/bin/env python3
"""Generates the contest's art as SVG sources under content/art/src/contest/.

    python3 tools/art/contest_art.py            # writes every sprite
    python3 tools/art/contest_art.py contest/judge_0   # only these

- contest/judge_0..2: the three judges, head and shoulders, drawn with the girls' own kit (faces, hair,
  tops from tools/art/chr_*.py) so they belong to the same world;
- contest/judges_table, contest/score_9, contest/score_10: their table and the score cards they raise;
- contest/podium_1..3, contest/name_plate: the leaderboard's three steps and the plates the names sit on;
- contest/sparkle, contest/video_offer, contest/button_watch, contest/button_menu: the effect, the
  rewarded-video offer and the buttons.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import chr_body  # noqa: E402
import chr_clothes  # noqa: E402
import chr_geom as G  # noqa: E402
import chr_hair  # noqa: E402
import chr_kit  # noqa: E402
from ui_svglib import (GOLD, LILAC, PINK, SCHEMES, Doc, candy_rect, circle, ellipse, f, group, heart_path,  # noqa: E402
                       label, path, rect, round_star_path, shadow, sparkle_path, sprite_registry, twinkles, write_sprites)
import ui_widgets  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SRC = os.path.join(ROOT, "content", "art", "src")

SPRITES, sprite = sprite_registry()


class Raw:
    """A finished SVG text that saves like a Doc."""

    def __init__(self, text):
        self._text = text

    def text(self):
        return self._text

    def save(self, path_):
        os.makedirs(os.path.dirname(path_), exist_ok=True)
        with open(path_, "w", encoding="utf-8") as fh:
            fh.write(self._text)


# ---- the judges ------------------------------------------------------------------------------

# Each judge: a face in the girls' manner, her hair (front and back makers of the hair kit, in head
# coordinates, with their colour), her top (a shirt of the wardrobe kit, recoloured by its own maker) and
# what she wears on top of it all.
JUDGES = [
    dict(face=dict(skin="#f6d5c2", eye="#8b5cc8", face="oval", eyes="almond", brow="#3d2b27", suit="#7a4bb0",
                   mouth="smile", lips="#c8506e", extras=["lashes", "lipstick"]),
         hair="#3d2b27", front=lambda d, c: chr_hair.f_sleek(d, c),
         back=lambda d, c: chr_hair.back_nape(d, c, bottom=380, width=140) + chr_hair.bun(d, c, 300, 58, 60),
         top="#7a4bb0", extra="glasses"),
    dict(face=dict(skin="#e7b48e", eye="#3f8fd8", face="heart", eyes="round", brow="#9c8c80", suit="#ff9fc4",
                   mouth="open", lips="#e0607a", extras=["sparkle"]),
         hair="#f1e7d6", front=lambda d, c: chr_hair.f_wavy_curtain(d, c),
         back=lambda d, c: chr_hair.back_wavy(d, c), top="#ff8fb8", extra="crown"),
    dict(face=dict(skin="#8a5a3c", eye="#b0742e", face="round", eyes="soft", brow="#2a1a14", suit="#7fdcbc",
                   mouth="grin", lips="#c0506a", extras=["lashes"]),
         hair="#ff9fc8", front=lambda d, c: chr_hair.f_curly(d, c, tip_y=400),
         back=lambda d, c: chr_hair.back_curls(d, c, bottom=560), top="#52cfa8", extra="shades"),
]

# The part of the girl's canvas a judge shows: head and shoulders.
BUST = (70, 0, 460, 760)


def _face(spec):
    """The body and face of the girls' kit for a face spec, as an SVG element placed in canvas units."""
    chr_body.GIRLS.append(spec)
    try:
        svg = chr_body.body_svg(len(chr_body.GIRLS) - 1)
    finally:
        chr_body.GIRLS.pop()
    x, y, w, h = G.BOXES["body"]
    # The file's own size becomes its place in the judge's canvas.
    return re.sub(r'^<svg ([^>]*?)width="[^"]*" height="[^"]*"',
                  '<svg \\1x="%s" y="%s" width="%s" height="%s"' % (x, y, w, h), svg.strip(), count=1)


def _head(frag):
    return chr_kit.group([frag], transform=G.HEAD_T)


def _part(prefix, make):
    """A fragment drawn with its own definitions (ids carry the prefix, so parts share one file)."""
    sub = chr_kit.Doc(prefix)
    frag = make(sub)
    return "<defs>%s</defs>%s" % ("".join(sub.defs), frag)


def _top(doc, colour):
    body, bd = chr_clothes.top_piece(doc, colour, "v", 790, 0.33, cuffs=chr_kit.light(colour, 0.4))
    collar = chr_clothes.collar_peter(doc, "#ffffff")
    brooch = chr_kit.circle(300, 560, 13, "#ffd166", stroke="#a86a08", sw=3)
    return body + collar + brooch


def _glasses():
    ex, ey = G.EYE_DX, G.EYE_Y
    out = []
    for s in (-1, 1):
        cx = 300 + s * ex
        out.append(chr_kit.circle(cx, ey + 2, 44, "#ffffff", stroke="#7a2f6a", sw=7, fill_opacity=0.18))
    out.append(chr_kit.path("M%d %d Q300 %d %d %d" % (300 - ex + 40, ey - 8, ey - 22, 300 + ex - 40, ey - 8),
                            stroke="#7a2f6a", sw=7))
    return "".join(out)


def _crown():
    pts = [(214, 96), (232, 20), (262, 72), (300, 4), (338, 72), (368, 20), (386, 96)]
    d = "M" + " L".join("%d %d" % p for p in pts) + " Q300 118 214 96 Z"
    out = [chr_kit.path(d, fill="#ffd34d", stroke="#a86a08", sw=6)]
    for x, y, c in ((232, 20, "#ff6fa4"), (300, 4, "#7fdcbc"), (368, 20, "#b69cf7")):
        out.append(chr_kit.circle(x, y, 11, c, stroke="#a86a08", sw=3))
    out.append(chr_kit.path("M226 86 Q300 104 374 86", stroke="#fff3b0", sw=6))
    return "".join(out)


def _shades():
    # Heart-shaped sunglasses pushed up into the hair.
    out = []
    for s in (-1, 1):
        out.append(chr_kit.path(heart_path(300 + s * 62, 128, 38), fill="#ff4f8b", stroke="#7a1f4a", sw=6))
        out.append(chr_kit.ellipse(300 + s * 62 - 14, 112, 10, 6, "#ffffff", opacity=0.7))
    out.append(chr_kit.path("M276 122 Q300 110 324 122", stroke="#7a1f4a", sw=6))
    return "".join(out)


EXTRAS = {"glasses": _glasses, "crown": _crown, "shades": _shades}


def judge(i):
    j = JUDGES[i]
    parts = [
        _part("jb%d_" % i, lambda d: _head(j["back"](d, j["hair"]))),
        _face(j["face"]),
        _part("jt%d_" % i, lambda d: _top(d, j["top"])),
        _part("jf%d_" % i, lambda d: _head(j["front"](d, j["hair"]))),
        _head(EXTRAS[j["extra"]]()),
    ]
    doc = chr_kit.Doc("j%d_" % i)
    x, y, w, h = BUST
    return Raw(doc.render("".join(parts), BUST, (w // 2, h // 2)))


for _i in range(len(JUDGES)):
    sprite("contest/judge_%d" % _i)((lambda k: lambda: judge(k))(_i))


# ---- their table and score cards --------------------------------------------------------------


@sprite("contest/judges_table")
def judges_table():
    w, h = 1000, 230
    d = Doc(w, h)
    top_h = 38
    d.add(shadow(d, rect(20, 30, w - 40, h - 40, 26), dy=8, sd=8, opacity=0.3))
    # the table top seen from the front, then the cloth hanging down with a scalloped gold hem
    d.add(rect(10, 6, w - 20, top_h, 18, fill=d.lin([(0, "#FFF6FA"), (1, "#F3C9DC")]), stroke=PINK["line"],
               stroke_width=5))
    cloth = d.lin([(0, PINK["mid"]), (0.55, PINK["deep"]), (1, PINK["lip"])])
    n = 14
    step = (w - 40) / float(n)
    # down the right side, then the scalloped hem from right to left
    hem = ["M20 %s L%s %s L%s %s" % (f(float(top_h)), f(float(w - 20)), f(float(top_h)), f(float(w - 20)),
                                     f(float(h - 34)))]
    for k in range(n - 1, -1, -1):
        x1 = 20 + k * step
        hem.append("Q%s %s %s %s" % (f(x1 + step / 2), f(float(h - 6)), f(x1), f(float(h - 34))))
    cloth_d = " ".join(hem) + " Z"
    d.add(path(cloth_d, fill=cloth, stroke=PINK["line"], stroke_width=5))
    # folds
    for k in range(1, n):
        x = 20 + k * step
        d.add(path("M%s %s L%s %s" % (f(x), f(float(top_h + 10)), f(x), f(float(h - 40))), stroke="#FFFFFF",
                   stroke_width=4, opacity=0.18))
    # gold band under the table top
    d.add(rect(20, top_h + 4, w - 40, 16, 6, fill=d.lin([(0, GOLD["light"]), (1, GOLD["deep"])]),
               stroke=GOLD["line"], stroke_width=3))
    # the plaque
    pw, ph = 330, 86
    px, py = (w - pw) / 2.0, top_h + 50
    d.add(candy_rect(d, px, py, pw, ph, 30, "gold", lip=8, line=5))
    d.add(label(d, "JUDGES", w / 2.0, py + (ph - 8) / 2.0, 46, line=GOLD["line"]))
    d.add(twinkles(d, [(px - 30, py + 20, 12), (px + pw + 28, py + 50, 10), (120, 120, 9), (880, 110, 9)]))
    return d


def _score(value):
    w, h = 190, 250
    d = Doc(w, h)
    # the stick, then the card
    d.add(rect(w / 2.0 - 11, 120, 22, 128, 9, fill=d.lin([(0, "#F6D7A4"), (1, "#C9904A")], 0, 0, 1, 0),
               stroke="#8A5A2A", stroke_width=4))
    d.add(candy_rect(d, 8, 6, w - 16, 150, 30, "cream", lip=10, line=6))
    d.add(rect(26, 22, w - 52, 104, 20, fill="none", stroke=PINK["mid"], stroke_width=4, stroke_dasharray="10 8"))
    d.add(label(d, value, w / 2.0, 74, 72, fill=PINK["deep"], line=PINK["line"], stroke=8))
    d.add(path(heart_path(w - 36, 34, 12), fill=PINK["deep"]))
    return d


@sprite("contest/score_10")
def score_10():
    return _score("10")


@sprite("contest/score_9")
def score_9():
    return _score("9")


# ---- the podium and the names -----------------------------------------------------------------

# Step of the podium: front height and colour scheme; the width and the top face are shared.
STEPS = {1: (300, "gold"), 2: (236, "lilac"), 3: (190, "pink")}
STEP_W, STEP_TOP = 330, 46


def _step(place):
    front, scheme = STEPS[place]
    s = SCHEMES[scheme]
    w, h = STEP_W, STEP_TOP + front + 12
    d = Doc(w, h)
    d.add(shadow(d, rect(8, STEP_TOP, w - 16, front, 14), dy=6, sd=6, opacity=0.3))
    # front face
    d.add(rect(6, STEP_TOP - 4, w - 12, front, 14, fill=d.lin([(0, s["mid"]), (0.6, s["deep"]), (1, s["lip"])]),
               stroke=s["line"], stroke_width=5))
    d.add(rect(20, STEP_TOP + 6, 18, front - 30, 9, fill="#FFFFFF", opacity=0.3))
    # top face, lighter, seen slightly from above
    d.add(path("M20 %s L%s %s L%s %s L6 %s Z" % (f(4.0), f(float(w - 20)), f(4.0), f(float(w - 6)),
                                                 f(float(STEP_TOP)), f(float(STEP_TOP))),
               fill=d.lin([(0, "#FFFFFF"), (1, s["light"])]), stroke=s["line"], stroke_width=5,
               stroke_linejoin="round"))
    # the place: a rosette with its number, low on the front (the name plate sits above it)
    cy = STEP_TOP + 96 + (front - 96) / 2.0
    r = min(54.0, (front - 96) / 2.0 - 4)
    d.add(path(round_star_path(w / 2.0, cy, r * 1.22, r * 0.98, n=12, soft=0.3), fill="#FFFFFF",
               stroke=s["line"], stroke_width=4))
    d.add(circle(w / 2.0, cy, r * 0.86, fill=d.rad([(0, GOLD["light"]), (1, GOLD["deep"])]), stroke=GOLD["line"],
                 stroke_width=4))
    d.add(label(d, str(place), w / 2.0, cy, r * 1.05, line=GOLD["line"]))
    return d


for _p in STEPS:
    sprite("contest/podium_%d" % _p)((lambda k: lambda: _step(k))(_p))


@sprite("contest/name_plate")
def name_plate():
    w, h = 300, 84
    d = Doc(w, h)
    d.add(shadow(d, rect(6, 8, w - 12, h - 14, 34), dy=3, sd=3, opacity=0.25))
    d.add(rect(6, 5, w - 12, h - 14, 34, fill=d.lin([(0, "#FFFFFF"), (1, "#FFE6F1")]), stroke=PINK["line"],
               stroke_width=5))
    d.add(rect(20, 12, w - 40, 18, 9, fill="#FFFFFF", opacity=0.85))
    return d


# ---- the effect, the offer and the buttons ----------------------------------------------------


@sprite("contest/sparkle")
def sparkle():
    d = Doc(64, 64)
    d.add(path(sparkle_path(32, 32, 30, 0.2), fill=GOLD["mid"], stroke=GOLD["lip"], stroke_width=2))
    d.add(path(sparkle_path(32, 32, 18, 0.22), fill="#FFFFFF"))
    return d


@sprite("contest/video_offer")
def video_offer():
    w, h = 260, 220
    d = Doc(w, h)
    d.add(candy_rect(d, 20, 30, 220, 160, 34, "sky", lip=12, line=6))
    d.add(ui_widgets.glyph(ui_widgets.PLAY_TRI, 95, 60, 80, line=SCHEMES["sky"]["line"], width=10))
    d.add(path(round_star_path(214, 46, 40, 20, soft=0.25), fill=d.lin([(0, GOLD["light"]), (1, GOLD["deep"])]),
               stroke=GOLD["line"], stroke_width=5))
    d.add(twinkles(d, [(30, 26, 12), (238, 190, 10), (18, 170, 8)]))
    return d


@sprite("contest/button_watch")
def button_watch():
    d, _ = ui_widgets.text_button(360, 140, "mint", "WATCH", 50, icon=ui_widgets._play_icon, lip=12,
                                  draw_text=False)
    return d


@sprite("contest/button_menu")
def button_menu():
    def home(x, y, size, line):
        return ui_widgets.glyph(ui_widgets.HOME, x, y, size, line=line, width=9)
    d, _ = ui_widgets.text_button(400, 150, "pink", "MENU", 56, icon=home, draw_text=False)
    return d


def main(argv):
    write_sprites(SPRITES, SRC, argv, "contest_art:")


if __name__ == "__main__":
    main(sys.argv[1:])
