#!/usr/bin/env python3
"""Generates the girls, the wardrobe items and their icons as SVG sources, and
content/art/girl_layout.json.

    python3 tools/art/character_art.py

Bodies go to content/art/src/girls/, items to content/art/src/items/, icons to
content/art/src/icons/. Every item is drawn in girl-canvas coordinates and
cropped to its slot's box, so the game can place one image per slot and swap
sprites. Output is deterministic; files whose text is unchanged are not rewritten.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import chr_body  # noqa: E402
import chr_clothes  # noqa: E402
import chr_extras  # noqa: E402
import chr_geom as G  # noqa: E402
import chr_hair  # noqa: E402
from chr_kit import Doc, group  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SRC = os.path.join(ROOT, "content", "art", "src")
ICON = 150

# girl -> (hair, shirt) she starts with
STARTS = [(4, 1), (11, 2), (6, 5), (7, 4), (5, 3), (8, 0)]


def item_list():
    """name -> (slot, fragment maker(doc) in canvas coordinates)."""
    items = {}

    def head(fn):
        return lambda doc: group([fn(doc)], transform=G.HEAD_T)

    for n in range(chr_hair.COUNT):
        f, b = chr_hair.style(n)
        items["items/hair_front_%02d" % n] = ("frontHair", head(f))
        items["items/hair_back_%02d" % n] = ("backHair", head(b))
    for kind, slot, maker, count in chr_clothes.KINDS:
        for n in range(count):
            items["items/%s_%02d" % (kind, n)] = (slot, (lambda m, k: lambda doc: m(doc, k))(maker, n))
    for kind, slots, maker, count in chr_extras.KINDS:
        for n in range(count):
            for side, slot in zip(("left", "right"), slots):
                items["items/%s_%s_%02d" % (kind, side, n)] = (
                    slot, (lambda m, k, s: lambda doc: m(doc, k, s))(maker, n, side[0].upper()))
    return items


def icon_list(items):
    """icon name -> (canvas box shown, [(item name, dx)] drawn back to front, hair icon?).

    Hair icons show a head; every other icon is framed on the measured extent of
    its item (both sides for pairs), so small things like ankle socks fill the icon too."""
    import chr_measure
    wanted = {k: v for k, v in items.items() if not k.startswith("items/hair_")}
    extent = chr_measure.measure_all(wanted)
    icons = {}
    for n in range(chr_hair.COUNT):
        icons["icons/hair_%02d" % n] = (chr_extras.ICON_BOX["hair"],
                                        [("items/hair_back_%02d" % n, 0), ("items/hair_front_%02d" % n, 0)], True)

    def framed(parts):
        x0 = min(extent[p][0] + dx for p, dx in parts)
        y0 = min(extent[p][1] for p, dx in parts)
        x1 = max(extent[p][2] + dx for p, dx in parts)
        y1 = max(extent[p][3] for p, dx in parts)
        side = max(x1 - x0, y1 - y0, 160) * 1.1
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        return (round(cx - side / 2), round(cy - side / 2), round(side), round(side))

    for kind, _, _, count in chr_clothes.KINDS:
        for n in range(count):
            parts = [("items/%s_%02d" % (kind, n), 0)]
            icons["icons/%s_%02d" % (kind, n)] = (framed(parts), parts, False)
    for kind, _, _, count in chr_extras.KINDS:
        for n in range(count):
            sh = chr_extras.ICON_SHIFT[kind]
            parts = [("items/%s_left_%02d" % (kind, n), sh), ("items/%s_right_%02d" % (kind, n), -sh)]
            icons["icons/%s_%02d" % (kind, n)] = (framed(parts), parts, False)
    return icons


def write(name, text, written):
    p = os.path.join(SRC, name + ".svg")
    os.makedirs(os.path.dirname(p), exist_ok=True)
    written.add(p)
    if os.path.exists(p):
        with open(p, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(p, "w", encoding="utf-8") as f:
        f.write(text)


def layout_json(items):
    counts = {}
    for name, (slot, _) in items.items():
        counts[slot] = counts.get(slot, 0) + 1
    data = {
        "canvas": {"w": G.CANVAS[0], "h": G.CANVAS[1]},
        "order": G.ORDER,
        "slots": {s: dict(zip("xywh", G.BOXES[s])) for s in G.ORDER},
        "sprites": {
            "body": "girls/body_%d",
            "backHair": "items/hair_back_%02d", "frontHair": "items/hair_front_%02d",
            "shirt": "items/shirt_%02d", "pants": "items/pants_%02d", "dress": "items/dress_%02d",
            "PamPamLeft": "items/pompom_left_%02d", "PamPamRight": "items/pompom_right_%02d",
            "sockLeft": "items/sock_left_%02d", "sockRight": "items/sock_right_%02d",
            "shoeLeft": "items/shoe_left_%02d", "shoeRight": "items/shoe_right_%02d",
        },
        "counts": {s: (len(chr_body.GIRLS) if s == "body" else counts[s]) for s in G.ORDER},
        "icons": {"size": ICON, "name": "icons/<kind>_%02d",
                  "kinds": ["hair", "dress", "shirt", "pants", "pompom", "sock", "shoe"]},
        "girls": [{"body": "girls/body_%d" % i, "hair": h, "shirt": s} for i, (h, s) in enumerate(STARTS)],
    }
    return json.dumps(data, indent=2) + "\n"


def main():
    written = set()
    for i in range(len(chr_body.GIRLS)):
        write("girls/body_%d" % i, chr_body.body_svg(i), written)
    items = item_list()
    for name, (slot, fn) in items.items():
        doc = Doc("i")
        write(name, doc.render(fn(doc), G.BOXES[slot]), written)
    for name, (box, parts, head) in icon_list(items).items():
        doc = Doc("c")
        body = []
        for k, (part, dx) in enumerate(parts):
            if head and k == 1:  # between the back and the front hair
                body.append(group([chr_extras.head_silhouette(doc)], transform=G.HEAD_T))
            sub = Doc("c%d_" % k)
            frag = items[part][1](sub)
            if dx:
                frag = group([frag], transform="translate(%d 0)" % dx)
            body.append("<defs>%s</defs>%s" % ("".join(sub.defs), frag))
        write(name, doc.render("".join(body), box, (ICON, ICON)), written)
    # remove generated files that no longer exist
    for grp in ("girls", "items", "icons"):
        d = os.path.join(SRC, grp)
        for f in sorted(os.listdir(d)):
            p = os.path.join(d, f)
            if f.endswith(".svg") and p not in written:
                os.remove(p)
    lay = os.path.join(ROOT, "content", "art", "girl_layout.json")
    text = layout_json(items)
    with open(lay, "w", encoding="utf-8") as f:
        f.write(text)
    print("character_art: %d sprites" % len(written))


if __name__ == "__main__":
    main()
