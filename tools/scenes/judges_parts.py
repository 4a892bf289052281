#!/usr/bin/env python3
"""The judges' verdict in the "Contest" scene (contest_parts.py uses it): the JudgesCards behaviour on the
judges' panel, the words the judges praise each item with, and the line under the podium.

The words go by item number, in the wardrobe's order (content/wardrobe.json). An item without a word is
praised by its category's name ("your dress"); the empty pompoms and socks have an empty word and are
never praised.
"""

from scenelib import INK, comp, obj, rect, text

CARD_SPRITES = ["looks/score_5", "looks/score_6", "looks/score_7", "looks/score_8",
                "contest/score_9", "contest/score_10"]

HAIR = ["warm brown hair", "honey-blonde hair", "golden hair", "pink hair", "chestnut hair", "copper hair",
        "lilac hair", "espresso hair", "platinum hair", "mint hair", "sky-blue hair", "plum hair",
        "apricot hair", "rose-gold hair"]
DRESS = ["cream sundress", "pink princess dress", "lilac bow dress", "mint polka-dot dress",
         "gold party dress", "sailor dress", "polka-dot dress", "rainbow dress", "galaxy dress",
         "flowery peach dress"]
SHIRT = ["white tee", "heart tee", "lilac blouse", "striped top", "yellow hoodie", "sailor top",
         "starry tank top", "peach cardigan"]
PANTS = ["light jeans", "pleated mini skirt", "lilac shorts", "mint capris", "sporty leggings",
         "plaid skirt", "pink tutu", "denim shorts", "wide-leg trousers", "polka-dot skirt"]
POMPOMS = ["cream pompoms", "pink pompoms", "lilac pompoms", "mint pompoms", "yellow pompoms",
           "sky-blue pompoms", "double pompoms", "rainbow pompoms", "candy pompoms", "bubblegum pompoms",
           "golden pompoms", "cherry pompoms", "lavender pompoms", "snowy pompoms", "apricot pompoms",
           "peach pompoms"]
SOCKS = ["white socks", "frilly pink socks", "lilac knee socks", "mint striped socks", "yellow dotty socks",
         "socks with bows", "rainbow socks", "heart socks", "navy over-knee socks", "lace socks",
         "strawberry socks", "starry socks", "argyle socks", "ribbed green socks", "glitter socks",
         "striped over-knee socks"]
SHOES = ["white sneakers", "pink Mary Janes", "lilac flats", "mint sneakers", "gold sandals",
         "rain boots", "red Mary Janes", "ankle boots", "tall white boots", "pink high-tops",
         "lavender sandals", "navy loafers", "peach flats", "patent shoes", "rainbow sneakers",
         "fluffy boots"]

# The line sits directly under the podium's steps, over the way back to the menu.
LINE_SIZE = (1000, 56)


def words(wardrobe, slot, names, empty_item, category):
    """One word per item of the slot's list: the name where there is one, "" for the empty item, and the
    category's name for items added without one."""
    out = []
    for i, sprite in enumerate(wardrobe_list(wardrobe, slot)):
        if sprite == empty_item:
            out.append("")
        else:
            out.append(names[i] if i < len(names) else category)
    return out


def wardrobe_list(wardrobe, slot):
    for entry in wardrobe["categories"].values():
        if slot in entry:
            return entry[slot]
    raise KeyError(slot)


def loved_line(y):
    return obj("LovedLine", rect=rect("center", pos=(0, y), size=LINE_SIZE),
               # Shrinks to one line where the item's name is long (and longer in other languages).
               components=[dict(text("", 42, INK, bold=True), bestFit=True)])


def judges_cards(wardrobe, contest_path, cards, line_path, sparkles, empty_item):
    return comp("JudgesCards", Leaderboard=contest_path, Cards=cards, Scores=CARD_SPRITES, LovedLine=line_path,
                HairWords=HAIR, DressWords=DRESS, ShirtWords=SHIRT, PantsWords=PANTS,
                PamPamWords=words(wardrobe, "PamPamLeft", POMPOMS, empty_item, "pompoms"),
                SockWords=words(wardrobe, "sockLeft", SOCKS, empty_item, "socks"), ShoeWords=SHOES, Sparkles=sparkles)
