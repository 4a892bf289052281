"""Buttons, icons, stars and the dress-up tabs."""

from ui_svglib import (sprite_registry, SCHEMES, Doc, candy_circle, candy_rect, circle, ellipse, f, group,
                       heart_path, label, path, rect, round_star_path, shadow, sparkle_path,
                       text_width, twinkles)

SPRITES, sprite = sprite_registry()


# ---- glyphs (drawn in a 100 x 100 box, scaled by a transform) ----------------

SPEAKER = "M14 38 Q14 35 17 35 L31 35 L50 18 Q55 14 55 21 L55 79 Q55 86 50 82 L31 65 L17 65 Q14 65 14 62 Z"
HOME = ("M50 12 L90 46 Q94 50 89 52 L81 52 L81 84 Q81 88 77 88 L60 88 L60 66 Q60 62 56 62 L44 62 "
        "Q40 62 40 66 L40 88 L23 88 Q19 88 19 84 L19 52 L11 52 Q6 50 10 46 Z")
BACK = ("M10 47 L40 18 Q46 13 46 21 L46 33 L62 33 Q92 33 92 61 Q92 85 66 88 Q60 89 60 83 L60 79 "
        "Q60 75 64 74 Q76 71 76 61 Q76 49 62 49 L46 49 L46 61 Q46 69 40 64 L10 53 Q6 50 10 47 Z")
ARROW_RIGHT = ("M14 40 L52 40 L52 22 Q52 15 58 19 L90 46 Q94 50 90 54 L58 81 Q52 85 52 78 L52 60 "
               "L14 60 Q9 60 9 55 L9 45 Q9 40 14 40 Z")
CHEVRON_LEFT = "M59 11 Q69 5 77 14 Q84 24 74 31 L52 50 L74 69 Q84 76 77 86 Q69 95 59 89 L24 60 Q12 50 24 40 Z"
CROSS = ("M24 14 L50 40 L76 14 Q82 9 87 14 Q91 19 86 24 L60 50 L86 76 Q91 81 87 86 Q82 91 76 86 "
         "L50 60 L24 86 Q18 91 14 86 Q9 81 14 76 L40 50 L14 24 Q9 19 14 14 Q18 9 24 14 Z")
CHECK = "M12 52 Q8 46 14 42 Q20 38 25 43 L41 59 L76 18 Q81 12 87 17 Q93 22 88 28 L46 76 Q41 82 35 76 Z"
PLAY_TRI = "M26 14 Q18 10 18 20 L18 80 Q18 90 26 86 L84 55 Q92 50 84 45 Z"


def glyph(d, x, y, size, fill="#FFFFFF", line="#5E3FA3", width=10, shade=True):
    """Places a 100-unit glyph at (x, y) scaled to size px, outlined."""
    k = size / 100.0
    t = "translate(%s %s) scale(%s)" % (f(float(x)), f(float(y)), f(k))
    w = width / k
    out = []
    if shade:
        out.append(group(path(d, fill=line, stroke=line, stroke_width=w, stroke_linejoin="round"),
                         transform=t + " translate(0 %s)" % f(5 / k), opacity=0.35))
    out.append(group([path(d, fill=line, stroke=line, stroke_width=w, stroke_linejoin="round"),
                      path(d, fill=fill)], transform=t))
    return "".join(out)


def stroke_glyph(d, x, y, size, fill="#FFFFFF", line="#5E3FA3", inner=9, outer=19, shade=True):
    """A line glyph (open path): a dark wide stroke under a light narrow one."""
    k = size / 100.0
    t = "translate(%s %s) scale(%s)" % (f(float(x)), f(float(y)), f(k))
    out = []
    common = dict(fill="none", stroke_linecap="round", stroke_linejoin="round")
    if shade:
        out.append(group(path(d, stroke=line, stroke_width=outer / k, **common),
                         transform=t + " translate(0 %s)" % f(5 / k), opacity=0.35))
    out.append(group([path(d, stroke=line, stroke_width=outer / k, **common),
                      path(d, stroke=fill, stroke_width=inner / k, **common)], transform=t))
    return "".join(out)


# ---- big labelled buttons ---------------------------------------------------


