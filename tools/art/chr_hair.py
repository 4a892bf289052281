"""Fourteen hair styles: a front piece (cap, fringe, side locks) drawn over the
face and a back piece drawn behind the body. Drawn in head space (see
chr_geom.HEAD_T)."""

import math

from chr_kit import CX, Path, dark, ellipse, group, inner_shade, light, line, path

W = 600


def mp(pts):
    return [(W - x, y) for x, y in pts]


def rev(pts):
    return list(reversed(pts))


def runs_path(runs, close=True):
    p = Path(runs[0][0])
    for r in runs:
        if r[0] != p.cur:
            p.L(r[0])
        if len(r) > 1:
            p.S(*r[1:])
    return p.Z() if close else p


def curve(a, b, bulge):
    """Three points from a to b bowing sideways by bulge (positive: left of travel)."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    ln = math.hypot(dx, dy) or 1
    m = ((a[0] + b[0]) / 2 - dy / ln * bulge, (a[1] + b[1]) / 2 + dx / ln * bulge)
    return [a, m, b]


def locks(points, bulge=6):
    """Runs of a jagged fringe edge through alternating valleys and tips."""
    return [curve(a, b, bulge) for a, b in zip(points, points[1:])]


def bumps(points, bulge=14):
    """Runs of a curly outline: each span bulges outward (to the left of travel)."""
    return [curve(a, b, bulge) for a, b in zip(points, points[1:])]


# ---------------------------------------------------------------- palettes
HAIR = [
    "#a8724a",  # 0 warm brown
    "#ffd77a",  # 1 honey blonde
    "#f5b642",  # 2 golden
    "#ff9fc8",  # 3 pink
    "#b8683e",  # 4 chestnut
    "#e8743c",  # 5 copper
    "#b99cf2",  # 6 lilac
    "#3d2b27",  # 7 espresso
    "#f1e7d6",  # 8 platinum
    "#7fdcbc",  # 9 mint
    "#8ccaff",  # 10 sky
    "#4d2f57",  # 11 plum
    "#f6a56c",  # 12 apricot
    "#f7a9a0",  # 13 rose gold
    "#6fa8e8",  # 14 ocean blue (locked until unlocked)
    "#e8e4f4",  # 15 silver (locked until unlocked)
]


def hair_paint(doc, c, back=False):
    if back:
        return doc.lin([(0, dark(c, 0.12)), (1, dark(c, 0.28))])
    return doc.lin([(0, light(c, 0.22)), (0.35, c), (1, dark(c, 0.14))])


def finish(doc, d, c, back=False, strands=(), shine=None, extra_under=(), extra_over=()):
    """Fill, soft rim shade, strand lines, shine band and outline of a hair shape."""
    d = d.d() if isinstance(d, Path) else d
    ln = line(c) if not back else dark(line(c), 0.1)
    inside = [inner_shade(doc, d, dark(c, 0.35), width=30, opacity=0.45, std=8)]
    for s in strands:
        inside.append(path(s.d() if isinstance(s, Path) else s, stroke=dark(c, 0.3), sw=3.5, opacity=0.55))
    if shine is not None:
        inside.append(path(shine.d() if isinstance(shine, Path) else shine, stroke="#ffffff", sw=16,
                           stroke_opacity=0.42 if not back else 0.18, stroke_dasharray="70 16 26 16"))
    out = list(extra_under)
    out.append(path(d, fill=hair_paint(doc, c, back)))
    out.append(group(inside, clip_path=doc.clip(d)))
    out.append(path(d, stroke=ln, sw=5))
    out.extend(extra_over)
    return "".join(out)


CAP = [(140, 290), (130, 230), (138, 164), (170, 104), (228, 66), (300, 54)]


def cap(vol=0.0, low=None):
    """Left outer contour of the hair cap, from the temple side up to the crown."""
    pts = [(x - vol * (300 - x) / 160 * 10, y - vol * (260 - y) / 200 * 10) for x, y in CAP]
    if low is not None:
        pts[0] = low
    return pts


def sym(left):
    return left + rev(mp(left))[1:]


def front_shape(outer_left, inner_left, fringe_runs, outer_right=None, inner_right=None):
    """Front hair outline: left lock tip -> crown -> right lock tip -> right temple ->
    fringe -> left temple -> left lock tip."""
    if outer_right is None:
        outer = sym(outer_left)
    else:
        outer = outer_left + rev(outer_right)[1:]
    if inner_right is None:
        inner_right = mp(inner_left)
    runs = [outer, rev(inner_right)] + fringe_runs + [inner_left]
    return runs_path(runs)


def shine_arc(y=128, spread=118, drop=34):
    return Path((CX - spread, y + drop)).S((CX - spread * 0.5, y + drop * 0.15), (CX + spread * 0.5, y + drop * 0.15),
                                           (CX + spread, y + drop))


def strand(*pts):
    return Path(pts[0]).S(*pts[1:])


# ---------------------------------------------------------------- pieces

def braid(doc, c, pts, w0=44, w1=30, lobes=8, tie="#ff8fb8", tuft=36):
    """A braid along the points: overlapping tilted lobes, a tie and a tuft."""
    from chr_kit import sample_curve
    dense = sample_curve(pts, 24)
    n = len(dense)
    length = sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(dense, dense[1:]))
    seg = length / lobes
    ln = line(c)
    out = []
    for k in range(lobes):
        t = (k + 0.5) / lobes
        i = min(n - 1, int(t * (n - 1)))
        x, y = dense[i]
        a = dense[max(0, i - 2)]
        b = dense[min(n - 1, i + 2)]
        ang = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0])) - 90
        w = w0 + (w1 - w0) * t
        side = -1 if k % 2 == 0 else 1
        lobe = ellipse(side * w * 0.16, 0, w * 0.5, seg * 0.9, hair_paint(doc, c), stroke=ln, sw=4,
                       transform="rotate(%d)" % (side * -26))
        crease = path(Path((side * w * 0.45, -seg * 0.45)).S((side * w * 0.15, 0), (side * -w * 0.1, seg * 0.5)).d(),
                      stroke=dark(c, 0.28), sw=3, opacity=0.6)
        out.append(group([lobe, crease], transform="translate(%.1f %.1f) rotate(%.1f)" % (x, y, ang)))
    ex, ey = pts[-1]
    tuftd = Path((ex - w1 * 0.6, ey)).S((ex - w1 * 0.9, ey + tuft * 0.6), (ex - 4, ey + tuft)).L(
        (ex + 2, ey + tuft * 0.7)).L((ex + 8, ey + tuft)).S((ex + w1 * 0.9, ey + tuft * 0.6), (ex + w1 * 0.6, ey)).Z()
    out.insert(0, finish(doc, tuftd, c))
    out.append(ellipse(ex, ey, w1 * 0.7, 9, tie, stroke=line(tie), sw=3.5))
    return "".join(out)


def bun(doc, c, cx, cy, r, swirl=True):
    d = Path((cx, cy - r)).S((cx + r * 0.95, cy - r * 0.6), (cx + r, cy + r * 0.3), (cx + r * 0.45, cy + r * 0.95),
                             (cx - r * 0.45, cy + r * 0.95), (cx - r, cy + r * 0.3), (cx - r * 0.95, cy - r * 0.6),
                             (cx, cy - r)).Z()
    strands = []
    if swirl:
        strands = [strand((cx - r * 0.7, cy + r * 0.1), (cx - r * 0.3, cy - r * 0.55), (cx + r * 0.5, cy - r * 0.45),
                          (cx + r * 0.6, cy + r * 0.25)),
                   strand((cx - r * 0.45, cy + r * 0.55), (cx + r * 0.1, cy + r * 0.05), (cx + r * 0.55, cy + r * 0.6))]
    sh = Path((cx - r * 0.55, cy - r * 0.35)).S((cx - r * 0.1, cy - r * 0.7), (cx + r * 0.35, cy - r * 0.62))
    return finish(doc, d, c, strands=strands, shine=sh)


def scrunchie(cx, cy, rx, ry, colour):
    out = [ellipse(cx, cy, rx, ry, colour, stroke=line(colour), sw=3.5)]
    for k in (-2, -1, 0, 1, 2):
        out.append(path(Path((cx + k * rx * 0.38, cy - ry * 0.8)).S((cx + k * rx * 0.42, cy), (cx + k * rx * 0.38, cy + ry * 0.8)).d(),
                        stroke=line(colour), sw=2.2, opacity=0.7))
    out.append(ellipse(cx - rx * 0.3, cy - ry * 0.35, rx * 0.28, ry * 0.22, "#ffffff", opacity=0.5))
    return "".join(out)


# ---------------------------------------------------------------- styles
# Each style: front(doc, c) and back(doc, c) return SVG fragments in head space.

def f_middle_part(doc, c, tip_y=392, tip_x=150, vol=0.0):
    outer = cap(vol) [:]
    outer = [(tip_x, tip_y), (134, 330)] + outer[1:]
    inner = [(170, 226), (164, 290), (158, 350), (tip_x, tip_y)]
    fr = [[(430, 226), (416, 182), (372, 138), (304, 112)], [(304, 112), (300, 124)], [(300, 124), (254, 140), (196, 176), (170, 226)]]
    strands = [strand((300, 70), (270, 100), (232, 160), (198, 230)), strand((300, 70), (332, 100), (368, 160), (402, 230)),
               strand((200, 110), (164, 200), (160, 330))]
    return finish(doc, front_shape(outer, inner, fr), c, strands=strands, shine=shine_arc(118, 110, 30))


def f_blunt(doc, c, tip_y=440, tip_x=150, y=208, side_inner=172, locks_long=False):
    outer = [(tip_x, tip_y), (136, 360)] + cap(0.3)[1:]
    inner = [(side_inner, y + 20), (side_inner - 2, 300), (tip_x + 12, tip_y - 30), (tip_x, tip_y)]
    fr = [[(W - side_inner, y + 20), (W - side_inner - 10, y + 4)]]
    fr.append([(W - side_inner - 10, y + 4), (380, y - 2), (300, y + 2), (220, y - 2), (side_inner + 10, y + 4)])
    fr.append([(side_inner + 10, y + 4), (side_inner, y + 20)])
    strands = [strand((300, 66), (286, 130), (280, y - 6)), strand((250, 76), (226, 140), (220, y - 6)),
               strand((350, 76), (374, 140), (380, y - 6)), strand((190, 120), (166, 220), (160, 360))]
    return finish(doc, front_shape(outer, inner, fr), c, strands=strands, shine=shine_arc(122, 118, 30))


def f_side_swept(doc, c, tip_y=360, heavy=False):
    outer_l = [(148, tip_y), (134, 300)] + cap(0.2)[1:]
    outer_r = [(454, tip_y - 20), (464, 300)] + mp(cap(0.2)[1:])
    inner_l = [(166, 250), (160, 300), (148, tip_y)]
    inner_r = [(436, 216), (440, 290), (454, tip_y - 20)]
    if heavy:  # long sweep that crosses the forehead
        fr = [[(436, 216), (428, 190), (390, 166)],
              [(390, 166), (360, 200), (300, 226), (236, 238), (188, 250)], [(188, 250), (176, 254), (166, 250)]]
    else:
        fr = [[(436, 216), (420, 170), (370, 140)], [(370, 140), (340, 186), (286, 214), (226, 226)],
              [(226, 226), (236, 208)], [(236, 208), (200, 232), (166, 250)]]
    strands = [strand((340, 70), (360, 110), (390, 166)), strand((320, 74), (300, 140), (250, 214)),
               strand((260, 80), (210, 140), (186, 236)), strand((420, 120), (440, 200), (448, 300))]
    d = front_shape(outer_l, inner_l, fr, outer_r, inner_r)
    return finish(doc, d, c, strands=strands, shine=shine_arc(120, 112, 30))


def f_pointy(doc, c, tip_y=372, n=5, depth=214, vol=0.5):
    outer = [(152, tip_y), (134, 320)] + cap(vol)[1:]
    inner = [(168, 214), (166, 280), (160, 330), (152, tip_y)]
    xs = [168 + (432 - 168) * k / (2 * n) for k in range(2 * n + 1)]
    pts = []
    for k, x in enumerate(reversed(xs)):
        if k % 2 == 1:
            pts.append((x + 8, depth + 14 - abs(x - 300) * 0.05))
        else:
            pts.append((x, 174 - abs(x - 300) * 0.04 + (12 if k in (0, 2 * n) else 0)))
    pts[0] = (432, 214)
    pts[-1] = (168, 214)
    fr = locks(pts, 5)
    strands = [strand((300, 64), (294, 120), (pts[k][0], pts[k][1] - 10)) for k in (3, 5, 7)]
    strands.append(strand((190, 110), (162, 200), (158, 300)))
    return finish(doc, front_shape(outer, inner, fr), c, strands=strands, shine=shine_arc(118, 112, 30))


def f_curly(doc, c, tip_y=430):
    left = [(150, tip_y), (120, 396), (128, 350), (108, 300), (120, 250), (110, 196), (138, 150), (148, 104),
            (196, 80), (236, 46), (300, 44)]
    outer_runs = bumps(left, -12) + bumps(rev(mp(left)), -12)
    inner = [(170, 220), (160, 290), (170, 350), (150, tip_y)]
    fr_pts = [(430, 220), (416, 186), (380, 196), (356, 168), (324, 196), (300, 170), (276, 196), (244, 168),
              (220, 196), (184, 186), (170, 220)]
    runs = outer_runs + [rev(mp(inner))] + bumps(fr_pts, -10) + [inner]
    d = runs_path(runs)
    strands = [strand((200, 120), (230, 110), (250, 140)), strand((330, 120), (360, 100), (380, 130)),
               strand((150, 230), (140, 270), (160, 300)), strand((450, 230), (460, 270), (440, 300)),
               strand((280, 90), (300, 80), (320, 100))]
    return finish(doc, d, c, strands=strands, shine=shine_arc(116, 104, 28))


def f_pixie(doc, c):
    outer_l = [(158, 300), (138, 250)] + cap(0.35)[1:]
    outer_r = [(440, 290), (462, 240)] + mp(cap(0.35)[1:])
    inner_l = [(170, 250), (166, 280), (158, 300)]
    inner_r = [(438, 210), (442, 260), (440, 290)]
    fr = [[(438, 210), (418, 150), (360, 116)], [(360, 116), (350, 170), (300, 210), (226, 236), (168, 246)],
          [(168, 246), (190, 226)], [(190, 226), (178, 244), (170, 250)]]
    strands = [strand((380, 74), (372, 110), (360, 116)), strand((330, 78), (300, 150), (240, 224)),
               strand((260, 80), (214, 150), (190, 226)), strand((430, 120), (450, 190))]
    d = front_shape(outer_l, inner_l, fr, outer_r, inner_r)
    return finish(doc, d, c, strands=strands, shine=shine_arc(112, 110, 28))


def f_sleek(doc, c):
    """Hair pulled back to a bun: sleek cap, face-framing tendrils."""
    outer = [(160, 250), (144, 220)] + cap(0.0)[1:]
    inner = [(176, 200), (172, 232), (160, 250)]
    fr = [[(424, 200), (400, 150), (340, 128), (300, 126)], [(300, 126), (260, 128), (200, 150), (176, 200)]]
    strands = [strand((300, 56), (300, 126)), strand((250, 64), (226, 110), (200, 160)),
               strand((350, 64), (374, 110), (400, 160))]
    body = finish(doc, front_shape(outer, inner, fr), c, strands=strands, shine=shine_arc(104, 100, 26))
    # tendrils in front of the ears
    out = [body]
    for s in ("L", "R"):
        t = Path((176, 196)).S((160, 250), (170, 300), (156, 350)).S((150, 320), (150, 270), (164, 200)).Z()
        if s == "R":
            t = t.mirrored()
        out.append(finish(doc, t, c))
    return "".join(out)


def f_hime(doc, c):
    """Blunt fringe with straight side locks cut at the jaw."""
    outer = [(144, 430), (132, 340)] + cap(0.25)[1:]
    inner = [(186, 226), (182, 300), (182, 380), (184, 430)]
    y = 214
    fr = [[(414, 226), (410, y + 2)], [(410, y + 2), (360, y - 2), (300, y + 2), (240, y - 2), (190, y + 2)],
          [(190, y + 2), (186, 226)]]
    d = front_shape(outer, inner, fr)
    # close the lock bottoms straight across: replace tip with a flat cut
    strands = [strand((300, 62), (290, 140), (288, y - 4)), strand((236, 72), (214, 140), (212, y - 4)),
               strand((364, 72), (386, 140), (388, y - 4)), strand((160, 200), (158, 300), (162, 420)),
               strand((440, 200), (442, 300), (438, 420))]
    return finish(doc, d, c, strands=strands, shine=shine_arc(122, 118, 30))


def f_wavy_curtain(doc, c, tip_y=560):
    left = [(160, tip_y), (130, 520), (150, 470), (120, 420), (138, 360), (124, 300), (128, 230), (136, 164),
            (170, 102), (228, 64), (300, 52)]
    outer = left + rev(mp(left))[1:]
    inner = [(176, 220), (174, 290), (186, 350), (168, 410), (190, 470), (176, 520), (160, tip_y)]
    fr = [[(424, 220), (412, 170), (366, 130), (306, 110)], [(306, 110), (300, 122)],
          [(300, 122), (246, 132), (192, 170), (176, 220)]]
    runs = [outer, rev(mp(inner))] + fr + [inner]
    d = runs_path(runs)
    strands = [strand((300, 66), (262, 100), (214, 160), (190, 230)), strand((300, 66), (338, 100), (386, 160), (410, 230)),
               strand((150, 240), (152, 330), (146, 420), (156, 500)), strand((450, 240), (448, 330), (454, 420), (444, 500))]
    return finish(doc, d, c, strands=strands, shine=shine_arc(116, 112, 30))


# ---------------------------------------------------------------- back pieces

def back_long(doc, c, bottom=880, width=182, tips=5, cut="pointy"):
    l = CX - width
    span = bottom - 220
    left = [(l + 30, bottom - 20), (l + 4, bottom - 0.25 * span), (l - 6, 220 + 0.45 * span), (l, 220 + 0.16 * span),
            (l + 8, 220), (150, 130), (214, 70), (300, 48)]
    outer = left + rev(mp(left))[1:]
    r = W - l
    if cut == "pointy":
        pts = []
        for k in range(2 * tips + 1):
            x = (r - 30) - (r - l - 60) * k / (2 * tips)
            y = bottom + (18 if k % 2 == 1 else -24) - abs(x - CX) * 0.06
            pts.append((x, y))
        pts[0] = outer[-1]
        pts[-1] = outer[0]
        runs = [outer] + locks(pts, 4)
    else:
        runs = [outer, [outer[-1], (CX, bottom + 6), outer[0]]]
    d = runs_path(runs)
    strands = [strand((200, 300), (190, 500), (200, bottom - 60)), strand((400, 300), (410, 500), (400, bottom - 60)),
               strand((160, 400), (150, 600), (160, bottom - 80)), strand((440, 400), (450, 600), (440, bottom - 80))]
    return finish(doc, d, c, back=True, strands=strands)


def back_bob(doc, c):
    left = [(176, 440), (138, 420), (118, 350), (118, 250), (140, 150), (206, 76), (300, 50)]
    outer = left + rev(mp(left))[1:]
    d = runs_path([outer, [outer[-1], (380, 452), (300, 458), (220, 452), outer[0]]])
    return finish(doc, d, c, back=True, strands=[strand((160, 300), (150, 380), (170, 430)),
                                                  strand((440, 300), (450, 380), (430, 430))])


def back_nape(doc, c, bottom=420, width=150):
    l = CX - width
    left = [(l + 30, bottom), (l, bottom - 90), (l - 6, 260), (l + 4, 170), (170, 96), (230, 62), (300, 52)]
    outer = left + rev(mp(left))[1:]
    d = runs_path([outer, [outer[-1], (CX, bottom + 16), outer[0]]])
    return finish(doc, d, c, back=True)


def back_curls(doc, c, bottom=720):
    left = [(190, bottom), (146, bottom - 20), (110, bottom - 70), (96, bottom - 150), (100, 480), (88, 400),
            (104, 320), (92, 240), (118, 170), (140, 110), (196, 70), (250, 40), (300, 40)]
    runs = bumps(left, -16) + bumps(rev(mp(left)), -16)
    bottom_pts = [(410, bottom), (356, bottom + 24), (300, bottom + 4), (244, bottom + 24), (190, bottom)]
    runs += bumps(bottom_pts, 16)
    d = runs_path(runs)
    strands = []
    for x0, y0 in ((150, 420), (130, 560), (450, 420), (470, 560), (200, 640), (400, 640), (170, 300), (430, 300)):
        strands.append(Path((x0 - 16, y0)).S((x0 - 6, y0 - 14), (x0 + 10, y0 - 8), (x0 + 8, y0 + 8), (x0 - 4, y0 + 12)))
    return finish(doc, d, c, back=True, strands=strands)


def back_wavy(doc, c, bottom=880):
    left = [(200, bottom), (150, bottom - 40), (128, bottom - 120), (148, bottom - 200), (118, 580), (136, 480),
            (108, 390), (122, 300), (118, 220), (150, 130), (214, 70), (300, 48)]
    outer = left + rev(mp(left))[1:]
    pts = [outer[-1], (360, bottom + 20), (300, bottom - 10), (240, bottom + 20), outer[0]]
    d = runs_path([outer] + locks(pts, 8))
    strands = [strand((180, 300), (160, 420), (180, 520), (150, 640), (170, 760)),
               strand((420, 300), (440, 420), (420, 520), (450, 640), (430, 760))]
    return finish(doc, d, c, back=True, strands=strands)


def ponytail(doc, c, tie):
    tail = Path((400, 130)).S((470, 150), (520, 260), (516, 400), (490, 540), (500, 640))
    tail.S((470, 580), (452, 470), (460, 340), (430, 230), (380, 180)).Z()
    nape = back_nape(doc, c, bottom=400, width=140)
    t = finish(doc, tail, c, back=True, strands=[strand((430, 180), (480, 300), (484, 450), (474, 560))])
    return t + nape + scrunchie(414, 150, 26, 20, tie)


TWIN_ROOT = (124, 176)


def twin_tails(doc, c, tie):
    out = [back_nape(doc, c, bottom=400, width=140)]
    rx, ry = TWIN_ROOT
    for s in ("L", "R"):
        tail = Path((rx + 10, ry - 16)).S((rx - 26, ry + 6), (rx - 52, ry + 110), (rx - 50, ry + 250), (rx - 30, ry + 380),
                                          (rx - 40, ry + 520))
        tail.S((rx + 4, ry + 440), (rx + 22, ry + 320), (rx + 24, ry + 190), (rx + 28, ry + 60), (rx + 10, ry - 16)).Z()
        st = [strand((rx - 10, ry + 30), (rx - 34, ry + 160), (rx - 28, ry + 300), (rx - 20, ry + 420)),
              strand((rx + 8, ry + 40), (rx - 4, ry + 180), (rx + 2, ry + 320))]
        if s == "R":
            tail = tail.mirrored()
            st = [x.mirrored() for x in st]
        out.append(finish(doc, tail, c, back=True, strands=st))
    return "".join(out)


def twin_ties(tie):
    rx, ry = TWIN_ROOT
    return scrunchie(rx, ry, 20, 24, tie) + scrunchie(W - rx, ry, 20, 24, tie)


def space_buns(doc, c):
    return back_nape(doc, c, bottom=410, width=146) + bun(doc, c, 178, 84, 56) + bun(doc, c, 422, 84, 56)


# ---------------------------------------------------------------- the list

def style(n):
    """(front fragment, back fragment) makers for style n."""
    ribbon = ["#ff8fb8", "#ffd166", "#b69cf7", "#7fd8c0"]

    def f(doc):
        c = HAIR[n]
        if n == 0:
            return f_middle_part(doc, c)
        if n == 1:
            return f_blunt(doc, c, tip_y=520, tip_x=150)
        if n == 2:
            return f_side_swept(doc, c, tip_y=350)
        if n == 3:
            return f_pointy(doc, c, tip_y=370) + twin_ties(ribbon[2])
        if n == 4:
            return f_blunt(doc, c, tip_y=428, tip_x=168, y=206, side_inner=176)
        if n == 5:
            return f_curly(doc, c)
        if n == 6:
            return f_side_swept(doc, c, tip_y=340) + braid(doc, c, [(166, 310), (174, 420), (192, 530), (206, 600)],
                                                         tie=ribbon[0])
        if n == 7:
            return f_sleek(doc, c)
        if n == 8:
            return f_wavy_curtain(doc, c)
        if n == 9:
            return f_pixie(doc, c)
        if n == 10:
            return f_pointy(doc, c, tip_y=330, n=4, depth=206, vol=0.2)
        if n == 11:
            return f_hime(doc, c)
        if n == 12:
            return (f_middle_part(doc, c, tip_y=330, tip_x=156) +
                    braid(doc, c, [(168, 320), (166, 430), (176, 540), (186, 610)], w0=36, w1=26, tie=ribbon[3]) +
                    braid(doc, c, [(432, 320), (434, 430), (424, 540), (414, 610)], w0=36, w1=26, tie=ribbon[3]))
        if n == 13:
            return f_side_swept(doc, c, tip_y=420, heavy=True)
        if n == 14:
            return f_curly(doc, c, tip_y=400) + twin_ties(ribbon[1])
        if n == 15:
            return f_wavy_curtain(doc, c, tip_y=600)
        raise ValueError(n)

    def b(doc):
        c = HAIR[n]
        if n == 0:
            return back_long(doc, c, bottom=500, width=168, tips=4)
        if n == 1:
            return back_long(doc, c, bottom=900, width=176, tips=5)
        if n == 2:
            return ponytail(doc, c, ribbon[0])
        if n == 3:
            return twin_tails(doc, c, ribbon[2])
        if n == 4:
            return back_bob(doc, c)
        if n == 5:
            return back_curls(doc, c)
        if n == 6:
            return back_nape(doc, c, bottom=430, width=150)
        if n == 7:
            return back_nape(doc, c, bottom=380, width=140) + bun(doc, c, 300, 58, 60)
        if n == 8:
            return back_wavy(doc, c)
        if n == 9:
            return back_nape(doc, c, bottom=360, width=148)
        if n == 10:
            return space_buns(doc, c)
        if n == 11:
            return back_long(doc, c, bottom=930, width=170, cut="straight")
        if n == 12:
            return back_nape(doc, c, bottom=400, width=150)
        if n == 13:
            return back_curls(doc, c, bottom=640) + bun(doc, c, 300, 50, 40)
        if n == 14:
            return twin_tails(doc, c, ribbon[1])
        if n == 15:
            return back_wavy(doc, c, bottom=960) + bun(doc, c, 300, 52, 46)
        raise ValueError(n)

    return f, b


COUNT = len(HAIR)
