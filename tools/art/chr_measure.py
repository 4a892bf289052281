"""Measures where an item actually draws: rasterises its fragment over the whole
girl canvas at a quarter scale and finds the bounding box of its opaque pixels."""

import os
import struct
import subprocess
import tempfile
import zlib
from concurrent.futures import ThreadPoolExecutor

import chr_geom as G
from chr_kit import Doc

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


def measure_one(name, slot, fn, tmp):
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


def measure_all(items):
    """{name: (x0, y0, x1, y1) in canvas pixels or None} for items {name: (slot, fn)}."""
    with tempfile.TemporaryDirectory() as tmp, ThreadPoolExecutor(8) as ex:
        res = list(ex.map(lambda kv: measure_one(kv[0], kv[1][0], kv[1][1], tmp), sorted(items.items())))
    return {name: bb for name, slot, bb in res}
