#!/usr/bin/env python3
"""Generates the dress-up scenes from the wardrobe's item lists (content/wardrobe.json):

- GirlSelection: the carousel of six girls, its step buttons and the back pop-up;
- DressUp: the girl with her eleven slots, the seven category tabs and item panels, the way on;
- BoySelection: the finished girl dressed from the recorded look, and the way on to the contest.

    python3 tools/scenes/dressup_scenes.py [--content DIR]

An item number is the item's position in its wardrobe list: the wardrobe's buttons record it, and every
scene that dresses the girl later picks the sprite at that position. All of them take their lists from
content/wardrobe.json through load_wardrobe() and character_set_up(), so the orders cannot drift apart.
The girl is drawn from content/art/girl_layout.json (her canvas, one box per slot, the drawing order).
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import backkey_parts as extras  # noqa: E402
import judges_parts  # noqa: E402
import look_parts  # noqa: E402
from scenelib import (CONTENT, HEADER_SIZE, INK, SCENE_NUMBERS, STRETCH, background, button, next_caption, icon_button_caption,  # noqa: E402
                      button_obj, call, click_sound, comp, content_dir_from_args, event_system, header_ribbon,
                      home_button, image, image_obj, menu_call, menu_canvas, obj, popup, rect, text, title_banner,
                      write_scene)
from camera_parts import SHOOTING_MENU, add_camera  # noqa: E402
import unlock_parts  # noqa: E402
import colour_parts  # noqa: E402
import theme_parts  # noqa: E402

# ---------------------------------------------------------------- the wardrobe's lists

# The categories in the order of their numbers, with the open operation, the relay that records the item
# number, the panel animator and tab image fields of DressUpLogic, and the slots (with their change
# operations) that one item button dresses.
CATEGORIES = [
    ("hair", "ShowHairs", "ChangeCurrentHair", "Hair",
     [("frontHair", "ChangeFrontHair"), ("backHair", "ChangeBackHair")]),
    ("dress", "ShowDresses", "ChangeCurrentDress", "Dress", [("dress", "ChangeDress")]),
    ("shirt", "ShowShirts", "ChangeCurrentShirt", "Shirt", [("shirt", "ChangeShirt")]),
    ("pants", "ShowPants", "ChangeCurrentPants", "Pants", [("pants", "ChangePants")]),
    ("headWear", "ShowHeadWears", "ChangeCurrentHeadWear", "HeadWear",
     [("PamPamLeft", "ChangePamPamLeft"), ("PamPamRight", "ChangePamPamRight")]),
    ("bag", "ShowBags", "ChangeCurrentBag", "Bag", [("sockLeft", "ChangeSockLeft"), ("sockRight", "ChangeSockRight")]),
    ("shoes", "ShowShoes", "ChangeCurrentShoes", "Shoes",
     [("shoeLeft", "ChangeLeftShoe"), ("shoeRight", "ChangeRightShoe")]),
]

# The shortest lists the game's rules allow: girl 1 starts with hair 11 and the girls with shirts 0 to 5;
# pompoms, socks and shoes come in sixteen; pants and dresses give a real choice.
MINIMUM = {"hair": 12, "dress": 8, "shirt": 6, "pants": 8, "headWear": 16, "bag": 16, "shoes": 16}

# The slots of the girl (the fields of CharacterStruct) and the scene objects that draw them.
SLOT_OBJECTS = {
    "backHair": "BackHair", "body": "Body", "sockLeft": "SockLeft", "sockRight": "SockRight",
    "shoeLeft": "ShoeLeft", "shoeRight": "ShoeRight", "pants": "Pants", "shirt": "Shirt", "dress": "Dress",
    "frontHair": "FrontHair", "PamPamLeft": "PamPamLeft", "PamPamRight": "PamPamRight",
}
HAIR_SLOTS = ("frontHair", "backHair")


def _atlas_sprites(content):
    names = set()
    folder = os.path.join(content, "art", "atlas")
    for f in sorted(os.listdir(folder)):
        if f.endswith(".json"):
            with open(os.path.join(folder, f), encoding="utf-8") as fh:
                names.update(json.load(fh)["sprites"])
    return names


def load_wardrobe(content=CONTENT):
    """The wardrobe as {"girls": [...], "categories": {name: {"tab", "icons", slot: [sprites]...}}},
    checked: every sprite exists, paired lists line up, every list is long enough, every girl's starting
    numbers lie in their lists. Raises ValueError naming the problem."""
    path = os.path.join(content, "wardrobe.json")
    doc = unlock_parts.read_wardrobe_file(content)
    known = _atlas_sprites(content)
    problems = []
    cats = {}
    for entry in doc["categories"]:
        cats[entry["category"]] = entry
    for name, _show, _relay, _field, slots in CATEGORIES:
        entry = cats.get(name)
        if entry is None:
            problems.append("no category %r" % name)
            continue
        lists = [entry[s] for s, _op in slots] + [entry["icons"]]
        names = entry.get("name", [])
        if len(names) != len(entry["icons"]) or not all(isinstance(x, str) and x.strip() for x in names):
            problems.append("%s: \"name\" needs one name for each of its %d items" % (name, len(entry["icons"])))
        n = len(lists[0])
        if any(len(x) != n for x in lists):
            problems.append("%s: its lists differ in length (%s)" % (name, ", ".join(str(len(x)) for x in lists)))
        if n < MINIMUM[name]:
            problems.append("%s: %d items, at least %d needed" % (name, n, MINIMUM[name]))
        for sprite in [entry["tab"]] + [s for x in lists for s in x]:
            if sprite not in known:
                problems.append("%s: unknown sprite %r" % (name, sprite))
        for icon, price in entry.get("locked", {}).items():
            if icon not in entry["icons"]:
                problems.append("%s: the locked item %r (content/prices.json) is not in its list" % (name, icon))
            if not isinstance(price, int) or not 150 <= price <= 600:
                problems.append("%s: the price of %r is %r, not 150 to 600 coins" % (name, icon, price))
    girls = doc["girls"]
    if len(girls) != 6:
        problems.append("%d girls, the carousel has six" % len(girls))
    for i, g in enumerate(girls):
        if g["body"] not in known:
            problems.append("girl %d: unknown body %r" % (i, g["body"]))
        if "hair" in cats and not 0 <= g["hair"] < len(cats["hair"]["frontHair"]):
            problems.append("girl %d: hair %d is not in the list" % (i, g["hair"]))
        if "shirt" in cats and not 0 <= g["shirt"] < len(cats["shirt"]["shirt"]):
            problems.append("girl %d: shirt %d is not in the list" % (i, g["shirt"]))
    if problems:
        raise ValueError(path + ": " + "; ".join(problems))
    return {"girls": girls, "categories": cats}


def item_list(wardrobe, slot):
    """The sprites of one slot, in item order."""
    for name, _show, _relay, _field, slots in CATEGORIES:
        for s, _op in slots:
            if s == slot:
                return list(wardrobe["categories"][name][slot])
    raise KeyError(slot)


def bodies(wardrobe):
    return [g["body"] for g in wardrobe["girls"]]


def character_set_up(wardrobe, girl_path):
    """The CharacterSetUp component for a girl built by girl_figure() at girl_path: its sprite lists come
    from the wardrobe, its images are the girl's slots. Both pompoms show the left-hand sprite."""
    slot = lambda s: girl_path + "/" + SLOT_OBJECTS[s]  # noqa: E731
    return comp("CharacterSetUp",
                PamPams=item_list(wardrobe, "PamPamLeft"),
                BackHear=item_list(wardrobe, "backHair"),
                FrontHear=item_list(wardrobe, "frontHair"),
                Shirt=item_list(wardrobe, "shirt"),
                Pants=item_list(wardrobe, "pants"),
                Dress=item_list(wardrobe, "dress"),
                LeftSock=item_list(wardrobe, "sockLeft"),
                RightSock=item_list(wardrobe, "sockRight"),
                LeftShoe=item_list(wardrobe, "shoeLeft"),
                RightShoe=item_list(wardrobe, "shoeRight"),
                BackHairObject=slot("backHair"), FrontHairObject=slot("frontHair"),
                LeftPamObject=slot("PamPamLeft"), RightPamObject=slot("PamPamRight"),
                ShirtObject=slot("shirt"), PantsObject=slot("pants"), DressObject=slot("dress"),
                LeftSockObject=slot("sockLeft"), RightSockObject=slot("sockRight"),
                LeftShoeObject=slot("shoeLeft"), RightShoeObject=slot("shoeRight"))


