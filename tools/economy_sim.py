#!/usr/bin/env python3
"""Plays the daily pattern of a player who takes every reward each day against the shipped prices, and
prints the day on which everything is owned:

    python3 tools/economy_sim.py [--content DIR] [--json]

A day: the daily panel (days 1 to 5 of its six-day cycle count coins up; the sixth unlocks a locked item
at random, or gives 1,000 coins once none is left), the gift twice (its countdown runs three hours), one
contest and the shop's "A free gift" video. The player is as lucky as can be: first place with the theme's
five stars every day, and the sixth day's surprise takes the dearest item still locked. So the day printed
is the soonest anyone can own the whole wardrobe this way; a real player gets there later. Coins buy the
cheapest thing still locked first (an item, or a colour of an item the player owns), as often as they
reach. Videos in the unlock pop-up are not part of the pattern.

The amounts a day brings are the game's: the contest's prizes and the free gift's coins from the generated
scenes, the rest as the behaviours hold them (a test holds these to the code).
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "scenes"))

import colour_parts  # noqa: E402
import unlock_parts  # noqa: E402

DAILY_REWARD_AMOUNT = [0, 100, 200, 300, 400, 500, 1000]  # DailyRewards::DailyRewardAmount
SIXTH_DAY_COINS = DAILY_REWARD_AMOUNT[6]                     # once nothing is left to unlock
GIFT_COINS = 250                                             # TimeReward::kGiftCoins
GIFTS_A_DAY = 2
BONUS_PER_STAR = 20                                          # ContestPrize::bonusPerStar
MAX_STARS = 5                                                # ContestTheme::kMaxStars
OWN_COLOURS = 2                                              # OwnedItems::kOwnColours
EMPTY_ICON = "looks/icon_none"                               # the empty item: nothing to colour


def _component(scene, cls, content):
    with open(os.path.join(content, "scenes", scene + ".json"), encoding="utf-8") as f:
        doc = json.load(f)
    stack = list(doc["objects"])
    while stack:
        o = stack.pop()
        for c in o.get("components", []):
            if c.get("class") == cls:
                return c
        stack.extend(o.get("children", []))
    raise KeyError("%s has no %s" % (scene, cls))


def rewards(content):
    prize = _component("Contest", "ContestPrize", content)
    video = _component("Main", "VideoGift", content)
    contest = prize["prizes"][0] + prize.get("bonusPerStar", BONUS_PER_STAR) * MAX_STARS
    return {"daily": DAILY_REWARD_AMOUNT[1:6], "gift": GIFT_COINS * GIFTS_A_DAY, "contest": contest,
            "video": video.get("coins", 100), "contest_worst": prize["prizes"][-1]}


def catalogue(content):
    """(locked items as (price, id), colours as (price, item id, colour)) of the shipped content."""
    wardrobe = unlock_parts.read_wardrobe_file(content)
    prices = colour_parts.load_colour_prices(content)
    items, colours = [], []
    for entry in wardrobe["categories"]:
        cat = unlock_parts.UNLOCK_CATEGORY[entry["category"]]
        for number, icon in enumerate(entry["icons"]):
            if icon == EMPTY_ICON:
                continue
            item = "%s:%d" % (cat, number)
            if icon in entry["locked"]:
                items.append((entry["locked"][icon], item))
            for k, price in enumerate(prices[cat]):
                colours.append((price, item, OWN_COLOURS + k))
    return items, colours


def simulate(content, max_days=3650):
    r = rewards(content)
    items, colours = catalogue(content)
    locked = dict((item, price) for price, item in items)
    colour_left = sorted(colours)
    coins = 0
    first_income = None
    for day in range(1, max_days + 1):
        start = coins
        cycle = (day - 1) % 6 + 1
        if cycle <= 5:
            coins += r["daily"][cycle - 1]
        elif locked:
            dearest = max(locked, key=lambda i: (locked[i], i))
            del locked[dearest]
        else:
            coins += SIXTH_DAY_COINS
        coins += r["gift"] + r["contest"] + r["video"]
        if first_income is None:
            first_income = coins - start
        # The cheapest thing the player may buy now: a locked item, or a colour of an item she owns.
        while True:
            choices = [(p, 0, i) for i, p in locked.items()]
            choices += [(p, 1, c) for c in colour_left[:64] for p in [c[0]] if c[1] not in locked]
            if not choices:
                break
            price, kind, what = min(choices)
            if price > coins:
                break
            coins -= price
            if kind == 0:
                del locked[what]
            else:
                colour_left.remove(what)
        if not locked and not colour_left:
            cheap = sum(1 for p, _ in items if p <= first_income) + sum(1 for c in colours if c[0] <= first_income)
            worst_first = r["daily"][0] + r["gift"] + r["contest_worst"] + r["video"]
            return {"day": day, "items": len(items), "colours": len(colours),
                    "cost": sum(p for p, _ in items) + sum(c[0] for c in colours),
                    "first_day_income": first_income, "first_day_income_worst": worst_first,
                    "within_first_day": cheap,
                    "within_worst_first_day": sum(1 for p, _ in items if p <= worst_first) +
                    sum(1 for c in colours if c[0] <= worst_first)}
    return {"day": None}


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--content", default=os.path.join(HERE, "..", "content"))
    ap.add_argument("--json", action="store_true", help="one JSON line, for tests")
    args = ap.parse_args(argv)
    result = simulate(os.path.abspath(args.content))
    if args.json:
        result["rewards"] = rewards(os.path.abspath(args.content))
        print(json.dumps(result, sort_keys=True))
        return 0
    print("%d locked items and %d colours to unlock, %d coins in all" % (result["items"], result["colours"],
                                                                      result["cost"]))
    print("the first day brings %d coins (%d with the worst contest); %d things cost no more than that" %
          (result["first_day_income"], result["first_day_income_worst"], result["within_worst_first_day"]))
    print("everything is owned on day %d" % result["day"])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
