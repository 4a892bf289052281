#!/usr/bin/env python3
"""The wardrobe's tools and the closet of saved looks, for the dress-up scenes (dressup_scenes.py uses it):

- "Canvas/LookTools": LookTools (a random look, undo and redo, reset) and LookCloset (the closet), and their round
  buttons in a column down the left-hand edge under the shop: random, undo, reset, save to the closet (the
  heart hanger), the closet;
- "Canvas/PopUps/PopUpCloset": the closet's panel, twelve places for the looks' pictures, each with a
  small cross, and how full it is ("5/12"); "Canvas/PopUps/PopUpClosetQuestion": the question before a look is let go;
- "Canvas/ClosetToast": the short "Saved to your closet".

Back-key states: 11 while the closet is open, 12 while its question stands over it.
"""

import unlock_parts  # noqa: E402
from scenelib import (HEADER_SIZE, INK, button, button_obj, call, click_sound, comp, header_ribbon, image,  # noqa: E402
                      obj, popup, rect, text)

TOOLS = "Canvas/LookTools"
CLOSET_PANEL = "Canvas/PopUps/PopUpCloset"
CLOSET_QUESTION = "Canvas/PopUps/PopUpClosetQuestion"
TOAST = "Canvas/ClosetToast"
PINK_INK = [0.66, 0.17, 0.39, 1]
PLACES = 12
EMPTY_ITEM = "looks/none"

BUTTON = 150
COLUMN_X = 110           # the shop's column, top-left
COLUMN_TOP = -450        # the first tool button's centre, under the shop
COLUMN_STEP = 172


def tools_call(op, arg=None):
    return call(TOOLS, "LookTools", op) if arg is None else call(TOOLS, "LookTools", op, arg)


def closet_call(op, arg=None):
    return call(TOOLS, "LookCloset", op) if arg is None else call(TOOLS, "LookCloset", op, arg)


def _tool_button(name, i, icon, calls):
    return button_obj(name, rect("top-left", pos=(COLUMN_X, COLUMN_TOP - i * COLUMN_STEP), size=(BUTTON, BUTTON)),
                      "ui/button_round", calls, icon=icon, icon_size=(96, 96))


def _redo_button():
    """Redo stands beside undo, a little smaller."""
    return button_obj("RedoButton", rect("top-left", pos=(COLUMN_X + COLUMN_STEP * 0.82, COLUMN_TOP - COLUMN_STEP),
                                         size=(BUTTON * 0.82, BUTTON * 0.82)),
                      "ui/button_round", [tools_call("Redo")], icon="looks/icon_redo", icon_size=(80, 80))


# The places stand in three columns and four rows, all inside the frame's inner pane (the 980 x 1420 frame's
# pane runs from 52 pixels below its top to 90 above its bottom; the ribbon hangs 70 into it) with the count
# of looks between the ribbon and the first row.
PLACE = 256
PLACE_STEP = (290, 282)
COUNT_Y = 592            # the count's centre, from the panel's centre