def text_button(w, h, scheme, text, size, icon=None, icon_side="left", r=None, lip=14, draw_text=True):
    """draw_text=False: the icon where it stands beside the text, and no text: the scene draws the word as
    a label, in the player's language."""
    d = Doc(w, h)
    s = SCHEMES[scheme]
    r = r if r is not None else (h - lip) * 0.42
    d.add(candy_rect(d, 4, 2, w - 8, h - 10, r, scheme, lip=lip, line=6))
    face_h = h - 10 - lip
    cy = 2 + face_h / 2.0 + 1
    if text is None:
        return d, cy
    if icon is None:
        d.add(label(d, text, w / 2.0, cy, size, line=s["line"]))
    else:
        isz = size * 1.15
        gap = size * 0.22
        tw = text_width(text, size)
        total = isz + gap + tw
        x0 = (w - total) / 2.0
        if icon_side == "left":
            ix, tx = x0, x0 + isz + gap + tw / 2.0
        else:
            tx, ix = x0 + tw / 2.0, x0 + tw + gap
        d.add(icon(ix, cy - isz / 2.0, isz, s["line"]))
        if draw_text:
            d.add(label(d, text, tx, cy, size, line=s["line"]))
    return d, cy


def _play_icon(x, y, size, line):
    return glyph(PLAY_TRI, x, y, size, line=line, width=9)


def _heart_icon(x, y, size, line):
    # A red-pink heart with a white outline ring and the button's dark outline.
    k = size / 2.0
    cx, cy = x + k, y + k * 1.0
    hp = heart_path(cx, cy - k * 0.05, k * 0.92)
    return "".join([
        path(hp, fill=line, stroke=line, stroke_width=13, stroke_linejoin="round",
             transform="translate(0 4)", opacity=0.35),
        path(hp, fill="#FFFFFF", stroke=line, stroke_width=13, stroke_linejoin="round", paint_order="stroke"),
        path(hp, fill="#FF4F8B", stroke="#FFFFFF", stroke_width=6, stroke_linejoin="round", paint_order="stroke"),
        ellipse(cx - k * 0.42, cy - k * 0.42, k * 0.2, k * 0.12, fill="#FFFFFF", opacity=0.85,
                transform="rotate(-35 %s %s)" % (f(cx - k * 0.42), f(cy - k * 0.42))),
    ])


def _arrow_icon(x, y, size, line):
    return glyph(ARROW_RIGHT, x, y, size, line=line, width=9)


@sprite("ui/button_play")
def button_play():
    d, _ = text_button(520, 180, "pink", "PLAY", 76, icon=_play_icon, lip=16, draw_text=False)
    d.add(twinkles(d, [(470, 40, 12), (58, 128, 8)]))
    return d


@sprite("ui/button_wide")
def button_wide():
    d, _ = text_button(460, 150, "pink", None, 0)
    return d


@sprite("ui/button_next")
def button_next():
    d, _ = text_button(300, 150, "mint", "NEXT", 52, icon=_arrow_icon, icon_side="right", draw_text=False)
    return d


@sprite("ui/button_select")
def button_select():
    d, _ = text_button(360, 130, "pink", "SELECT", 46, icon=_heart_icon, lip=12, draw_text=False)
    return d


@sprite("ui/button_ok")
def button_ok():
    d, _ = text_button(300, 130, "mint", "OK", 60, lip=12)
    return d


@sprite("ui/button_yes")
def button_yes():
    d, _ = text_button(280, 130, "mint", "YES", 56, lip=12)
    return d


@sprite("ui/button_no")
def button_no():
    d, _ = text_button(280, 130, "rose", "NO", 56, lip=12)
    return d


# ---- round buttons and icons ---------------------------------------------


def round_button(size, scheme, lip=None):
    d = Doc(size, size)
    lip = lip if lip is not None else size * 0.06
    rr = (size - 14 - lip) / 2.0
    cx = size / 2.0
    cy = 5 + rr + 2
    d.add(candy_circle(d, cx, cy, rr, scheme, lip=lip, line=max(4, size * 0.035)))
    return d, cx, cy, rr


@sprite("ui/button_round")
def button_round():
    d, *_ = round_button(160, "lilac")
    return d


@sprite("ui/button_close")
def button_close():
    d, cx, cy, rr = round_button(120, "rose")
    g = rr * 1.05
    d.add(glyph(CROSS, cx - g / 2, cy - g / 2, g, line=SCHEMES["rose"]["line"], width=8))
    return d