# ---------------------------------------------------------------- the girl

def load_layout(content=CONTENT):
    with open(os.path.join(content, "art", "girl_layout.json"), encoding="utf-8") as f:
        return json.load(f)


def girl_figure(name, layout, sprites, rect_, slot_components=None, disabled=(), components=None, scale=None):
    """The girl drawn in layers: one child per slot of the layout, in its drawing order, each exactly in its
    box of the girl's canvas. sprites: slot -> sprite (slots without one are left out); slot_components:
    slot -> extra components; disabled: slots whose image starts switched off."""
    kids = []
    for slot in layout["order"]:
        if slot not in sprites:
            continue
        box = layout["slots"][slot]
        comps = [image(sprites[slot], raycast=False, enabled=False if slot in disabled else None)]
        comps.extend((slot_components or {}).get(slot, []))
        kids.append(obj(SLOT_OBJECTS[slot],
                        rect=rect("top-left", pos=(box["x"] + box["w"] / 2, -(box["y"] + box["h"] / 2)),
                                  size=(box["w"], box["h"])),
                        components=comps))
    canvas = layout["canvas"]
    r = dict(rect_)
    r["size"] = [canvas["w"], canvas["h"]]
    if scale is not None:
        r["scale"] = scale
    return obj(name, rect=r, components=components, children=kids)


