"""Pop-ups, curtain, splash progress, dress-up panel pieces and cards."""

import math

from ui_svglib import (GOLD, LILAC, PINK, sprite_registry, SCHEMES, Doc, candy_circle, circle, ellipse, f, group, heart_path, label,
                       path, poly, rect, round_star_path, shadow, sparkle_path, twinkles)

SPRITES, sprite = sprite_registry()




# ---- plain squares ----------------------------------------------------------


@sprite("ui/dim")
def dim():
    # Dark plum at 60 % so it reads as a dim layer without further tinting.
    d = Doc(16, 16)
    d.add(rect(0, 0, 16, 16, fill="#1F0E2C", fill_opacity=0.6))
    return d


@sprite("ui/fps_plate")
def fps_plate():
    # The frame-rate label's backing: its green, yellow and red are hard to read on the pink scenes alone.
    w, h = 320, 64
    d = Doc(w, h)
    d.add(rect(2, 2, w - 4, h - 4, (h - 4) / 2, fill="#1F0E2C", fill_opacity=0.88, stroke="#FFFFFF",
               stroke_opacity=0.35, stroke_width=3))
    return d


@sprite("ui/white")
def white():
    d = Doc(16, 16)
    d.add(rect(0, 0, 16, 16, fill="#FFFFFF"))
    return d


# ---- pop-ups ------------------------------------------------------------------


def dots_pattern(d, x, y, w, h, r, color, step=44, dot=5, opacity=0.35, hearts=False):
    clip = d.clip(rect(x, y, w, h, r))
    out = []
    row = 0
    yy = y + step / 2.0
    while yy < y + h:
        xx = x + (step / 2.0 if row % 2 else 0) + step / 4.0
        while xx < x + w:
            if hearts and (row + int(xx / step)) % 3 == 0:
                out.append(path(heart_path(xx, yy, dot * 1.3), fill=color))
            else:
                out.append(circle(xx, yy, dot, fill=color))
            xx += step
        yy += step * 0.8
        row += 1
    return group(out, clip_path=clip, opacity=opacity)


def framed_panel(d, x, y, w, h, r, outer="pink", band=22, inner_fill=None, pattern=True, lip=12):
    """A pop-up body: candy outer band, cream inner panel with a soft pattern."""
    s = SCHEMES[outer]
    out = [shadow(d, rect(x, y + lip, w, h - lip, r), dy=6, sd=9, opacity=0.3)]
    out.append(rect(x, y + lip, w, h - lip, r, fill=s["lip"], stroke=s["line"], stroke_width=6))
    band_grad = d.lin([(0, s["light"]), (0.3, s["mid"]), (1, s["deep"])])
    out.append(rect(x, y, w, h - lip, r, fill=band_grad, stroke=s["line"], stroke_width=6))
    # gloss along the upper band
    out.append(rect(x + 14, y + 8, w - 28, band * 0.55, band * 0.3, fill="#FFFFFF", opacity=0.45))
    ix, iy, iw, ih = x + band, y + band, w - 2 * band, h - lip - 2 * band
    ir = max(r - band, 10)
    fill = inner_fill or d.lin([(0, "#FFFDFE"), (1, "#FFEAF3")])
    out.append(rect(ix, iy, iw, ih, ir, fill=fill, stroke=s["line"], stroke_width=4))
    if pattern:
        out.append(dots_pattern(d, ix, iy, iw, ih, ir, "#FFC6DC", hearts=True, opacity=0.5))
    # inner top shade, so the panel looks set into the band
    sh = d.lin([(0, s["line"], 0.18), (1, s["line"], 0)])
    out.append(group(rect(ix, iy, iw, 26, ir, fill=sh), clip_path=d.clip(rect(ix, iy, iw, ih, ir))))
    return "".join(out), (ix, iy, iw, ih, ir)


