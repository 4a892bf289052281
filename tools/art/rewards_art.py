#!/usr/bin/env python3
"""Generates the art of the daily reward panel and the gift countdown as SVG sources.

    python3 tools/art/rewards_art.py            # writes every sprite
    python3 tools/art/rewards_art.py rewards/day_3   # only these

Sprites land in content/art/src/rewards/ (their own atlas page) and are drawn with the
interface palette and pieces of ui_svglib and ui_panels, so the panel matches the other
pop-ups: a candy frame, lilac day cards with gold coins, a gift for the sixth day.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from ui_panels import coin_shape, framed_panel  # noqa: E402
from ui_svglib import (GOLD, LILAC, PINK, SCHEMES, Doc, circle, ellipse, f, group, heart_path, label,  # noqa: E402
                       path, poly, rect, shadow, sparkle_path, sprite_registry, twinkles, write_sprites)

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SRC = os.path.join(ROOT, "content", "art", "src")

SPRITES, sprite = sprite_registry()

# Sizes the scene lays these out at (tools/scenes/rewards_parts.py), so they are drawn 1:1.
PANEL_SIZE = (960, 1300)
CARD_SIZE = (260, 310)
AMOUNTS = {1: 100, 2: 200, 3: 300, 4: 400, 5: 500}

# Where the coins of a day sit on its card, as (dx, dy) from the middle of the picture area: more coins
# for later days, piled from the bottom.
COIN_PILES = {
    1: [(0, 0)],
    2: [(-26, 6), (26, -6)],
    3: [(-36, 14), (36, 14), (0, -20)],
    4: [(-40, 18), (0, 24), (40, 18), (-14, -20)],
    5: [(-44, 22), (0, 26), (44, 22), (-22, -16), (22, -16)],
}


@sprite("rewards/panel_frame")
def panel_frame():
    w, h = PANEL_SIZE
    d = Doc(w, h)
    body, _ = framed_panel(d, 8, 6, w - 16, h - 20, 70)
    d.add(body)
    for cx, cy in ((42, 40), (w - 42, 40), (42, h - 58), (w - 42, h - 58)):
        d.add(circle(cx, cy, 12, fill=d.rad([(0, GOLD["light"]), (1, GOLD["deep"])], cx=0.35, cy=0.35),
                     stroke=GOLD["line"], stroke_width=3))
    return d


def card_body(d, scheme):
    """The card with its header band; returns the picture area's centre y."""
    w, h = CARD_SIZE
    s = SCHEMES[scheme]
    d.add(shadow(d, rect(10, 14, w - 20, h - 22, 32), dy=4, sd=5, opacity=0.25))
    d.add(rect(10, 10, w - 20, h - 22, 32, fill=d.lin([(0, "#FFFFFF"), (1, s["light"])]), stroke=s["line"],
               stroke_width=5))
    clip = d.clip(rect(10, 10, w - 20, h - 22, 32))
    d.add(group(rect(10, 10, w - 20, 66, fill=d.lin([(0, s["mid"]), (1, s["deep"])])), clip_path=clip))
    d.add(path("M12 76 L%s 76" % f(w - 12.0), stroke=s["line"], stroke_width=4))
    d.add(rect(26, 18, w - 52, 14, 7, fill="#FFFFFF", opacity=0.5))
    # a soft spot behind the picture
    d.add(ellipse(w / 2.0, 168, 96, 62, fill=d.rad([(0, "#FFFFFF", 0.95), (1, "#FFFFFF", 0)])))
    return s


def day_card(n):
    w, h = CARD_SIZE
    d = Doc(w, h)
    s = card_body(d, "lilac")
    d.add(label(d, "DAY %d" % n, w / 2.0, 44, 36, line=s["line"]))
    for dx, dy in COIN_PILES[n]:
        d.add(coin_shape(d, w / 2.0 + dx, 170 + dy, 34))
    d.add(label(d, str(AMOUNTS[n]), w / 2.0, 254, 44, fill=GOLD["mid"], line=GOLD["line"]))
    return d


