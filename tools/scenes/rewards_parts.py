"""Scene content of the rewards: the daily reward panel and the gift countdown in "Main", and the
away-time measurement in "Splash". shell_scenes.py puts these objects into its scenes.

The daily panel is the root "DailyReward" (its DailyRewards behaviour, the dimmed backdrop, the frame
with the coin label at DailyReward/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text and the take
button) followed by the day roots "Day1" to "Day6", each with an animator and its card under "Image".
The days are roots, so that their card images are found from the scene root; the panel's animator
moves them with the frame ("/DayN" tracks), so they come and go together. The panel lies over the whole
menu, the curtain included, so it arrives only once the curtain has opened.

The countdown is the root "TimerText" (the 3D text showing the time left) over its plate on the root
"GiftTimer", which carries the TimeReward behaviour; both lie under the menu's "Canvas", so pop-ups and
the curtain cover them.
"""

from scenelib import (HEADER_SIZE, INK, STRETCH, button, button_obj, call, click_sound, comp, dim_shade,
                      header_ribbon, image, image_obj, obj, rect, text)
import unlock_parts

PANEL = "DailyReward"
PANEL_CENTRE = (0, 20)
PANEL_SIZE = (960, 1300)
DAYS = 6
CARD_SIZE = (260, 310)
CARD_TINT = [0.8, 0.76, 0.9, 1]  # the days not shown today; the shown day's image turns white (untinted)

# Where each day's card rests, relative to the panel's centre: two rows of three.
DAY_SLOTS = {1: (-290, 250), 2: (0, 250), 3: (290, 250), 4: (-290, -90), 5: (0, -90), 6: (290, -90)}
# The coin label's plate and the take button, below the days.
COINS_Y = -345
TAKE_Y = -520

# The panel's arrival: it waits for the curtain (0.6 s) to open, then pops in.
ARRIVE_AT, POPPED, SETTLED = 0.6, 0.85, 1.0
ARRIVAL_SCALE = [[0, 0.7], [ARRIVE_AT, 0.7], [POPPED, 1.06], [SETTLED, 1.0]]
ARRIVAL_ALPHA = [[0, 0], [ARRIVE_AT, 0], [ARRIVE_AT + 0.2, 1]]
LEAVE = 0.35
LEAVING_SCALE = [[0, 1.0], [LEAVE, 0.8]]
LEAVING_ALPHA = [[0, 1], [LEAVE, 0]]


def _day_root(n):
    x, y = DAY_SLOTS[n]
    return (PANEL_CENTRE[0] + x, PANEL_CENTRE[1] + y)


def _day_position(n, scale_keys):
    """A day's position keys while the frame scales about its centre: it keeps its place on the frame."""
    cx, cy = PANEL_CENTRE
    x, y = DAY_SLOTS[n]
    return [[t, [cx + s * x, cy + s * y]] for t, s in scale_keys]


def _panel_animator():
    def days(tracks_for):
        out = {}
        for n in range(1, DAYS + 1):
            out.update({"/Day%d:%s" % (n, prop): keys for prop, keys in tracks_for(n).items()})
        return out

    hidden = {"Dim:active": [[0, False]], "AnimationHolder:active": [[0, False]]}
    hidden.update(days(lambda n: {"active": [[0, False]]}))
    arrival = {"Dim:active": [[0, True]], "Dim:alpha": [[0, 0], [ARRIVE_AT, 0], [POPPED, 1]],
               "AnimationHolder:active": [[0, True]], "AnimationHolder:alpha": ARRIVAL_ALPHA,
               "AnimationHolder:scale": ARRIVAL_SCALE}
    arrival.update(days(lambda n: {"active": [[0, True]], "alpha": ARRIVAL_ALPHA, "scale": ARRIVAL_SCALE,
                                   "position": _day_position(n, ARRIVAL_SCALE)}))
    leaving = {"Dim:alpha": LEAVING_ALPHA, "AnimationHolder:alpha": LEAVING_ALPHA,
               "AnimationHolder:scale": LEAVING_SCALE,
               "Dim:active": [[0, True], [LEAVE, False]], "AnimationHolder:active": [[0, True], [LEAVE, False]]}
    leaving.update(days(lambda n: {"alpha": LEAVING_ALPHA, "scale": LEAVING_SCALE,
                                   "position": _day_position(n, LEAVING_SCALE),
                                   "active": [[0, True], [LEAVE, False]]}))
    return {
        "default": "Hidden",
        "states": {
            "Hidden": {"duration": 0, "tracks": hidden},
            "DailyRewardArrival": {"duration": SETTLED, "tracks": arrival},
            "DailyRewardDeparting": {"duration": LEAVE, "tracks": leaving},
        },
    }


