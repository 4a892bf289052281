"""Full-screen scene backdrops, drawn at half size (540 x 960) and stretched.

The girl stands in the middle of the upper two thirds and the buttons sit along
the bottom, so those areas are kept calm: detail goes to the sides and the top.
"""

import math
import random

from ui_panels import crown, curtain_folds, tassel
from ui_svglib import (GOLD, sprite_registry, SCHEMES, Doc, circle, ellipse, f, group, heart_path, path, poly, rect,
                       sparkle_path, twinkles)

SPRITES, sprite = sprite_registry()
W, H = 540, 960




# ---- shared scenery pieces ------------------------------------------------------


def cloud(x, y, s, fill="#FFFFFF", op=0.95):
    d = ("M{a} {b} Q{a} {c} {e} {c} Q{g} {h} {i} {j} Q{k} {l} {m} {n} Q{o} {n} {o} {b} Z").format(
        a=f(x), b=f(y), c=f(y - 22 * s), e=f(x + 26 * s), g=f(x + 34 * s), h=f(y - 50 * s), i=f(x + 62 * s),
        j=f(y - 36 * s), k=f(x + 80 * s), l=f(y - 54 * s), m=f(x + 98 * s), n=f(y - 26 * s), o=f(x + 124 * s))
    return path(d, fill=fill, opacity=op)


def sky(d, top, mid, low, y1=H):
    return rect(0, 0, W, y1, fill=d.lin([(0, top), (0.6, mid), (1, low)]))


def hill(y, amp, fill, phase=0.0, waves=1.5, line=None):
    pts = []
    n = 40
    for i in range(n + 1):
        x = W * i / float(n)
        pts.append((x, y - amp * math.sin(math.pi * waves * i / n + phase)))
    dpath = "M0 %s " % f(float(H)) + " ".join("L%s %s" % (f(px), f(py)) for px, py in pts) + " L%s %s Z" % (
        f(float(W)), f(float(H)))
    return path(dpath, fill=fill, stroke=line, stroke_width=3 if line else None)


def tower(d, x, y_base, w, h, body, roof, line, flag=True, windows=True):
    out = []
    g = d.lin([(0, body[0]), (1, body[1])], 0, 0, 1, 0)
    out.append(rect(x, y_base - h, w, h, 3, fill=g, stroke=line, stroke_width=2.5))
    # cone roof
    rh = w * 1.25
    out.append(path(poly([(x - w * 0.16, y_base - h), (x + w / 2.0, y_base - h - rh), (x + w * 1.16, y_base - h)]),
                    fill=d.lin([(0, roof[0]), (1, roof[1])], 0, 0, 1, 0), stroke=line, stroke_width=2.5,
                    stroke_linejoin="round"))
    if flag:
        fx, fy = x + w / 2.0, y_base - h - rh
        out.append(path("M%s %s L%s %s" % (f(fx), f(fy), f(fx), f(fy - 18)), stroke=line, stroke_width=2))
        out.append(path(poly([(fx, fy - 18), (fx + 14, fy - 14), (fx, fy - 10)]), fill="#FF7FAE"))
    if windows:
        wx = x + w / 2.0
        for k in range(2):
            wy = y_base - h + 18 + k * 34
            if wy + 20 > y_base - 8:
                break
            out.append(path("M%s %s L%s %s Q%s %s %s %s L%s %s Z" % (
                f(wx - 5), f(wy + 16), f(wx - 5), f(wy + 5), f(wx), f(wy - 3), f(wx + 5), f(wy + 5),
                f(wx + 5), f(wy + 16)), fill="#FFF3C4", stroke=line, stroke_width=1.5))
    return "".join(out)


def castle(d, cx, y_base, s=1.0):
    line = "#A35C9A"
    body = ("#FFE2F0", "#F6BEDA")
    side = ("#FBD3E8", "#EAA9CC")
    roof = ("#C9A6F5", "#9C7BE0")
    out = []
    k = s
    # back towers
    out.append(tower(d, cx - 88 * k, y_base - 60 * k, 38 * k, 150 * k, side, roof, line))
    out.append(tower(d, cx + 50 * k, y_base - 60 * k, 38 * k, 150 * k, side, roof, line))
    # main hall
    hall_w, hall_h = 200 * k, 120 * k
    out.append(rect(cx - hall_w / 2, y_base - hall_h, hall_w, hall_h, 4, fill=d.lin([(0, body[0]), (1, body[1])]),
                    stroke=line, stroke_width=2.5))
    # battlements
    n = 9
    bw = hall_w / (2 * n - 1)
    for i in range(n):
        out.append(rect(cx - hall_w / 2 + i * 2 * bw, y_base - hall_h - 12 * k, bw, 14 * k, 2, fill=body[0],
                        stroke=line, stroke_width=2))
    # keep
    out.append(tower(d, cx - 36 * k, y_base - hall_h + 10 * k, 72 * k, 110 * k, body, roof, line))
    # gate
    gw, gh = 46 * k, 60 * k
    out.append(path("M%s %s L%s %s Q%s %s %s %s L%s %s Z" % (
        f(cx - gw / 2), f(float(y_base)), f(cx - gw / 2), f(y_base - gh * 0.6), f(cx), f(y_base - gh * 1.15),
        f(cx + gw / 2), f(y_base - gh * 0.6), f(cx + gw / 2), f(float(y_base))), fill="#B98AD8", stroke=line,
        stroke_width=2.5))
    # front corner towers
    out.append(tower(d, cx - hall_w / 2 - 26 * k, y_base, 44 * k, 130 * k, body, roof, line))
    out.append(tower(d, cx + hall_w / 2 - 18 * k, y_base, 44 * k, 130 * k, body, roof, line))
    # windows of the hall
    for wx in (-60, 60):
        x = cx + wx * k
        out.append(path("M%s %s L%s %s Q%s %s %s %s L%s %s Z" % (
            f(x - 8 * k), f(y_base - 30 * k), f(x - 8 * k), f(y_base - 56 * k), f(x), f(y_base - 68 * k),
            f(x + 8 * k), f(y_base - 56 * k), f(x + 8 * k), f(y_base - 30 * k)), fill="#FFF3C4", stroke=line,
            stroke_width=2))
    return "".join(out)