def girl_look(wardrobe, girl, hair=None, shirt=None, pants=0, dress=0, pompom=0, socks=0, shoes=0):
    """Slot -> sprite for one girl's look by item numbers (hair and shirt default to her own)."""
    g = wardrobe["girls"][girl]
    hair = g["hair"] if hair is None else hair
    shirt = g["shirt"] if shirt is None else shirt
    look = {"body": g["body"],
            "backHair": item_list(wardrobe, "backHair")[hair], "frontHair": item_list(wardrobe, "frontHair")[hair],
            "shirt": item_list(wardrobe, "shirt")[shirt], "pants": item_list(wardrobe, "pants")[pants],
            "PamPamLeft": item_list(wardrobe, "PamPamLeft")[pompom],
            "PamPamRight": item_list(wardrobe, "PamPamRight")[pompom],
            "sockLeft": item_list(wardrobe, "sockLeft")[socks], "sockRight": item_list(wardrobe, "sockRight")[socks],
            "shoeLeft": item_list(wardrobe, "shoeLeft")[shoes], "shoeRight": item_list(wardrobe, "shoeRight")[shoes],
            "dress": item_list(wardrobe, "dress")[dress]}
    return look


# ---------------------------------------------------------------- shared pieces

def fps_label():
    """The frame-rate label (hidden unless the game runs with --show-fps), on a dark plate that shows with it
    so that its colours read on the pink scenes."""
    return obj("FpsLabel", rect=rect("top", pos=(0, -40), size=(320, 64)),
               components=[image("ui/fps_plate", raycast=False, enabled=False),
                           comp("Text", enabled=False, text="", fontSize=36, color=[0, 1, 0, 1], bold=True),
                           comp("FPS_Counter")])


def back_popup(question, back_to):
    """"PopUpBack", the pop-up the back key opens: yes leaves for the scene before, no closes it."""
    path = "Canvas/PopUpBack"
    body = [
        header_ribbon("HeaderHolder", "Leaving?", rect("top", pos=(0, 0), size=HEADER_SIZE)),
        obj("Question", rect=rect("center", pos=(0, 40), size=(760, 260)), components=[text(question, 54, INK)]),
        button_obj("ButtonYes", rect("bottom", pos=(-170, 110), size=(280, 130)), "ui/button_yes",
                   [click_sound(), menu_call("ChangePopUpType", 1),
                    menu_call("LoadSceneBackward", SCENE_NUMBERS[back_to])]),
        button_obj("ButtonNo", rect("bottom", pos=(170, 110), size=(280, 130)), "ui/button_no",
                   [click_sound(), menu_call("ClosePopUpMenu", path), menu_call("ChangePopUpType", 1)]),
    ]
    return popup("PopUpBack", body, size=(900, 660))


