"""Content of the purse and the unlocks (used by shell_scenes.py, dressup_scenes.py, contest_parts.py and
rewards_parts.py):

    purse_chip(path, rect_)           # the purse chip: the coin, the balance, the coin sound
    locked_items(wardrobe)            # ["dress:10", ...] and their icons, for RandomUnlock
    locked_names_from_file()          # their names, in the same order
    lock_item(item, path, ...)        # turns an item button into a locked one (ItemLock, padlock, price)
    unlock_popup()                    # "PopUpUnlock" below "Canvas" of "DressUp"
    video_gift_calls(path)            # the shop's free-gift video: coins when the ad grants its reward

The locked items and their prices are content/prices.json's "items" (by icon, per category);
an item's number is still its position in the lists, so nothing here counts on where an item stands.
"""

import json
import os

from scenelib import (CONTENT, HEADER_SIZE, INK, STRETCH, WHITE, button_obj, call, click_sound, comp, header_ribbon,
                      image, image_obj, obj, popup, rect, text)

UNLOCK_POPUP = "Canvas/PopUpUnlock"
COIN_INK = [0.66, 0.42, 0.03, 1]
# The wardrobe's categories as "UnlockedItems" names them.
UNLOCK_CATEGORY = {"hair": "hair", "dress": "dress", "shirt": "shirt", "pants": "pants", "headWear": "pompom",
                   "bag": "socks", "shoes": "shoes"}


# Where the "+N" of a count shows: right of the chip, or under its right end (a chip at the screen's edge).
GAIN_AT = {"right": rect("right", pos=(90, 0), size=(160, 56)), "below": rect("bottom-right", pos=(-40, -20), size=(160, 56))}


def purse_chip(path, rect_, gain="right"):
    """The purse at `path` (its last name is the object's): a gold capsule with the coin at its left end
    and the balance, counting up as coins arrive. The rect is the capsule's (300 x 96 at 1:1)."""
    return obj(path.rsplit("/", 1)[-1], rect=rect_,
               components=[image("rewards/purse_chip", raycast=False),
                           comp("PurseChip", label=path + "/Text", coinSound=path + "/CoinSound",
                                gain=path + "/Gain")],
               children=[image_obj("Coin", "main/coin", rect("left", pos=(6, 2), size=(100, 100))),
                         obj("Text", rect=rect("stretch", pos=(44, 2), size=(-110, -16)),
                             components=[text("0", 50, COIN_INK, bold=True)]),
                         obj("Gain", rect=GAIN_AT[gain], active=False,
                             components=[image("rewards/price_tag", raycast=False),
                                         text("+0", 36, [0.2, 0.62, 0.36, 1], bold=True)]),
                         obj("CoinSound", components=[comp("AudioSource", clip="coin")])])


def locked_items(wardrobe, categories):
    """(items, icons): every locked item as "category:number" and its icon, in wardrobe order."""
    items, icons = [], []
    for name in categories:
        entry = wardrobe["categories"][name]
        for icon in entry.get("locked", {}):
            items.append("%s:%d" % (UNLOCK_CATEGORY[name], entry["icons"].index(icon)))
            icons.append(icon)
    return items, icons


# The wardrobe's categories in the order of their numbers.
CATEGORY_ORDER = ["hair", "dress", "shirt", "pants", "headWear", "bag", "shoes"]


def load_prices(content=CONTENT):
    """content/prices.json: {"items": {unlock category: {icon: price}}, "colours": {category: [prices of
    colours 2, 3, ...]}}."""
    with open(os.path.join(content, "prices.json"), encoding="utf-8") as f:
        return json.load(f)


def read_wardrobe_file(content=CONTENT):
    """content/wardrobe.json with each category's locked items and their prices from content/prices.json
    (as "locked": {icon: price}), the form every generator reads."""
    with open(os.path.join(content, "wardrobe.json"), encoding="utf-8") as f:
        doc = json.load(f)
    items = load_prices(content).get("items", {})
    for entry in doc["categories"]:
        entry["locked"] = dict(items.get(UNLOCK_CATEGORY[entry["category"]], {}))
    return doc


def locked_names_from_file(content=CONTENT, categories=None):
    """The names of the items of locked_items_from_file(), in the same order."""
    doc = read_wardrobe_file(content)
    cats = {c["category"]: c for c in doc["categories"]}
    return [cats[name]["name"][cats[name]["icons"].index(icon)]
            for name in categories or CATEGORY_ORDER for icon in cats[name].get("locked", {})]


def locked_items_from_file(content=CONTENT, categories=None):
    """locked_items() of content/wardrobe.json (of the given categories, all by default)."""
    doc = read_wardrobe_file(content)
    return locked_items({"categories": {c["category"]: c for c in doc["categories"]}}, categories or CATEGORY_ORDER)