@sprite("ui/popup_frame")
def popup_frame():
    w, h = 900, 760
    d = Doc(w, h)
    body, _ = framed_panel(d, 8, 6, w - 16, h - 20, 64)
    d.add(body)
    # gold studs on the four corners
    for cx, cy in ((40, 38), (w - 40, 38), (40, h - 56), (w - 40, h - 56)):
        d.add(circle(cx, cy, 11, fill=d.rad([(0, GOLD["light"]), (1, GOLD["deep"])], cx=0.35, cy=0.35),
                     stroke=GOLD["line"], stroke_width=3))
    return d


@sprite("ui/popup_header")
def popup_header():
    w, h = 700, 140
    d = Doc(w, h)
    s = LILAC
    # ribbon tails behind the band
    tail = lambda x0, sgn: poly([(x0, 44), (x0 - sgn * 92, 44), (x0 - sgn * 62, 78),
                                 (x0 - sgn * 92, 116), (x0, 116)])
    for x0, sgn in ((110, 1), (w - 110, -1)):
        d.add(path(tail(x0, sgn), fill=s["deep"], stroke=s["line"], stroke_width=5, stroke_linejoin="round"))
        # fold shadow where the tail tucks under the band
        fx = x0 - sgn * 2
        d.add(path(poly([(fx, 104), (fx + sgn * 26, 118), (fx, 118)]), fill=s["line"],
                   stroke=s["line"], stroke_width=4, stroke_linejoin="round"))
    d.add(shadow(d, rect(80, 18, w - 160, 100, 34), dy=4, sd=5, opacity=0.25))
    band = d.lin([(0, PINK["light"]), (0.45, PINK["mid"]), (1, PINK["deep"])])
    d.add(rect(80, 10, w - 160, 100, 34, fill=band, stroke=PINK["line"], stroke_width=6))
    d.add(rect(98, 20, w - 196, 34, 17, fill="#FFFFFF", opacity=0.45))
    # stitched seam
    d.add(rect(94, 24, w - 188, 72, 24, fill="none", stroke="#FFFFFF", stroke_width=3,
               stroke_dasharray="10 9", opacity=0.75))
    # The sparkles sit on the tails, clear of the band: one beside the last letter of a long title read as
    # a stroke after it ("Choose your girl|").
    d.add(twinkles(d, [(58, 60, 9), (w - 60, 96, 7)]))
    return d


@sprite("ui/popup_text_bg")
def popup_text_bg():
    w, h = 780, 400
    d = Doc(w, h)
    fill = d.lin([(0, "#FFFFFF"), (1, "#FDF1FF")])
    d.add(rect(4, 4, w - 8, h - 8, 40, fill=fill, stroke=LILAC["mid"], stroke_width=5))
    clip = d.clip(rect(4, 4, w - 8, h - 8, 40))
    sh = d.lin([(0, LILAC["line"], 0.16), (1, LILAC["line"], 0)])
    d.add(group(rect(4, 4, w - 8, 30, 0, fill=sh), clip_path=clip))
    d.add(rect(18, 18, w - 36, h - 36, 30, fill="none", stroke=LILAC["light"], stroke_width=3,
               stroke_dasharray="2 10", stroke_linecap="round"))
    return d


# ---- loading curtain ------------------------------------------------------------


def curtain_folds(d, x0, x1, y0, y1, folds, tone_a, tone_b, tone_c):
    """Vertical velvet folds between x0 and x1."""
    out = []
    fw = (x1 - x0) / float(folds)
    g = d.lin([(0, tone_c), (0.25, tone_b), (0.5, tone_a), (0.78, tone_b), (1, tone_c)], 0, 0, 1, 0)
    for i in range(folds):
        x = x0 + i * fw
        # fold bottoms swing a little, like heavy cloth
        dx = 6 * math.sin(i * 1.7)
        out.append(path("M%s %s L%s %s Q%s %s %s %s L%s %s Z" % (
            f(x - 1), f(y0), f(x + fw + 1), f(y0), f(x + fw + 1 + dx), f(y1 + 8),
            f(x + fw / 2 + dx), f(y1 + 14), f(x - 1 + dx), f(y1)), fill=g))
    return "".join(out)