def icon_doc():
    return Doc(100, 100)


LILAC_LINE = SCHEMES["lilac"]["line"]


@sprite("ui/icon_sound_on")
def icon_sound_on():
    d = icon_doc()
    d.add(stroke_glyph("M64 36 Q72 50 64 64 M74 26 Q89 50 74 74", 0, 0, 100, line=LILAC_LINE, inner=7, outer=17))
    d.add(glyph(SPEAKER, 0, 0, 100, line=LILAC_LINE, width=10))
    return d


@sprite("ui/icon_sound_off")
def icon_sound_off():
    d = icon_doc()
    d.add(glyph(SPEAKER, 0, 0, 100, line=LILAC_LINE, width=10))
    d.add(stroke_glyph("M66 38 L88 62 M88 38 L66 62", 0, 0, 100, fill="#FF5C86", line="#8E1F45",
                       inner=8, outer=18))
    return d


@sprite("ui/icon_back")
def icon_back():
    d = icon_doc()
    d.add(glyph(BACK, 4, 4, 92, line=LILAC_LINE, width=10))
    return d


@sprite("ui/icon_home")
def icon_home():
    d = icon_doc()
    d.add(glyph(HOME, 4, 2, 92, line=LILAC_LINE, width=10))
    d.add(path(heart_path(50, 45, 8), fill="#FF7FAE"))
    return d


def arrow_button(left):
    d, cx, cy, rr = round_button(140, "gold")
    g = rr * 1.15
    ch = glyph(CHEVRON_LEFT, cx - g / 2 - (3 if left else -3), cy - g / 2, g,
               line=SCHEMES["gold"]["line"], width=9)
    if not left:
        ch = group(ch, transform="translate(%s 0) scale(-1 1)" % f(2 * cx))
    d.add(ch)
    return d


@sprite("ui/arrow_left")
def arrow_left():
    return arrow_button(True)


@sprite("ui/arrow_right")
def arrow_right():
    return arrow_button(False)


# ---- dress-up category tabs --------------------------------------------------
# Drawn in a 100-unit box and placed on the 140 x 140 tab (centre of the round
# tab base at 70, 64).


def tab_doc(parts, scale=0.86):
    d = Doc(140, 140)
    k = scale
    t = "translate(%s %s) scale(%s)" % (f(70 - 50 * k), f(64 - 50 * k), f(k))
    d.add(group(parts(d), transform=t))
    return d


def shape(d_, fill, line, w=4.5, **kw):
    return path(d_, fill=fill, stroke=line, stroke_width=w, stroke_linejoin="round", stroke_linecap="round", **kw)


def shine(x, y, rx, ry, rot=-30, op=0.85):
    return ellipse(x, y, rx, ry, fill="#FFFFFF", opacity=op, transform="rotate(%s %s %s)" % (rot, x, y))


@sprite("dressup/tab_hair")
def tab_hair():
    def parts(d):
        hair = d.lin([(0, "#F2B27A"), (1, "#C9743E")])
        line = "#7E3F18"
        return [
            # long hair behind the face
            shape("M50 8 C22 8 12 30 14 52 C15 70 10 82 6 90 Q24 94 34 84 L66 84 Q76 94 94 90 "
                  "C90 82 85 70 86 52 C88 30 78 8 50 8 Z", hair, line),
            # face
            shape("M50 26 C34 26 28 40 28 54 C28 70 38 80 50 80 C62 80 72 70 72 54 C72 40 66 26 50 26 Z",
                  "#FFE3D3", "#C98A74", 3.5),
            # bangs
            shape("M24 50 C22 28 36 16 52 16 C70 16 80 30 76 52 C70 40 62 34 56 32 C52 40 40 46 24 50 Z",
                  hair, line),
            circle(40, 60, 3, fill="#5A2E2E"), circle(60, 60, 3, fill="#5A2E2E"),
            ellipse(36, 68, 5, 3, fill="#FF9DB9", opacity=0.8), ellipse(64, 68, 5, 3, fill="#FF9DB9", opacity=0.8),
            path("M45 70 Q50 74 55 70", fill="none", stroke="#B5485E", stroke_width=2.5, stroke_linecap="round"),
            shine(38, 22, 8, 3.5),
            # bow
            shape("M66 14 L80 6 Q86 4 86 10 L86 22 Q86 28 80 26 L66 20 Z", "#FF7FAE", "#B8336E", 3.5),
            shape("M66 14 L54 4 Q48 2 48 8 L49 20 Q50 26 56 24 L66 20 Z", "#FF7FAE", "#B8336E", 3.5),
            circle(66, 17, 5, fill="#FF5C95", stroke="#B8336E", stroke_width=3),
        ]
    return tab_doc(parts)


