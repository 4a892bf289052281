"""Content of the ads manager and the remote promotion document: the two manager objects of the first
scene with what they show over every scene, the no-network alert and the cross-promotion pop-up.

shell_scenes.py puts them into the intro:

    objects += ads_parts.managers()
    animators.update(ads_parts.animators())

Both managers survive every scene load, and references in content reach only their own scene, so what
they show lives under them: the alert must cover whatever scene is on when the network goes, and the
document usually arrives during the intro or the splash, before "Main" exists. Surviving objects are drawn
after the scene, on top of it (the loading curtain included). The pop-up's buttons click through the sound
manager, which lives in the same scene.

The no-network alert is switched on and off by AdsManager every frame; the pop-up comes on once, when the
document says so, opens by its own animation and stays until the player closes it.
"""

from scenelib import (HEADER_SIZE, INK, PANEL, STRETCH, button_obj, call, comp, dim_shade, header_ribbon,  # noqa: E402
                      image, obj, rect, text)

ADS_MANAGER = "AdsManager"
JSON_MANAGER = "JsonManager"
ALERT = ADS_MANAGER + "/InternetAlert"
POPUP = JSON_MANAGER + "/SendTraffic"
POPUP_BODY = POPUP + "/AnimationHolder/Body"
POPUP_CONTROLLER = "promotion_popup"


def click():
    return call("SoundManager", "SoundManager", "Play_ButtonClick")


def internet_alert():
    """Over everything while the device has no network; the game's time stands still meanwhile."""
    window = obj("Window", rect=rect("center", size=(860, 620)), components=[image("ui/popup_frame", raycast=True)],
                 children=[
                     header_ribbon("HeaderHolder", "No internet", rect("top", size=HEADER_SIZE), text_name="TextHeader"),
                     obj("TextMessage", rect=rect("stretch", pos=(0, -20), size=(-120, -260)),
                         components=[text("Check your internet connection. The game goes on as soon as you are "
                                          "back online.", 48, INK)]),
                 ])
    return obj("InternetAlert", rect=STRETCH, active=False, children=[
        dim_shade(),
        window,
    ])


def promotion_popup():
    """The cross-promotion pop-up: the promoted game's picture and a button that opens its address."""
    close = [click(), call(JSON_MANAGER, "JsonManager", "ClosePopUp")]
    body = [
        header_ribbon("HeaderHolder", "New game!", rect("top", size=HEADER_SIZE), text_name="TextHeader"),
        # The picture arrives with the document; until then (or when it cannot be had) the frame shows a line.
        obj("GameImageFrame", rect=rect("center", pos=(0, 40), size=(700, 420)),
            components=[image("ui/popup_text_bg", raycast=False)],
            children=[obj("Text", rect=rect("stretch", size=(-80, -60)),
                          components=[text("A brand new game from Quillbrook!", 50, INK)]),
                      obj("SendTrafficImage", rect=rect("center", size=(640, 360)),
                          components=[comp("RawImage", raycastTarget=False)])]),
        button_obj("ButtonPlay", rect("bottom", pos=(0, 105), size=(460, 150)), "ui/button_wide",
                   [click(), call(JSON_MANAGER, "JsonManager", "OpenLink")], caption="PLAY", caption_size=60),
        button_obj("ButtonClose", rect("top-right", pos=(-40, -40), size=(120, 120)), "ui/button_close", close),
    ]
    return obj("SendTraffic", rect=STRETCH, active=False,
               components=[comp("CanvasGroup"), comp("Menu"), comp("Animator", controller=POPUP_CONTROLLER)],
               children=[
                   dim_shade(),
                   obj("AnimationHolder", rect=rect("center", size=(900, 860)), children=[
                       obj("Body", rect=STRETCH, components=[image("ui/popup_frame", raycast=True)], children=body)]),
               ])


def managers():
    """The two surviving managers. The promotion manager comes first: objects that survive are drawn in
    the order they arrived, so the no-network alert is drawn over the pop-up."""
    return [
        obj(JSON_MANAGER, rect=STRETCH,
            components=[comp("JsonManager", SendTraffic=POPUP, SendTrafficImage=POPUP_BODY + "/GameImageFrame/SendTrafficImage",
                             OpenLinkBtn=POPUP_BODY + "/ButtonPlay")],
            children=[promotion_popup()]),
        # The event system goes with the managers so that their screens take presses in scenes without one
        # of their own (the intro, the splash, the transition); a scene's own is found first.
        obj(ADS_MANAGER, rect=STRETCH,
            components=[comp("AdsManager", InternetAlert=ALERT), comp("EventSystem")],
            children=[internet_alert()]),
    ]


def animators():
    """The pop-up opens as it comes on (raising its own "IsOpen") and switches itself off once closed."""
    c = {k: v for k, v in PANEL.items() if k != "comment"}
    states = dict(c["states"])
    states["Appear"] = dict(states["Open"], events=[{"time": 0, "class": "Menu", "call": "SetIsOpen", "arg": True}])
    states["Close"] = dict(states["Close"], events=[{"time": states["Close"]["duration"], "class": "Menu",
                                                     "call": "ResetObject"}])
    c["states"] = states
    c["default"] = "Appear"
    return {POPUP_CONTROLLER: c}
