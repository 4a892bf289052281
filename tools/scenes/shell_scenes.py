#!/usr/bin/env python3
"""Generates the app shell's scenes: Intro, Splash, Main, LoadingTransition and Contest (built by
contest_parts.py), the shared curtain and panel animators, and, until
tools/scenes/dressup_scenes.py exists, simple stand-ins for GirlSelection, DressUp and
BoySelection so the whole chain can be walked.

    python3 tools/scenes/shell_scenes.py [--content DIR]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import ads_parts  # noqa: E402
import backkey_parts  # noqa: E402
import contest_parts  # noqa: E402
from scenelib import (DIM, GOLD, HEADER_SIZE, HEIGHT, INK, MESSAGE_POPUP, MESSAGE_POPUP_SIZE, SCENE_NUMBERS,  # noqa: E402
                      STRETCH, WHITE,
                      background, button, button_obj, call, click_sound, close_button, comp, content_dir_from_args,
                      event_system, header_ribbon, home_button, image, image_obj, menu_call, menu_canvas, next_button,
                      obj, panel, play_caption, popup, rect, text, title_banner, write_scene, write_shared_animators,
                      PANEL)

import rewards_parts  # noqa: E402
import theme_parts  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

# The sound manager's sources: (child name, field, clip, loop, volume).
SOUNDS = [
    ("ButtonClick", "buttonClick", "click", False, 0.9),
    ("GameplayMusic", "gameplayMusic", "music", True, 0.55),
    ("ChangeCloath", "changeCloath", "clothes_change", False, 0.8),
    ("PhotoShutter", "photoShutter", "shutter", False, 0.9),
    ("CategorySelection", "categorySelection", "category", False, 0.8),
    ("SpecialOffer", "specialOffer", "special_offer", False, 0.9),
    ("Successful", "successful", "success", False, 0.9),
]

PLUM = [0.55, 0.2, 0.5, 1]
LOGO_TIME = 2.2  # how long the studio logo shows before the splash opens


def sound_manager():
    sources = [obj(name, components=[comp("AudioSource", clip=clip, loop=loop or None, volume=volume)])
               for name, _field, clip, loop, volume in SOUNDS]
    fields = {field: "SoundManager/" + name for name, field, _clip, _loop, _vol in SOUNDS}
    return obj("SoundManager", components=[{"class": "SoundManager", "fields": fields}], children=sources)


def intro(content):
    # The studio logo fades in, holds, and its animation's last event opens the splash.
    logo_anim = {
        "default": "Show",
        "states": {"Show": {
            "duration": LOGO_TIME,
            "tracks": {"alpha": [[0, 0], [0.5, 1], [1.8, 1], [LOGO_TIME, 0.85]],
                       "scale": [[0, 0.88], [0.6, 1.0], [LOGO_TIME, 1.03]]},
            "events": [{"time": LOGO_TIME, "class": "IntroLoading", "call": "LoadSpashScreen"}],
        }},
    }
    objects = [
        background("intro/background"),
        # "presents" is part of the logo, so that it fades in with it instead of showing first on its own.
        obj("Logo", rect=rect("center", pos=(0, 80), size=(640, 400)),
            components=[image("intro/logo", raycast=False), comp("CanvasGroup"),
                        comp("Animator", controller="intro_logo"), comp("IntroLoading")],
            children=[obj("Presents", rect=rect("center", pos=(0, -310), size=(700, 80)),
                          components=[text("presents", 44, INK)])]),
        # These survive every later scene load.
        obj("GlobalVariables", components=[comp("GlobalVariables")]),
        sound_manager(),
    ] + ads_parts.managers()
    write_scene("Intro", objects, animators={"intro_logo": logo_anim, **ads_parts.animators()},
                comment="The first scene: the studio logo, then the splash. Holds the objects that live for the whole run.",
                content_dir=content)


STAR_COUNT = 16
STAR_STEP = 58


def splash(content):
    def star_x(i):
        return (i - (STAR_COUNT - 1) / 2.0) * STAR_STEP

    slots = [image_obj("Slot%d" % i, "splash/star_off", rect("center", pos=(star_x(i), 0), size=(56, 56)))
             for i in range(STAR_COUNT)]
    stars = [image_obj("Star%d" % i, "splash/star_on", rect("center", pos=(star_x(i), 0), size=(56, 56)), active=False)
             for i in range(STAR_COUNT)]
    objects = [
        background("splash/background"),
        obj("Title", rect=rect("center", pos=(0, 330), size=(900, 360)), components=[image("splash/title", raycast=False)]),
        obj("ProgressBar", rect=rect("bottom", pos=(0, 330), size=(960, 90)),
            components=[image("splash/progress_frame", raycast=False)],
            children=[
                # The counter is not drawn into the fill: the stars are the visible progress.
                image_obj("ProgressSprite", "splash/progress_fill", rect("center", size=(932, 64)), color=[1, 1, 1, 0.35]),
                obj("StarSlots", rect=STRETCH, children=slots),
                obj("StarsHolder", rect=STRETCH, children=stars),
            ]),
        obj("LoadingText", rect=rect("bottom", pos=(0, 450), size=(900, 90)),
            components=[text("Loading...", 54, PLUM, bold=True)]),
        obj("SplashScene", components=[comp("SplashScene", StarsHolder="ProgressBar/StarsHolder")]),
    ] + rewards_parts.splash_objects()
    write_scene("Splash", objects, comment="Counts the launch, lights sixteen stars and opens Main.", content_dir=content)


def loading_transition(content):
    # Shows the closed curtain, as the previous scene ended and the next one begins.
    objects = [
        obj("Background", rect=STRETCH, components=[image("ui/curtain", raycast=False)]),
        image_obj("Logo", "ui/curtain_logo", rect("center", pos=(0, 80), size=(520, 400))),
        obj("Text", rect=rect("center", pos=(0, -220), size=(800, 100)), components=[text("Loading...", 56, WHITE, bold=True)]),
        obj("Loading", components=[comp("Loading")]),
    ]
    write_scene("LoadingTransition", objects, comment="Opens the scene whose number the last scene change stored.",
                content_dir=content)


# Main's title carries a "DRESS UP" ribbon of its own: a pop-up's header ribbon laid over it made two
# ribbons in one. Main's pop-ups hang from this line (pixels from the top of the screen), so that their
# headers sit clear below the title's ribbon.
MAIN_POPUP_TOP = 700


def main_popup_pos(size):
    """Where a Main pop-up of that size sits (its window's offset from the screen's centre)."""
    return (0, HEIGHT // 2 - MAIN_POPUP_TOP - size[1] // 2)


def header_text(value):
    return header_ribbon("HeaderHolder", value, rect("top", pos=(0, 0), size=HEADER_SIZE), text_name="TextHeader")


def body_text(value, y=40, height=300, size=50):
    return obj("ContentHolder", rect=rect("center", pos=(0, y), size=(780, height)),
               components=[image("ui/popup_text_bg", raycast=False)],
               children=[obj("TextMessage", rect=rect("stretch", size=(-70, -50)), components=[text(value, size, INK)])])


def special_offer_popup():
    """The special offer is the countdown's gift (GiftOffer): while the countdown runs it says when the gift
    will be ready and OK closes it; once it has run out it names the gift's coins and TAKE collects them."""
    path = "Canvas/PopUps/PopUpSpecialOffer"
    body_path = path + "/AnimationHolder/Body"
    close = [menu_call("ChangePopUpType", 1)]
    body = [
        header_text("Your gift"),
        image_obj("Gift", "main/gift", rect("center", pos=(0, 150), size=(180, 180))),
        obj("ContentHolder", rect=rect("center", pos=(0, -60), size=(780, 220)),
            components=[image("ui/popup_text_bg", raycast=False)],
            children=[obj("TextMessage", rect=rect("stretch", size=(-70, -40)), components=[text("", 50, INK)])]),
        button_obj("ButtonOk", rect("bottom", pos=(0, 105), size=(360, 140)), "ui/button_wide",
                   [click_sound(), call(path, "GiftOffer", "Take")], caption="OK", caption_size=60),
        close_button(path, close),
    ]
    # On in the content: the first frame switches it off, and the third launch brings it back. It comes on
    # by activation, not through ShowPopUpMenu, so its own controller raises "IsOpen" as it appears: its
    # close buttons then play the closing animation like every other pop-up's.
    offer = popup("PopUpSpecialOffer", body, active=True, controller="popup_shown",
                  holder_pos=main_popup_pos((900, 760)))
    offer["components"].append(comp("GiftOffer", timer="GiftTimer", message=body_path + "/ContentHolder/TextMessage",
                                    buttonCaption=body_path + "/ButtonOk/Caption"))
    return offer


