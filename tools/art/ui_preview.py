#!/usr/bin/env python3
"""Contact sheet of interface sprites for a quick look (not part of the build).

    python3 tools/art/ui_preview.py OUT.png [--scale S] [--bg COLOUR] group/name ...

Each sprite is rasterised with rsvg-convert and laid out on a checkerboard so
transparent edges show; names may be globs such as 'ui/button_*'.
"""

import argparse
import fnmatch
import os
import struct
import subprocess
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SRC = os.path.join(ROOT, "content", "art", "src")


def png_size(p):
    with open(p, "rb") as fh:
        head = fh.read(24)
    return struct.unpack(">II", head[16:24])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("names", nargs="+")
    ap.add_argument("--scale", type=float, default=1.0)
    ap.add_argument("--width", type=int, default=1800)
    ap.add_argument("--bg", default=None)
    a = ap.parse_args()
    all_names = []
    for g in sorted(os.listdir(SRC)):
        for fn in sorted(os.listdir(os.path.join(SRC, g))):
            if fn.endswith(".svg"):
                all_names.append(g + "/" + fn[:-4])
    names = []
    for pat in a.names:
        names += [n for n in all_names if fnmatch.fnmatch(n, pat) and n not in names]
    tmp = tempfile.mkdtemp()
    items = []
    for n in names:
        p = os.path.join(tmp, n.replace("/", "__") + ".png")
        subprocess.run(["rsvg-convert", os.path.join(SRC, n + ".svg"), "-o", p], check=True)
        w, h = png_size(p)
        items.append((n, p, w * a.scale, h * a.scale))
    pad, x, y, rowh, W = 24, 24, 24, 0, a.width
    placed = []
    for n, p, w, h in items:
        if x + w + pad > W and x > pad:
            x, y = pad, y + rowh + pad + 22
            rowh = 0
        placed.append((n, p, x, y, w, h))
        x += w + pad
        rowh = max(rowh, h)
    H = int(y + rowh + pad + 22)
    bgfill = a.bg or "url(#chk)"
    body = []
    for n, p, x, y, w, h in placed:
        body.append('<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (x, y, w, h, bgfill))
        body.append('<image href="file://%s" x="%g" y="%g" width="%g" height="%g"/>' % (p, x, y, w, h))
        body.append('<text x="%g" y="%g" font-family="DejaVu Sans" font-size="16" fill="#fff">%s</text>'
                    % (x, y + h + 18, n))
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">'
           '<defs><pattern id="chk" width="32" height="32" patternUnits="userSpaceOnUse">'
           '<rect width="32" height="32" fill="#d8d8d8"/><rect width="16" height="16" fill="#f4f4f4"/>'
           '<rect x="16" y="16" width="16" height="16" fill="#f4f4f4"/></pattern></defs>'
           '<rect width="100%%" height="100%%" fill="#555"/>%s</svg>') % (W, H, "".join(body))
    sp = os.path.join(tmp, "sheet.svg")
    with open(sp, "w") as fh:
        fh.write(svg)
    subprocess.run(["rsvg-convert", sp, "-o", a.out], check=True)
    print(a.out, W, H)


if __name__ == "__main__":
    main()