def _day_animator(extra_shown=None):
    """A day card: at rest until its day is shown, then it lights up with the frame and keeps pulsing."""
    shown = {"Glow:active": [[0, False], [POPPED, True]], "Glow:alpha": [[POPPED, 0], [SETTLED, 1]],
             "Today:active": [[0, False], [POPPED, True]],
             "Image:scale": [[0, 1], [POPPED, 1], [SETTLED - 0.05, 1.14], [SETTLED + 0.15, 1.08]]}
    shown.update(extra_shown or {})
    return {
        "default": "Idle",
        "states": {
            "Idle": {"duration": 0, "tracks": {"Glow:active": [[0, False]], "Today:active": [[0, False]],
                                                "Image:scale": [[0, 1]]}},
            "DailyRewardDay": {"duration": SETTLED + 0.15, "tracks": shown, "next": "Pulse"},
            "Pulse": {"duration": 1.6, "loop": True,
                      "tracks": {"Image:scale": [[0, 1.08], [0.8, 1.02], [1.6, 1.08]],
                                 "Glow:scale": [[0, 1], [0.8, 1.08], [1.6, 1]],
                                 "Today:scale": [[0, 1], [0.8, 1.06], [1.6, 1]]}},
        },
    }


def _collect():
    return call(PANEL, "DailyRewards", "Collect")


def _day(n):
    kids = [
        image_obj("Glow", "rewards/day_glow", rect("center", size=(380, 430)), active=False),
        obj("Image", rect=STRETCH, components=[image("rewards/day_%d" % n, CARD_TINT, raycast=False)]),
        image_obj("Today", "rewards/today_tag", rect("top", pos=(0, 18), size=(190, 66)), active=False),
    ]
    controller = "daily_reward_day"
    if n == DAYS:
        # No coins are counted on the sixth day, so nothing sends the panel away: the take button's place
        # holds a button that takes the day and closes the panel. It sits where the take button is.
        x, y = DAY_SLOTS[n]
        kids.append(button_obj("CloseButton", rect("center", pos=(-x, TAKE_Y - y), size=(460, 150)), "ui/button_wide",
                               [click_sound(), _collect(), call(PANEL, "RandomUnlock", "SixthDaySurprise")],
                               caption="THANK YOU!", caption_size=50, active=False))
        # The surprise: the item it unlocked shows over the card until the panel leaves.
        kids.append(obj("Surprise", rect=STRETCH, active=False, children=[
            image_obj("Glow", "rewards/day_glow", rect("center", size=(380, 430))),
            obj("Item", rect=rect("center", pos=(0, -6), size=(200, 200)), components=[image("icons/dress_10")]),
            # Two lines' room: "A new hairstyle!" is wider than the card.
            obj("Caption", rect=rect("bottom", pos=(0, 2), size=(290, 112)),
                components=[image("rewards/price_tag", raycast=False)]),
            # The plate's whole room: one line for "New shoes!", two for a caption that is longer in another
            # language ("Nouvelles chaussettes !"), drawn smaller only when two lines are not enough.
            obj("Text", rect=rect("bottom", pos=(0, 16), size=(262, 84)),
                components=[dict(text("", 32, INK, bold=True), bestFit=True)])]))
        controller = "daily_reward_day6"
    return obj("Day%d" % n, rect=rect("center", pos=_day_root(n), size=CARD_SIZE),
               components=[comp("CanvasGroup"), comp("Animator", controller=controller)], children=kids)