def forward_button(target_scene, anchor, pos):
    return button_obj("NextButton", rect(anchor, pos=pos, size=(300, 150)), "ui/button_next",
                      [click_sound(), menu_call("LoadSceneForward", SCENE_NUMBERS[target_scene])],
                      children=[next_caption()])


# ---------------------------------------------------------------- GirlSelection

# The carousel: one girl per cell, the neighbours peeking in at the sides, smaller and darker.
CELL = (480, 1250)
CELL_SPACING = 40
CAROUSEL_Y = -40
CONTENT_PATH = "Canvas/CharacterScroll/Content"


def girl_selection(content, wardrobe, layout):
    cells = []
    for i in range(len(wardrobe["girls"])):
        figure = girl_figure("Figure", layout, girl_look(wardrobe, i), rect("center", pos=(0, 90)), scale=0.75,
                             disabled=("dress",))
        select = button_obj("SelectButton", rect("bottom", pos=(0, 70), size=(360, 130)), "ui/button_select",
                            [call(CONTENT_PATH, "ScrollRectSnapController", "SelectCharacter", i)],
                            children=[icon_button_caption("SELECT", 360, 130, 46, lip=12)])
        # The cell's own image is invisible: it catches the finger for dragging, and the carousel tints it
        # to shade the girl, which TintChildren passes on to her layers.
        cells.append(obj("Girl%d" % i, components=[image(color=[1, 1, 1, 0], raycast=True), comp("TintChildren")],
                         children=[image_obj("Podium", "dressup/podium",
                                             rect("center", pos=(0, -430), size=(440, 100))),
                                   figure, select]))
    n = len(cells)
    snap = comp("ScrollRectSnapController", cellSizeX=CELL[0], cellSizeY=CELL[1], spacing=CELL_SPACING,
                lerpingSpeed=0.2, focusedElementScale=1.0, unfocusedElementsScale=0.72, horizontalList=True,
                backwardButton="Canvas/BackwardButton", forwardButton="Canvas/ForwardButton",
                shadeUnfocusedCharacters=True, shadePercentage=0.55,
                shadeImages=["%s/Girl%d" % (CONTENT_PATH, i) for i in range(n)])
    length = n * CELL[0] + (n - 1) * CELL_SPACING
    scroll = obj("CharacterScroll", rect=rect("center", pos=(0, CAROUSEL_Y), size=CELL),
                 components=[comp("ScrollRect", content=CONTENT_PATH, horizontal=True, vertical=False,
                                  movementType="Elastic", elasticity=0.1, inertia=True, decelerationRate=0.135)],
                 children=[obj("Content", rect=rect("center", size=(length, CELL[1])),
                               components=[comp("GridLayoutGroup", cellSize=[0, 0], spacing=[0, 0]), snap],
                               children=cells)])

    def step(name, arrow, op, x):
        # The carousel dims the arrow (the button's first child) when there is nowhere to step to.
        return obj(name, rect=rect("center", pos=(x, CAROUSEL_Y + 60), size=(170, 170)),
                   components=[image(color=[1, 1, 1, 0], raycast=True),
                               button([call(CONTENT_PATH, "ScrollRectSnapController", op), click_sound()])],
                   children=[image_obj("Arrow", arrow, rect("center", size=(140, 140)))])

    children = [background("bg/girl_selection"), title_banner("Choose your girl"), home_button(), scroll,
                step("BackwardButton", "ui/arrow_left", "BackwardButtonPressed", -455),
                step("ForwardButton", "ui/arrow_right", "ForwardButtonPressed", 455),
                fps_label(), back_popup("Back to the main menu?", "Main")]
    write_scene("GirlSelection", [menu_canvas("GirlSelection", children), event_system()],
                comment="Generated by tools/scenes/dressup_scenes.py from content/wardrobe.json.", content_dir=content)


# ---------------------------------------------------------------- DressUp

GIRL_PATH = "Canvas/Girl"
WARDROBE_PATH = "Canvas/Wardrobe"
PANEL = {"pos": (0, -730), "size": (1040, 420), "away": 1120}  # the item panel along the bottom
SLOT_SIZE = 160    # one item button
SLOT_GAP = 16      # between the two buttons of a column and between columns
TAB_Y = -438
SWATCH_POS = (0, -290)  # the colours of the open category, over the tabs