@sprite("dressup/tab_dress")
def tab_dress():
    def parts(d):
        body = d.lin([(0, "#FFC1DA"), (1, "#F45C97")])
        line = "#A82C63"
        return [
            shape("M38 6 L44 6 L50 16 L56 6 L62 6 L64 20 Q68 30 62 38 L38 38 Q32 30 36 20 Z", body, line),
            shape("M38 38 L62 38 Q74 58 92 86 Q94 92 86 93 Q50 100 14 93 Q6 92 8 86 Q26 58 38 38 Z", body, line),
            # skirt folds
            path("M44 44 Q40 68 32 92 M56 44 Q60 68 68 92 M50 44 L50 95", fill="none", stroke=line,
                 stroke_width=2.5, stroke_opacity=0.5, stroke_linecap="round"),
            # ribbon belt
            shape("M36 36 L64 36 L64 42 L36 42 Z", "#FFFFFF", line, 3),
            shape("M50 39 L40 32 Q36 30 36 35 L36 44 Q36 48 40 46 Z", "#FFFFFF", line, 3),
            shape("M50 39 L60 32 Q64 30 64 35 L64 44 Q64 48 60 46 Z", "#FFFFFF", line, 3),
            circle(50, 39, 3.5, fill="#FFD976", stroke=line, stroke_width=2.5),
            shine(42, 16, 4, 2), shine(28, 70, 6, 2.5, rot=-60),
        ]
    return tab_doc(parts)


@sprite("dressup/tab_shirt")
def tab_shirt():
    def parts(d):
        body = d.lin([(0, "#C8F8E6"), (1, "#4FCBA6")])
        line = "#1E7D61"
        return [
            shape("M36 12 Q50 22 64 12 L86 24 Q92 27 90 33 L82 48 Q79 52 74 49 L70 47 L70 86 Q70 92 64 92 "
                  "L36 92 Q30 92 30 86 L30 47 L26 49 Q21 52 18 48 L10 33 Q8 27 14 24 Z", body, line),
            path("M38 13 Q50 28 62 13", fill="none", stroke=line, stroke_width=3.5, stroke_linecap="round"),
            path(heart_path(50, 56, 11), fill="#FF7FAE", stroke="#B8336E", stroke_width=3),
            shine(38, 30, 6, 2.5), shine(76, 32, 3, 1.5),
        ]
    return tab_doc(parts)


@sprite("dressup/tab_pants")
def tab_pants():
    def parts(d):
        body = d.lin([(0, "#D9C7FF"), (1, "#8E6BE0")])
        line = "#5E3FA3"
        return [
            shape("M26 8 L74 8 Q78 8 78 12 L84 88 Q84 94 78 94 L60 94 Q55 94 55 89 L51 40 L49 40 L45 89 "
                  "Q45 94 40 94 L22 94 Q16 94 16 88 L22 12 Q22 8 26 8 Z", body, line),
            path("M23 20 L77 20", stroke=line, stroke_width=3.5),
            path("M50 20 L50 36", stroke=line, stroke_width=3, stroke_linecap="round"),
            path("M30 26 Q34 34 42 30 M70 26 Q66 34 58 30", fill="none", stroke=line, stroke_width=3,
                 stroke_linecap="round"),
            circle(50, 14, 3, fill="#FFD976", stroke=line, stroke_width=2),
            shine(30, 48, 3, 10, rot=5), shine(70, 48, 3, 10, rot=-5, op=0.5),
        ]
    return tab_doc(parts)


