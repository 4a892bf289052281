"""The browser build's app icon (the web app manifest's 192 and 512 px pictures, the home screen's icon).

    python3 tools/art/web_icon.py      # writes tools/web/icons/icon.svg, icon-192.png and icon-512.png

Not an atlas sprite, so tools/art/build.sh leaves it alone: the pictures are committed beside the page and
made again only when this file changes. A full-bleed square (home screens cut their own mask out of it)
with the title's pink heart and the game's initial in its middle, drawn in the title logo's colours.
"""
import os
import subprocess
import sys

from ui_logos import word_art
from ui_svglib import Doc, heart_path, path, rect, sparkle_path, twinkles

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "tools", "web", "icons")
SIDE = 512


def icon():
    d = Doc(SIDE, SIDE)
    back = d.rad([(0, "#5B2C83"), (0.7, "#2E1646"), (1, "#1B1026")], cx=0.5, cy=0.42, r=0.75)
    d.add(rect(0, 0, SIDE, SIDE, fill=back))
    heart = d.lin([(0, "#FFC2DC"), (0.5, "#FF7AC8"), (1, "#E0407F")], 0, 0, 0, 1)
    d.add(path(heart_path(256, 262, 170), fill=heart, stroke="#7A1E4D", stroke_width=14))
    letter, _, _ = word_art(d, "V", 256, 338, 230)
    d.add(letter)
    d.add(path(sparkle_path(118, 112, 34), fill="#FFFFFF", opacity=0.9))
    d.add(twinkles(d, [(400, 120, 14), (420, 400, 11), (96, 404, 10)]))
    return d


def main():
    os.makedirs(OUT, exist_ok=True)
    svg = os.path.join(OUT, "icon.svg")
    icon().save(svg)
    for side in (192, 512):
        subprocess.run(["rsvg-convert", "-w", str(side), "-h", str(side), "-o",
                        os.path.join(OUT, "icon-%d.png" % side), svg], check=True)
    print("web_icon: wrote " + os.path.relpath(OUT, ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