def bush(x, y, r, fill, line, flowers=None, rnd=None):
    out = [path("M%s %s" % (f(x - r * 1.6), f(y)) +
                " Q%s %s %s %s" % (f(x - r * 1.8), f(y - r * 1.1), f(x - r * 0.8), f(y - r * 1.0)) +
                " Q%s %s %s %s" % (f(x - r * 0.4), f(y - r * 2.0), f(x + r * 0.5), f(y - r * 1.3)) +
                " Q%s %s %s %s" % (f(x + r * 1.6), f(y - r * 1.6), f(x + r * 1.6), f(y)) + " Z",
                fill=fill, stroke=line, stroke_width=2.5, stroke_linejoin="round")]
    if flowers:
        rnd = rnd or random.Random(1)
        for _ in range(int(r / 3)):
            fx = x + rnd.uniform(-r * 1.3, r * 1.3)
            fy = y - rnd.uniform(r * 0.2, r * 1.3)
            out.append(flower(fx, fy, rnd.uniform(3.5, 6), rnd.choice(flowers)))
    return "".join(out)


def flower(x, y, r, col):
    out = []
    for i in range(5):
        a = math.radians(i * 72 - 90)
        out.append(circle(x + r * 0.9 * math.cos(a), y + r * 0.9 * math.sin(a), r * 0.62, fill=col))
    out.append(circle(x, y, r * 0.45, fill="#FFE68A"))
    return "".join(out)


def floor_planks(d, y0, colours, vx=W / 2.0, vy=None, n=14, line="#000000", line_op=0.12):
    """A floor from y0 to the bottom, boards converging on a far point."""
    vy = vy if vy is not None else y0 - 380
    out = [rect(0, y0, W, H - y0, fill=d.lin([(0, colours[0]), (1, colours[1])]))]
    lines = []
    for i in range(-n, n + 1):
        xb = vx + i * (W / float(n)) * 1.6
        t = (y0 - vy) / float(H - vy)
        xt = vx + (xb - vx) * t
        lines.append("M%s %s L%s %s" % (f(xt), f(float(y0)), f(xb), f(float(H))))
    out.append(path(" ".join(lines), stroke=line, stroke_opacity=line_op, stroke_width=2, fill="none"))
    # cross joints, spaced wider towards the viewer
    yy, step = y0 + 14, 16
    joints = []
    while yy < H:
        joints.append("M0 %s L%s %s" % (f(float(yy)), f(float(W)), f(float(yy))))
        step *= 1.28
        yy += step
    out.append(path(" ".join(joints), stroke=line, stroke_opacity=line_op * 0.6, stroke_width=1.5))
    return "".join(out)


def checker_floor(d, y0, c1, c2, vx=W / 2.0, n=9):
    vy = y0 - 420.0
    out = [rect(0, y0, W, H - y0, fill=c1)]
    rows = []
    yy, step = float(y0), 18.0
    while yy < H:
        rows.append((yy, min(yy + step, float(H))))
        yy += step
        step *= 1.22

    def xat(i, y):
        xb = vx + i * (W / float(n)) * 1.7
        t = (y - vy) / float(H - vy)
        return vx + (xb - vx) * t

    tiles = []
    for r, (ya, yb) in enumerate(rows):
        for i in range(-n, n):
            if (i + r) % 2:
                continue
            tiles.append(poly([(xat(i, ya), ya), (xat(i + 1, ya), ya), (xat(i + 1, yb), yb), (xat(i, yb), yb)]))
    out.append(path(" ".join(tiles), fill=c2))
    return "".join(out)


def light_beam(d, x_top, w_top, x_bot, w_bot, y0, y1, col="#FFFFFF", op=0.35):
    g = d.lin([(0, col, op), (1, col, 0)])
    return path(poly([(x_top - w_top / 2, y0), (x_top + w_top / 2, y0), (x_bot + w_bot / 2, y1),
                      (x_bot - w_bot / 2, y1)]), fill=g)


