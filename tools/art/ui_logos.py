"""The studio logo, the game's title logos and the intro backdrop."""

from ui_panels import crown
from ui_svglib import (LILAC, sprite_registry, SCHEMES, SERIF, FONT, Doc, advance, attrs, circle, ellipse, f, group,
                       heart_path, label, path, poly, rect, shadow, sparkle_path, text_width, twinkles)

SPRITES, sprite = sprite_registry()




def word_art(d, txt, cx, baseline, size, family=FONT, top="#FFFFFF", mid="#FFA6CB", bottom="#F2578F",
             outer="#7A1E4D", outer_w=None, inner="#FFFFFF", inner_w=None, tilts=None, bounce=None,
             spacing=0.0, style=None):
    """Chunky outlined word: letters placed one by one with a little tilt and bounce."""
    outer_w = outer_w if outer_w is not None else size * 0.2
    inner_w = inner_w if inner_w is not None else size * 0.09
    tilts = tilts or [0] * len(txt)
    bounce = bounce or [0] * len(txt)
    total = text_width(txt, size, family) + spacing * (len(txt) - 1)
    x = cx - total / 2.0
    letters = []
    for i, ch in enumerate(txt):
        w = advance(ch, size, family)
        lx = x + w / 2.0
        ly = baseline + bounce[i]
        t = "rotate(%s %s %s)" % (f(float(tilts[i])), f(lx), f(ly - size * 0.36))
        letters.append((ch, lx, ly, t))
        x += w + spacing
    cap = size * 0.73

    def layer(**kw):
        out = []
        for ch, lx, ly, t in letters:
            out.append("<text %s>%s</text>" % (attrs(x=lx, y=ly, font_family=family, font_size=size,
                                                    font_weight="bold", font_style=style, text_anchor="middle",
                                                    transform=t, **kw), ch))
        return "".join(out)

    fill = d.lin([(0, top), (0.45, mid), (1, bottom)], 0, baseline - cap - 10, 0, baseline + 10, units="user")
    round_ = dict(stroke_linejoin="round", stroke_linecap="round")
    out = [
        group(layer(fill=outer, stroke=outer, stroke_width=outer_w, **round_), opacity=0.35,
              transform="translate(0 %s)" % f(size * 0.07), filter=d.blur(size * 0.02)),
        layer(fill=outer, stroke=outer, stroke_width=outer_w, **round_),
        layer(fill=inner, stroke=inner, stroke_width=inner_w, **round_),
        layer(fill=fill),
    ]
    clip = d.clip(layer())
    gloss = d.lin([(0, "#FFFFFF", 0.85), (1, "#FFFFFF", 0.15)], 0, baseline - cap, 0, baseline - cap * 0.45,
                  units="user")
    gx0, gx1 = cx - total / 2.0 - 20, cx + total / 2.0 + 20
    gy = baseline - cap * 0.5
    out.append(group(path("M%s %s L%s %s L%s %s Q%s %s %s %s Z" % (
        f(gx0), f(baseline - cap - 40), f(gx1), f(baseline - cap - 40), f(gx1), f(gy - cap * 0.05),
        f(cx), f(gy + cap * 0.12), f(gx0), f(gy - cap * 0.05)), fill=gloss), clip_path=clip))
    return "".join(out), letters, total


# ---- the game's title ------------------------------------------------------------

TILTS = [-6, 3, -3, 4, -4, 3, 6]
BOUNCE = [0, 6, -4, 4, -2, 6, 0]


def velmora_word(d, cx, baseline, size):
    body, letters, total = word_art(d, "Velmora", cx, baseline, size, tilts=TILTS, bounce=BOUNCE,
                                    spacing=-size * 0.02)
    return body, letters, total