def lock_of(entry, index):
    """The price of item `index` of a wardrobe category, or None when it is not locked."""
    return entry.get("locked", {}).get(entry["icons"][index])


def lock_item(item, path, category, index, price, icon, name):
    """An item button made locked: its click goes to ItemLock, which runs the item's own calls once the
    item is unlocked; a padlock with the price covers its corner while it is locked. name: the item's
    name, which the unlock pop-up shows."""
    button_ = next(c for c in item["components"] if c["class"] == "Button")
    dress = button_["onClick"]
    button_["onClick"] = [call(path, "ItemLock", "Tap")]
    item["components"].append(comp("ItemLock", category=UNLOCK_CATEGORY[category], number=index, price=price,
                                   icon=icon, name=name, popUp=UNLOCK_POPUP, padlock=path + "/Lock", dress=dress))
    item.setdefault("children", []).append(
        obj("Lock", rect=STRETCH, children=[
            obj("Veil", rect=STRETCH, components=[image("dressup/item_slot", [0.55, 0.45, 0.7, 0.45], raycast=False)]),
            image_obj("Padlock", "rewards/padlock", rect("top-right", pos=(-26, -30), size=(58, 68))),
            obj("Price", rect=rect("bottom", pos=(0, 18), size=(128, 46)),
                components=[image("rewards/price_tag", raycast=False)],
                children=[image_obj("Coin", "main/coin", rect("left", pos=(22, 0), size=(34, 34))),
                          obj("Text", rect=rect("stretch", pos=(14, 1), size=(-44, -6)),
                              components=[text(str(price), 30, COIN_INK, bold=True)])])]))
    return item


def _one_line(label):
    """A label kept to one line of its box: a longer text is drawn smaller rather than wrapped."""
    return dict(label, wrap=False, bestFit=True)


def unlock_popup():
    """"PopUpUnlock": the locked item large with its name, its price, Buy, Watch a video and Close. The
    back key closes it too (back-key state 10 while it is open). It sits low, over the wardrobe, so the girl
    stays in sight wearing the item she is trying on."""
    me = lambda op: call(UNLOCK_POPUP, "UnlockPopUp", op)  # noqa: E731
    base = UNLOCK_POPUP + "/AnimationHolder/Body"
    body = [
        header_ribbon("HeaderHolder", "Unlock", rect("top", pos=(0, 0), size=HEADER_SIZE), text_name="TextHeader"),
        obj("ItemHolder", rect=rect("center", pos=(-290, 20), size=(280, 280)), components=[image("dressup/item_slot")],
            children=[obj("Item", rect=rect("center", size=(244, 244)), components=[image("icons/dress_10")])]),
        obj("Name", rect=rect("center", pos=(150, 90), size=(560, 76)), components=[_one_line(text("", 46, INK, bold=True))]),
        obj("PriceHolder", rect=rect("center", pos=(150, 0), size=(300, 96)),
            components=[image("rewards/purse_chip", raycast=False)],
            children=[image_obj("Coin", "main/coin", rect("left", pos=(6, 2), size=(100, 100))),
                      obj("Text", rect=rect("stretch", pos=(44, 2), size=(-110, -16)),
                          components=[text("0", 50, COIN_INK, bold=True)])]),
        obj("Message", rect=rect("center", pos=(150, -80), size=(560, 60)), components=[text("", 38, INK, bold=True)]),
        button_obj("ButtonBuy", rect("bottom", pos=(-190, 90), size=(340, 140)), "ui/button_wide",
                   [click_sound(), me("Buy")], caption="Buy", caption_size=56),
        # The video's badge and what it does, as the camera's wide buttons carry an icon and a word.
        button_obj("ButtonWatch", rect("bottom", pos=(190, 90), size=(340, 140)), "ui/button_wide",
                   [click_sound(), me("WatchVideo")],
                   children=[image_obj("Icon", "menus/badge_video", rect("left", pos=(70, 4), size=(84, 63))),
                             obj("Caption", rect=rect("stretch", pos=(48, 4), size=(-110, 0)),
                                 # A longer word in another language is drawn smaller, on one line.
                                 components=[dict(text("Watch", 50, WHITE, bold=True), wrap=False, bestFit=True)])]),
        button_obj("ButtonClose", rect("top-right", pos=(-40, -40), size=(120, 120)), "ui/button_close",
                   [click_sound(), me("Close")]),
    ]
    p = popup("PopUpUnlock", body, size=(1000, 700), holder_pos=(0, -580))
    p["components"].append(comp("UnlockPopUp", itemImage=base + "/ItemHolder/Item", nameText=base + "/Name",
                                priceText=base + "/PriceHolder/Text",
                                messageText=base + "/Message"))
    return p


def video_gift_calls(path):
    """The shop's "A free gift" row: its video goes through VideoGift on the row, which pays on a reward."""
    return [call(path, "VideoGift", "Watch")]