@sprite("ui/curtain")
def curtain():
    w, h = 540, 960
    d = Doc(w, h)
    d.add(rect(0, 0, w, h, fill="#9C1F52"))
    a, b, c = "#FF8DB6", "#E9518A", "#A9245A"
    d.add(curtain_folds(d, -10, w / 2 + 4, 0, h - 14, 6, a, b, c))
    d.add(curtain_folds(d, w / 2 - 4, w + 10, 0, h - 14, 6, a, b, c))
    # the seam where the two halves meet
    seam = d.lin([(0, "#5E0F33", 0), (0.5, "#5E0F33", 0.75), (1, "#5E0F33", 0)], 0, 0, 1, 0)
    d.add(rect(w / 2 - 14, 0, 28, h, fill=seam))
    # soft light from above and a darker floor edge
    d.add(rect(0, 0, w, h, fill=d.rad([(0, "#FFFFFF", 0.22), (1, "#FFFFFF", 0)], cx=0.5, cy=0.3, r=0.6)))
    d.add(rect(0, h - 160, w, 160, fill=d.lin([(0, "#3D0820", 0), (1, "#3D0820", 0.45)])))
    # valance: scalloped swags with gold trim and tassels
    val = d.lin([(0, "#8E1A4C"), (0.45, "#D13F7A"), (0.8, "#F2679C"), (1, "#C2346F")])
    d.add(rect(0, 0, w, 70, fill="#B52862"))
    n = 5
    sw = w / float(n)
    sw_path = "M0 0 L%s 0 L%s 70" % (f(float(w)), f(float(w)))
    for i in range(n - 1, -1, -1):
        x = i * sw
        sw_path += " Q%s %s %s 70" % (f(x + sw / 2), f(230.0), f(x))
    sw_path += " Z"
    d.add(shadow(d, path(sw_path), dy=8, sd=7, opacity=0.4, color="#3D0820"))
    d.add(path(sw_path, fill=val, stroke="#7A1040", stroke_width=3))
    # folds inside each swag
    for i in range(n):
        x = i * sw
        for k in (0.33, 0.66):
            d.add(path("M%s 60 Q%s %s %s 60" % (f(x + 10), f(x + sw / 2), f(60 + 150 * k), f(x + sw - 10)),
                       fill="none", stroke="#FFFFFF", stroke_opacity=0.22, stroke_width=5))
    trim = "M0 70"
    for i in range(n):
        x = i * sw
        trim += " Q%s %s %s 70" % (f(x + sw / 2), f(230.0), f(x + sw))
    d.add(path(trim, fill="none", stroke=GOLD["line"], stroke_width=12, stroke_linecap="round"))
    d.add(path(trim, fill="none", stroke=GOLD["mid"], stroke_width=7, stroke_linecap="round"))
    d.add(path(trim, fill="none", stroke=GOLD["light"], stroke_width=2, stroke_linecap="round",
               stroke_dasharray="3 9"))
    for i in range(n + 1):
        d.add(tassel(d, i * sw, 72))
    # gold top rod
    d.add(rect(-4, -6, w + 8, 26, 8, fill=d.lin([(0, GOLD["light"]), (1, GOLD["deep"])]),
               stroke=GOLD["line"], stroke_width=3))
    return d


def tassel(d, x, y):
    g = d.lin([(0, GOLD["light"]), (1, GOLD["lip"])])
    return "".join([
        path("M%s %s L%s %s" % (f(x), f(y - 6), f(x), f(y + 14)), stroke=GOLD["line"], stroke_width=3),
        circle(x, y + 16, 8, fill=g, stroke=GOLD["line"], stroke_width=2.5),
        path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
            f(x - 6), f(y + 22), f(x - 12), f(y + 44), f(x - 10), f(y + 50), f(x + 10), f(y + 50),
            f(x + 12), f(y + 44), f(x + 6), f(y + 22)), fill=g, stroke=GOLD["line"], stroke_width=2.5),
    ])