@sprite("splash/title")
def splash_title():
    w, h = 900, 360
    d = Doc(w, h)
    # soft glow behind the word
    d.add(ellipse(w / 2, 200, 420, 150, fill=d.rad([(0, "#FFFFFF", 0.7), (0.7, "#FFFFFF", 0.25),
                                                      (1, "#FFFFFF", 0)])))
    body, letters, total = velmora_word(d, w / 2, 282, 170)
    d.add(body)
    # crown perched on the V
    ch, lx, ly, t = letters[0]
    d.add(group(crown(d, 0, 0, 96), transform="translate(%s %s) rotate(-14)" % (f(lx + 4), f(ly - 138))))
    d.add(path(heart_path(w - 70, 92, 26), fill="#FF5C95", stroke="#7A1E4D", stroke_width=7,
               stroke_linejoin="round", paint_order="stroke", transform="rotate(14 %s 92)" % f(w - 70.0)))
    d.add(ellipse(w - 80, 80, 7, 4, fill="#FFFFFF", transform="rotate(-30 %s 80)" % f(w - 80.0)))
    d.add(twinkles(d, [(330, 58, 20), (600, 40, 16), (820, 250, 18), (64, 300, 14), (470, 24, 10)],
                   color="#FFFFFF", opacity=1))
    d.add(twinkles(d, [(332, 58, 10), (600, 40, 8)], color="#FFD976", opacity=1))
    return d


def ribbon(d, cx, cy, w, h, scheme, text, size, tail=70):
    s = scheme
    out = []
    for sgn in (-1, 1):
        x0 = cx + sgn * (w / 2.0 - 20)
        out.append(path(poly([(x0, cy - h * 0.3), (x0 + sgn * tail, cy - h * 0.3), (x0 + sgn * (tail - 26), cy + h * 0.12),
                              (x0 + sgn * tail, cy + h * 0.56), (x0, cy + h * 0.56)]),
                        fill=s["deep"], stroke=s["line"], stroke_width=5, stroke_linejoin="round"))
        out.append(path(poly([(x0, cy + h * 0.56), (x0 - sgn * 22, cy + h * 0.5), (x0, cy + h * 0.38)]),
                        fill=s["line"], stroke=s["line"], stroke_width=3, stroke_linejoin="round"))
    # the band arcs a little, like a sash
    bw = w / 2.0
    band = "M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(cx - bw), f(cy - h / 2.0), f(cx), f(cy - h / 2.0 + 16), f(cx + bw), f(cy - h / 2.0),
        f(cx + bw), f(cy + h / 2.0), f(cx), f(cy + h / 2.0 + 16), f(cx - bw), f(cy + h / 2.0))
    out.append(shadow(d, path(band), dy=5, sd=4, opacity=0.3))
    out.append(path(band, fill=d.lin([(0, s["light"]), (0.5, s["mid"]), (1, s["deep"])]), stroke=s["line"],
                    stroke_width=5, stroke_linejoin="round"))
    out.append(label(d, text, cx, cy + 8, size, line=s["line"], spacing=size * 0.12, stroke=size * 0.2))
    return "".join(out)


@sprite("main/title")
def main_title():
    w, h = 900, 440
    d = Doc(w, h)
    d.add(ellipse(w / 2, 220, 430, 200, fill=d.rad([(0, "#FFFFFF", 0.75), (0.7, "#FFFFFF", 0.25),
                                                      (1, "#FFFFFF", 0)])))
    body, letters, total = velmora_word(d, w / 2, 262, 170)
    d.add(body)
    ch, lx, ly, t = letters[0]
    d.add(group(crown(d, 0, 0, 92), transform="translate(%s %s) rotate(-14)" % (f(lx + 4), f(ly - 136))))
    d.add(ribbon(d, w / 2, 352, 560, 84, LILAC, "DRESS UP", 48))
    for x, y, s, c in ((836, 76, 26, "#FF5C95"), (790, 400, 16, "#C4A8F7"), (96, 396, 13, "#FF93BF")):
        d.add(path(heart_path(x, y, s), fill=c, stroke="#7A1E4D", stroke_width=6, stroke_linejoin="round",
                   paint_order="stroke"))
    d.add(twinkles(d, [(330, 50, 20), (600, 36, 16), (70, 360, 16), (470, 18, 10), (860, 220, 12)],
                   color="#FFFFFF", opacity=1))
    return d


# ---- studio logo -------------------------------------------------------------------

QUILL = ("M96 6 C70 8 44 26 32 52 C26 64 24 76 24 86 L18 100 L22 102 L29 88 C42 86 56 80 66 70 "
         "C60 70 54 68 50 66 C60 64 70 58 76 50 C70 50 64 48 60 46 C72 40 82 30 88 20 C84 20 80 20 76 18 "
         "C84 14 90 10 96 6 Z")