def _place(i):
    col, row = i % 3, i // 3
    pos = ((col - 1) * PLACE_STEP[0], (3 - 2 * row) * PLACE_STEP[1] // 2)
    return obj("Look%02d" % i, rect=rect("center", pos=pos, size=(PLACE, PLACE)), active=False,
               components=[image("dressup/item_slot"), button([click_sound(), closet_call("WearLook", i)])],
               children=[obj("Thumbnail", rect=rect("center", size=(232, 232)),
                             components=[comp("RawImage", raycastTarget=False)]),
                         button_obj("Delete", rect("top-right", pos=(-6, -6), size=(78, 78)), "ui/button_close",
                                    [click_sound(), closet_call("AskDeleteLook", i)])])


def closet_popups():
    """The closet's panel and its question, for menu_canvas(popups=...)."""
    body = [header_ribbon("HeaderHolder", "My closet", rect("top", pos=(0, 0), size=HEADER_SIZE)),
            button_obj("ButtonClose", rect("top-right", pos=(-40, -40), size=(120, 120)), "ui/button_close",
                       [click_sound(), closet_call("CloseCloset")]),
            obj("Count", rect=rect("center", pos=(0, COUNT_Y), size=(300, 56)),
                components=[text("0/%d" % PLACES, 44, PINK_INK, bold=True)]),
            obj("Looks", rect=rect("center", pos=(0, -20), size=(2 * PLACE_STEP[0] + PLACE, 3 * PLACE_STEP[1] + PLACE)),
                children=[_place(i) for i in range(PLACES)]),
            obj("EmptyNote", rect=rect("center", pos=(0, 0), size=(760, 300)),
                components=[text("Your closet is empty.\nSave a look with the heart hanger!", 50, INK)])]
    panel = popup("PopUpCloset", body, size=(980, 1420), holder_pos=(0, -40))
    return [panel, closet_question()]


def closet_question():
    """The question before a look is let go (a full closet's oldest, or one the player crossed out)."""
    return popup("PopUpClosetQuestion", [
        header_ribbon("HeaderHolder", "My closet", rect("top", pos=(0, 0), size=HEADER_SIZE)),
        obj("Question", rect=rect("center", pos=(0, 40), size=(780, 260)), components=[text("", 50, INK)]),
        button_obj("ButtonYes", rect("bottom", pos=(-170, 110), size=(280, 130)), "ui/button_yes",
                   [click_sound(), closet_call("AnswerYes")]),
        button_obj("ButtonNo", rect("bottom", pos=(170, 110), size=(280, 130)), "ui/button_no",
                   [click_sound(), closet_call("AnswerNo")]),
    ], size=(900, 660))


def toast():
    return obj("ClosetToast", rect=rect("center", pos=(0, -300), size=(700, 120)), active=False,
               components=[image("ui/label_bg", raycast=False)],
               children=[obj("Label", rect=rect("stretch", size=(-40, -10)),
                             components=[text("Saved to your closet", 50, PINK_INK, bold=True)])])


def look_tools(wardrobe, item_list, bodies, girl_path, hide_while_taking):
    """The "LookTools" object with both behaviours and the column of buttons."""
    tools = comp("LookTools", Wardrobe="Canvas/Wardrobe", Menus="Canvas",
                 FrontHair=item_list(wardrobe, "frontHair"), BackHair=item_list(wardrobe, "backHair"),
                 Dress=item_list(wardrobe, "dress"), Shirt=item_list(wardrobe, "shirt"),
                 Pants=item_list(wardrobe, "pants"),
                 PamPamLeft=item_list(wardrobe, "PamPamLeft"), PamPamRight=item_list(wardrobe, "PamPamRight"),
                 LeftSock=item_list(wardrobe, "sockLeft"), RightSock=item_list(wardrobe, "sockRight"),
                 LeftShoe=item_list(wardrobe, "shoeLeft"), RightShoe=item_list(wardrobe, "shoeRight"),
                 Bodies=bodies(wardrobe), Body=girl_path + "/Body", EmptyItem=EMPTY_ITEM,
                 LockedItems=unlock_parts.locked_items(wardrobe, unlock_parts.CATEGORY_ORDER)[0],
                 UndoButton=TOOLS + "/UndoButton", RedoButton=TOOLS + "/RedoButton")
    body = CLOSET_PANEL + "/AnimationHolder/Body"
    closet = comp("LookCloset", Tools=TOOLS, Menus="Canvas", Panel=CLOSET_PANEL,
                  Places=["%s/Looks/Look%02d" % (body, i) for i in range(PLACES)], EmptyNote=body + "/EmptyNote",
                  Count=body + "/Count",
                  Question=CLOSET_QUESTION, QuestionText=CLOSET_QUESTION + "/AnimationHolder/Body/Question",
                  Toast=TOAST, Subject=girl_path, HideWhileTaking=[TOOLS] + list(hide_while_taking))
    buttons = [
        _tool_button("RandomButton", 0, "looks/icon_random", [tools_call("RandomLook")]),
        _tool_button("UndoButton", 1, "looks/icon_undo", [tools_call("Undo")]),
        _redo_button(),
        _tool_button("ResetButton", 2, "looks/icon_reset", [tools_call("ResetLook")]),
        _tool_button("SaveButton", 3, "looks/icon_save", [click_sound(), closet_call("SaveLook")]),
        _tool_button("ClosetButton", 4, "looks/icon_closet", [click_sound(), closet_call("OpenCloset")]),
    ]
    return obj("LookTools", rect=rect("stretch"), components=[tools, closet, comp("CanvasGroup")], children=buttons)


def closet_saver(girl_path, hide_while_taking, pos):
    """For a scene that shows the finished look: "Canvas/LookTools" with only the closet and its heart
    hanger (looks are saved here; they are worn in the wardrobe)."""
    closet = comp("LookCloset", Menus="Canvas", Question=CLOSET_QUESTION,
                  QuestionText=CLOSET_QUESTION + "/AnimationHolder/Body/Question", Toast=TOAST, Subject=girl_path,
                  HideWhileTaking=[TOOLS] + list(hide_while_taking))
    save = button_obj("SaveButton", rect("top-left", pos=pos, size=(BUTTON, BUTTON)), "ui/button_round",
                      [click_sound(), closet_call("SaveLook")], icon="looks/icon_save", icon_size=(96, 96))
    return obj("LookTools", rect=rect("stretch"), components=[closet, comp("CanvasGroup")], children=[save])


def with_canvas_group(o):
    """The object, with a canvas group to fade it out while the closet takes its picture."""
    if not any(c.get("class") == "CanvasGroup" for c in o.get("components", [])):
        o.setdefault("components", []).append(comp("CanvasGroup"))
    return o
