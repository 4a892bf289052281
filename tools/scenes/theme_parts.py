#!/usr/bin/env python3
"""The contest's daily themes (content/themes.json) and the tags of the wardrobe's items (the "tags" of each
category in content/wardrobe.json, by item number), checked against each other, and the pieces that carry
them into the scenes: ContestTheme in "Contest", the ThemeBanner in "DressUp" and beside the way to the
contest in "BoySelection", and Main's badge of themes won.

    python3 tools/scenes/theme_parts.py --check [CONTENT_DIR]   (default: the repository's content/)

prints every problem with the file and the place in it, and exits 1 when there is one. The generators call
load_themes(), which raises ValueError with the same messages, so a broken file stops make_all.sh.
"""

import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from look_parts import EMPTY_ITEM  # noqa: E402
from scenelib import CONTENT, INK, comp, image, image_obj, obj, rect, text  # noqa: E402

# ContestTheme's tag fields and the wardrobe category each one comes from.
TAG_FIELDS = [("HairTags", "hair"), ("DressTags", "dress"), ("ShirtTags", "shirt"), ("PantsTags", "pants"),
              ("PamPamTags", "headWear"), ("SockTags", "bag"), ("ShoeTags", "shoes")]
# The list of a category whose entries say which items are empty (worn as nothing).
ITEM_LISTS = {"hair": "frontHair", "dress": "dress", "shirt": "shirt", "pants": "pants",
              "headWear": "PamPamLeft", "bag": "sockLeft", "shoes": "shoeLeft"}
MIN_THEMES = 10
ID = re.compile(r"^[a-z0-9-]+$")


def check(content=CONTENT):
    """(themes document, wardrobe document, problems): every problem names its file and place."""
    themes_path = os.path.join(content, "themes.json")
    wardrobe_path = os.path.join(content, "wardrobe.json")
    tf, wf = rel(content, themes_path), rel(content, wardrobe_path)
    problems = []
    try:
        with open(themes_path, encoding="utf-8") as f:
            themes = json.load(f)
        with open(wardrobe_path, encoding="utf-8") as f:
            wardrobe = json.load(f)
    except (OSError, ValueError) as e:
        return None, None, ["%s" % e]
    vocabulary = themes.get("tags")
    if not isinstance(vocabulary, list) or not all(isinstance(t, str) and t for t in vocabulary):
        problems.append("%s: tags: a list of tag names is needed" % tf)
        vocabulary = []
    carried = set()
    cats = {}
    for i, entry in enumerate(wardrobe.get("categories", [])):
        name = entry.get("category")
        cats[name] = entry
        place = "%s: categories[%d](%s).tags" % (wf, i, name)
        items = entry.get(ITEM_LISTS.get(name, "icons"), [])
        tags = entry.get("tags")
        if not isinstance(tags, list):
            problems.append("%s: missing; every item needs its tags" % place)
            continue
        if len(tags) != len(items):
            problems.append("%s: %d entries for %d items" % (place, len(tags), len(items)))
        for k, item_tags in enumerate(tags):
            at = "%s[%d]" % (place, k)
            sprite = items[k] if k < len(items) else None
            if not isinstance(item_tags, list) or not all(isinstance(t, str) for t in item_tags):
                problems.append("%s: a list of tag names is needed" % at)
                continue
            if sprite == EMPTY_ITEM:
                if item_tags:
                    problems.append("%s: the empty item (%s) fits no theme and has no tags" % (at, sprite))
                continue
            if not item_tags:
                problems.append("%s: the item %s has no tags" % (at, sprite))
            for j, t in enumerate(item_tags):
                if t not in vocabulary:
                    problems.append("%s[%d]: unknown tag %r (not in %s's \"tags\")" % (at, j, t, tf))
                carried.add(t)
    for field, name in TAG_FIELDS:
        if name not in cats:
            problems.append("%s: no category %r for %s" % (wf, name, field))
    listed = themes.get("themes")
    if not isinstance(listed, list):
        problems.append("%s: themes: a list of themes is needed" % tf)
        listed = []
    if len(listed) < MIN_THEMES:
        problems.append("%s: themes: %d themes, at least %d needed" % (tf, len(listed), MIN_THEMES))
    ids = set()
    for i, theme in enumerate(listed):
        place = "%s: themes[%d](%s)" % (tf, i, theme.get("name") if isinstance(theme, dict) else "?")
        if not isinstance(theme, dict):
            problems.append("%s: a theme is an object" % place)
            continue
        for key in ("id", "name", "line"):
            if not isinstance(theme.get(key), str) or not theme.get(key):
                problems.append("%s.%s: a text is needed" % (place, key))
        if isinstance(theme.get("id"), str):
            if not ID.match(theme["id"]):
                problems.append("%s.id: %r has more than lowercase letters, digits and dashes" % (place, theme["id"]))
            if theme["id"] in ids:
                problems.append("%s.id: %r is used twice" % (place, theme["id"]))
            ids.add(theme["id"])
        tags = theme.get("tags")
        if not isinstance(tags, list) or not tags:
            problems.append("%s.tags: the tags the theme likes are needed" % place)
            continue
        for j, t in enumerate(tags):
            if t not in vocabulary:
                problems.append("%s.tags[%d]: unknown tag %r" % (place, j, t))
            elif t not in carried:
                problems.append("%s.tags[%d]: no item of %s carries %r" % (place, j, wf, t))
    return themes, wardrobe, problems