def popup_shown_animator():
    """The panel controller for a pop-up that is switched on directly: it opens as it appears and sets its
    own "IsOpen" flag, which ClosePopUpMenu then clears."""
    c = {k: v for k, v in PANEL.items() if k != "comment"}
    states = dict(c["states"])
    states["Appear"] = dict(states["Open"], events=[{"time": 0, "class": "Menu", "call": "SetIsOpen", "arg": True}])
    c["states"] = states
    c["default"] = "Appear"
    return c


def interstitial_popup():
    path = "Canvas/PopUps/PopUpInterstitial"
    close = [menu_call("ChangePopUpType", 1)]
    body = [
        header_text("New game!"),
        # The promoted game's picture arrives with the remote document; until then the frame shows a line.
        obj("GameImageFrame", rect=rect("center", pos=(0, 40), size=(700, 420)),
            components=[image("ui/popup_text_bg", raycast=False)],
            children=[obj("Text", rect=rect("stretch", size=(-80, -60)),
                          components=[text("A brand new game from Quillbrook!", 50, INK)]),
                      obj("GameImage", rect=rect("center", size=(640, 360)), components=[comp("RawImage")])]),
        # Opens the promoted game; faded until the remote document has named one.
        button_obj("ButtonPlay", rect("bottom", pos=(0, 105), size=(460, 150)), "ui/button_wide",
                   [click_sound(), call(path + "/AnimationHolder/Body/ButtonPlay", "PromotedGameButton", "OpenPromotedGame")],
                   caption="PLAY", caption_size=60,
                   extra_components=[comp("CanvasGroup"),
                                     comp("PromotedGameButton",
                                          picture=path + "/AnimationHolder/Body/GameImageFrame/GameImage")]),
        close_button(path, close),
    ]
    return popup("PopUpInterstitial", body, size=(900, 860), holder_pos=main_popup_pos((900, 860)))