def crown(d, cx, cy, w, scheme=GOLD, gems=True):
    """Little crown centred at cx with its base at cy."""
    h = w * 0.62
    x0 = cx - w / 2.0
    pts = [(x0, cy), (x0 - w * 0.04, cy - h * 0.78), (x0 + w * 0.25, cy - h * 0.42),
           (cx, cy - h), (x0 + w * 0.75, cy - h * 0.42), (x0 + w * 1.04, cy - h * 0.78), (x0 + w, cy)]
    g = d.lin([(0, scheme["light"]), (0.5, scheme["mid"]), (1, scheme["deep"])])
    out = [path(poly(pts), fill=g, stroke=scheme["line"], stroke_width=max(2.5, w * 0.045),
                stroke_linejoin="round")]
    out.append(rect(x0 - w * 0.02, cy - h * 0.12, w * 1.04, h * 0.24, h * 0.1, fill=scheme["deep"],
                    stroke=scheme["line"], stroke_width=max(2, w * 0.035)))
    for px, py in ((x0 - w * 0.04, cy - h * 0.78), (cx, cy - h), (x0 + w * 1.04, cy - h * 0.78)):
        out.append(circle(px, py, w * 0.07, fill=scheme["light"], stroke=scheme["line"],
                          stroke_width=max(1.5, w * 0.03)))
    if gems:
        out.append(circle(cx, cy, w * 0.08, fill="#FF5C95", stroke=scheme["line"], stroke_width=max(1.5, w * 0.025)))
        for gx in (cx - w * 0.3, cx + w * 0.3):
            out.append(circle(gx, cy, w * 0.055, fill="#7FE3D0", stroke=scheme["line"],
                              stroke_width=max(1.5, w * 0.025)))
    return "".join(out)


@sprite("ui/curtain_logo")
def curtain_logo():
    w, h = 520, 400
    d = Doc(w, h)
    cx, cy = w / 2.0, 220
    # glow
    d.add(ellipse(cx, cy, 240, 170, fill=d.rad([(0, "#FFE8F3", 0.8), (1, "#FFE8F3", 0)])))
    # gold medallion
    d.add(shadow(d, circle(cx, cy, 128), dy=8, sd=8, opacity=0.35, color="#3D0820"))
    d.add(circle(cx, cy, 128, fill=d.lin([(0, GOLD["light"]), (0.5, GOLD["mid"]), (1, GOLD["lip"])]),
                 stroke=GOLD["line"], stroke_width=6))
    d.add(circle(cx, cy, 106, fill=d.rad([(0, "#FFE3EF"), (0.7, "#FF9CC4"), (1, "#F46AA0")], cx=0.4, cy=0.35),
                 stroke=GOLD["line"], stroke_width=4))
    d.add(circle(cx, cy, 116, fill="none", stroke=GOLD["light"], stroke_width=3, stroke_dasharray="2 9",
                 stroke_linecap="round"))
    d.add(label(d, "V", cx, cy + 6, 130, family="DejaVu Serif", line=PINK["line"], stroke=12))
    d.add(crown(d, cx, cy - 108, 120))
    # ribbon across the lower half of the medallion with the name
    ry = cy + 100
    for sgn in (-1, 1):
        x0 = cx + sgn * 170
        d.add(path(poly([(x0, ry - 26), (x0 + sgn * 66, ry - 26), (x0 + sgn * 44, ry + 4),
                         (x0 + sgn * 66, ry + 34), (x0, ry + 34)]),
                   fill=LILAC["deep"], stroke=LILAC["line"], stroke_width=4, stroke_linejoin="round"))
    d.add(rect(cx - 190, ry - 40, 380, 72, 22, fill=d.lin([(0, LILAC["light"]), (1, LILAC["deep"])]),
               stroke=LILAC["line"], stroke_width=5))
    d.add(label(d, "VELMORA", cx, ry - 4, 44, line=LILAC["line"], spacing=4, stroke=8))
    d.add(twinkles(d, [(70, 120, 16), (455, 90, 12), (440, 300, 10), (95, 330, 9)]))
    return d