def _panel():
    coins = obj("CoinsHolder", rect=rect("center", pos=(0, COINS_Y), size=(520, 130)),
                components=[image("rewards/coin_plate", raycast=False)],
                children=[obj("AnimationHolder", rect=STRETCH, children=[
                    image_obj("Coin", "main/coin", rect("left", pos=(70, 4), size=(96, 96))),
                    obj("Text", rect=rect("stretch", pos=(40, 2), size=(-170, -20)),
                        components=[text("0", 70, [0.66, 0.42, 0.03, 1], bold=True)])])])
    body = [
        header_ribbon("HeaderHolder", "Daily reward", rect("top", pos=(0, 0), size=HEADER_SIZE), text_name="TextHeader"),
        obj("Subtitle", rect=rect("top", pos=(0, -165), size=(820, 80)),
            components=[text("Come back daily for bigger rewards!", 38, INK, bold=True)]),
        coins,
        button_obj("TakeButton", rect("center", pos=(0, TAKE_Y), size=(460, 150)), "ui/button_wide",
                   [click_sound(), _collect()], caption="TAKE", caption_size=64),
    ]
    items, icons = unlock_parts.locked_items_from_file()
    surprise = comp("RandomUnlock", items=items, icons=icons, names=unlock_parts.locked_names_from_file(),
                    shownHolder="Day%d/Surprise" % DAYS,
                    shownImage="Day%d/Surprise/Item" % DAYS, shownText="Day%d/Surprise/Text" % DAYS)
    return obj(PANEL, rect=STRETCH,
               components=[comp("DailyRewards"), comp("Animator", controller="daily_reward"), comp("CanvasGroup"),
                           surprise],
               children=[
                   dim_shade(),
                   obj("AnimationHolder", rect=rect("center", pos=PANEL_CENTRE, size=PANEL_SIZE), children=[
                       obj("Body", rect=STRETCH, components=[image("rewards/panel_frame", raycast=True)],
                           children=body)])])


def main_under_menu():
    """Roots of "Main" drawn over the backdrop and under the menu's "Canvas": the gift countdown (a tap on it
    collects the gift once it has run out) and the purse under it."""
    plate = obj("GiftTimer", rect=rect("top-left", pos=(270, -112), size=(330, 100)),
                components=[image("rewards/timer_plate", raycast=True), comp("TimeReward"),
                            button([click_sound(), call("GiftTimer", "TimeReward", "Collect")])],
                children=[image_obj("Gift", "main/gift", rect("left", pos=(-20, 8), size=(140, 140)))])
    timer = obj("TimerText", rect=rect("top-left", pos=(302, -114), size=(230, 80)),
                components=[comp("TextMesh", text="", fontSize=46, color=[0.37, 0.25, 0.64, 1])])
    purse = unlock_parts.purse_chip("PurseChip", rect("top-left", pos=(255, -228), size=(300, 96)))
    return [plate, timer, purse]


def main_over_menu():
    """Roots of "Main" drawn over everything else: the daily reward panel and its days."""
    return [_panel()] + [_day(n) for n in range(1, DAYS + 1)]


def main_animators():
    sixth = _day_animator({"CloseButton:active": [[0, False], [SETTLED, True]]})
    return {"daily_reward": _panel_animator(), "daily_reward_day": _day_animator(), "daily_reward_day6": sixth}


def splash_objects():
    """The away-time measurement: made once a run by the splash, it then lives on beside every scene."""
    return [obj("TimeCalculate", components=[comp("TimeCalculate")])]