def rate_popup():
    path = "Canvas/PopUps/PopUpRate"
    stars = []
    for i in range(1, 6):
        x = (i - 3) * 130
        stars.append(obj("StarBG%d" % i, rect=rect("center", pos=(x, 0), size=(110, 110)),
                         components=[image("main/rate_star_off"),
                                     button([click_sound(), call(path, "Rate", "RateClicked", i)])],
                         children=[obj("Star%d" % i, rect=STRETCH,
                                       components=[image("main/rate_star_on", raycast=False, enabled=False)])]))
    body = [
        header_text("Rate us"),
        obj("ContentHolder", rect=rect("stretch", size=(-80, -300)), children=[
            obj("TextMessage", rect=rect("top", pos=(0, -50), size=(780, 140)),
                components=[text("Do you enjoy Velmora? Tell us with a few stars!", 48, INK)]),
            obj("StarsHolder", rect=rect("center", pos=(0, -70), size=(700, 130)), children=stars),
        ]),
        # The prompt's own buttons leave the back-key state as it is.
        button_obj("ButtonNoThanks", rect("bottom", pos=(0, 105), size=(460, 150)), "ui/button_wide",
                   [click_sound(), call(path, "Rate", "NoThanks")], caption="Not now", caption_size=54),
    ]
    rate = popup("PopUpRate", body, size=(900, 760), holder_pos=main_popup_pos((900, 760)))
    rate["components"].append(comp("Rate"))
    return rate


LANGUAGES = [("en", "English"), ("es", "Español"), ("pt_BR", "Português (Brasil)"), ("fr", "Français"),
             ("de", "Deutsch"), ("ru", "Русский"), ("tr", "Türkçe")]
LANGUAGE_STATE = 9  # the back-key state while the list is open
LANGUAGE_POPUP_SIZE = (900, 1120)


def language_button():
    """The round button beside the sound switch that opens the language list; its caption names the language.
    It keeps to the top row, clear of the contest badge under the sound switch."""
    path = "Canvas/MainMenu/LanguageButton"
    return button_obj("LanguageButton", rect("top-right", pos=(-290, -110), size=(140, 140)), "ui/button_round",
                      [click_sound(), menu_call("ShowPopUpMenu", "Canvas/PopUps/PopUpLanguage"),
                       menu_call("ChangePopUpType", LANGUAGE_STATE)],
                      caption="", caption_size=50,
                      extra_components=[comp("LanguageChoice", caption=path + "/Caption")])