def fluffy(cx, cy, r, n=11, bump=0.16):
    pts = []
    import math
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = 2 * math.pi * (i + 0.5) / n
        a2 = 2 * math.pi * (i + 1) / n
        p0 = (cx + r * math.cos(a0), cy + r * math.sin(a0))
        c = (cx + r * (1 + bump * 2) * math.cos(a1), cy + r * (1 + bump * 2) * math.sin(a1))
        p2 = (cx + r * math.cos(a2), cy + r * math.sin(a2))
        if i == 0:
            pts.append("M%s %s" % (f(p0[0]), f(p0[1])))
        pts.append("Q%s %s %s %s" % (f(c[0]), f(c[1]), f(p2[0]), f(p2[1])))
    return " ".join(pts) + " Z"


@sprite("dressup/tab_headwear")
def tab_headwear():
    def parts(d):
        pp = d.rad([(0, "#FFE6F1"), (0.6, "#FF9CC4"), (1, "#F0609A")], cx=0.4, cy=0.35, r=0.65)
        pp2 = d.rad([(0, "#F3EAFF"), (0.6, "#C4A8F7"), (1, "#9A78E6")], cx=0.4, cy=0.35, r=0.65)
        return [
            # elastic band joining the pair
            path("M30 64 Q50 90 72 62", fill="none", stroke="#5E3FA3", stroke_width=10, stroke_linecap="round"),
            path("M30 64 Q50 90 72 62", fill="none", stroke="#C4A8F7", stroke_width=5, stroke_linecap="round"),
            shape(fluffy(70, 46, 24), pp2, "#5E3FA3", 4),
            shape(fluffy(32, 56, 27, n=12), pp, "#A82C63", 4),
            path("M18 52 Q22 44 30 42 M26 64 Q30 60 36 60", fill="none", stroke="#FFFFFF", stroke_width=3,
                 stroke_linecap="round", opacity=0.7),
            path("M60 40 Q64 34 70 33", fill="none", stroke="#FFFFFF", stroke_width=3, stroke_linecap="round",
                 opacity=0.7),
            path(sparkle_path(84, 16, 9), fill="#FFD976", stroke="#A86A08", stroke_width=1.5),
        ]
    return tab_doc(parts)


def tab_sock(d, x, y, fill, line, stripe):
    """One striped knee sock, its leg's top-left corner at (x, y), the foot pointing right."""
    sock = ("M%s %s L%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % tuple(
        f(float(v)) for v in (x, y, x + 15, y, x + 15, y + 44, x + 15, y + 47, x + 18, y + 47,
                              x + 26, y + 47, x + 35, y + 47, x + 35, y + 56, x + 35, y + 65, x + 26, y + 65,
                              x + 9, y + 65, x, y + 65, x, y + 56)))
    clip = d.clip(path(sock))
    stripes = [rect(x - 2, y + yy, 40, 5, fill=stripe) for yy in range(10, 62, 11)]
    return [
        shape(sock, fill, line, 4),
        group(stripes, clip_path=clip),
        path(sock, fill="none", stroke=line, stroke_width=4, stroke_linejoin="round"),
        # the cuff
        shape("M%s %s L%s %s L%s %s L%s %s Z" % (f(x - 1.0), f(y - 2.0), f(x + 16.0), f(y - 2.0),
                                                f(x + 16.0), f(y + 7.0), f(x - 1.0), f(y + 7.0)),
              "#FFFFFF", line, 3.5),
    ]


@sprite("dressup/tab_bag")
def tab_bag():
    """The bag tab opens the socks: a handbag with a pair of socks standing in front of it."""
    def parts(d):
        body = d.lin([(0, "#FFD0E2"), (1, "#F0609A")])
        line = "#A82C63"
        mint = d.lin([(0, "#C8F8E6"), (1, "#4FCBA6")])
        mint_back = d.lin([(0, "#A6EBD3"), (1, "#3AA888")])
        sock_line = "#1E7D61"
        bag = [
            path("M18 46 Q18 20 34 20 Q50 20 50 46", fill="none", stroke=line, stroke_width=11, stroke_linecap="round"),
            path("M18 46 Q18 20 34 20 Q50 20 50 46", fill="none", stroke="#FFD976", stroke_width=5,
                 stroke_linecap="round"),
            shape("M10 42 L58 42 Q63 42 64 47 L68 84 Q69 91 62 91 L6 91 Q-1 91 0 84 L4 47 Q5 42 10 42 Z", body, line),
            # flap and clasp
            shape("M7 43 L61 43 Q63 43 62 47 L58 59 Q34 67 10 59 L6 47 Q5 43 7 43 Z", "#FF8DB8", line, 4),
            shape("M29 56 L39 56 Q41 56 41 58 L41 65 Q41 67 39 67 L29 67 Q27 67 27 65 L27 58 Q27 56 29 56 Z",
                  "#FFD976", "#A86A08", 3),
            path(heart_path(22, 79, 5), fill="#FFFFFF", opacity=0.85),
            shine(15, 50, 5, 2),
        ]
        socks = tab_sock(d, 68, 8, mint_back, sock_line, "#FFFFFF") + tab_sock(d, 56, 26, mint, sock_line, "#FFFFFF")
        return bag + socks + [shine(61, 42, 2, 6, rot=0, op=0.6)]
    return tab_doc(parts)


