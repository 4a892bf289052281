"""Content of the back key's pop-ups, the shops, the rate prompt's buttons and the prince display (used by
shell_scenes.py and dressup_scenes.py).

The back key acts by the scene and the static MenuManager.popupType, which says what is open. A pop-up's
own buttons therefore set popupType as they open and close it (ChangePopUpType beside ShowPopUpMenu and
ClosePopUpMenu): in "Main" 2 is the offer wall, 3 the cross-promotion pop-up, 4 the rate prompt, 5 the
special offer, 6 the shop and 7 the message over the shop; in "DressUp" and "BoySelection" 2 is the back
pop-up, 3 the shop and 4 the message over the shop. The rate prompt's own buttons leave popupType alone.

    main_menu_buttons()          # the main menu's row of round buttons
    main_popups(place)           # pop-ups under "PopUps" of "Main" beside the others
    shop_menu(scene[, place])    # "ShopMenu" below "Canvas", for "Main", "DressUp" or "BoySelection"
    shop_button(scene, ...)      # the round button that opens it
    with_interstitial(button)    # a button that also shows an interstitial ad
    message_ok_calls(scene)      # what the message pop-up's OK adds in a scene with a shop
    prince_panel()               # "Panel/Bg" of "BoySelection": backdrop, podium and princes
    prince_menu(), hearts()      # the prince's buttons and the hearts effect over him
"""

from scenelib import (HEADER_SIZE, INK, STRETCH, button, button_obj, call, click_sound, close_button, comp,
                      header_ribbon, image, image_obj, menu_call, obj, popup, rect, text)
import unlock_parts

SHOP = "Canvas/ShopMenu"
OFFER_WALL = "Canvas/PopUps/PopUpCrossPromotionOfferWall"
INTERSTITIAL = "Canvas/PopUps/PopUpInterstitial"
RATE = "Canvas/PopUps/PopUpRate"
SPECIAL_OFFER = "Canvas/PopUps/PopUpSpecialOffer"

# popupType per scene: (nothing open, shop open, message over the shop)
STATES = {"Main": (1, 6, 7), "DressUp": (1, 3, 4), "BoySelection": (1, 3, 4)}
MAIN_STATES = {OFFER_WALL: 2, INTERSTITIAL: 3, RATE: 4, SPECIAL_OFFER: 5}

# The prince display of "BoySelection". The girl stands left of centre and the prince beside her, both at
# one scale on one podium; his buttons run down the right-hand edge.
PRINCES = 4
PRINCE_BACKGROUNDS = ["bg/boy_selection", "bg/boy_selection_2", "bg/boy_selection_3"]
CHARACTER_SCALE = 0.82
GIRL_POS = (-215, 30)
# prince/prince_N: the girl's canvas with 60 px above it for a crown. His feet are where hers are in her
# canvas, so his centre sits higher by half of that, at the scale both are drawn.
PRINCE_SIZE = (600, 1460)
PRINCE_POS = (200, GIRL_POS[1] + round((PRINCE_SIZE[1] - 1400) / 2 * CHARACTER_SCALE))
PODIUM = {"pos": (0, -560), "size": (960, 150)}
HEART_TEXTURES = ["ui/particle_heart_%d" % i for i in range(1, 5)]


def open_calls(path, state):
    return [click_sound(), menu_call("ShowPopUpMenu", path), menu_call("ChangePopUpType", state)]


def close_calls(path, state):
    return [menu_call("ClosePopUpMenu", path), menu_call("ChangePopUpType", state)]


def round_button(name, pos, icon, calls, caption=None, size=150, badge=None, anchor="bottom", icon_size=(96, 96),
                 extra_components=None):
    """A round button with an icon, a caption under it and perhaps the video badge of a rewarded ad."""
    kids = []
    if caption:
        # No wider than the row's step, so neighbours' words never run into each other; a longer word
        # in another language is drawn smaller.
        kids.append(obj("Caption", rect=rect("bottom", pos=(0, -34), size=(184, 50)),
                        components=[dict(text(caption, 36, INK, bold=True), wrap=False, bestFit=True)]))
    if badge:
        kids.append(image_obj("Badge", "menus/badge_video", rect("bottom-left", pos=(18, 16), size=(64, 48))))
    return button_obj(name, rect(anchor, pos=pos, size=(size, size)), "ui/button_round", calls, icon=icon,
                      icon_size=icon_size, children=kids, extra_components=extra_components)


# ---------------------------------------------------------------- Main