def _panel_animator():
    x, y = PANEL["pos"]
    away = [x + PANEL["away"], y]
    here = [x, y]
    # Arrival and departure start from where the panel is ("start"): a tab pressed while another panel is
    # still arriving sends that one away from there instead of snapping it into place first, and the open
    # tab pressed again only nudges its panel.
    return {"default": "Away",
            "states": {"Away": {"duration": 0, "tracks": {"position": [[0, away]]}},
                       "Arive": {"duration": 0.3,
                                 "tracks": {"position": [[0, "start"], [0.22, [x - 24, y]], [0.3, here]]}},
                       "Depart": {"duration": 0.25, "tracks": {"position": [[0, "start"], [0.25, away]]}}}}


ITEM_ANIMATOR = {"default": "Idle",
                 "states": {"Idle": {"duration": 0},
                            "ChangeItem": {"duration": 0.3,
                                           "tracks": {"scale": [[0, 1], [0.1, 0.86], [0.22, 1.07], [0.3, 1]]}}}}


def _item_button(wardrobe, cat, index):
    name, _show, relay, _field, slots = cat
    entry = wardrobe["categories"][name]
    calls = [call(WARDROBE_PATH, "DressUpLogic", op, entry[slot][index]) for slot, op in slots]
    calls.append(menu_call(relay, index))
    if name == "dress":
        calls.append(menu_call("ChangeActiveDress", True))
    elif name in ("shirt", "pants"):
        calls.append(menu_call("ChangeActiveDress", False))
    calls.append(menu_call("PlayChangeCloath"))
    return obj("Item%02d" % index, rect=rect("center", size=(SLOT_SIZE, SLOT_SIZE)),
               components=[image("dressup/item_slot"), button(calls)],
               children=[image_obj("Icon", entry["icons"][index], rect("center", size=(134, 134)))])


def _list_layout(count, length, spacing):
    """What DynamicContentSize makes of `count` children `length` long: the container's length and the
    children's positions along the axis, the first child at the positive end."""
    total = spacing * (count + 1) + length * count
    start = total * 0.5 - spacing - length * 0.5
    return total, [start - i * (spacing + length) for i in range(count)]


def _category_panel(wardrobe, cat):
    name, _show, _relay, field, _slots = cat
    count = len(wardrobe["categories"][name]["icons"])
    view_w, view_h = PANEL["size"][0] - 60, PANEL["size"][1] - 60
    columns = (count + 1) // 2
    total, xs = _list_layout(columns, SLOT_SIZE, SLOT_GAP)
    # Each column holds two items, one above the other. A horizontal list starts at its right end, so the
    # columns are listed last to first, which puts item 0 at the left.
    cols = []
    for c in reversed(range(columns)):
        x = xs[columns - 1 - c]
        kids = []
        for k, y in ((2 * c, (SLOT_SIZE + SLOT_GAP) / 2), (2 * c + 1, -(SLOT_SIZE + SLOT_GAP) / 2)):
            if k < count:
                item = _item_button(wardrobe, cat, k)
                item["rect"]["pos"] = [0, y]
                entry = wardrobe["categories"][name]
                price = unlock_parts.lock_of(entry, k)
                if price is not None:
                    path = "%s/Panels/Category%s/Scroll/Items/Column%02d/Item%02d" % (WARDROBE_PATH, field, c, k)
                    unlock_parts.lock_item(item, path, name, k, price, entry["icons"][k], entry["name"][k])
                # What a screen reader calls the item: its name.
                if entry["name"][k]:
                    item["components"].append(comp("AccessibleLabel", label=entry["name"][k]))
                kids.append(item)
        cols.append(obj("Column%02d" % c, rect=rect("center", pos=(x, 0), size=(SLOT_SIZE, view_h)), children=kids))
    # The list starts at its left end when it is longer than the view, centred otherwise.
    start_x = (total - view_w) / 2 if total > view_w else 0
    items_path = "%s/Panels/Category%s/Scroll/Items" % (WARDROBE_PATH, field)
    items = obj("Items", rect=rect("center", pos=(start_x, 0), size=(total, view_h)),
                components=[comp("DynamicContentSize", isVertical=False, itemSpacing=SLOT_GAP)], children=cols)
    scroll = obj("Scroll", rect=rect("stretch", size=(-60, -60)),
                 components=[image(color=[1, 1, 1, 0], raycast=True), comp("RectMask2D"),
                             comp("ScrollRect", content=items_path, horizontal=True, vertical=False,
                                  movementType="Elastic", elasticity=0.1, inertia=True, decelerationRate=0.135)],
                 children=[items])
    return obj("Category" + field, rect=rect("center", pos=PANEL["pos"], size=PANEL["size"]),
               components=[comp("Animator", controller="category")],
               children=[image_obj("Background", "dressup/panel_bg", STRETCH), scroll]), items_path