def gift_picture(d, cx, cy, k):
    """The sixth day's gift box, k times the size of main/gift's."""
    def p(x, y):
        return cx + (x - 90) * k, cy + (y - 110) * k
    out = [ellipse(cx, cy + 58 * k, 70 * k, 9 * k, fill="#5A2346", opacity=0.2)]
    x, y = p(26, 78)
    out.append(rect(x, y, 128 * k, 88 * k, 12 * k, fill=d.lin([(0, "#FFB3D1"), (1, "#F0609A")]), stroke=PINK["line"],
                    stroke_width=5))
    x, y = p(18, 58)
    out.append(rect(x, y, 144 * k, 34 * k, 10 * k, fill=d.lin([(0, "#FFD3E6"), (1, "#FF8DB8")]), stroke=PINK["line"],
                    stroke_width=5))
    x, y = p(76, 58)
    out.append(rect(x, y, 28 * k, 108 * k, 4 * k, fill=d.lin([(0, GOLD["light"]), (1, GOLD["deep"])]),
                    stroke=GOLD["line"], stroke_width=4))
    bx, by = p(90, 56)
    for sgn in (-1, 1):
        out.append(path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            f(bx), f(by), f(bx + sgn * 20 * k), f(by - 40 * k), f(bx + sgn * 62 * k), f(by - 26 * k),
            f(bx + sgn * 52 * k), f(by - 6 * k), f(bx + sgn * 44 * k), f(by + 4 * k), f(bx + sgn * 26 * k),
            f(by + 2 * k), f(bx), f(by)),
            fill=d.lin([(0, GOLD["light"]), (1, GOLD["deep"])]), stroke=GOLD["line"], stroke_width=4,
            stroke_linejoin="round"))
    out.append(circle(bx, by - 2 * k, 10 * k, fill=GOLD["mid"], stroke=GOLD["line"], stroke_width=4))
    hx, hy = p(52, 122)
    out.append(path(heart_path(hx, hy, 12 * k), fill="#FFFFFF", opacity=0.7))
    hx, hy = p(128, 130)
    out.append(path(heart_path(hx, hy, 9 * k), fill="#FFFFFF", opacity=0.7))
    return "".join(out)


@sprite("rewards/day_6")
def day_6():
    w, h = CARD_SIZE
    d = Doc(w, h)
    s = card_body(d, "gold")
    d.add(label(d, "DAY 6", w / 2.0, 44, 36, line=s["line"]))
    # rays behind the gift
    rays = [path(poly([(w / 2.0, 168), (w / 2.0 + 130 * dx - 18 * dy, 168 + 130 * dy + 18 * dx),
                       (w / 2.0 + 130 * dx + 18 * dy, 168 + 130 * dy - 18 * dx)]), fill="#FFE58A")
            for dx, dy in ((1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0), (-0.7, -0.7), (0, -1), (0.7, -0.7))]
    d.add(group(rays, opacity=0.55, clip_path=d.clip(rect(12, 78, w - 24, h - 104, 20))))
    d.add(gift_picture(d, w / 2.0, 172, 0.78))
    d.add(label(d, "SURPRISE", w / 2.0, 254, 36, fill="#FFFFFF", line=PINK["line"]))
    d.add(twinkles(d, [(40, 104, 11), (222, 212, 9), (214, 100, 7)], color="#FFFFFF", opacity=1))
    return d


for _n in AMOUNTS:
    SPRITES["rewards/day_%d" % _n] = (lambda n: lambda: day_card(n))(_n)


@sprite("rewards/day_glow")
def day_glow():
    w, h = 380, 430
    d = Doc(w, h)
    cx, cy = w / 2.0, h / 2.0
    d.add(ellipse(cx, cy, 186, 212, fill=d.rad([(0, "#FFF6B0", 0.95), (0.62, "#FFD976", 0.8),
                                                  (1, "#FFD976", 0)])))
    d.add(group([path(sparkle_path(x, y, r), fill="#FFFFFF") for x, y, r in
                 ((40, 70, 16), (344, 110, 13), (330, 360, 17), (52, 350, 12), (190, 22, 10))], opacity=0.95))
    return d