@sprite("dressup/tab_shoes")
def tab_shoes():
    def parts(d):
        body = d.lin([(0, "#FFC9D4"), (1, "#F4587A")])
        line = "#9E2345"
        return [
            # heel post under the back of the shoe
            shape("M74 58 L88 58 L85 93 Q85 96 82 96 L80 96 Q77 96 77 93 Z", "#FFD976", "#A86A08", 4),
            # the pump: toe on the left, heel counter up on the right
            shape("M6 84 Q4 72 16 70 Q34 68 46 74 Q56 78 64 66 L76 48 Q82 40 89 45 Q95 51 91 59 "
                  "L86 63 Q70 68 60 84 Q54 92 44 92 L14 92 Q6 92 6 84 Z", body, line),
            # inner opening
            path("M12 86 L52 86", stroke="#FFFFFF", stroke_width=3, stroke_linecap="round", opacity=0.5),
            # bow on the toe
            shape("M26 68 L16 60 Q12 58 12 63 L12 72 Q12 76 16 75 Z", "#FFFFFF", line, 3),
            shape("M26 68 L36 60 Q40 58 40 63 L40 72 Q40 76 36 75 Z", "#FFFFFF", line, 3),
            circle(26, 68, 3.5, fill="#FFD976", stroke=line, stroke_width=2.5),
            shine(84, 48, 2.5, 5, rot=40),
        ]
    return tab_doc(parts)


# ---- more round-button icons: camera, pictures, prince display ----------------

CAMERA = ("M20 30 L34 30 L40 20 Q42 17 46 17 L58 17 Q62 17 64 20 L70 30 L82 30 Q92 30 92 40 L92 76 "
          "Q92 86 82 86 L18 86 Q8 86 8 76 L8 40 Q8 30 20 30 Z")
TRASH = ("M22 30 L78 30 L72 86 Q71 92 64 92 L36 92 Q29 92 28 86 Z M16 18 Q16 14 20 14 L38 14 Q40 6 46 6 "
         "L54 6 Q60 6 62 14 L80 14 Q84 14 84 18 L84 22 Q84 25 80 25 L20 25 Q16 25 16 22 Z")
PICTURE = "M12 18 Q12 12 18 12 L82 12 Q88 12 88 18 L88 82 Q88 88 82 88 L18 88 Q12 88 12 82 Z"


@sprite("ui/icon_camera")
def icon_camera():
    d = icon_doc()
    d.add(glyph(CAMERA, 2, 2, 96, line=LILAC_LINE, width=10))
    d.add(circle(50, 58, 20, fill="#C4A8F7", stroke=LILAC_LINE, stroke_width=5))
    d.add(circle(50, 58, 10, fill="#6B47B0"))
    d.add(circle(45, 53, 4, fill="#FFFFFF"))
    d.add(rect(72, 38, 10, 6, 3, fill="#FF7FAE"))
    return d


@sprite("ui/icon_share")
def icon_share():
    d = icon_doc()
    d.add(stroke_glyph("M30 50 L70 26 M30 50 L70 74", 0, 0, 100, line=LILAC_LINE, inner=7, outer=17))
    for x, y in ((28, 50), (72, 25), (72, 75)):
        d.add(circle(x, y + 4, 16, fill=LILAC_LINE, opacity=0.35))
        d.add(circle(x, y, 16, fill="#FFFFFF", stroke=LILAC_LINE, stroke_width=5))
    d.add(circle(28, 50, 6, fill="#FF7FAE"))
    return d