def dress_up(content, wardrobe, layout):
    # The girl: GirlSelection gives her her own hair and shirt, WardrobeLook the rest of the recorded look,
    # CharacterBody her body. Shirt and pants show, the dress is hidden (GirlSelection leaves her so).
    animated = {s: [comp("Animator", controller="item")] for s in SLOT_OBJECTS if s not in HAIR_SLOTS and s != "body"}
    animated["body"] = [comp("CharacterBody", Bodies=bodies(wardrobe))]
    slot = lambda s: GIRL_PATH + "/" + SLOT_OBJECTS[s]  # noqa: E731
    character = {s: slot(s) for s in SLOT_OBJECTS if s != "body"}
    own = [{"shirt": item_list(wardrobe, "shirt")[g["shirt"]],
            "frontHair": item_list(wardrobe, "frontHair")[g["hair"]],
            "backHair": item_list(wardrobe, "backHair")[g["hair"]]} for g in wardrobe["girls"]]
    girl = girl_figure("Girl", layout, girl_look(wardrobe, 0), rect("center", pos=(0, 265)), scale=0.9,
                       slot_components=animated, disabled=("dress",),
                       components=[comp("GirlSelection", BackHair=slot("backHair"), FrontHair=slot("frontHair"),
                                        Shirt=slot("shirt"), Character=own),
                                   comp("WardrobeLook", Character=character,
                                        PamPamLeft=item_list(wardrobe, "PamPamLeft"),
                                        PamPamRight=item_list(wardrobe, "PamPamRight"),
                                        Pants=item_list(wardrobe, "pants"), Dress=item_list(wardrobe, "dress"),
                                        LeftSock=item_list(wardrobe, "sockLeft"),
                                        RightSock=item_list(wardrobe, "sockRight"),
                                        LeftShoe=item_list(wardrobe, "shoeLeft"),
                                        RightShoe=item_list(wardrobe, "shoeRight")),
                                   colour_parts.look_colours(GIRL_PATH, SLOT_OBJECTS, content=content)])
    logic = {"class": "DressUpLogic", "Character": character}
    tabs, panels = [], []
    for i, cat in enumerate(CATEGORIES):
        name, show, _relay, field, _slots = cat
        panel, items_path = _category_panel(wardrobe, cat)
        panels.append(panel)
        tabs.append(obj("Tab" + field, rect=rect("center", pos=(-444 + 148 * i, TAB_Y), size=(140, 140)),
                        components=[image(wardrobe["categories"][name]["tab"], color=[1, 1, 1, 0.5]),
                                    button([call(WARDROBE_PATH, "DressUpLogic", show),
                                            call(items_path, "DynamicContentSize", "SetSizeAndChildern"),
                                            menu_call("PlayCategorySelection")])]))
        logic["category%sAnimator" % field] = "%s/Panels/Category%s" % (WARDROBE_PATH, field)
        logic["category%sButton" % field] = "%s/Tabs/Tab%s" % (WARDROBE_PATH, field)
    swatches = colour_parts.swatch_row(WARDROBE_PATH + "/Colours", WARDROBE_PATH, GIRL_PATH, wardrobe, SWATCH_POS,
                                       unlock_parts.UNLOCK_POPUP, content=content)
    wardrobe_obj = obj("Wardrobe", rect=STRETCH, components=[logic],
                       children=[obj("Panels", rect=STRETCH, children=panels),
                                 obj("Tabs", rect=STRETCH, children=tabs), swatches])
    # The closet's picture shows the girl alone: these fade out for the frame it is taken from.
    hidden = [look_parts.with_canvas_group(o) for o in
              (wardrobe_obj, home_button(), forward_button("BoySelection", "top-right", (-190, -110)),
               unlock_parts.purse_chip("Canvas/PurseChip", rect("top-right", pos=(-190, -250), size=(300, 96)),
                                         gain="below"),
               extras.shop_button("DressUp", "top-left", (110, -290)),
               theme_parts.banner("Canvas/ThemeBanner", "top-right", (-180, -470), (330, 300), title_size=36,
                                  line_size=28))]
    tools = look_parts.look_tools(wardrobe, item_list, bodies, GIRL_PATH,
                                    ["Canvas/" + o["name"] for o in hidden])
    children = [background("bg/dressup"),
                image_obj("Podium", "dressup/podium", rect("center", pos=(0, -330), size=(620, 142))),
                girl] + hidden + [tools, extras.shop_menu("DressUp"), look_parts.toast(), unlock_parts.unlock_popup(),
                                  fps_label(), back_popup("Back to the main menu?", "Main")]
    write_scene("DressUp", [menu_canvas("DressUp", children, message_ok_calls=extras.message_ok_calls("DressUp"),
                                        popups=look_parts.closet_popups()),
                            event_system()],
                animators={"category": _panel_animator(), "item": ITEM_ANIMATOR},
                comment="Generated by tools/scenes/dressup_scenes.py from content/wardrobe.json.", content_dir=content)