# ---- splash progress --------------------------------------------------------------


@sprite("splash/star_on")
def star_on():
    d = Doc(56, 56)
    d.add(circle(28, 29, 26, fill=d.rad([(0, "#FFF6B0", 0.9), (1, "#FFD34D", 0)])))
    sp = round_star_path(28, 30, 24, 11.5, soft=0.22)
    d.add(path(sp, fill=d.lin([(0, "#FFF6C9"), (0.45, GOLD["mid"]), (1, "#FFA81F")]), stroke=GOLD["line"],
               stroke_width=3, stroke_linejoin="round"))
    d.add(path(round_star_path(28, 30, 16, 7.5, soft=0.22), fill="#FFFFFF", opacity=0.35))
    d.add(ellipse(22, 22, 4.5, 2.6, fill="#FFFFFF", transform="rotate(-35 22 22)"))
    return d


@sprite("splash/star_off")
def star_off():
    d = Doc(56, 56)
    sp = round_star_path(28, 30, 24, 11.5, soft=0.22)
    d.add(path(sp, fill="#FFFFFF", fill_opacity=0.35, stroke="#FFFFFF", stroke_opacity=0.85,
               stroke_width=3, stroke_linejoin="round"))
    d.add(path(round_star_path(28, 30, 17, 8, soft=0.22), fill=LILAC["deep"], opacity=0.35))
    return d


@sprite("splash/progress_frame")
def progress_frame():
    w, h = 960, 90
    d = Doc(w, h)
    d.add(shadow(d, rect(4, 6, w - 8, h - 12, 40), dy=4, sd=4, opacity=0.3))
    d.add(rect(4, 4, w - 8, h - 10, 41, fill=d.lin([(0, "#FFFFFF"), (1, LILAC["light"])]),
               stroke=LILAC["line"], stroke_width=5))
    groove = d.lin([(0, "#6A3F96"), (1, "#8E66C2")])
    d.add(rect(14, 12, w - 28, h - 26, 32, fill=groove, fill_opacity=0.85, stroke=LILAC["line"],
               stroke_width=3))
    d.add(rect(14, 12, w - 28, 14, 7, fill="#2E1452", opacity=0.25))
    return d


@sprite("splash/progress_fill")
def progress_fill():
    w, h = 932, 64
    d = Doc(w, h)
    d.add(rect(1, 1, w - 2, h - 2, 31, fill=d.lin([(0, "#FFC2DD"), (0.5, PINK["mid"]), (1, PINK["deep"])]),
               stroke=PINK["line"], stroke_width=2))
    d.add(rect(14, 6, w - 28, 18, 9, fill="#FFFFFF", opacity=0.55))
    # diagonal candy stripes
    clip = d.clip(rect(1, 1, w - 2, h - 2, 31))
    stripes = [path(poly([(x, h), (x + 26, h), (x + 26 + 40, 0), (x + 40, 0)]), fill="#FFFFFF")
               for x in range(-60, w + 60, 64)]
    d.add(group(stripes, clip_path=clip, opacity=0.18))
    return d


# ---- cards and dress-up pieces --------------------------------------------------------


