#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora (tests/fuzz/corpus/<target>/), small files of each kind of input.

    tests/fuzz/make_seeds.py ATLAS_PACK     # ATLAS_PACK: a built tools/atlas_pack, which writes the packs

Pictures are written here byte by byte (every colour type, bit depths 1 to 16, palette transparency,
interlacing); sprite packs by atlas_pack from tiny pictures; scenes are the game's small scenes and small
parts of its large ones, renamed "Fuzz" as the scene target reads them; preference files, unlock lists and
closet files by hand.
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
CORPUS = os.path.join(HERE, "corpus")
MAX_SCENE_BYTES = 3000  # seeds stay below the scene target's input limit (4096)


def out_dir(target):
    d = os.path.join(CORPUS, target)
    shutil.rmtree(d, ignore_errors=True)
    os.makedirs(d)
    return d


def write(path, data):
    with open(path, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


# ---------------------------------------------------------------- pictures

def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def pack_row(samples, depth):
    if depth >= 8:
        return b"".join(s.to_bytes(depth // 8, "big") for s in samples)
    bits = "".join(format(s, "0%db" % depth) for s in samples)
    bits += "0" * (-len(bits) % 8)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def png(w, h, color_type, depth, pixel, interlace=False, extra=b""):
    """pixel(x, y) gives the samples of one pixel."""
    raw = b""
    passes = ADAM7 if interlace else [(0, 0, 1, 1)]
    for x0, y0, dx, dy in passes:
        xs = list(range(x0, w, dx))
        if not xs:
            continue
        for y in range(y0, h, dy):
            samples = [s for x in xs for s in pixel(x, y)]
            raw += b"\0" + pack_row(samples, depth)
    ihdr = struct.pack(">IIBBBBB", w, h, depth, color_type, 0, 0, 1 if interlace else 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def pictures():
    d = out_dir("png")
    m8, m16 = 255, 65535
    seeds = {
        "rgba8.png": png(7, 5, 6, 8, lambda x, y: (x * 36, y * 50, 128, 0 if x == 0 else m8)),
        "rgb8.png": png(6, 4, 2, 8, lambda x, y: (x * 40, 200, y * 60)),
        "grey1.png": png(9, 3, 0, 1, lambda x, y: ((x + y) % 2,)),
        "grey4_trns.png": png(5, 5, 0, 4, lambda x, y: ((x * 3) % 16,), extra=chunk(b"tRNS", b"\x00\x03")),
        "grey_alpha8.png": png(4, 4, 4, 8, lambda x, y: (x * 60, y * 60)),
        "palette2_trns.png": png(6, 3, 3, 2, lambda x, y: ((x + y) % 4,),
                                 extra=chunk(b"PLTE", bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9])) +
                                 chunk(b"tRNS", b"\x00\x80")),
        "rgba16.png": png(3, 3, 6, 16, lambda x, y: (x * 20000, y * 20000, 1234, m16)),
        "rgb8_interlaced.png": png(9, 9, 2, 8, lambda x, y: (x * 28, y * 28, 99), interlace=True),
        "rgba8_opaque.png": png(16, 2, 6, 8, lambda x, y: (10, 20, 30, m8)),
        "transparent.png": png(4, 4, 6, 8, lambda x, y: (0, 0, 0, 0)),
    }
    for name, data in seeds.items():
        write(os.path.join(d, name), data)
    return seeds


# ---------------------------------------------------------------- sprite packs

def packs(atlas_pack, pictures):
    d = out_dir("sprite_pack")
    with tempfile.TemporaryDirectory() as tmp:
        groups = {
            "mixed": ["rgba8.png", "rgb8.png", "transparent.png", "palette2_trns.png"],
            "one": ["rgba8_opaque.png"],
        }
        for group, names in groups.items():
            os.makedirs(os.path.join(tmp, "raster", group))
            for name in names:
                write(os.path.join(tmp, "raster", group, name), pictures[name])
        subprocess.run([atlas_pack, os.path.join(tmp, "raster"), os.path.join(tmp, "out")], check=True,
                       stdout=subprocess.DEVNULL)
        for f in sorted(os.listdir(os.path.join(tmp, "out"))):
            if f.endswith(".vpk"):
                shutil.copy(os.path.join(tmp, "out", f), os.path.join(d, f))
    # A pack of no sprites, and one whose only sprite shows nothing.
    write(os.path.join(d, "empty.vpk"), b"VSPK" + struct.pack("<5I", 1, 16, 16, 0, 0))
    name = b"blank"
    entry = struct.pack("<H", len(name)) + name + struct.pack("<8iIQI", 0, 0, 4, 4, 0, 0, 0, 0, 0, 0, 0)
    write(os.path.join(d, "blank.vpk"), b"VSPK" + struct.pack("<5I", 1, 4, 4, 1, len(entry)) + entry)


# ---------------------------------------------------------------- scenes

def scenes():
    d = out_dir("scene")
    scene_dir = os.path.join(ROOT, "content", "scenes")
    seen_classes = set()
    count = 0

    def emit(doc, label):
        nonlocal count
        text = json.dumps(doc, separators=(",", ":"))
        if len(text) <= MAX_SCENE_BYTES:
            write(os.path.join(d, "%02d_%s.json" % (count, label)), text)
            count += 1

    def classes(obj):
        found = {c.get("class") for c in obj.get("components", [])}
        for child in obj.get("children", []):
            found |= classes(child)
        return found

    def walk(obj, ancestors, scene, animators):
        """A part of a large scene keeps the objects above it (with their components when there is room,
        without their other children), so paths from the scene's root still reach what it refers to."""
        cls = classes(obj)
        if not cls <= seen_classes:
            for keep in ("components", "names", None):
                part = obj
                for a in reversed(ancestors[:len(ancestors) if keep else 0]):
                    above = dict(a, children=[part])
                    if keep == "names":
                        above.pop("components", None)
                    part = above
                doc = {"scene": "Fuzz", "objects": [part, {"name": "EventSystem",
                                                           "components": [{"class": "EventSystem"}]}]}
                if animators and len(json.dumps(animators)) < 600:
                    doc["animators"] = animators
                if len(json.dumps(doc, separators=(",", ":"))) <= MAX_SCENE_BYTES:
                    seen_classes.update(cls)
                    emit(doc, scene + "_" + obj.get("name", "object").replace(" ", "_"))
                    return
        for child in obj.get("children", []):
            walk(child, ancestors + [obj], scene, animators)

    for f in sorted(os.listdir(scene_dir)):
        with open(os.path.join(scene_dir, f)) as fh:
            doc = json.load(fh)
        doc["scene"] = "Fuzz"
        doc.pop("comment", None)
        if len(json.dumps(doc, separators=(",", ":"))) <= MAX_SCENE_BYTES:
            emit(doc, f[:-5])
            for o in doc["objects"]:
                seen_classes |= classes(o)
    for f in sorted(os.listdir(scene_dir)):
        with open(os.path.join(scene_dir, f)) as fh:
            doc = json.load(fh)
        for o in doc["objects"]:
            walk(o, [], f[:-5], doc.get("animators"))
    # Content that once got past the loader: a field given twice (directly and under "fields") freed list
    # elements that reference fix-ups still pointed at; an animation event's object path was never looked up.
    emit({"scene": "Fuzz", "objects": [{"name": "A"}, {"name": "Canvas", "components": [
        {"class": "MenuManager", "disabledObjects": ["A"], "fields": {"disabledObjects": ["A"] * 8}}]}]},
        "field_given_twice")
    emit({"scene": "Fuzz", "objects": [{"name": "Target", "active": False}, {"name": "Canvas", "components": [
        {"class": "MenuManager"}, {"class": "Animator", "controller": "events"}]}],
        "animators": {"events": {"default": "Go", "states": {"Go": {"duration": 1, "events": [
            {"time": 0, "class": "MenuManager", "call": "EnableObject", "arg": "Target"},
            {"time": 0.5, "class": "MenuManager", "call": "EnableObject", "arg": "No/Such/Object"}]}}}}},
        "event_object_path")


def scene_dictionary():
    """Every key and class name of the game's scenes and animators, for libFuzzer's -dict."""
    words = set()

    def collect(v):
        if isinstance(v, dict):
            for k, x in v.items():
                words.add(k)
                if k == "class" and isinstance(x, str):
                    words.add(x)
                collect(x)
        elif isinstance(v, list):
            for x in v:
                collect(x)

    for sub in ("scenes", "animators"):
        folder = os.path.join(ROOT, "content", sub)
        for f in sorted(os.listdir(folder)):
            with open(os.path.join(folder, f)) as fh:
                collect(json.load(fh))
    def entry(text):
        body = "".join(c if 32 <= ord(c) < 127 and c not in '"\\' else
                       "".join("\\x%02X" % b for b in c.encode()) for c in text)
        return '"%s"' % body

    lines = [entry(json.dumps(w)) for w in sorted(words)]  # each a JSON text, quotes and all
    lines += [entry(t) for t in ("{", "}", "[", "]", ":", ",", "true", "false", "null", "1e400", "-0.0")]
    write(os.path.join(HERE, "scene.dict"), "# Keys and class names of the game's content (made by make_seeds.py)\n" +
          "\n".join(lines) + "\n")


# ---------------------------------------------------------------- preference files

def preferences():
    d = out_dir("prefs")
    seeds = {
        "typical.json": {"appStartedNumber": {"int": 41}, "SoundOn": {"int": 1}, "volume": {"float": 0.75},
                         "VremeQuit": {"string": "2026-12-23T10:00:00"}},
        "empty.json": {},
        "special_floats.json": {"a": {"float": "NaN"}, "b": {"float": "Infinity"}, "c": {"float": "-Infinity"},
                                "d": {"float": -0.0}, "e": {"float": 3.4028234663852886e38}},
        "texts.json": {"": {"string": ""}, "k\u00e9y": {"string": "line\nbreak \"quoted\" \u2603"},
                       "n": {"int": -2147483648}, "m": {"int": 2147483647}},
    }
    for name, doc in seeds.items():
        write(os.path.join(d, name), json.dumps(doc, ensure_ascii=False))
    write(os.path.join(d, "wrong_shapes.json"), '{"a":{"int":"x"},"b":[1],"c":{"float":1,"int":2},"d":{}}')
    write(os.path.join(d, "truncated.json"), '{"appStartedNumber":{"int":4')


# ---------------------------------------------------------------- unlock lists

def unlock_lists():
    d = out_dir("unlocked_items")
    seeds = {
        "typical.txt": "dress:10,shoes:16,prince:3",
        "every_last.txt": "hair:15,dress:11,shirt:9,pants:11,pompom:18,socks:18,shoes:17,prince:3",
        "past_the_lists.txt": "hair:16,dress:12,shirt:10,pants:12,pompom:19,socks:19,shoes:18,prince:4",
        "forms.txt": "socks:0016,socks:16, dress:2,dress:2 ,bag:16,headWear:3,dress:x,:4,shoes:,,shoes:3:4",
        "long_number.txt": "dress:000000000000000000000000000000007,dress:99999999999999999999",
        "repeats.txt": ",".join(["hair:%d" % (i % 20) for i in range(200)]),
    }
    for name, text in seeds.items():
        write(os.path.join(d, name), text)
    write(os.path.join(d, "empty.txt"), "")


# ---------------------------------------------------------------- the closet's file

def closets():
    d = out_dir("looks")

    def look(i, **changes):
        e = {"id": i, "girl": 1, "currentHair": 11, "currentPamPam": 0, "currentShirt": 2, "currentPants": 0,
             "currentDress": 4, "currentSocks": 16, "currentShoes": 3, "DressActive": True,
             "saved": "2026-12-25T09:40:00"}
        e.update(changes)
        return e

    def compact(doc):
        return json.dumps(doc, separators=(",", ":"), ensure_ascii=False)

    write(os.path.join(d, "typical.json"), json.dumps({"looks": [look(1), look(2, DressActive=False), look(3)]}))
    write(os.path.join(d, "empty.json"), '{"looks": []}')
    write(os.path.join(d, "fourteen.json"), compact({"looks": [look(i) for i in range(1, 15)]}))
    write(os.path.join(d, "highest_number.json"), compact({"looks": [look(1), look(2147483647)]}))
    write(os.path.join(d, "bad_entries.json"), compact({"looks": [
        look(1), 7, look(1), look(2, girl=6), look(3, currentHair=-1), look(4, currentDress=4294967297),
        look(5, currentShirt="2"), look(6, DressActive=1), look(7, saved="x" * 70), look(8, saved="s\u00e9\u2603")]}))
    write(os.path.join(d, "truncated.json"), '{"looks": [{"id": 1, "girl"')
    write(os.path.join(d, "not_a_closet.json"), '[{"looks": []}]')


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    found = pictures()
    packs(sys.argv[1], found)
    scenes()
    scene_dictionary()
    preferences()
    unlock_lists()
    closets()


if __name__ == "__main__":
    main()