def language_popup():
    """The list of languages, each named in itself; a choice switches every text and closes the list."""
    path = "Canvas/PopUps/PopUpLanguage"
    choice = "Canvas/MainMenu/LanguageButton"
    close = [menu_call("ChangePopUpType", 1)]
    rows = []
    for i, (code, name) in enumerate(LANGUAGES):
        rows.append(button_obj("Language_" + code, rect("top", pos=(0, -185 - i * 124), size=(620, 108)),
                               "ui/button_wide",
                               [click_sound(), call(choice, "LanguageChoice", "Choose", code),
                                menu_call("ClosePopUpMenu", path)] + close,
                               caption=name, caption_size=50))
    body = [header_text("Language")] + rows + [close_button(path, close)]
    return popup("PopUpLanguage", body, size=LANGUAGE_POPUP_SIZE, holder_pos=main_popup_pos(LANGUAGE_POPUP_SIZE))


def main_scene(content):
    menu = panel("MainMenu", [
        obj("Title", rect=rect("top", pos=(0, -400), size=(900, 440)), components=[image("main/title", raycast=False)]),
        button_obj("PlayButton", rect("bottom", pos=(0, 430), size=(520, 180)), "ui/button_play",
                   [click_sound(), menu_call("LoadSceneForward", SCENE_NUMBERS["GirlSelection"])], children=[play_caption()]),
        button_obj("SoundButton", rect("top-right", pos=(-110, -110), size=(160, 160)), "ui/button_round",
                   [call("Canvas/MainMenu/SoundButton", "SoundSettings", "SoundOnOff")], icon="ui/icon_sound_on",
                   extra_components=[comp("SoundSettings", SoundOn="ui/icon_sound_on", SoundOff="ui/icon_sound_off")]),
        theme_parts.badge("Canvas/MainMenu/ThemeBadge", rect("top-right", pos=(-185, -250), size=(330, 80))),
        language_button(),
    ] + backkey_parts.main_menu_buttons())
    # The backdrop is a root of its own, so that the gift countdown lies between it and the menu.
    canvas = menu_canvas("Main", [menu, backkey_parts.shop_menu("Main", main_popup_pos)],
                         current_menu="Canvas/MainMenu", disabled=["Canvas/PopUps/PopUpSpecialOffer"],
                         popups=[special_offer_popup(), interstitial_popup(), rate_popup(), language_popup()] +
                         backkey_parts.main_popups(main_popup_pos),
                         message_ok_calls=backkey_parts.message_ok_calls("Main"),
                         message_holder_pos=main_popup_pos(MESSAGE_POPUP_SIZE))
    roots = [background("bg/main")] + rewards_parts.main_under_menu() + [canvas] + rewards_parts.main_over_menu()
    write_scene("Main", roots + [event_system()], animators=dict(popup_shown=popup_shown_animator(),
                                                                 **rewards_parts.main_animators()),
                comment="The main menu.", content_dir=content)


def stand_in(content, scene, title, backdrop, forward):
    """A simple scene on the chain: title, a way home and a way on."""
    children = [background(backdrop), title_banner(title), home_button()]
    children.append(obj("Card", rect=rect("center", pos=(0, 60), size=(700, 1000)),
                        components=[image("ui/select_frame", raycast=False)],
                        children=[obj("Text", rect=rect("center", size=(560, 300)),
                                      components=[text(title, 64, INK, bold=True)])]))
    if forward:
        children.append(next_button(forward))
    write_scene(scene, [menu_canvas(scene, children), event_system()], content_dir=content)


def contest(content):
    contest_parts.build(content)


def main(argv):
    content = content_dir_from_args(argv)
    write_shared_animators(content)
    intro(content)
    splash(content)
    loading_transition(content)
    main_scene(content)
    contest(content)
    # Stand-ins until the dress-up scenes have their own generator.
    if not os.path.exists(os.path.join(HERE, "dressup_scenes.py")):
        stand_in(content, "GirlSelection", "Choose your girl", "bg/girl_selection", "DressUp")
        stand_in(content, "DressUp", "Dress up", "bg/dressup", "BoySelection")
        stand_in(content, "BoySelection", "Meet the prince", "bg/boy_selection", "Contest")


if __name__ == "__main__":
    main(sys.argv[1:])