@sprite("ui/icon_save")
def icon_save():
    d = icon_doc()
    d.add(stroke_glyph("M14 64 L14 80 Q14 88 22 88 L78 88 Q86 88 86 80 L86 64", 0, 0, 100, line=LILAC_LINE,
                       inner=8, outer=18))
    d.add(glyph("M40 10 L60 10 Q64 10 64 14 L64 40 L76 40 Q82 40 78 45 L54 70 Q50 74 46 70 L22 45 "
                "Q18 40 24 40 L36 40 L36 14 Q36 10 40 10 Z", 0, 0, 100, line=LILAC_LINE, width=10))
    return d


@sprite("ui/icon_trash")
def icon_trash():
    d = icon_doc()
    d.add(glyph(TRASH, 2, 2, 96, line=LILAC_LINE, width=10))
    d.add(path("M40 42 L42 78 M60 42 L58 78", stroke="#C4A8F7", stroke_width=5, stroke_linecap="round"))
    return d


@sprite("ui/icon_hearts")
def icon_hearts():
    d = icon_doc()
    for cx, cy, s, col in ((64, 40, 26, "#FF9CC4"), (40, 58, 32, "#FF4F8B")):
        hp = heart_path(cx, cy, s)
        d.add(path(hp, fill=LILAC_LINE, stroke=LILAC_LINE, stroke_width=10, stroke_linejoin="round",
                   transform="translate(0 5)", opacity=0.35))
        d.add(path(hp, fill=col, stroke="#FFFFFF", stroke_width=5, stroke_linejoin="round"))
        d.add(path(hp, fill="none", stroke=LILAC_LINE, stroke_width=3, stroke_linejoin="round"))
        d.add(shine(cx - s * 0.45, cy - s * 0.4, s * 0.2, s * 0.1, rot=-35))
    d.add(path(sparkle_path(84, 78, 10), fill="#FFD976", stroke="#A86A08", stroke_width=1.5))
    return d


@sprite("ui/icon_background")
def icon_background():
    d = icon_doc()
    d.add(glyph(PICTURE, 0, 0, 100, line=LILAC_LINE, width=10))
    clip = d.clip(path("M18 18 L82 18 L82 82 L18 82 Z"))
    d.add(group([rect(18, 18, 64, 64, fill="#BFE6FF"),
                 circle(66, 34, 8, fill="#FFD976"),
                 path("M18 82 L18 66 L38 44 L56 66 L64 58 L82 74 L82 82 Z", fill="#8DE8C9", stroke="#1E7D61",
                      stroke_width=3, stroke_linejoin="round"),
                 path("M28 54 L38 44 L46 54", fill="none", stroke="#FFFFFF", stroke_width=3)], clip_path=clip))
    return d


# ---- particle textures for the hearts effect --------------------------------------


def particle_heart(fill_top, fill_bottom, line):
    d = Doc(64, 64)
    hp = heart_path(32, 31, 27)
    d.add(path(hp, fill=d.lin([(0, fill_top), (1, fill_bottom)]), stroke=line, stroke_width=3,
               stroke_linejoin="round"))
    d.add(shine(20, 18, 6, 3.5, rot=-35, op=0.9))
    d.add(circle(28, 22, 2, fill="#FFFFFF", opacity=0.8))
    return d


for _i, (_t, _b, _l) in enumerate((("#FFB3D1", "#FF4F8B", "#B8336E"), ("#FFD0DA", "#FF7E98", "#9E2345"),
                                   ("#E6D9FF", "#A382EC", "#5E3FA3"), ("#FFF1B8", "#FFBC3D", "#A86A08"))):
    SPRITES["ui/particle_heart_%d" % (_i + 1)] = (lambda t=_t, b=_b, l=_l: particle_heart(t, b, l))


@sprite("ui/label_bg")
def label_bg():
    # A capsule behind short texts: timers, coin counts, names.
    d = Doc(360, 100)
    d.add(shadow(d, rect(6, 8, 348, 84, 42), dy=3, sd=3, opacity=0.25))
    d.add(rect(6, 6, 348, 84, 42, fill=d.lin([(0, "#FFFFFF"), (1, "#FFE6F1")]), stroke=SCHEMES["pink"]["line"],
               stroke_width=5))
    d.add(rect(22, 14, 316, 22, 11, fill="#FFFFFF", opacity=0.8))
    return d