@sprite("rewards/today_tag")
def today_tag():
    w, h = 190, 66
    d = Doc(w, h)
    d.add(shadow(d, rect(6, 8, w - 12, h - 14, 26), dy=3, sd=3, opacity=0.3))
    d.add(rect(6, 4, w - 12, h - 14, 26, fill=d.lin([(0, PINK["light"]), (0.5, PINK["mid"]), (1, PINK["deep"])]),
               stroke=PINK["line"], stroke_width=4))
    d.add(rect(20, 9, w - 40, 12, 6, fill="#FFFFFF", opacity=0.5))
    d.add(label(d, "TODAY", w / 2.0, 30, 30, line=PINK["line"]))
    return d


@sprite("rewards/coin_plate")
def coin_plate():
    w, h = 520, 130
    d = Doc(w, h)
    d.add(shadow(d, rect(8, 10, w - 16, h - 18, 52), dy=3, sd=4, opacity=0.25))
    d.add(rect(8, 8, w - 16, h - 18, 52, fill=d.lin([(0, "#FFFFFF"), (1, GOLD["light"])]), stroke=GOLD["line"],
               stroke_width=5))
    d.add(rect(26, 16, w - 52, 24, 12, fill="#FFFFFF", opacity=0.85))
    d.add(rect(20, 20, w - 40, h - 42, 40, fill="none", stroke=GOLD["mid"], stroke_width=3,
               stroke_dasharray="2 10", stroke_linecap="round"))
    return d


def capsule(w, h, palette, gloss_h):
    # A plate in the shape of a capsule, with a gloss along its top; its left end sits under the round
    # picture (gift, coin) that the scene lays over it.
    d = Doc(w, h)
    d.add(shadow(d, rect(6, 8, w - 12, h - 14, 40), dy=3, sd=3, opacity=0.3))
    d.add(rect(6, 6, w - 12, h - 14, 40, fill=d.lin([(0, "#FFFFFF"), (1, palette["light"])]), stroke=palette["line"],
               stroke_width=5))
    d.add(rect(22, 13, w - 44, gloss_h, gloss_h / 2, fill="#FFFFFF", opacity=0.85))
    return d


@sprite("rewards/timer_plate")
def timer_plate():
    # The countdown's capsule, under the gift.
    return capsule(330, 100, LILAC, 20)


@sprite("rewards/purse_chip")
def purse_chip():
    # The purse: a gold capsule, under the coin.
    return capsule(300, 96, GOLD, 18)


@sprite("rewards/padlock")
def padlock():
    # A locked item's padlock: lilac shackle, gold body with a heart keyhole.
    w, h = 72, 84
    d = Doc(w, h)
    d.add(path("M20 40 L20 26 A16 16 0 0 1 52 26 L52 40", fill="none", stroke=LILAC["line"], stroke_width=11,
               stroke_linecap="round"))
    d.add(path("M20 40 L20 26 A16 16 0 0 1 52 26 L52 40", fill="none", stroke=LILAC["light"], stroke_width=5,
               stroke_linecap="round"))
    d.add(shadow(d, rect(8, 38, w - 16, 40, 12), dy=3, sd=3, opacity=0.3))
    d.add(rect(8, 36, w - 16, 40, 12, fill=d.lin([(0, GOLD["light"]), (1, GOLD["deep"])]), stroke=GOLD["line"],
               stroke_width=4))
    d.add(path(heart_path(w / 2.0, 54, 9), fill=GOLD["line"]))
    d.add(rect(14, 40, w - 28, 8, 4, fill="#FFFFFF", opacity=0.6))
    return d


@sprite("rewards/price_tag")
def price_tag():
    # The price under a locked item: a small white capsule with a gold rim.
    w, h = 140, 50
    d = Doc(w, h)
    d.add(rect(4, 4, w - 8, h - 10, 20, fill="#FFFFFF", stroke=GOLD["line"], stroke_width=4))
    return d


@sprite("rewards/prize_plate")
def prize_plate():
    # The contest's coins line: a white capsule with a gold rim, between the podium and the menu button.
    w, h = 620, 56
    d = Doc(w, h)
    d.add(rect(4, 4, w - 8, h - 8, 24, fill="#FFFFFF", stroke=GOLD["line"], stroke_width=4, opacity=0.95))
    return d


def main(argv):
    write_sprites(SPRITES, SRC, argv, "wrote")


if __name__ == "__main__":
    main(sys.argv[1:])
