"""The colours of the wardrobe's items (content/colours.json) in the scenes: the LookColours of every figure
that wears a look, and the wardrobe's row of swatches (ItemColours)."""

import json
import os

from scenelib import CONTENT, button, call, comp, image, image_obj, obj, rect

# The wardrobe's categories under the names the unlocks and colours go by, in the colours' order, with the
# figure's slots of each and the wardrobe category they belong to.
COLOUR_CATEGORIES = [
    ("hair", "hair", ("frontHair", "backHair")),
    ("dress", "dress", ("dress",)),
    ("shirt", "shirt", ("shirt",)),
    ("pants", "pants", ("pants",)),
    ("pompom", "headWear", ("PamPamLeft", "PamPamRight")),
    ("socks", "bag", ("sockLeft", "sockRight")),
    ("shoes", "shoes", ("shoeLeft", "shoeRight")),
]
FIELD = {"hair": "hair", "dress": "dress", "shirt": "shirt", "pants": "pants", "pompom": "pompoms",
         "socks": "socks", "shoes": "shoes"}
SWATCHES = 7  # the most colours an item comes in
SWATCH = 112


def load_colours(content=CONTENT):
    """Category -> its made colours, checked: six or more per category (four or more for pompoms), each an
    #rrggbb colour with a name. Raises ValueError naming the problem."""
    path = os.path.join(content, "colours.json")
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    problems = []
    cats = doc.get("categories", {})
    for name, _wardrobe, _slots in COLOUR_CATEGORIES:
        entries = cats.get(name)
        least = 3 if name == "pompom" else 5
        if not isinstance(entries, list) or len(entries) < least:
            problems.append("%s: at least %d colours besides the item's own" % (name, least))
            continue
        if len(entries) + 1 > SWATCHES:
            problems.append("%s: at most %d colours besides the item's own" % (name, SWATCHES - 1))
        for i, e in enumerate(entries):
            rgb = e.get("rgb", "")
            if not (isinstance(rgb, str) and len(rgb) == 7 and rgb[0] == "#" and
                    all(c in "0123456789abcdefABCDEF" for c in rgb[1:])):
                problems.append("%s[%d]: \"rgb\" %r is not #rrggbb" % (name, i, rgb))
            if not isinstance(e.get("name"), str) or not e["name"].strip():
                problems.append("%s[%d]: no name" % (name, i))
    if problems:
        raise ValueError(path + ": " + "; ".join(problems))
    return cats


def load_colour_prices(content=CONTENT):
    """Category -> the prices of its colours from the third on (content/prices.json's "colours"), checked
    against the colours there are. Raises ValueError naming the problem."""
    path = os.path.join(content, "prices.json")
    with open(path, encoding="utf-8") as f:
        prices = json.load(f).get("colours", {})
    cats = load_colours(content)
    problems = []
    for name, _wardrobe, _slots in COLOUR_CATEGORIES:
        p = prices.get(name)
        want = len(cats[name]) - 1  # the first made colour comes with the item
        if not isinstance(p, list) or len(p) != want:
            problems.append("%s: %d colour prices needed, for colours 2 to %d" % (name, want, want + 1))
        elif not all(isinstance(x, int) and 20 <= x <= 600 for x in p):
            problems.append("%s: every colour's price is 20 to 600 coins" % name)
    if problems:
        raise ValueError(path + ": " + "; ".join(problems))
    return prices


def _colour(rgb):
    return [round(int(rgb[i:i + 2], 16) / 255, 4) for i in (1, 3, 5)] + [1]


def look_colours(figure_path, slot_objects, player=True, content=CONTENT):
    """The LookColours of a figure built by girl_figure() at figure_path."""
    cats = load_colours(content)
    fields = {"player": player}
    for name, _wardrobe, slots in COLOUR_CATEGORIES:
        fields[name + "Colours"] = [_colour(e["rgb"]) for e in cats[name]]
        fields[FIELD[name]] = ["%s/%s" % (figure_path, slot_objects[s]) for s in slots]
    return comp("LookColours", **fields)


def swatch_row(path, wardrobe_path, figure_path, wardrobe, pos, popup_path, content=CONTENT):
    """The row of colour swatches for the open category: each the worn item's icon in one colour, with a
    padlock over a colour still to unlock and a ring round the chosen one."""
    icons = {}
    cats = load_colours(content)
    colour_prices = load_colour_prices(content)
    prices = []
    for name, wardrobe_name, _slots in COLOUR_CATEGORIES:
        icons[name + "Icons"] = list(wardrobe["categories"][wardrobe_name]["icons"])
        icons[name + "Names"] = list(wardrobe["categories"][wardrobe_name]["name"])
        icons[name + "ColourNames"] = [e["name"] for e in cats[name]]
        own = [0, 0] + colour_prices[name]
        prices += (own + [0] * 8)[:8]
    step = SWATCH + 14
    xs = [(i - (SWATCHES - 1) / 2) * step for i in range(SWATCHES)]
    kids = [image_obj("Chosen", "dressup/item_slot", rect("center", pos=(xs[0], 0), size=(SWATCH + 16, SWATCH + 16)),
                      color=[1, 0.85, 0.3, 1])]
    swatches, padlocks = [], []
    for i, x in enumerate(xs):
        swatch = obj("Swatch%d" % i, rect=rect("center", pos=(x, 0), size=(SWATCH, SWATCH)),
                     components=[image("dressup/item_slot"), button([call(path, "ItemColours", "SetColour", i)])],
                     children=[obj("Picture", rect=rect("center", size=(SWATCH - 20, SWATCH - 20)),
                                   components=[image(wardrobe["categories"]["dress"]["icons"][0], raycast=False,
                                                     preserve_aspect=True)]),
                               image_obj("Padlock", "rewards/padlock", rect("bottom-right", pos=(-22, 22),
                                                                             size=(44, 44)), active=False)])
        kids.append(swatch)
        swatches.append("%s/Swatch%d/Picture" % (path, i))
        padlocks.append("%s/Swatch%d/Padlock" % (path, i))
    fields = dict(Wardrobe=wardrobe_path, Figure=figure_path, Swatches=swatches, Padlocks=padlocks,
                  Chosen=path + "/Chosen", EmptyIcon="looks/icon_none", **icons)
    fields["onLocked"] = [call(path, "ItemLock", "AskColour")]
    lock = comp("ItemLock", colours=True, colourPrices=prices, popUp=popup_path)
    return obj(path.rsplit("/", 1)[-1], rect=rect("center", pos=pos, size=(SWATCHES * step, SWATCH + 20)),
               components=[comp("ItemColours", **fields), lock], children=kids)