def main_menu_buttons():
    """The row under PLAY: the shop, more games, the new game, rating and the gift, each opening its
    pop-up; the privacy policy link at the very bottom."""
    row = [
        ("ShopButton", "menus/icon_shop", SHOP, STATES["Main"][1], "Shop"),
        ("MoreGamesButton", "menus/icon_more_games", OFFER_WALL, MAIN_STATES[OFFER_WALL], "Games"),
        ("NewGameButton", "ui/icon_hearts", INTERSTITIAL, MAIN_STATES[INTERSTITIAL], "New!"),
        ("RateButton", "menus/icon_rate", RATE, MAIN_STATES[RATE], "Rate us"),
        ("GiftButton", "menus/icon_gift", SPECIAL_OFFER, MAIN_STATES[SPECIAL_OFFER], "Gift"),
    ]
    step = 190
    x0 = -step * (len(row) - 1) / 2
    # The new game is the remote document's: until one has come in, its button is faded and takes no press.
    gated = {"NewGameButton": [comp("CanvasGroup"), comp("PromotedGameButton")]}
    buttons = [round_button(name, (x0 + k * step, 230), icon, open_calls(path, state), caption,
                            extra_components=gated.get(name))
               for k, (name, icon, path, state, caption) in enumerate(row)]
    # The gift's pop-up says when the countdown's gift is ready, and takes it once it is (GiftOffer).
    buttons.append(obj("PrivacyButton", rect=rect("bottom", pos=(0, 42), size=(300, 64)),
                       components=[image("ui/label_bg"), button([click_sound(), menu_call("OpenPrivacyPolicyLink")])],
                       children=[obj("Caption", rect=STRETCH, components=[text("Privacy policy", 30, INK, bold=True)])]))
    return buttons


def offer_wall_popup(place):
    """More games from the studio: four tiles, and the way out. place(size): where its window hangs."""
    # Each tile opens its game's store page from the settings; one without an address is faded.
    tiles = []
    for k in range(4):
        x, y = (-190 if k % 2 == 0 else 190), (170 if k < 2 else -170)
        path = OFFER_WALL + "/AnimationHolder/Body/Games/Game%d" % k
        tiles.append(button_obj("Game%d" % k, rect("center", pos=(x, y), size=(300, 300)), "menus/game_%d" % k,
                                [click_sound(), call(path, "OfferWallTile", "OpenStorePage")],
                                extra_components=[comp("CanvasGroup"), comp("OfferWallTile", index=k)]))
    body = [
        header_ribbon("HeaderHolder", "More games", rect("top", pos=(0, 0), size=HEADER_SIZE), text_name="TextHeader"),
        obj("Games", rect=rect("center", pos=(0, 60), size=(760, 700)), children=tiles),
        obj("TextMessage", rect=rect("bottom", pos=(0, 150), size=(740, 120)),
            components=[text("New games from Quillbrook are on their way!", 40, INK)]),
        close_button(OFFER_WALL, [menu_call("ChangePopUpType", STATES["Main"][0])]),
    ]
    return popup("PopUpCrossPromotionOfferWall", body, size=(900, 1080), holder_pos=place((900, 1080)))


def main_popups(place):
    return [offer_wall_popup(place)]


# ---------------------------------------------------------------- shops

def _offer(name, y, icon, title, calls, video, button_components=None):
    """One row of a shop: what it offers, and the button that takes it (with button_components on it)."""
    return obj(name, rect=rect("center", pos=(0, y), size=(760, 190)),
               components=[image("ui/popup_text_bg", raycast=False)],
               children=[
                   image_obj("Icon", icon, rect("left", pos=(100, 0), size=(140, 140))),
                   obj("Title", rect=rect("left", pos=(330, 0), size=(270, 120)),
                       components=[text(title, 44, INK, bold=True)]),
                   button_obj("Button", rect("right", pos=(-110, 0), size=(180, 120)), "ui/button_wide",
                              [click_sound()] + calls, caption=None if video else "Get", caption_size=46,
                              icon="menus/badge_video" if video else None, icon_size=(96, 72),
                              extra_components=button_components),
               ])


def _offers(scene):
    """(name, icon, title, calls, video) for each shop's rows. A shop offers only what it can give: no
    row stands for something the game cannot do yet (playing without ads)."""
    closed, _shop, _message = STATES[scene]
    # The free gift's video pays coins into the purse when the ad grants its reward (VideoGift on its button).
    gift = ("OfferGift", "menus/icon_gift", "A free gift", [call(None, "VideoGift", "Watch")], True,
            [comp("VideoGift", coins=100)])
    if scene == "Main":
        # "New girls" unlocks one of the locked clothes when its video grants the reward.
        items, icons = unlock_parts.locked_items_from_file()
        return [gift,
                ("OfferGirls", "icons/hair_04", "New girls", [call(None, "RandomUnlock", "WatchVideo")], True,
                 [comp("RandomUnlock", items=items, icons=icons, names=unlock_parts.locked_names_from_file())])]
    if scene == "DressUp":
        # "New dresses" unlocks one of the locked dresses when its video grants the reward.
        dresses, dress_icons = unlock_parts.locked_items_from_file(categories=["dress"])
        _closed, shop_open, message_over = STATES[scene]
        return [("OfferItems", dress_icons[0], "New dresses", [call(None, "RandomUnlock", "WatchVideo")], True,
                 [comp("RandomUnlock", items=dresses, icons=dress_icons,
                       names=unlock_parts.locked_names_from_file(categories=["dress"]), relay="item",
                       shopOpenState=shop_open,
                       messageOverShopState=message_over)]),
                gift]
    # The shop of BoySelection has no message: that scene's message pop-up also tells of saved pictures.
    # Its prince comes on beside the girl as the video starts, and the shop makes way for him.
    prince = PRINCES - 1
    return [("OfferPrince", "prince/head_%d" % prince, "A new prince",
             [call(PRINCE_BUTTON % prince, "PrinceLock", "Tap")] + close_calls(SHOP, closed), True),
            gift]


