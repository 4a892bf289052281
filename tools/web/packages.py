#!/usr/bin/env python3
"""Splits the game's content for the browser so that the first frame needs little of it.

velmora.data (linked in, read before the first frame) holds everything but the sprite packs and sounds the
first scene does not use; the rest goes into packages fetched one after another once the game runs, in the
order the player meets the scenes. A scene's package is the first that completes its pictures and sounds,
and the page holds a scene back (behind the loading curtain, or on the last frame of the scene before)
until that package is in.

    packages.py --excludes CONTENT        the --exclude-file patterns of velmora.data, one a line
    packages.py --fonts DIR               writes DIR/DejaVuSans.ttf and DejaVuSans-Bold.ttf: the fonts cut down
                                          to the Latin letters and punctuation (Debian's fonttools)
    packages.py --stand-ins CONTENT DIR   writes an empty DIR/sounds/NAME for every sound of a later package
    packages.py --pack CONTENT OUT        writes OUT/more-*.data and .js (Emscripten's file packager) and
                                          OUT/packages.json: the packages in loading order and each scene's

Which packs a scene uses comes from its document: every text in it that names a sprite of an atlas
manifest. The sounds come with Main, where the music starts (a sound that cannot be read is not tried
again). The game learns its sounds' names from the files of content/sounds at start, so velmora.data holds
an empty stand-in for each, which the page removes just before the package with the real one is loaded.
"""
import glob
import hashlib
import json
import os
import subprocess
import sys

FIRST = ["Intro", "Splash"]
# Package name, and the scenes whose packs it brings (besides what earlier ones brought).
LATER = [
    ("more-main", ["Main"]),
    ("more-dressup", ["GirlSelection", "DressUp"]),
    ("more-prince", ["BoySelection", "Contest"]),
]
PACKAGER = "/usr/share/emscripten/tools/file_packager.py"
FONTS = "/usr/share/fonts/truetype/dejavu"
# What the game writes: Basic Latin, Latin-1 and Latin Extended-A (the Serbian Latin letters; Turkish ı ş ğ,
# Portuguese ã ç), Cyrillic (the Russian texts), general punctuation (the ellipsis, dashes, quotes, «»), the
# euro and trade mark signs and the replacement character. The whole fonts are 1.4 MB, 0.7 MB of it on the
# wire: half of what the first frame may cost.
FONT_TEXT = "U+0020-007E,U+00A0-017F,U+0400-045F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+FFFD"


def strings(node, out):
    if isinstance(node, str):
        out.add(node)
    elif isinstance(node, dict):
        for v in node.values():
            strings(v, out)
    elif isinstance(node, list):
        for v in node:
            strings(v, out)


def plan(content):
    atlas = os.path.join(content, "art", "atlas")
    page_of = {}
    for manifest in sorted(glob.glob(os.path.join(atlas, "*.json"))):
        with open(manifest, encoding="utf-8") as fh:
            doc = json.load(fh)
        for name in doc.get("sprites", {}):
            page_of[name] = doc["image"]

    def packs(scene):
        texts = set()
        with open(os.path.join(content, "scenes", scene + ".json"), encoding="utf-8") as fh:
            strings(json.load(fh), texts)
        return {page_of[t] for t in texts if t in page_of}

    all_packs = {os.path.basename(p) for p in glob.glob(os.path.join(atlas, "*.vpk"))}
    have = set()
    for scene in FIRST:
        have |= packs(scene)
    packages = []
    for i, (name, scenes) in enumerate(LATER):
        new = set()
        for scene in scenes:
            new |= packs(scene) - have
        if i == len(LATER) - 1:
            new |= all_packs - have - new  # whatever no scene names
        have |= new
        files = ["art/atlas/" + p for p in sorted(new)]
        if name == "more-main":
            files += sorted("sounds/" + os.path.basename(s) for s in glob.glob(os.path.join(content, "sounds", "*")))
        packages.append({"name": name, "scenes": scenes, "files": files})
    return packages


def main(argv):
    if len(argv) >= 2 and argv[0] == "--excludes":
        for p in plan(argv[1]):
            for f in p["files"]:
                print("*/content/" + f)
        return 0
    if len(argv) >= 2 and argv[0] == "--fonts":
        os.makedirs(argv[1], exist_ok=True)
        for name in ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf"):
            # Debian's fonttools belongs to Debian's Python, whichever python3 runs this.
            subprocess.run(["/usr/bin/python3", "-m", "fontTools.subset", os.path.join(FONTS, name),
                            "--unicodes=" + FONT_TEXT, "--layout-features=*",
                            "--output-file=" + os.path.join(argv[1], name)], check=True, stderr=subprocess.DEVNULL)
        return 0
    if len(argv) >= 3 and argv[0] == "--stand-ins":
        folder = os.path.join(argv[2], "sounds")
        os.makedirs(folder, exist_ok=True)
        for p in plan(argv[1]):
            for f in p["files"]:
                if f.startswith("sounds/"):
                    open(os.path.join(folder, os.path.basename(f)), "wb").close()
        return 0
    if len(argv) >= 3 and argv[0] == "--pack":
        content, out = os.path.abspath(argv[1]), os.path.abspath(argv[2])
        packages = plan(content)
        index = {"order": [p["name"] for p in packages], "scenes": {}, "standIns": {}}
        for p in packages:
            index["standIns"][p["name"]] = ["/content/" + f for f in p["files"] if f.startswith("sounds/")]
            for s in p["scenes"]:
                index["scenes"][s] = p["name"]
            # Packed again only when its files changed: the packager's loader differs at every run.
            key = hashlib.sha256()
            for f in p["files"]:
                key.update(f.encode() + b"\0")
                with open(os.path.join(content, f), "rb") as fh:
                    key.update(hashlib.sha256(fh.read()).digest())
            stamp = os.path.join(out, "." + p["name"] + ".key")
            digest = key.hexdigest()
            done = os.path.exists(os.path.join(out, p["name"] + ".js")) and os.path.exists(stamp) and \
                open(stamp).read() == digest
            if not done:
                args = [sys.executable, PACKAGER, p["name"] + ".data", "--js-output=" + p["name"] + ".js",
                        "--preload"] + ["%s@/content/%s" % (os.path.join(content, f), f) for f in p["files"]]
                subprocess.run(args, cwd=out, check=True, stdout=subprocess.DEVNULL)
                with open(stamp, "w") as fh:
                    fh.write(digest)
        with open(os.path.join(out, "packages.json"), "w", encoding="utf-8") as fh:
            json.dump(index, fh, indent=1)
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