@sprite("ui/select_frame")
def select_frame():
    w, h = 700, 1300
    d = Doc(w, h)
    # soft card
    d.add(rect(20, 20, w - 40, h - 40, 90, fill=d.lin([(0, "#FFFFFF", 0.62), (0.6, "#FBEFFF", 0.45),
                                                        (1, "#F1DDFF", 0.55)]),
               stroke="#FFFFFF", stroke_width=8, stroke_opacity=0.95))
    d.add(rect(8, 8, w - 16, h - 16, 100, fill="none", stroke=LILAC["mid"], stroke_width=6, stroke_opacity=0.9))
    clip = d.clip(rect(20, 20, w - 40, h - 40, 90))
    # spotlight cone from the top
    cone = d.lin([(0, "#FFFFFF", 0.75), (1, "#FFFFFF", 0)])
    d.add(group(path("M%s 20 L%s 20 L%s %s L%s %s Z" % (f(w / 2 - 90), f(w / 2 + 90), f(w - 30.0), f(h - 150.0),
                                                       f(30.0), f(h - 150.0)), fill=cone), clip_path=clip))
    # glowing floor where she stands
    d.add(ellipse(w / 2, h - 150, 270, 60, fill=d.rad([(0, "#FFFFFF", 0.95), (0.6, "#FFD8EC", 0.6),
                                                        (1, "#FFD8EC", 0)])))
    # hearts and sparkles around the edge
    for x, y, s, c in ((90, 150, 22, "#FF8DB8"), (610, 230, 16, "#C4A8F7"), (80, 760, 14, "#C4A8F7"),
                       (620, 880, 20, "#FF8DB8"), (110, 1120, 12, "#FFD976")):
        d.add(path(heart_path(x, y, s), fill=c, opacity=0.85))
    d.add(twinkles(d, [(600, 110, 22), (120, 420, 16), (590, 560, 14), (560, 1140, 18), (140, 980, 12)],
                   color="#FFFFFF"))
    return d


@sprite("dressup/panel_bg")
def panel_bg():
    w, h = 1040, 420
    d = Doc(w, h)
    d.add(shadow(d, rect(6, 14, w - 12, h - 20, 48), dy=0, sd=8, opacity=0.3))
    d.add(rect(6, 10, w - 12, h - 16, 48, fill=d.lin([(0, "#FFFFFF", 0.96), (1, "#FFEAF4", 0.96)]),
               stroke=PINK["line"], stroke_width=6))
    d.add(dots_pattern(d, 12, 16, w - 24, h - 28, 42, "#FFCFE2", step=52, dot=5, opacity=0.6, hearts=True))
    d.add(rect(22, 26, w - 44, h - 48, 36, fill="none", stroke=PINK["mid"], stroke_width=3,
               stroke_dasharray="12 10", stroke_opacity=0.8))
    # a candy rim along the top edge
    d.add(rect(6, 4, w - 12, 30, 15, fill=d.lin([(0, PINK["light"]), (1, PINK["deep"])]),
               stroke=PINK["line"], stroke_width=5))
    d.add(rect(30, 9, w - 60, 9, 4.5, fill="#FFFFFF", opacity=0.6))
    return d


@sprite("dressup/item_slot")
def item_slot():
    w = 170
    d = Doc(w, w)
    d.add(shadow(d, rect(8, 10, w - 16, w - 18, 34), dy=3, sd=3, opacity=0.25))
    d.add(rect(6, 6, w - 12, w - 14, 34, fill=d.lin([(0, LILAC["light"]), (1, LILAC["deep"])]),
               stroke=LILAC["line"], stroke_width=4))
    d.add(rect(15, 15, w - 30, w - 32, 26, fill=d.rad([(0, "#FFFFFF"), (0.75, "#FFF7FB"), (1, "#FBE6F2")]),
               stroke=LILAC["lip"], stroke_width=2))
    d.add(ellipse(40, 32, 12, 5, fill="#FFFFFF", opacity=0.9, transform="rotate(-30 40 32)"))
    return d


@sprite("dressup/tab_base")
def tab_base():
    d = Doc(140, 140)
    d.add(candy_circle(d, 70, 64, 60, "cream", lip=8, line=5))
    d.add(circle(70, 64, 50, fill="none", stroke=PINK["mid"], stroke_width=3, stroke_dasharray="4 8",
                 stroke_linecap="round", opacity=0.8))
    return d


