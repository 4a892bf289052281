#!/usr/bin/env python3
"""Checks that every item stays inside its slot box (nothing is cut off at the
box edge) and reports how much of each box the items use.

    python3 tools/art/check_fit.py [name-prefix]
"""

import os
import struct
import subprocess
import sys
import tempfile
import zlib
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import character_art  # noqa: E402
import chr_geom as G  # noqa: E402
from chr_kit import Doc  # noqa: E402

SCALE = 0.25
MARGIN = 200


def read_alpha_bbox(data):
    """Bounding box of pixels with alpha > 8 in an 8-bit RGBA PNG."""
    w, h = struct.unpack(">II", data[16:24])
    pos, idat = 8, b""
    while pos < len(data):
        ln, = struct.unpack(">I", data[pos:pos + 4])
        typ = data[pos + 4:pos + 8]
        if typ == b"IDAT":
            idat += data[pos + 8:pos + 8 + ln]
        pos += 12 + ln
    raw = zlib.decompress(idat)
    stride = w * 4
    prev = bytearray(stride)
    x0, y0, x1, y1 = w, h, -1, -1
    i = 0
    for y in range(h):
        f = raw[i]
        row = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        if f == 1:
            for k in range(4, stride):
                row[k] = (row[k] + row[k - 4]) & 255
        elif f == 2:
            for k in range(stride):
                row[k] = (row[k] + prev[k]) & 255
        elif f == 3:
            for k in range(stride):
                row[k] = (row[k] + (((row[k - 4] if k >= 4 else 0) + prev[k]) >> 1)) & 255
        elif f == 4:
            for k in range(stride):
                a = row[k - 4] if k >= 4 else 0
                b = prev[k]
                c = prev[k - 4] if k >= 4 else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[k] = (row[k] + (a if pa <= pb and pa <= pc else (b if pb <= pc else c))) & 255
        alphas = row[3::4]
        if any(v > 8 for v in alphas):
            xs = [k for k, v in enumerate(alphas) if v > 8]
            x0, x1 = min(x0, xs[0]), max(x1, xs[-1])
            y0 = min(y0, y)
            y1 = y
        prev = row
    return (x0, y0, x1 + 1, y1 + 1) if x1 >= 0 else None


def measure(name, slot, fn, tmp):
    doc = Doc("m")
    cw, ch = G.CANVAS
    svg = doc.render(fn(doc), (-MARGIN, -MARGIN, cw + 2 * MARGIN, ch + 2 * MARGIN),
                     ((cw + 2 * MARGIN) * SCALE, (ch + 2 * MARGIN) * SCALE))
    p = os.path.join(tmp, name.replace("/", "_"))
    with open(p + ".svg", "w") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", p + ".svg", "-o", p + ".png"], check=True)
    with open(p + ".png", "rb") as f:
        bb = read_alpha_bbox(f.read())
    if bb is None:
        return name, slot, None
    return name, slot, tuple(v / SCALE - MARGIN for v in bb)


def main(argv):
    prefix = argv[0] if argv else ""
    items = {k: v for k, v in character_art.item_list().items() if k.startswith(prefix)}
    bad = 0
    with tempfile.TemporaryDirectory() as tmp, ThreadPoolExecutor(8) as ex:
        res = list(ex.map(lambda kv: measure(kv[0], kv[1][0], kv[1][1], tmp), sorted(items.items())))
    use = {}
    for name, slot, bb in res:
        x, y, w, h = G.BOXES[slot]
        if bb is None:
            print("EMPTY", name)
            bad += 1
            continue
        tol = 1 / SCALE
        if bb[0] < x - tol or bb[1] < y - tol or bb[2] > x + w + tol or bb[3] > y + h + tol:
            print("CUT  %-26s %-11s drawn %s box %s" % (name, slot, tuple(int(v) for v in bb), (x, y, x + w, y + h)))
            bad += 1
        u = use.setdefault(slot, [1e9, 1e9, -1e9, -1e9])
        u[0], u[1] = min(u[0], bb[0]), min(u[1], bb[1])
        u[2], u[3] = max(u[2], bb[2]), max(u[3], bb[3])
    for slot, u in sorted(use.items()):
        x, y, w, h = G.BOXES[slot]
        print("%-11s box %-22s items use x %d..%d y %d..%d" % (slot, (x, y, x + w, y + h), u[0], u[2], u[1], u[3]))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
