#!/usr/bin/env python3
"""Builds the "Contest" scene (shell_scenes.py calls build(); it can also run on its own):

- the stage, and after two seconds the judges at their table, raising their score cards (or first the
  offer of a rewarded video for better odds, "Canvas/PopUpDialog");
- the judges' animation ends with the event that builds the leaderboard (AnimEvents.ShowLeaderBoard on
  the judges' object): the podium with its three places, the player's girl and two rivals dressed from the
  wardrobe's lists, their names on plates that arrive one by one, sparkles and the way back to "Main";
- the day's theme (ContestTheme, theme_parts.py): the stars of the player's look come under her plate with
  it, and the prize pays a bonus for them.

    python3 tools/scenes/contest_parts.py [--content DIR]

Drawing order is the order of the roots. The names are roots of their own ("Name1Holder/Text" ...), so the
stage and the leaderboard form the first root, "Stage", the names come next, and "Canvas" (the buttons,
the offer, the loading curtain) last, over everything. "Canvas/Bg" holds the Contest behaviour and draws
nothing itself. The Contest's sprite lists come from content/wardrobe.json, like the wardrobe's.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import colour_parts  # noqa: E402
import judges_parts  # noqa: E402
import theme_parts  # noqa: E402
from look_parts import EMPTY_ITEM  # noqa: E402
from dressup_scenes import (SLOT_OBJECTS, bodies, girl_figure, girl_look, item_list, load_layout,  # noqa: E402
                            load_wardrobe)
from scenelib import (HEADER_SIZE, HEIGHT, INK, SCENE_NUMBERS, STRETCH, WHITE, background, button_obj,  # noqa: E402
                      icon_button_caption,
                      call, click_sound, comp, content_dir_from_args, event_system, header_ribbon, home_button,
                      image, image_obj, menu_call, menu_canvas, obj, popup, rect, text, title_banner, write_scene)

CONTEST = "Canvas/Bg"
STAGE = "Stage"
JUDGES = STAGE + "/WaitForJudges"
HOLDER = STAGE + "/PrincessHolder"
DIALOG = "Canvas/PopUpDialog"

# The eleven images of a figure, in the Contest's order, with the figure's slot each one draws.
FIGURE_PARTS = [
    ("BackHairObject", "backHair"), ("FrontHairObject", "frontHair"), ("LeftPamObject", "PamPamLeft"),
    ("RightPamObject", "PamPamRight"), ("ShirtObject", "shirt"), ("PantsObject", "pants"),
    ("DressObject", "dress"), ("LeftSockObject", "sockLeft"), ("RightSockObject", "sockRight"),
    ("LeftShoeObject", "shoeLeft"), ("RightShoeObject", "shoeRight"),
]


def y_up(top):
    """A centre-anchored y from a distance below the top of the canvas."""
    return HEIGHT / 2 - top


# ---------------------------------------------------------------- the judges

JUDGES_TOP = 260           # the panel's top edge, under the title
JUDGES_SIZE = (1000, 470)
JUDGE_X = (-310, 0, 310)
JUDGE_SIZE = (230, 380)    # the sprites' own size
SCORES = ("contest/score_9", "contest/score_10", "contest/score_10")
CARD_SIZE = (133, 175)     # the cards at 0.7
CARD_UP, CARD_DOWN = 45, -120   # a card raised, and hidden behind the table
CARD_TIMES = (0.15, 0.45, 0.75)  # after the verdict, when each judge raises her card
SCORING_TIME = 3.0               # the judges have scored: the leaderboard comes, then their cards


def _card_x(i):
    return JUDGE_X[i] + 118


def judges_panel(wardrobe_cards):
    kids = []
    for i, x in enumerate(JUDGE_X):
        kids.append(image_obj("Judge%d" % (i + 1), "contest/judge_%d" % i,
                              rect("center", pos=(x, 35), size=JUDGE_SIZE)))
    for i in range(3):
        kids.append(image_obj("Card%d" % (i + 1), SCORES[i], rect("center", pos=(_card_x(i), CARD_DOWN), size=CARD_SIZE)))
    kids.append(image_obj("Table", "contest/judges_table", rect("bottom", pos=(0, 115), size=(1000, 230))))
    kids.append(obj("Caption", rect=rect("center", pos=(0, -420), size=(960, 140)),
                    components=[text("The judges are choosing\nthe winner...", 56, WHITE, bold=True)]))
    # While they choose (SCORING_TIME), the pictures of the leaderboard's lists are read, so that the frame
    # that builds it does not wait for them.
    return obj("WaitForJudges", rect=rect("top", pos=(0, -JUDGES_TOP - JUDGES_SIZE[1] / 2), size=JUDGES_SIZE),
               active=False, components=[comp("Animator", controller="judges"), comp("AnimEvents"), wardrobe_cards,
                                         comp("ReadAhead", objects=[CONTEST])],
               children=kids)


def judges_animator():
    # While they choose, their cards stay behind the table; once the leaderboard stands (the first event),
    # the second event has them raise the cards that follow the place the player drew.
    tracks = {"alpha": [[0, 0], [0.35, 1]], "scale": [[0, 0.85], [0.35, 1.04], [0.5, 1]],
              "Caption:active": [[0, True], [SCORING_TIME, False]]}
    raise_cards = {}
    for i, t in enumerate(CARD_TIMES):
        x = _card_x(i)
        tracks["Card%d:position" % (i + 1)] = [[0, [x, CARD_DOWN]]]
        raise_cards["Card%d:position" % (i + 1)] = [[0, [x, CARD_DOWN]], [t, [x, CARD_DOWN]],
                                                    [t + 0.25, [x, CARD_UP + 14]], [t + 0.35, [x, CARD_UP]]]
    # The animation ends once its events have fired; its last keys hold (caption gone).
    return {"default": "Scoring",
            "states": {"Scoring": {"duration": SCORING_TIME + 0.2, "tracks": tracks,
                                   "events": [{"time": SCORING_TIME, "class": "AnimEvents", "call": "ShowLeaderBoard"},
                                              {"time": SCORING_TIME + 0.05, "class": "JudgesCards",
                                               "call": "ShowVerdict"}]},
                       "Verdict": {"duration": CARD_TIMES[-1] + 0.4, "tracks": raise_cards}}}


# ---------------------------------------------------------------- the podium

PODIUM_BOTTOM = 1680          # room under the steps for the judges' line
STEP_W, STEP_TOP = 330, 46     # contest/podium_N: width and top face (tools/art/contest_art.py)
STEP_FRONT = {1: 300, 2: 236, 3: 190}
STEP_X = {1: 0, 2: -340, 3: 340}
FIGURE_SCALE = 0.5
FEET = 1380                    # the soles' line in the girl's canvas (of 1400)


def step_top(place):
    """Distance of a step's top face from the top of the canvas."""
    return PODIUM_BOTTOM - (STEP_TOP + STEP_FRONT[place] + 12)