def rel(content, path):
    """content/NAME for the shipped content, the path itself for another folder."""
    if os.path.normpath(content) == os.path.normpath(CONTENT):
        return "content/" + os.path.basename(path)
    return path


def load_themes(content=CONTENT):
    """(themes, tag fields of ContestTheme), checked; raises ValueError naming every problem."""
    themes, wardrobe, problems = check(content)
    if problems:
        raise ValueError("\n".join(problems))
    cats = {c["category"]: c for c in wardrobe["categories"]}
    entries = [{"id": t["id"], "name": t["name"], "line": t["line"], "tags": t["tags"]} for t in themes["themes"]]
    return entries, {field: cats[name]["tags"] for field, name in TAG_FIELDS}


# ---------------------------------------------------------------- the scenes' pieces

STAR_ON, STAR_OFF = "main/rate_star_on", "main/rate_star_off"
STARS_ROW = "ThemeStars"
STAR_SIZE, STAR_GAP = 46, 6


def stars_row():
    """The player's stars, a root of its own over the plates; ContestTheme puts it under her plate."""
    w = STAR_SIZE + STAR_GAP
    stars = [image_obj("Star%d" % (i + 1), STAR_OFF, rect("center", pos=(-2 * w + i * w, 0), size=(STAR_SIZE, STAR_SIZE)))
             for i in range(5)]
    return obj(STARS_ROW, rect=rect("center", size=(5 * w + 24, STAR_SIZE + 16)), active=False,
               components=[image("ui/label_bg", raycast=False)], children=stars)


# ContestTheme's colour tag fields and the colours' category each one comes from.
COLOUR_TAG_FIELDS = [("HairColourTags", "hair"), ("DressColourTags", "dress"), ("ShirtColourTags", "shirt"),
                     ("PantsColourTags", "pants"), ("PamPamColourTags", "pompom"), ("SockColourTags", "socks"),
                     ("ShoeColourTags", "shoes")]


def colour_tags(content=CONTENT):
    """ContestTheme's colour tag fields from content/colours.json, every tag one of content/themes.json's."""
    import colour_parts
    with open(os.path.join(content, "themes.json"), encoding="utf-8") as f:
        known = set(json.load(f)["tags"])
    cats = colour_parts.load_colours(content)
    problems = ["content/colours.json: %s[%d]: unknown tag %r" % (name, i, tag)
                for _field, name in COLOUR_TAG_FIELDS for i, e in enumerate(cats[name])
                for tag in e.get("tags", []) if tag not in known]
    if problems:
        raise ValueError("\n".join(problems))
    return {field: [list(e.get("tags", [])) for e in cats[name]] for field, name in COLOUR_TAG_FIELDS}


def contest_theme(contest_path, plates):
    themes, tags = load_themes()
    tags.update(colour_tags())
    return comp("ContestTheme", Themes=themes, Leaderboard=contest_path, Plates=plates,
                StarsRow=STARS_ROW, Stars=["%s/Star%d" % (STARS_ROW, i + 1) for i in range(5)],
                StarOn=STAR_ON, StarOff=STAR_OFF, StarsBelow=64, **tags)


def banner(path, anchor, pos, size, line=True, title_size=40, line_size=30):
    """The day's theme on a card of `size`: its name, and its line under it when `line`."""
    themes, _tags = load_themes()
    w, h = size
    title = text("", title_size, INK, bold=True)
    title["bestFit"] = True
    if line:
        th = 2 * (title_size + 10)  # "Today's theme: Garden party" takes two lines
        kids = [obj("Title", rect=rect("center", pos=(0, h / 2 - 14 - th / 2), size=(w - 40, th)), components=[title]),
                obj("Line", rect=rect("center", pos=(0, -th / 2 - 4), size=(w - 44, h - th - 40)),
                    components=[text("", line_size, INK)])]
    else:
        kids = [obj("Title", rect=rect("stretch", size=(-40, -12)), components=[title])]
    fields = dict(Themes=themes, Title=path + "/Title")
    if line:
        fields["Line"] = path + "/Line"
    return obj(path.rsplit("/", 1)[-1], rect=rect(anchor, pos=pos, size=size),
               components=[image("ui/popup_text_bg", raycast=False), comp("ThemeBanner", **fields)], children=kids)


def badge(path, rect_):
    """Main's contest badge: a star and the number of themes won with five stars."""
    return obj(path.rsplit("/", 1)[-1], rect=rect_,
               components=[image("ui/label_bg", raycast=False), comp("ThemeBadge", Label=path + "/Text")],
               children=[image_obj("Star", STAR_ON, rect("left", pos=(40, 0), size=(58, 58))),
                         obj("Text", rect=rect("stretch", pos=(30, 0), size=(-80, -8)),
                             components=[text("", 30, INK, bold=True)])])


def main(argv):
    content = CONTENT
    args = [a for a in argv if a != "--check"]
    if args:
        content = args[0]
    _themes, _wardrobe, problems = check(content)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
