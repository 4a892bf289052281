#!/usr/bin/env python3
"""Generates Velmora's interface art as SVG sources.

    python3 tools/art/ui_art.py            # writes every sprite
    python3 tools/art/ui_art.py ui/button_play splash/title   # only these

Sprites land in content/art/src/<group>/<name>.svg; the atlas build rasterises
them 1:1. Everything is drawn from the palette in ui_svglib so buttons, panels
and scenes share one look: rounded candy shapes, soft gradients, outlines in a
darker tone of the fill.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import ui_backgrounds  # noqa: E402
import ui_logos  # noqa: E402
import ui_panels  # noqa: E402
import ui_widgets  # noqa: E402
from ui_svglib import write_sprites  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SRC = os.path.join(ROOT, "content", "art", "src")


def all_sprites():
    sprites = {}
    for mod in (ui_widgets, ui_panels, ui_logos, ui_backgrounds):
        for name, fn in mod.SPRITES.items():
            if name in sprites:
                raise SystemExit("sprite defined twice: " + name)
            sprites[name] = fn
    return sprites


def main(argv):
    write_sprites(all_sprites(), SRC, argv)


if __name__ == "__main__":
    main(sys.argv[1:])