def figure(place, wardrobe, layout, rival_girl, content):
    feet = step_top(place) + STEP_TOP * 0.6
    centre = feet - (FEET - layout["canvas"]["h"] / 2) * FIGURE_SCALE
    # Each figure wears its own colours until the leaderboard says whose look it is.
    path = "%s/Figure%d" % (HOLDER, place)
    return girl_figure("Figure%d" % place, layout, girl_look(wardrobe, rival_girl),
                       rect("center", pos=(STEP_X[place], y_up(centre))), scale=FIGURE_SCALE,
                       components=[colour_parts.look_colours(path, SLOT_OBJECTS, player=False, content=content)])


def princess_holder(wardrobe, layout, content):
    steps = []
    for place in (2, 1, 3):
        h = STEP_TOP + STEP_FRONT[place] + 12
        steps.append(image_obj("Step%d" % place, "contest/podium_%d" % place,
                               rect("center", pos=(STEP_X[place], y_up(PODIUM_BOTTOM - h / 2)), size=(STEP_W, h))))
    figures = [figure(place, wardrobe, layout, place - 1, content) for place in (1, 2, 3)]
    line = judges_parts.loved_line(y_up(PODIUM_BOTTOM + 30))
    return obj("PrincessHolder", rect=STRETCH, active=False, children=steps + figures + [line])