@sprite("intro/logo")
def intro_logo():
    w, h = 640, 400
    d = Doc(w, h)
    cx, cy, r = w / 2.0, 140, 118
    teal = dict(light="#D9FBF3", mid="#7FDCCB", deep="#3EB6A6", line="#1D6F6A")
    d.add(shadow(d, circle(cx, cy, r), dy=8, sd=8, opacity=0.25, color="#1D3F4A"))
    d.add(circle(cx, cy, r, fill=d.lin([(0, "#FFFFFF"), (1, "#EAF9FF")]), stroke=teal["line"], stroke_width=7))
    clip = d.clip(circle(cx, cy, r - 4))
    # the brook: layered waves across the lower half of the badge
    waves = []
    for i, (yy, col) in enumerate(((cy + 34, "#9FE3F5"), (cy + 58, "#5EC3E8"), (cy + 84, "#3A9FD0"))):
        amp = 12 - i * 2
        dpath = "M%s %s" % (f(cx - r - 10), f(float(yy)))
        x = cx - r - 10
        k = 0
        while x < cx + r + 10:
            dpath += " q%s %s %s 0" % (f(30.0), f(float(-amp if k % 2 == 0 else amp)), f(60.0))
            x += 60
            k += 1
        dpath += " L%s %s L%s %s Z" % (f(cx + r + 20), f(cy + r + 20), f(cx - r - 20), f(cy + r + 20))
        waves.append(path(dpath, fill=col))
        waves.append(path(dpath.split(" L")[0], fill="none", stroke="#FFFFFF", stroke_width=4,
                          stroke_linecap="round", opacity=0.7))
    d.add(group(waves, clip_path=clip))
    # the quill dipping into the brook
    qt = "translate(%s %s) scale(1.55)" % (f(cx - 78), f(cy - 118))
    d.add(group([path(QUILL, fill=teal["line"], stroke=teal["line"], stroke_width=6, stroke_linejoin="round"),
                 path(QUILL, fill=d.lin([(0, "#FFFFFF"), (0.6, "#FFD3E6"), (1, "#FF93BF")], 1, 0, 0, 1)),
                 path("M90 12 C66 30 44 58 26 92", fill="none", stroke=teal["line"], stroke_width=3,
                      stroke_linecap="round")], transform=qt))
    d.add(circle(cx, cy, r, fill="none", stroke=teal["line"], stroke_width=7))
    d.add(circle(cx, cy, r - 10, fill="none", stroke="#FFFFFF", stroke_width=3, opacity=0.8))
    d.add(twinkles(d, [(cx + 70, cy - 70, 14), (cx - 76, cy - 40, 9)], color="#FFD976", opacity=1))
    # wordmark
    d.add(label(d, "Quillbrook", cx, 318, 84, family=SERIF, fill="#2C7F8C", line="#FFFFFF", stroke=10,
                shade=False))
    d.add(label(d, "GAMES", cx, 378, 30, fill="#F06C9B", line="#FFFFFF", stroke=6, spacing=14, shade=False))
    return d


@sprite("intro/background")
def intro_background():
    w, h = 540, 960
    d = Doc(w, h)
    d.add(rect(0, 0, w, h, fill=d.lin([(0, "#FFFFFF"), (0.55, "#F2FBFF"), (1, "#DDF4F7")])))
    d.add(rect(0, 0, w, h, fill=d.rad([(0, "#FFFFFF", 0.9), (1, "#FFFFFF", 0)], cx=0.5, cy=0.42, r=0.5)))
    # faint rings of ripples, echoing the brook in the logo
    for i, rr in enumerate((200, 260, 330, 410)):
        d.add(ellipse(w / 2, 420, rr, rr * 0.95, fill="none", stroke="#9FE3F5", stroke_width=3,
                      opacity=0.35 - i * 0.06))
    d.add(twinkles(d, [(80, 140, 10), (460, 220, 8), (420, 760, 11), (110, 700, 7), (270, 880, 6)],
                   color="#BDEAF2", opacity=1))
    return d
