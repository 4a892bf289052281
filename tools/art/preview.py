#!/usr/bin/env python3
"""Composes dressed girls side by side into a PNG for a look.

    python3 tools/art/preview.py [-o /tmp/preview.png] [--live] [--scale 0.5] [OUTFIT ...]

OUTFIT is girl:hair:shirt:pants:dress:pompom:sock:shoe with dress "-" for shirt
and pants, e.g. 0:4:1:0:-:0:0:0. Without outfits six sample looks are drawn.
By default the sprites are cut from the packed atlases (content/art/atlas, as the
PNG copies of its pages that tools/art/build.sh leaves in build-art/pages), so the
picture shows exactly what the game gets; --live draws the generator's current
shapes instead, without packing.
"""

import base64
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import chr_geom as G  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ATLAS = os.path.join(ROOT, "content", "art", "atlas")
PAGES = os.path.join(ROOT, "build-art", "pages")

SAMPLES = ["0:4:1:0:-:0:0:0", "1:11:2:5:-:3:5:4", "2:6:-:-:2:7:3:9", "3:7:4:8:-:9:8:2",
           "4:5:-:-:6:4:10:6", "5:8:0:3:-:12:13:12"]


def outfit_sprites(spec):
    g, hair, shirt, pants, dress, pom, sock, shoe = spec.split(":")
    slots = {"body": "girls/body_%s" % g,
             "backHair": "items/hair_back_%02d" % int(hair), "frontHair": "items/hair_front_%02d" % int(hair)}
    if dress != "-":
        slots["dress"] = "items/dress_%02d" % int(dress)
    else:
        if shirt != "-":
            slots["shirt"] = "items/shirt_%02d" % int(shirt)
        if pants != "-":
            slots["pants"] = "items/pants_%02d" % int(pants)
    for kind, num, sl, sr in (("pompom", pom, "PamPamLeft", "PamPamRight"), ("sock", sock, "sockLeft", "sockRight"),
                              ("shoe", shoe, "shoeLeft", "shoeRight")):
        if num != "-":
            slots[sl] = "items/%s_left_%02d" % (kind, int(num))
            slots[sr] = "items/%s_right_%02d" % (kind, int(num))
    return [(s, slots[s]) for s in G.ORDER if s in slots]


def atlas_index():
    idx = {}
    for f in sorted(os.listdir(ATLAS)):
        if f.endswith(".json"):
            with open(os.path.join(ATLAS, f)) as fh:
                m = json.load(fh)
            png = os.path.join(PAGES, os.path.splitext(m["image"])[0] + ".png")
            if not os.path.exists(png):
                sys.exit("preview.py: %s is missing: run tools/art/build.sh first, or use --live" % png)
            for name, r in m["sprites"].items():
                idx[name] = (png, r)
    return idx


def main(argv):
    out = "/tmp/preview.png"
    live = False
    scale = 0.5
    region = None
    cols = 0
    specs = []
    it = iter(argv)
    for a in it:
        if a == "-o":
            out = next(it)
        elif a == "--live":
            live = True
        elif a == "--scale":
            scale = float(next(it))
        elif a == "--region":
            region = tuple(int(v) for v in next(it).split(","))
        elif a == "--cols":
            cols = int(next(it))
        else:
            specs.append(a)
    specs = specs or SAMPLES
    cw, ch = G.CANVAS
    rx, ry, rw, rh = region or (0, 0, cw, ch)
    cols = cols or len(specs)
    parts = []
    pages = {}
    if live:
        import character_art
        from chr_kit import Doc
        items = character_art.item_list()
        import chr_body
    else:
        idx = atlas_index()
    for k, spec in enumerate(specs):
        ox = (k % cols) * rw - rx
        oy = (k // cols) * rh - ry
        fig = []
        for slot, name in outfit_sprites(spec):
            x, y, w, h = G.BOXES[slot]
            if live:
                if slot == "body":
                    svg = chr_body.body_svg(int(name.split("_")[-1]))
                else:
                    doc = Doc("p%d%s" % (k, name.replace("/", "_")))
                    svg = doc.render(items[name][1](doc), G.BOXES[slot])
                svg = svg.replace('<svg xmlns="http://www.w3.org/2000/svg"', '<svg x="%d" y="%d"' % (x, y), 1)
                # keep ids unique across the composed file
                tag = "q%d_%s_" % (k, slot)
                svg = svg.replace('id="', 'id="' + tag).replace("url(#", "url(#" + tag)
                fig.append(svg)
            else:
                page, r = idx[name]
                if page not in pages:
                    with open(page, "rb") as fh:
                        pages[page] = "data:image/png;base64," + base64.b64encode(fh.read()).decode()
                fig.append('<svg x="%d" y="%d" width="%d" height="%d" viewBox="%d %d %d %d"><use href="#%s"/></svg>'
                             % (x, y, w, h, r["x"], r["y"], r["w"], r["h"], "pg%d" % list(pages).index(page)))
        parts.append('<svg x="%d" y="%d" width="%d" height="%d" viewBox="%d %d %d %d">%s</svg>'
                     % ((k % cols) * rw, (k // cols) * rh, rw, rh, rx, ry, rw, rh, "".join(fig)))
    defs = "".join('<image id="pg%d" href="%s"/>' % (i, uri) for i, uri in enumerate(pages.values()))
    W, H = rw * cols, rh * ((len(specs) + cols - 1) // cols)
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d">'
           '<defs><linearGradient id="bgv" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fdf0fb"/>'
           '<stop offset="1" stop-color="#e6e9ff"/></linearGradient></defs>'
           '<rect width="%d" height="%d" fill="url(#bgv)"/><defs>%s</defs>%s</svg>' % (W, H, W, H, defs, "".join(parts)))
    tmp = out + ".svg"
    with open(tmp, "w") as fh:
        fh.write(svg)
    subprocess.run(["rsvg-convert", "-w", str(int(W * scale)), tmp, "-o", out], check=True)
    os.remove(tmp)
    print(out)


if __name__ == "__main__":
    main(sys.argv[1:])