def side_drape(d, left, top=0, length=620, tone=("#FF9CC4", "#F0609A", "#B52862"), width=140):
    """A tied-back curtain hanging at one side."""
    sgn = 1 if left else -1
    x0 = 0 if left else W
    a, b, c = tone
    g = d.lin([(0, c), (0.3, b), (0.55, a), (0.8, b), (1, c)], 0, 0, 1, 0)
    x1 = x0 + sgn * width
    tie_y = top + length * 0.62
    dpath = "M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Z" % (
        f(x0 - sgn * 4), f(top - 4.0), f(x1), f(top - 4.0), f(x1 - sgn * 20), f(tie_y - 120),
        f(x0 + sgn * width * 0.36), f(tie_y), f(x0 + sgn * width * 0.55), f(tie_y + 120),
        f(x0 + sgn * width * 0.62), f(float(top + length)), f(x0 - sgn * 4), f(float(top + length)))
    out = [path(dpath, fill=g, stroke=c, stroke_width=3)]
    for k in (0.25, 0.5):
        out.append(path("M%s %s Q%s %s %s %s" % (
            f(x0 + sgn * width * k), f(top + 10.0), f(x0 + sgn * width * (k * 0.6)), f(tie_y),
            f(x0 + sgn * width * (k * 0.9)), f(top + length - 10.0)), fill="none", stroke="#FFFFFF",
            stroke_opacity=0.25, stroke_width=4))
    # gold tie
    tx = x0 + sgn * width * 0.36
    out.append(ellipse(tx - sgn * 18, tie_y, 30, 9, fill=GOLD["mid"], stroke=GOLD["line"], stroke_width=2.5,
                       transform="rotate(%s %s %s)" % (f(sgn * 12.0), f(tx - sgn * 18), f(tie_y))))
    out.append(tassel(d, tx + sgn * 6, tie_y + 2))
    return "".join(out)


def top_valance(d, tone=("#E14D85", "#B52862"), n=4, depth=90):
    sw = W / float(n)
    dpath = "M0 0 L%s 0 L%s 30" % (f(float(W)), f(float(W)))
    for i in range(n - 1, -1, -1):
        x = i * sw
        dpath += " Q%s %s %s 30" % (f(x + sw / 2), f(float(depth + 60)), f(x))
    dpath += " Z"
    out = [path(dpath, fill=d.lin([(0, tone[1]), (1, tone[0])]), stroke="#7A1040", stroke_width=3)]
    trim = "M0 30"
    for i in range(n):
        x = i * sw
        trim += " Q%s %s %s 30" % (f(x + sw / 2), f(float(depth + 60)), f(x + sw))
    out.append(path(trim, fill="none", stroke=GOLD["line"], stroke_width=8, stroke_linecap="round"))
    out.append(path(trim, fill="none", stroke=GOLD["mid"], stroke_width=4.5, stroke_linecap="round"))
    for i in range(n + 1):
        out.append(tassel(d, i * sw, 32))
    return "".join(out)


def wall_stripes(d, y1, c1, c2, step=36):
    out = [rect(0, 0, W, y1, fill=c1)]
    strips = []
    for x in range(0, W, step * 2):
        strips.append(rect(x, 0, step, y1))
    out.append(group(strips, fill=c2))
    return "".join(out)


def arched_window(d, x, y, w, h, frame="#FFFFFF", line="#A17DD6", glass=("#CDEBFF", "#F6E8FF")):
    g = d.lin([(0, glass[0]), (1, glass[1])])
    dpath = "M%s %s L%s %s Q%s %s %s %s L%s %s Z" % (
        f(float(x)), f(float(y + h)), f(float(x)), f(y + w * 0.5), f(x + w / 2.0), f(y - w * 0.5 + w * 0.02),
        f(float(x + w)), f(y + w * 0.5), f(float(x + w)), f(float(y + h)))
    out = [path(dpath, fill=frame, stroke=line, stroke_width=3, transform="translate(0 0)")]
    inner = "M%s %s L%s %s Q%s %s %s %s L%s %s Z" % (
        f(x + 8.0), f(y + h - 8.0), f(x + 8.0), f(y + w * 0.5), f(x + w / 2.0), f(y - w * 0.5 + 16),
        f(x + w - 8.0), f(y + w * 0.5), f(x + w - 8.0), f(y + h - 8.0))
    out.append(path(inner, fill=g))
    out.append(path("M%s %s L%s %s M%s %s L%s %s" % (f(x + w / 2.0), f(y + 6.0), f(x + w / 2.0),
                                                     f(y + h - 8.0), f(x + 8.0), f(y + h * 0.45),
                                                     f(x + w - 8.0), f(y + h * 0.45)),
                    stroke=frame, stroke_width=5))
    # a streak of light on the glass
    out.append(group(path(poly([(x + 14, y + h * 0.7), (x + 26, y + h * 0.7), (x + w * 0.62, y - 10),
                                (x + w * 0.48, y - 10)]), fill="#FFFFFF", opacity=0.45),
                     clip_path=d.clip(path(inner))))
    return "".join(out)