def sparkles():
    def emitter(name, x, top, sprite, rate, speed, spread, size=56):
        return obj(name, rect=rect("center", pos=(x, y_up(top)), size=(10, 10)),
                   components=[comp("ParticleSystem", playOnAwake=True, looping=True, rate=rate, lifetime=2.2,
                                    startSize=size, startSpeed=speed, spread=spread, gravity=-230,
                                    texture=sprite)])
    kids = [emitter("Winner", 0, step_top(1) + 20, "contest/sparkle", 9, 640, 28),
            emitter("Left", -430, 1700, "contest/sparkle", 5, 560, 22, 44),
            emitter("Right", 430, 1700, "contest/sparkle", 5, 560, 22, 44),
            emitter("Hearts", 0, step_top(1) + 20, "ui/particle_heart_1", 3, 520, 40, 48)]
    return obj("Sparkles", rect=STRETCH, active=False, children=kids)


# ---------------------------------------------------------------- the names

PLATE_SIZE = (300, 84)


def name_holder(place):
    centre = step_top(place) + 92  # on the step's front, above its rosette
    return obj("Name%dHolder" % place, rect=rect("center", pos=(STEP_X[place], y_up(centre)), size=PLATE_SIZE),
               components=[image("contest/name_plate", raycast=False)],
               children=[obj("Text", rect=rect("stretch", pos=(0, 3), size=(-30, -10)),
                             components=[text("", 44, INK, bold=True)])])


def names_animator():
    # The plates are roots of their own, reached from the scene root: third place first, the winner last.
    starts = {3: 0.0, 2: 0.35, 1: 0.75}
    hidden = {"/Name%dHolder:scale" % p: [[0, 0]] for p in (1, 2, 3)}
    arrival = {}
    for p, t in starts.items():
        arrival["/Name%dHolder:scale" % p] = [[0, 0], [t, 0], [t + 0.25, 1.18], [t + 0.4, 1]]
    # Once the winner's plate is up, the player's stars show under hers and her prize goes into the purse.
    return {"default": "Waiting",
            "states": {"Waiting": {"duration": 0, "tracks": hidden},
                       "NamesArrival": {"duration": 1.2, "tracks": arrival,
                                        "events": [{"time": 1.2, "class": "ContestTheme", "call": "ShowStars"},
                                                   {"time": 1.2, "class": "ContestPrize", "call": "Award"}]}}}


PRIZE_LINE = "Canvas/PrizeLine"
THEME = "NamesHolder/AnimationHolder"


def names_holder():
    prize = comp("ContestPrize", names=["Name%dHolder/Text" % p for p in (1, 2, 3)], prizes=[100, 50, 25],
                 coinsLine=PRIZE_LINE + "/Text", plate=PRIZE_LINE + "/Plate", theme=THEME)
    theme = theme_parts.contest_theme(CONTEST, ["Name%dHolder" % p for p in (1, 2, 3)])
    return obj("NamesHolder", rect=STRETCH, children=[
        obj("AnimationHolder", rect=STRETCH, components=[comp("Animator", controller="names"), theme, prize])])


def prize_line():
    """The player's coins, between the podium and the menu button, on a plate that comes with them."""
    return obj("PrizeLine", rect=rect("bottom", pos=(0, 146), size=(940, 56)), children=[
        obj("Plate", rect=STRETCH, active=False, components=[image("rewards/prize_plate", raycast=False)]),
        obj("Text", rect=STRETCH, components=[dict(text("", 34, [0.66, 0.42, 0.03, 1], bold=True), bestFit=True)])])


# ---------------------------------------------------------------- the offer and the canvas