@sprite("dressup/podium")
def podium():
    w, h = 700, 160
    d = Doc(w, h)
    cx, top, rx, ry, side = w / 2.0, 56, 336, 48, 58
    d.add(ellipse(cx, top + side + 8, rx, ry, fill="#3D0820", opacity=0.25, filter=d.blur(6)))
    side_g = d.lin([(0, "#C2346F"), (0.2, "#F0649C"), (0.5, "#FF8DB8"), (0.8, "#F0649C"), (1, "#B52862")],
                   0, 0, 1, 0)
    d.add(path("M%s %s L%s %s A%s %s 0 0 0 %s %s L%s %s A%s %s 0 0 0 %s %s Z" % (
        f(cx - rx), f(float(top)), f(cx - rx), f(float(top + side)), f(float(rx)), f(float(ry)), f(cx + rx),
        f(float(top + side)), f(cx + rx), f(float(top)), f(float(rx)), f(float(ry)), f(cx - rx), f(float(top))),
        fill=side_g, stroke=PINK["line"], stroke_width=5))
    # gold band round the side
    d.add(path("M%s %s A%s %s 0 0 0 %s %s" % (f(cx - rx + 2), f(float(top + side - 14)), f(float(rx)),
                                              f(float(ry)), f(cx + rx - 2), f(float(top + side - 14))),
               fill="none", stroke=GOLD["line"], stroke_width=11))
    d.add(path("M%s %s A%s %s 0 0 0 %s %s" % (f(cx - rx + 2), f(float(top + side - 14)), f(float(rx)),
                                              f(float(ry)), f(cx + rx - 2), f(float(top + side - 14))),
               fill="none", stroke=GOLD["mid"], stroke_width=6))
    # top surface
    d.add(ellipse(cx, top, rx, ry, fill=d.rad([(0, "#FFE6F1"), (0.7, "#FFB3D1"), (1, "#F97AAA")], cy=0.4),
                  stroke=PINK["line"], stroke_width=5))
    d.add(ellipse(cx, top, rx - 22, ry - 10, fill="none", stroke=GOLD["mid"], stroke_width=4))
    d.add(ellipse(cx, top - 6, rx * 0.55, ry * 0.4, fill="#FFFFFF", opacity=0.45))
    return d


# ---- main menu extras: daily reward and rate prompt --------------------------------


def coin_shape(d, cx, cy, r):
    out = [circle(cx, cy + r * 0.1, r, fill=GOLD["lip"], stroke=GOLD["line"], stroke_width=max(2.5, r * 0.08)),
           circle(cx, cy, r, fill=d.rad([(0, GOLD["light"]), (0.6, GOLD["mid"]), (1, GOLD["deep"])], cx=0.4, cy=0.35),
                  stroke=GOLD["line"], stroke_width=max(2.5, r * 0.08)),
           circle(cx, cy, r * 0.74, fill="none", stroke=GOLD["lip"], stroke_width=max(1.5, r * 0.06)),
           path(heart_path(cx, cy - r * 0.04, r * 0.4), fill=GOLD["deep"], stroke=GOLD["line"],
                stroke_width=max(1.5, r * 0.05)),
           ellipse(cx - r * 0.42, cy - r * 0.45, r * 0.18, r * 0.09, fill="#FFFFFF", opacity=0.9,
                   transform="rotate(-40 %s %s)" % (f(cx - r * 0.42), f(cy - r * 0.45)))]
    return "".join(out)


@sprite("main/coin")
def coin():
    d = Doc(96, 96)
    d.add(coin_shape(d, 48, 44, 40))
    return d


