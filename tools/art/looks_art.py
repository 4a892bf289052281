#!/usr/bin/env python3
"""Generates the art of the wardrobe's tools, the closet and the judges' lower cards, as SVG sources under
content/art/src/looks/ (a group of its own, so its page changes without touching the others).

    python3 tools/art/looks_art.py              # writes every sprite
    python3 tools/art/looks_art.py looks/icon_undo   # only these

- looks/none: the empty item that takes pompoms or socks off (one all but transparent pixel: an image
  always draws its sprite, and an empty sprite would draw a white box);
- looks/icon_none: its wardrobe button, a crossed circle;
- looks/icon_random, icon_undo, icon_redo, icon_reset, icon_save, icon_closet: the round tool buttons' icons;
- looks/score_5 .. score_8: the judges' cards below 9, drawn like contest/score_9 and score_10.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from contest_art import _score  # noqa: E402
from ui_svglib import Doc, circle, heart_path, path, rect, sprite_registry, write_sprites  # noqa: E402
from ui_widgets import LILAC_LINE, glyph, icon_doc, shine, stroke_glyph  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SRC = os.path.join(ROOT, "content", "art", "src")

SPRITES, sprite = sprite_registry()

RED = "#E8476F"
RED_LINE = "#8E1F3F"


@sprite("looks/none")
def none():
    d = Doc(4, 4)
    d.add(rect(0, 0, 1, 1, fill="#FFFFFF", opacity=0.006))
    return d


@sprite("looks/icon_none")
def icon_none():
    d = Doc(150, 150)
    d.add(circle(75, 79, 52, fill="none", stroke=RED_LINE, stroke_width=22, opacity=0.3))
    d.add(circle(75, 75, 52, fill="#FFFFFF", fill_opacity=0.55, stroke=RED_LINE, stroke_width=22))
    d.add(circle(75, 75, 52, fill="none", stroke=RED, stroke_width=12))
    d.add(path("M40 110 L110 40", stroke=RED_LINE, stroke_width=22, stroke_linecap="round"))
    d.add(path("M40 110 L110 40", stroke=RED, stroke_width=12, stroke_linecap="round"))
    return d


DIE = "M22 14 L78 14 Q86 14 86 22 L86 78 Q86 86 78 86 L22 86 Q14 86 14 78 L14 22 Q14 14 22 14 Z"


@sprite("looks/icon_random")
def icon_random():
    d = icon_doc()
    d.add(glyph(DIE, 2, 2, 96, line=LILAC_LINE, width=10))
    for x, y in ((32, 32), (68, 32), (50, 50), (32, 68), (68, 68)):
        d.add(circle(x, y, 7.5, fill="#FF4F8B", stroke=LILAC_LINE, stroke_width=2.5))
    d.add(shine(28, 22, 8, 3.5))
    return d


@sprite("looks/icon_undo")
def icon_undo():
    d = icon_doc()
    d.add(stroke_glyph("M30 40 L66 40 Q86 40 86 60 Q86 80 66 80 L44 80", 0, 0, 100, line=LILAC_LINE,
                       inner=9, outer=19))
    d.add(glyph("M10 40 L36 18 Q42 14 42 21 L42 59 Q42 66 36 62 Z", 2, 0, 100, line=LILAC_LINE, width=9))
    return d


@sprite("looks/icon_redo")
def icon_redo():
    # The undo arrow turned the other way.
    d = icon_doc()
    d.add(stroke_glyph("M70 40 L34 40 Q14 40 14 60 Q14 80 34 80 L56 80", 0, 0, 100, line=LILAC_LINE,
                       inner=9, outer=19))
    d.add(glyph("M86 40 L60 18 Q54 14 54 21 L54 59 Q54 66 60 62 Z", 2, 0, 100, line=LILAC_LINE, width=9))
    return d


@sprite("looks/icon_reset")
def icon_reset():
    d = icon_doc()
    d.add(stroke_glyph("M76 34 Q66 18 48 18 Q20 18 18 50 Q20 82 50 82 Q76 80 82 58", 0, 0, 100,
                       line=LILAC_LINE, inner=9, outer=19))
    d.add(glyph("M58 30 L88 16 Q93 14 92 20 L86 50 Q85 56 80 52 Z", 0, 0, 100, line=LILAC_LINE, width=9))
    return d


HANGER = "M50 34 L88 70 Q92 76 86 78 L14 78 Q8 76 12 70 Z"


@sprite("looks/icon_save")
def icon_save():
    d = icon_doc()
    d.add(stroke_glyph("M40 22 Q40 10 50 10 Q60 10 60 20 Q60 28 50 34", 0, 0, 100, line=LILAC_LINE,
                       inner=7, outer=15))
    d.add(glyph(HANGER, 0, 0, 100, line=LILAC_LINE, width=9))
    d.add(path(heart_path(50, 66, 15), fill="#FF4F8B", stroke=LILAC_LINE, stroke_width=3))
    return d


WARDROBE = "M18 10 L82 10 Q88 10 88 16 L88 84 Q88 90 82 90 L18 90 Q12 90 12 84 L12 16 Q12 10 18 10 Z"


@sprite("looks/icon_closet")
def icon_closet():
    d = icon_doc()
    d.add(glyph(WARDROBE, 0, 0, 100, fill="#FFE3F0", line=LILAC_LINE, width=10))
    d.add(path("M50 14 L50 86", stroke=LILAC_LINE, stroke_width=5))
    d.add(circle(43, 52, 4.5, fill="#FFD976", stroke=LILAC_LINE, stroke_width=2))
    d.add(circle(57, 52, 4.5, fill="#FFD976", stroke=LILAC_LINE, stroke_width=2))
    d.add(path(heart_path(31, 30, 9), fill="#FF4F8B"))
    d.add(path(heart_path(69, 30, 9), fill="#FF4F8B"))
    return d


def _lower_score(value):
    return lambda: _score(value)


for _value in (5, 6, 7, 8):
    sprite("looks/score_%d" % _value)(_lower_score(str(_value)))


if __name__ == "__main__":
    write_sprites(SPRITES, SRC, sys.argv[1:])