def video_dialog():
    contest = lambda op: call(CONTEST, "Contest", op)  # noqa: E731
    body = [
        header_ribbon("HeaderHolder", "Better odds!", rect("top", pos=(0, 0), size=HEADER_SIZE), text_name="TextHeader"),
        image_obj("VideoIcon", "contest/video_offer", rect("center", pos=(0, 185), size=(260, 220))),
        obj("ContentHolder", rect=rect("center", pos=(0, -50), size=(780, 220)),
            components=[image("ui/popup_text_bg", raycast=False)],
            children=[obj("TextMessage", rect=rect("stretch", size=(-70, -40)),
                          components=[text("Watch a short video and the judges take a second look: a far better "
                                           "chance to win!", 44, INK)])]),
        button_obj("ButtonWatch", rect("bottom", pos=(-190, 110), size=(360, 140)), "contest/button_watch",
                   [click_sound(), contest("WatchVideo")], children=[icon_button_caption("WATCH", 360, 140, 50, lip=12)]),
        button_obj("ButtonNoThanks", rect("bottom", pos=(200, 110), size=(340, 140)), "ui/button_wide",
                   [click_sound(), contest("DeclineVideo")], caption="No thanks", caption_size=48),
    ]
    return popup("PopUpDialog", body, size=(900, 860))


def contest_component(wardrobe):
    fig = lambda place, slot: "%s/Figure%d/%s" % (HOLDER, place, SLOT_OBJECTS[slot])  # noqa: E731
    fields = dict(
        PamPams=item_list(wardrobe, "PamPamLeft"), BackHear=item_list(wardrobe, "backHair"),
        FrontHear=item_list(wardrobe, "frontHair"), Shirt=item_list(wardrobe, "shirt"),
        Pants=item_list(wardrobe, "pants"), Dress=item_list(wardrobe, "dress"),
        LeftSock=item_list(wardrobe, "sockLeft"), RightSock=item_list(wardrobe, "sockRight"),
        LeftShoe=item_list(wardrobe, "shoeLeft"), RightShoe=item_list(wardrobe, "shoeRight"), EmptyItem=EMPTY_ITEM,
        NextScene="Canvas/NextScene", WaitForJudges=JUDGES, PrincessHolder=HOLDER, Sparkles=STAGE + "/Sparkles")
    for place in (1, 2, 3):
        for field, slot in FIGURE_PARTS:
            fields["%s%d" % (field, place)] = fig(place, slot)
    fields["Bodies"] = bodies(wardrobe)
    for place in (1, 2, 3):
        fields["BodyObject%d" % place] = fig(place, "body")
    return comp("Contest", **fields)


def build(content, wardrobe=None, layout=None):
    wardrobe = wardrobe or load_wardrobe()
    layout = layout or load_layout()
    cards = judges_parts.judges_cards(
        wardrobe, CONTEST, ["%s/Card%d" % (JUDGES, i) for i in (1, 2, 3)], HOLDER + "/LovedLine",
        ["%s/Sparkles/%s" % (STAGE, n) for n in ("Winner", "Left", "Right", "Hearts")], EMPTY_ITEM)
    cards["Theme"] = THEME
    stage = obj(STAGE, rect=STRETCH, children=[
        background("bg/contest"), judges_panel(cards), sparkles(), princess_holder(wardrobe, layout, content)])
    menu = button_obj("NextScene", rect("bottom", pos=(0, 66), size=(320, 120)), "contest/button_menu",
                      [click_sound(), menu_call("LoadSceneBackward", SCENE_NUMBERS["Main"])], active=False,
                      # The 400 x 150 art drawn at 320 x 120.
                      children=[icon_button_caption("MENU", 320, 120, 44.8, lip=11.2)])
    podium = comp("PodiumColours", Figures=["%s/Figure%d" % (HOLDER, p) for p in (1, 2, 3)])
    children = [obj("Bg", rect=STRETCH, components=[contest_component(wardrobe), podium]),
                title_banner("Contest"), home_button(), menu, prize_line(), video_dialog()]
    roots = [stage, names_holder()] + [name_holder(p) for p in (1, 2, 3)] + [theme_parts.stars_row()]
    roots += [menu_canvas("Contest", children), event_system()]
    write_scene("Contest", roots, animators={"judges": judges_animator(), "names": names_animator()},
                comment="Generated by tools/scenes/contest_parts.py from content/wardrobe.json.", content_dir=content)


if __name__ == "__main__":
    build(content_dir_from_args(sys.argv[1:]))