def chandelier(d, cx, y, s=1.0):
    out = [path("M%s 0 L%s %s" % (f(cx), f(cx), f(y - 20 * s)), stroke=GOLD["line"], stroke_width=3)]
    out.append(path("M%s %s Q%s %s %s %s" % (f(cx - 70 * s), f(y), f(cx), f(y + 40 * s), f(cx + 70 * s), f(y)),
                    fill="none", stroke=GOLD["line"], stroke_width=7, stroke_linecap="round"))
    out.append(path("M%s %s Q%s %s %s %s" % (f(cx - 70 * s), f(y), f(cx), f(y + 40 * s), f(cx + 70 * s), f(y)),
                    fill="none", stroke=GOLD["mid"], stroke_width=3.5, stroke_linecap="round"))
    out.append(ellipse(cx, y - 8 * s, 22 * s, 16 * s, fill=GOLD["mid"], stroke=GOLD["line"], stroke_width=2.5))
    for i, dx in enumerate((-70, -35, 0, 35, 70)):
        x = cx + dx * s
        yy = y + (40 * s) * (1 - (dx / 70.0) ** 2) * 0.5 - 2
        out.append(circle(x, yy - 14 * s, 16 * s, fill=d.rad([(0, "#FFFBE0", 0.9), (1, "#FFF1A8", 0)])))
        out.append(rect(x - 3 * s, yy - 16 * s, 6 * s, 14 * s, 1, fill="#FFFFFF", stroke=GOLD["line"], stroke_width=1.5))
        out.append(ellipse(x, yy - 20 * s, 3 * s, 5 * s, fill="#FFD34D"))
        out.append(path("M%s %s l%s %s l%s %s Z" % (f(x), f(yy + 4 * s), f(-4 * s), f(8 * s), f(8 * s), f(0.0)),
                        fill="#E9D8FF", stroke="#A17DD6", stroke_width=1))
    return "".join(out)


def bokeh(d, spots, color="#FFFFFF"):
    g = d.rad([(0, color, 0.55), (1, color, 0)])
    return group([circle(x, y, r, fill=g) for x, y, r in spots])


# ---- scenes ---------------------------------------------------------------------------


@sprite("bg/main")
def bg_main():
    d = Doc(W, H)
    rnd = random.Random(11)
    d.add(sky(d, "#9FD8F7", "#D9EEFF", "#FFE4EF", 620))
    d.add(circle(420, 150, 120, fill=d.rad([(0, "#FFF6D6", 0.95), (0.4, "#FFF2C4", 0.5), (1, "#FFF2C4", 0)])))
    d.add(circle(420, 150, 40, fill="#FFF7DA"))
    for x, y, s in ((-20, 120, 0.9), (300, 250, 0.7), (60, 330, 0.55), (380, 60, 0.5)):
        d.add(cloud(x, y, s))
    # far hills and the castle on its hill
    d.add(hill(560, 30, "#BFE9C9", phase=0.3, waves=1.2))
    d.add(castle(d, 270, 548, 0.85))
    d.add(hill(600, 26, "#A6E0B4", phase=1.8, waves=1.6))
    # garden: lawn, a path running up to the castle
    d.add(rect(0, 590, W, H - 590, fill=d.lin([(0, "#A8E5B5"), (1, "#7CCB93")])))
    d.add(path("M250 590 L290 590 Q330 720 420 960 L120 960 Q210 720 250 590 Z",
               fill=d.lin([(0, "#FFEBD9"), (1, "#F8D3BE")]), stroke="#E4B79E", stroke_width=3))
    # hedges and flower bushes at the sides
    d.add(bush(40, 640, 44, "#6DC489", "#3E9460", ["#FF8DB8", "#FFFFFF", "#FFD976"], rnd))
    d.add(bush(500, 650, 48, "#6DC489", "#3E9460", ["#FF8DB8", "#C4A8F7", "#FFFFFF"], rnd))
    d.add(bush(-10, 760, 70, "#5DB97B", "#3E9460", ["#FF8DB8", "#FFFFFF"], rnd))
    d.add(bush(560, 780, 76, "#5DB97B", "#3E9460", ["#C4A8F7", "#FFD976"], rnd))
    # topiary trees
    for x, y, s in ((120, 610, 1.0), (420, 612, 1.0)):
        d.add(rect(x - 4, y - 20, 8, 26, 2, fill="#B98066"))
        d.add(circle(x, y - 44 * s, 28 * s, fill="#79CF94", stroke="#3E9460", stroke_width=2.5))
        d.add(circle(x - 8, y - 54 * s, 8, fill="#FFFFFF", opacity=0.25))
    # a few scattered flowers on the lawn, away from the centre
    for _ in range(26):
        x = rnd.choice([rnd.uniform(10, 140), rnd.uniform(400, 530)])
        y = rnd.uniform(840, 950)
        d.add(flower(x, y, rnd.uniform(3, 5), rnd.choice(["#FFFFFF", "#FF8DB8", "#FFD976", "#C4A8F7"])))
    d.add(twinkles(d, [(60, 200, 7), (480, 330, 6), (200, 90, 5)], opacity=0.9))
    return d


@sprite("bg/girl_selection")
def bg_girl_selection():
    d = Doc(W, H)
    # a boutique hall: striped lilac wall, tall windows, a rug on a checked floor
    d.add(wall_stripes(d, 700, "#EADCFF", "#E1CFFB", step=30))
    d.add(rect(0, 0, W, 700, fill=d.rad([(0, "#FFFFFF", 0.7), (1, "#FFFFFF", 0)], cx=0.5, cy=0.45, r=0.55)))
    d.add(arched_window(d, 70, 250, 104, 300))
    d.add(arched_window(d, 366, 250, 104, 300))
    # wainscot
    d.add(rect(0, 600, W, 100, fill=d.lin([(0, "#FFFFFF"), (1, "#F4E8FF")]), stroke="#B89BE6", stroke_width=3))
    for x in range(20, W, 130):
        d.add(rect(x, 616, 110, 68, 8, fill="none", stroke="#C9B2F0", stroke_width=3))
    d.add(rect(0, 592, W, 12, 3, fill="#FFFFFF", stroke="#B89BE6", stroke_width=2))
    d.add(checker_floor(d, 700, "#FFE6F1", "#FBD0E4"))
    d.add(rect(0, 700, W, 14, fill="#000000", opacity=0.06))
    d.add(ellipse(270, 820, 230, 70, fill="#F49BC1", stroke="#D4689A", stroke_width=4))
    d.add(ellipse(270, 820, 200, 56, fill="none", stroke="#FFFFFF", stroke_width=3, stroke_dasharray="8 8",
                  opacity=0.8))
    d.add(side_drape(d, True, 0, 640, width=92))
    d.add(side_drape(d, False, 0, 640, width=92))
    d.add(top_valance(d))
    d.add(chandelier(d, 270, 150, 0.9))
    d.add(bokeh(d, [(130, 200, 30), (420, 180, 26), (270, 90, 40)]))
    d.add(twinkles(d, [(70, 580, 6), (470, 560, 7), (180, 230, 5), (360, 240, 5)]))
    return d