def shop_menu(scene, place=lambda size: (0, 0)):
    """"ShopMenu" below "Canvas": a pop-up of offers. place(size): where its window hangs."""
    closed, _shop, _message = STATES[scene]
    rows = _offers(scene)
    # The purse sits under the rows, in a band of its own at the bottom of the window.
    purse_band = 110
    top = 110 * (len(rows) - 1) + purse_band / 2
    body = [header_ribbon("HeaderHolder", "Shop", rect("top", pos=(0, 0), size=HEADER_SIZE), text_name="TextHeader")]
    body += [_offer(row[0], top - 220 * k - 10, *row[1:]) for k, row in enumerate(rows)]
    body.append(close_button(SHOP, [menu_call("ChangePopUpType", closed)]))
    body.append(unlock_parts.purse_chip(SHOP + "/AnimationHolder/Body/PurseChip",
                                          rect("bottom", pos=(0, 150), size=(300, 96))))
    size = (900, 320 + 220 * len(rows) + purse_band)
    return popup("ShopMenu", body, size=size, holder_pos=place(size))


def with_interstitial(button_):
    """A button on the way to the contest also shows an interstitial ad, which covers the scene change."""
    next(c for c in button_["components"] if c["class"] == "Button")["onClick"].append(menu_call("ShowInterstitial", 0))
    return button_


def shop_button(scene, anchor, pos):
    return round_button("ShopButton", pos, "menus/icon_shop", open_calls(SHOP, STATES[scene][1]), anchor=anchor,
                        size=160)


def message_ok_calls(scene):
    """In a scene whose only message is the shop's, closing it leaves the shop open again."""
    return [menu_call("ChangePopUpType", STATES[scene][1])]


# ---------------------------------------------------------------- the prince

def prince_panel():
    """"Panel/Bg": the backdrop "BgImage" (ChangePrinceBG puts the next of PRINCE_BACKGROUNDS on it), the
    podium both stand on, and "Prince" with one child per prince, the first one shown."""
    princes = [image_obj("Prince%d" % k, "prince/prince_%d" % k, STRETCH, active=k == 0) for k in range(PRINCES)]
    bg = obj("Bg", rect=STRETCH, children=[
        obj("BgImage", rect=STRETCH, components=[image(PRINCE_BACKGROUNDS[0], raycast=False)]),
        image_obj("Podium", "dressup/podium", rect("center", pos=PODIUM["pos"], size=PODIUM["size"])),
        obj("Prince", rect=rect("center", pos=PRINCE_POS, size=PRINCE_SIZE, scale=CHARACTER_SCALE),
            children=princes),
    ])
    return obj("Panel", rect=STRETCH, children=[bg])


PRINCE_BUTTON = "Canvas/PrinceMenu/PrinceButton%d"


def prince_menu():
    """The prince's buttons down the right-hand edge: one per prince (the last one is shown after a
    video), the next background, and the hearts."""
    buttons = []
    y = 430
    for k in range(PRINCES):
        video = k == PRINCES - 1
        # The last prince comes with a rewarded video until one has granted him (PrinceLock), then stays.
        calls = [call(PRINCE_BUTTON % k, "PrinceLock", "Tap")] if video else [menu_call("ChangePrince", k)]
        b = round_button("PrinceButton%d" % k, (-95, y), "prince/head_%d" % k, [click_sound()] + calls,
                         anchor="right", size=140, badge=video, icon_size=(118, 118))
        if video:
            b["components"].append(comp("PrinceLock", prince=k, badge=PRINCE_BUTTON % k + "/Badge"))
        buttons.append(b)
        y -= 150
    buttons.append(round_button("BackgroundButton", (-95, y), "ui/icon_background",
                                [click_sound(), menu_call("ChangePrinceBG")], anchor="right", size=140))
    y -= 150
    buttons.append(round_button("HeartsButton", (-95, y), "ui/icon_hearts",
                                [click_sound(), menu_call("ParticlesPrinceOn")], anchor="right", size=140))
    return obj("PrinceMenu", rect=STRETCH, children=buttons)


def hearts():
    """Hearts rising between the girl and the prince, in one of four colours each time."""
    return obj("HeartsParticles", rect=rect("center", pos=(0, -60), size=(100, 100)),
               components=[comp("ParticleSystem", rate=9, lifetime=2.6, startSize=90, startSpeed=330, spread=38,
                                gravity=-60, looping=True),
                           comp("ImageHolderForParticles", ImagesForParticle=HEART_TEXTURES)])