# ---------------------------------------------------------------- BoySelection

def boy_selection(content, wardrobe, layout):
    girl_path = "Canvas/Girl"
    # She stands beside the prince, on the podium of his display.
    girl = girl_figure("Girl", layout, girl_look(wardrobe, 0), rect("center", pos=extras.GIRL_POS),
                       scale=extras.CHARACTER_SCALE,
                       slot_components={"body": [comp("CharacterBody", Bodies=bodies(wardrobe))]},
                       components=[character_set_up(wardrobe, girl_path),
                                   colour_parts.look_colours(girl_path, SLOT_OBJECTS, content=content)])
    back = button_obj("BackButton", rect("bottom-left", pos=(130, 150), size=(160, 160)), "ui/button_round",
                      [click_sound(), menu_call("LoadSceneBackward", SCENE_NUMBERS["DressUp"])], icon="ui/icon_back")
    children = [extras.prince_panel(), title_banner("Your look"),
                girl, extras.hearts(), extras.prince_menu(), home_button(), back,
                extras.with_interstitial(forward_button("Contest", "bottom-right", (-190, 150))),
                theme_parts.banner("Canvas/ThemeBanner", "bottom-left", (475, 150), (500, 120), line=False,
                                   title_size=38),
                extras.shop_button("BoySelection", "top-left", (110, -290)), extras.shop_menu("BoySelection"),
                fps_label(), back_popup("Back to the main menu?", "Main")]
    # The heart hanger saves the finished look to the closet, under the shop. It is there before the camera
    # is added, which hides it in a picture with the other buttons.
    children.insert(children.index(next(c for c in children if c["name"] == "ShopButton")) + 1,
                    look_parts.closet_saver(girl_path, ["Canvas/" + n for n in SHOOTING_MENU], (110, -460)))
    camera = add_camera(children)
    children.insert(len(children) - 1, look_parts.toast())
    camera["popups"] = camera["popups"] + [look_parts.closet_question()]
    write_scene("BoySelection", [menu_canvas("BoySelection", children, prince_bg=extras.PRINCE_BACKGROUNDS, **camera),
                                 event_system()],
                comment="Generated by tools/scenes/dressup_scenes.py from content/wardrobe.json.", content_dir=content)


def main(argv):
    content = content_dir_from_args(argv)  # where the scenes go; the lists and the art are read from content/
    wardrobe = load_wardrobe()
    layout = load_layout()
    girl_selection(content, wardrobe, layout)
    dress_up(content, wardrobe, layout)
    boy_selection(content, wardrobe, layout)


if __name__ == "__main__":
    main(sys.argv[1:])