@sprite("bg/dressup")
def bg_dressup():
    d = Doc(W, H)
    rnd = random.Random(5)
    # pink dressing room with a large gold mirror behind the girl
    d.add(rect(0, 0, W, 720, fill=d.lin([(0, "#FFD9E8"), (1, "#FFC2DA")])))
    dots = []
    for yy in range(20, 720, 40):
        for xx in range(20 + (20 if (yy // 40) % 2 else 0), W, 40):
            dots.append(path(heart_path(xx, yy, 4.5)))
    d.add(group(dots, fill="#FFFFFF", opacity=0.35))
    # mirror
    mx, my, mrx, mry = 270, 390, 150, 250
    d.add(ellipse(mx, my + 10, mrx + 14, mry + 14, fill="#B8336E", opacity=0.15))
    d.add(ellipse(mx, my, mrx + 16, mry + 16, fill=d.lin([(0, GOLD["light"]), (0.5, GOLD["mid"]),
                                                         (1, GOLD["lip"])]), stroke=GOLD["line"], stroke_width=4))
    d.add(ellipse(mx, my, mrx + 5, mry + 5, fill="none", stroke=GOLD["line"], stroke_width=2.5))
    d.add(ellipse(mx, my, mrx, mry, fill=d.lin([(0, "#F4FBFF"), (0.6, "#E3F0FF"), (1, "#F3E6FF")])))
    clip = d.clip(ellipse(mx, my, mrx, mry))
    d.add(group([path(poly([(mx - 140, my + 260), (mx - 100, my + 260), (mx + 60, my - 300), (mx + 20, my - 300)]),
                      fill="#FFFFFF", opacity=0.55),
                 path(poly([(mx - 70, my + 260), (mx - 56, my + 260), (mx + 110, my - 300), (mx + 96, my - 300)]),
                      fill="#FFFFFF", opacity=0.45)], clip_path=clip))
    d.add(group(crown(d, 0, 0, 80), transform="translate(%s %s)" % (f(float(mx)), f(my - mry - 4.0))))
    # vanity bulbs round the mirror
    for i in range(14):
        a = math.radians(200 + i * (140 / 13.0))
        bx, by = mx + (mrx + 40) * math.cos(a), my + (mry + 36) * math.sin(a)
        d.add(circle(bx, by, 14, fill=d.rad([(0, "#FFFBE0", 0.9), (1, "#FFF1A8", 0)])))
        d.add(circle(bx, by, 6, fill="#FFFBEA", stroke=GOLD["line"], stroke_width=1.5))
    # clothes rail on the left, shelf with boxes on the right
    d.add(path("M16 160 L16 600 M92 160 L92 600", stroke="#B292EA", stroke_width=6, stroke_linecap="round"))
    d.add(path("M8 170 L100 170", stroke=GOLD["line"], stroke_width=7, stroke_linecap="round"))
    for i, col in enumerate(("#FF8DB8", "#C4A8F7", "#8DE8C9", "#FFD976")):
        x = 28 + i * 20
        d.add(path("M%s 170 q-6 -10 0 -14" % f(float(x)), fill="none", stroke="#A17DD6", stroke_width=2))
        d.add(path("M%s 176 L%s 176 L%s 330 Q%s 340 %s 330 Z" % (f(x - 16.0), f(x + 16.0), f(x + 24.0), f(float(x)),
                                                                f(x - 24.0)), fill=col, stroke="#8D5FAE",
                   stroke_width=2, opacity=0.95))
    for yy in (230, 350):
        d.add(rect(446, yy, 100, 10, 3, fill="#FFFFFF", stroke="#D4689A", stroke_width=2))
        # the lower shelf holds one box and the plant
        for j, col in enumerate(("#C4A8F7", "#FF8DB8")[:1 if yy == 350 else 2]):
            d.add(rect(456 + j * 38, yy - 42, 34, 42, 4, fill=col, stroke="#8D5FAE", stroke_width=2))
            d.add(rect(456 + j * 38, yy - 42, 34, 9, 3, fill="#FFFFFF", opacity=0.55))
            d.add(path(heart_path(473 + j * 38, yy - 20, 5), fill="#FFFFFF", opacity=0.8))
    # a little plant in a pot on the lower shelf: on the floor it stood behind the wardrobe's last tab
    d.add(path("M498 350 L530 350 L525 318 L503 318 Z", fill="#FFFFFF", stroke="#D4689A", stroke_width=2.5))
    for a in (-30, -10, 10, 30):
        d.add(ellipse(514, 302, 6, 16, fill="#6DC489", stroke="#3E9460", stroke_width=2,
                      transform="rotate(%d 514 318)" % a))
    # floor: light wooden boards and a soft rug
    d.add(rect(0, 700, W, 24, fill="#FFFFFF", stroke="#E4A6C4", stroke_width=3))
    d.add(floor_planks(d, 724, ("#F7DCC9", "#EBC2A8"), line="#9C5E3E", line_op=0.18))
    d.add(ellipse(270, 820, 250, 60, fill="#FFFFFF", opacity=0.5))
    d.add(bokeh(d, [(90, 120, 30), (470, 120, 34), (270, 700, 60)]))
    d.add(twinkles(d, [(150, 120, 6), (400, 110, 7), (60, 640, 5), (514, 270, 6)]))
    _ = rnd
    return d


def throne_room(d, glass, sky_stars=False, drape=("#C9A6F5", "#A382EC", "#6B47B0")):
    d.add(rect(0, 0, W, 700, fill=d.lin([(0, "#F3E9FF"), (1, "#E4D3FF")])))
    # columns
    for x in (40, 440):
        d.add(rect(x, 120, 60, 580, 4, fill=d.lin([(0, "#FFFFFF"), (0.5, "#F1E8FF"), (1, "#D9C6F7")], 0, 0, 1, 0),
                   stroke="#A17DD6", stroke_width=3))
        for k in range(4):
            d.add(path("M%s 130 L%s 690" % (f(x + 12.0 + k * 12), f(x + 12.0 + k * 12)), stroke="#C9B2F0",
                       stroke_width=2))
        d.add(rect(x - 10, 108, 80, 22, 4, fill="#FFFFFF", stroke="#A17DD6", stroke_width=3))
        d.add(rect(x - 10, 680, 80, 22, 4, fill="#FFFFFF", stroke="#A17DD6", stroke_width=3))
    # a big arched window behind the prince
    d.add(path("M130 700 L130 280 Q270 80 410 280 L410 700 Z", fill="#FFFFFF", stroke="#A17DD6", stroke_width=4))
    win = "M146 700 L146 286 Q270 108 394 286 L394 700 Z"
    d.add(path(win, fill=d.lin([(0, glass[0]), (0.7, glass[1]), (1, glass[2])])))
    return win


@sprite("bg/boy_selection")
def bg_boy_selection():
    # the palace hall by day
    d = Doc(W, H)
    win = throne_room(d, ("#9FD8F7", "#D9EEFF", "#FFE4EF"))
    clip = d.clip(path(win))
    d.add(group([cloud(150, 360, 0.6), cloud(300, 470, 0.5), hill(640, 20, "#BFE9C9", 0.5, 1.3),
                 group(castle(d, 270, 640, 0.55), opacity=0.9), hill(680, 14, "#A6E0B4", 1.5, 1.5)],
                clip_path=clip))
    d.add(path("M270 200 L270 700 M146 440 L394 440", stroke="#FFFFFF", stroke_width=7))
    d.add(side_drape(d, True, 0, 700, tone=("#D9C6FF", "#A382EC", "#6B47B0"), width=130))
    d.add(side_drape(d, False, 0, 700, tone=("#D9C6FF", "#A382EC", "#6B47B0"), width=130))
    d.add(top_valance(d, tone=("#A382EC", "#6B47B0")))
    d.add(floor_planks(d, 700, ("#F2E4FF", "#D9C2F2"), line="#6B47B0", line_op=0.14))
    # royal carpet
    d.add(path("M230 700 L310 700 L430 960 L110 960 Z", fill=d.lin([(0, "#FF93BF"), (1, "#E14D85")]),
               stroke=GOLD["line"], stroke_width=4))
    d.add(path("M240 700 L300 700 L412 960 L128 960 Z", fill="none", stroke=GOLD["mid"], stroke_width=3))
    d.add(twinkles(d, [(80, 80, 7), (470, 60, 6), (200, 240, 5)]))
    return d


@sprite("bg/boy_selection_2")
def bg_boy_selection_2():
    # the same hall at night: moon and stars in the window, candle light
    d = Doc(W, H)
    win = throne_room(d, ("#2E2766", "#5B4FA8", "#B98AD8"))
    clip = d.clip(path(win))
    rnd = random.Random(3)
    stars = [(rnd.uniform(150, 390), rnd.uniform(200, 560), rnd.uniform(2, 5)) for _ in range(22)]
    d.add(group([hill(650, 18, "#3B3A7A", 0.5, 1.3), castle(d, 270, 660, 0.55),
                 rect(130, 100, 280, 600, fill="#2E2766", opacity=0.6),
                 hill(690, 14, "#2E2F66", 1.5, 1.5),
                 circle(320, 300, 80, fill=d.rad([(0, "#FFF6D6", 0.5), (1, "#FFF6D6", 0)])),
                 path("M320 254 A46 46 0 1 0 320 346 A30 46 0 1 1 320 254 Z", fill="#FFF6D6"),
                 twinkles(d, stars, color="#FFF6D6", opacity=1)],
                clip_path=clip))
    d.add(path("M270 200 L270 700 M146 440 L394 440", stroke="#FFFFFF", stroke_width=7))
    d.add(rect(0, 0, W, 700, fill="#3A2470", opacity=0.18))
    d.add(side_drape(d, True, 0, 700, tone=("#7FE3D0", "#3EB6A6", "#1D6F6A"), width=130))
    d.add(side_drape(d, False, 0, 700, tone=("#7FE3D0", "#3EB6A6", "#1D6F6A"), width=130))
    d.add(top_valance(d, tone=("#3EB6A6", "#1D6F6A")))
    d.add(floor_planks(d, 700, ("#CFC2EE", "#A897D6"), line="#3A2470", line_op=0.18))
    d.add(path("M230 700 L310 700 L430 960 L110 960 Z", fill=d.lin([(0, "#7FE3D0"), (1, "#3EB6A6")]),
               stroke=GOLD["line"], stroke_width=4))
    d.add(bokeh(d, [(90, 560, 40), (450, 560, 40)], color="#FFE9A8"))
    d.add(twinkles(d, [(80, 80, 7), (470, 60, 6), (200, 240, 5)], color="#FFF6D6"))
    return d


@sprite("bg/boy_selection_3")
def bg_boy_selection_3():
    # a rose garden terrace at sunset
    d = Doc(W, H)
    rnd = random.Random(8)
    d.add(sky(d, "#FFB3C9", "#FFD3B0", "#FFE9C7", 700))
    d.add(circle(270, 520, 150, fill=d.rad([(0, "#FFF3C4", 0.95), (0.5, "#FFD9A0", 0.5), (1, "#FFD9A0", 0)])))
    d.add(circle(270, 520, 60, fill="#FFF0C0"))
    for x, y, s in ((10, 200, 0.7), (330, 140, 0.8), (120, 360, 0.45)):
        d.add(cloud(x, y, s, fill="#FFF1F5"))
    d.add(hill(600, 24, "#E9A9C9", 0.3, 1.2))
    d.add(group(castle(d, 420, 600, 0.5), opacity=0.6))
    d.add(hill(640, 18, "#D98DB9", 1.6, 1.4))
    # balustrade
    d.add(rect(0, 640, W, 22, 4, fill="#FFF6FA", stroke="#C98AAA", stroke_width=3))
    for x in range(8, W, 34):
        d.add(path("M%s 662 Q%s 680 %s 700 Q%s 720 %s 740 L%s 740 Q%s 720 %s 700 Q%s 680 %s 662 Z" % (
            f(x + 6.0), f(x - 2.0), f(x + 6.0), f(x + 14.0), f(x + 6.0), f(x + 22.0), f(x + 14.0), f(x + 22.0),
            f(x + 30.0), f(x + 22.0)), fill="#FFF0F6", stroke="#C98AAA", stroke_width=2))
    d.add(rect(0, 736, W, 20, 4, fill="#FFF6FA", stroke="#C98AAA", stroke_width=3))
    d.add(rect(0, 756, W, H - 756, fill=d.lin([(0, "#F7D7E6"), (1, "#E8B6CF")])))
    d.add(checker_floor(d, 756, "#F7D7E6", "#F0C6DA"))
    # rose arches at both sides
    for x0, sgn in ((0, 1), (W, -1)):
        vine = "M%s 960 L%s 260 Q%s 110 %s 30" % (f(x0 + sgn * 40.0), f(x0 + sgn * 40.0), f(x0 + sgn * 40.0),
                                                    f(x0 + sgn * 160.0))
        d.add(path(vine, fill="none", stroke="#3E9460", stroke_width=20, stroke_linecap="round"))
        d.add(path(vine, fill="none", stroke="#6DC489", stroke_width=13, stroke_linecap="round"))
        leaves, blooms = [], []
        for i in range(46):
            y = 40 + i * 15 + rnd.uniform(-6, 6)
            if y > 760:
                break
            bend = max(0.0, 260 - y)
            x = x0 + sgn * (40 + rnd.uniform(-14, 14) + bend * bend / 500.0)
            leaves.append(ellipse(x, y, rnd.uniform(9, 14), rnd.uniform(6, 9), fill=rnd.choice(["#6DC489", "#5DB97B"]),
                                  stroke="#3E9460", stroke_width=2,
                                  transform="rotate(%d %s %s)" % (rnd.randint(-60, 60), f(x), f(y))))
            if i % 2 == 0:
                blooms.append(flower(x + rnd.uniform(-8, 8), y + rnd.uniform(-6, 6), rnd.uniform(6, 9),
                                     rnd.choice(["#FF6F9F", "#FFFFFF", "#FF9CC4", "#FFD3E6"])))
        d.add("".join(leaves) + "".join(blooms))
    d.add(twinkles(d, [(200, 120, 6), (380, 300, 5), (120, 480, 5)]))
    return d


@sprite("bg/contest")
def bg_contest():
    d = Doc(W, H)
    # a show stage: deep lilac backdrop, spotlights, side curtains
    d.add(rect(0, 0, W, H, fill=d.lin([(0, "#3E2378"), (0.6, "#6A3FA6"), (1, "#8D5FC4")])))
    d.add(rect(0, 0, W, H, fill=d.rad([(0, "#FF9CD0", 0.45), (1, "#FF9CD0", 0)], cx=0.5, cy=0.45, r=0.55)))
    rnd = random.Random(21)
    stars = [(rnd.uniform(0, W), rnd.uniform(0, 560), rnd.uniform(2, 5)) for _ in range(30)]
    d.add(twinkles(d, stars, color="#FFFFFF", opacity=0.7))
    # bunting strung across the backdrop
    for row, (y0, sag) in enumerate(((150, 50), (210, 40))):
        cols = ("#FF93BF", "#FFD976", "#8DE8C9", "#C4A8F7")
        d.add(path("M0 %s Q270 %s 540 %s" % (f(float(y0)), f(float(y0 + 2 * sag)), f(float(y0))), fill="none",
                   stroke="#FFFFFF", stroke_width=2, opacity=0.8))
        for i in range(1, 12):
            t = i / 12.0
            x = 540 * t
            y = y0 + 2 * sag * 2 * t * (1 - t)
            d.add(path(poly([(x - 13, y), (x + 13, y), (x, y + 30)]), fill=cols[(i + row) % 4],
                       stroke="#2A1550", stroke_width=1.5, stroke_opacity=0.4))
    # confetti drifting down at the sides
    for _ in range(40):
        x = rnd.choice([rnd.uniform(0, 150), rnd.uniform(390, 540)])
        y = rnd.uniform(240, 680)
        d.add(rect(x, y, 8, 4, 1, fill=rnd.choice(["#FF93BF", "#FFD976", "#8DE8C9", "#FFFFFF"]), opacity=0.85,
                   transform="rotate(%d %s %s)" % (rnd.randint(0, 180), f(x), f(y))))
    # spotlight beams from the top corners
    d.add(light_beam(d, 60, 30, 230, 260, 0, 820, col="#FFF4C2", op=0.35))
    d.add(light_beam(d, 480, 30, 310, 260, 0, 820, col="#FFD3E6", op=0.35))
    d.add(light_beam(d, 270, 40, 270, 300, 0, 820, col="#FFFFFF", op=0.25))
    # the stage floor
    d.add(path("M0 700 L540 700 L540 960 L0 960 Z", fill=d.lin([(0, "#FF9CC4"), (1, "#D4477F")])))
    d.add(floor_planks(d, 712, ("#FFB3D1", "#E5609A"), line="#7A1040", line_op=0.18))
    d.add(rect(0, 696, W, 20, fill=GOLD["mid"], stroke=GOLD["line"], stroke_width=3))
    d.add(ellipse(270, 800, 240, 60, fill=d.rad([(0, "#FFFFFF", 0.7), (1, "#FFFFFF", 0)])))
    # side curtains and valance
    d.add(side_drape(d, True, 0, 760, width=150))
    d.add(side_drape(d, False, 0, 760, width=150))
    d.add(top_valance(d, n=5, depth=80))
    # stage lights along the top
    for x in (110, 200, 340, 430):
        d.add(circle(x, 132, 18, fill=d.rad([(0, "#FFFBE0", 1), (1, "#FFF1A8", 0)])))
        d.add(rect(x - 10, 112, 20, 18, 4, fill="#4A2B7E", stroke="#2A1550", stroke_width=2))
    return d


@sprite("bg/loading")
def bg_loading():
    d = Doc(W, H)
    d.add(rect(0, 0, W, H, fill=d.lin([(0, "#FFD3E6"), (0.5, "#F1DDFF"), (1, "#D9C6FF")])))
    rnd = random.Random(2)
    hearts = []
    for yy in range(30, H, 70):
        for xx in range(30 + (35 if (yy // 70) % 2 else 0), W, 70):
            hearts.append(path(heart_path(xx + rnd.uniform(-4, 4), yy + rnd.uniform(-4, 4), rnd.uniform(6, 10))))
    d.add(group(hearts, fill="#FFFFFF", opacity=0.4))
    d.add(rect(0, 0, W, H, fill=d.rad([(0, "#FFFFFF", 0.75), (1, "#FFFFFF", 0)], cx=0.5, cy=0.48, r=0.5)))
    d.add(twinkles(d, [(90, 200, 10), (450, 260, 8), (410, 760, 12), (120, 720, 8), (270, 120, 7)]))
    return d


@sprite("splash/background")
def splash_background():
    d = Doc(W, H)
    d.add(rect(0, 0, W, H, fill=d.lin([(0, "#FFC2DD"), (0.55, "#F3C9F0"), (1, "#C9B2F5")])))
    # soft sunburst behind the title
    cx, cy = 270, 360
    rays = []
    n = 18
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + math.pi / n
        rays.append(poly([(cx, cy), (cx + 900 * math.cos(a0), cy + 900 * math.sin(a0)),
                          (cx + 900 * math.cos(a1), cy + 900 * math.sin(a1))]))
    d.add(path(" ".join(rays), fill=d.rad([(0, "#FFFFFF", 0.5), (1, "#FFFFFF", 0.05)], cx=cx, cy=cy, r=700,
                                          units="user")))
    d.add(circle(cx, cy, 260, fill=d.rad([(0, "#FFFFFF", 0.85), (1, "#FFFFFF", 0)])))
    d.add(bokeh(d, [(60, 120, 40), (480, 90, 50), (440, 560, 36), (90, 620, 44), (270, 880, 60)]))
    # a row of hearts floating up from the bottom
    rnd = random.Random(4)
    for _ in range(18):
        x, y = rnd.uniform(10, 530), rnd.uniform(680, 950)
        d.add(path(heart_path(x, y, rnd.uniform(6, 16)), fill=rnd.choice(["#FFFFFF", "#FF9CC4", "#D9C6FF"]),
                   opacity=rnd.uniform(0.5, 0.9)))
    d.add(twinkles(d, [(80, 260, 10), (470, 300, 12), (150, 520, 8), (420, 470, 7), (270, 90, 9)]))
    return d