@sprite("main/gift")
def gift():
    w = 180
    d = Doc(w, w)
    d.add(ellipse(90, 168, 70, 9, fill="#5A2346", opacity=0.2))
    box = d.lin([(0, "#FFB3D1"), (1, "#F0609A")])
    d.add(rect(26, 78, 128, 88, 12, fill=box, stroke=PINK["line"], stroke_width=5))
    d.add(rect(18, 58, 144, 34, 10, fill=d.lin([(0, "#FFD3E6"), (1, "#FF8DB8")]), stroke=PINK["line"],
               stroke_width=5))
    d.add(rect(76, 58, 28, 108, 4, fill=d.lin([(0, GOLD["light"]), (1, GOLD["deep"])]), stroke=GOLD["line"],
               stroke_width=4))
    for sgn in (-1, 1):
        d.add(path("M90 56 C%s 16 %s 30 %s 50 C%s 60 %s 58 90 56 Z" % (
            f(90 + sgn * 20.0), f(90 + sgn * 62.0), f(90 + sgn * 52.0), f(90 + sgn * 44.0), f(90 + sgn * 26.0)),
            fill=d.lin([(0, GOLD["light"]), (1, GOLD["deep"])]), stroke=GOLD["line"], stroke_width=4,
            stroke_linejoin="round"))
    d.add(circle(90, 54, 10, fill=GOLD["mid"], stroke=GOLD["line"], stroke_width=4))
    d.add(path(heart_path(52, 122, 12), fill="#FFFFFF", opacity=0.7))
    d.add(path(heart_path(128, 130, 9), fill="#FFFFFF", opacity=0.7))
    d.add(rect(30, 64, 40, 8, 4, fill="#FFFFFF", opacity=0.7))
    d.add(twinkles(d, [(24, 30, 10), (160, 40, 8)], color="#FFD976", opacity=1))
    return d


def day_card(active):
    w, h = 200, 250
    d = Doc(w, h)
    s = GOLD if active else LILAC
    if active:
        d.add(rect(0, 0, w, h, 40, fill=d.rad([(0, "#FFF6B0", 0.9), (1, "#FFF6B0", 0)])))
    d.add(shadow(d, rect(10, 14, w - 20, h - 22, 30), dy=3, sd=4, opacity=0.25))
    d.add(rect(10, 10, w - 20, h - 22, 30, fill=d.lin([(0, "#FFFFFF"), (1, s["light"])]), stroke=s["line"],
               stroke_width=5))
    # header band for the day's name
    clip = d.clip(rect(10, 10, w - 20, h - 22, 30))
    d.add(group(rect(10, 10, w - 20, 58, fill=d.lin([(0, s["mid"]), (1, s["deep"])])), clip_path=clip))
    d.add(path("M12 68 L%s 68" % f(w - 12.0), stroke=s["line"], stroke_width=4))
    d.add(rect(24, 18, w - 48, 14, 7, fill="#FFFFFF", opacity=0.5))
    d.add(coin_shape(d, w / 2.0, 138, 40))
    if active:
        d.add(twinkles(d, [(34, 96, 10), (168, 196, 9), (160, 90, 6)], color="#FFFFFF", opacity=1))
    return d


@sprite("main/day_card")
def day_card_plain():
    return day_card(False)


@sprite("main/day_card_active")
def day_card_active():
    return day_card(True)


def rate_star(on):
    d = Doc(110, 110)
    sp = round_star_path(55, 58, 50, 24, soft=0.2)
    if on:
        d.add(circle(55, 58, 54, fill=d.rad([(0, "#FFF6B0", 0.8), (1, "#FFF6B0", 0)])))
        d.add(path(sp, fill=d.lin([(0, "#FFF6C9"), (0.45, GOLD["mid"]), (1, "#FFA81F")]), stroke=GOLD["line"],
                   stroke_width=5, stroke_linejoin="round"))
        d.add(path(round_star_path(55, 58, 32, 15, soft=0.2), fill="#FFFFFF", opacity=0.35))
        d.add(ellipse(42, 40, 8, 4.5, fill="#FFFFFF", transform="rotate(-35 42 40)"))
    else:
        d.add(path(sp, fill="#EDE4FA", stroke=LILAC["mid"], stroke_width=5, stroke_linejoin="round"))
        d.add(path(round_star_path(55, 58, 32, 15, soft=0.2), fill="#FFFFFF", opacity=0.6))
    return d


@sprite("main/rate_star_off")
def rate_star_off():
    return rate_star(False)


@sprite("main/rate_star_on")
def rate_star_on():
    return rate_star(True)
