#!/usr/bin/env python3
"""The catalogue of every text a player reads, in gettext PO files (content/lang/<code>.po).

    python3 tools/lang/extract.py           collect the texts, rewrite content/lang/velmora.pot and bring
                                            each language's PO file up to date (new texts get an empty
                                            translation, texts no longer used are dropped)
    python3 tools/lang/extract.py --check   change nothing; fail naming every text with no entry, every
                                            entry with no translation in some language and every entry no
                                            longer used

The texts come from
  - content/scenes/*.json: the fields below of the components named (labels' "text", the judges' words)
    and the text a button hands to the message pop-up;
  - the other JSON files of content/: every string under one of PLAYER_KEYS, whatever the file
    (an item's "name" in wardrobe.json, a theme's "name" and its judges' "lines");
  - the code under src/: PlayerText("..."), the texts a player reads that the code shows or composes.
A text without a letter ("+0", "350") or a language's own name in the language list is not translated.
"""
import argparse
import glob
import json
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LANG_DIR = os.path.join(ROOT, "content", "lang")
TEMPLATE = os.path.join(LANG_DIR, "velmora.pot")

# Component fields of the scenes that hold texts a player reads.
SCENE_FIELDS = {
    "Text": ["text"],
    "TextMesh": ["text"],
    "JudgesCards": ["HairWords", "DressWords", "ShirtWords", "PantsWords", "PamPamWords", "SockWords", "ShoeWords"],
    "AccessibleLabel": ["label"],
}
# Operations whose text argument, bound to a button in a scene, is shown to the player.
SCENE_CALLS = {"ShowPopUpMessageTitleText", "ShowPopUpMessageCustomMessageText", "ShowPopUpDialogTitleText",
               "ShowPopUpDialogCustomMessageText", "SetText"}
# Scenes for tests and benchmarks, which no player sees.
NOT_PLAYER_SCENES = {"Smoke.json", "Bench.json"}
# Keys of the other content files whose strings a player reads (names of items and themes, judges' lines).
PLAYER_KEYS = {"name", "title", "text", "label", "line", "lines", "question", "questions", "message"}
# Content files that hold no player text (or whose "name"s are identifiers).
NOT_PLAYER_FILES = {"settings.json"}
NOT_PLAYER_FOLDERS = {"scenes", "animators", "art", "lang", "sounds"}

LANGUAGES = {
    # code: (name in English, Plural-Forms)
    "en": ("English", "nplurals=2; plural=(n != 1);"),
    "es": ("Spanish", "nplurals=2; plural=(n != 1);"),
    "pt_BR": ("Portuguese (Brazil)", "nplurals=2; plural=(n > 1);"),
    "fr": ("French", "nplurals=2; plural=(n > 1);"),
    "de": ("German", "nplurals=2; plural=(n != 1);"),
    "ru": ("Russian", "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);"),
    "tr": ("Turkish", "nplurals=2; plural=(n != 1);"),
}
# Each language named in itself in the language list; shown as they are in every language.
NATIVE_NAMES = {"English", "Español", "Português (Brasil)", "Français", "Deutsch", "Русский", "Türkçe"}


def is_player_text(s):
    return isinstance(s, str) and any(c.isalpha() for c in s) and s not in NATIVE_NAMES


class Catalogue:
    def __init__(self):
        self.entries = {}  # (msgid, plural) -> set of places

    def add(self, msgid, plural, place):
        self.entries.setdefault((msgid, plural), set()).add(place)


def from_scenes(cat):
    for path in sorted(glob.glob(os.path.join(ROOT, "content", "scenes", "*.json"))):
        if os.path.basename(path) in NOT_PLAYER_SCENES:
            continue
        rel = os.path.relpath(path, ROOT)
        with open(path, encoding="utf-8") as f:
            scene = json.load(f)

        def walk(o):
            if isinstance(o, dict):
                fields = SCENE_FIELDS.get(o.get("class")) if isinstance(o.get("class"), str) else None
                if fields:
                    for field in fields:
                        value = o.get(field, o.get("fields", {}).get(field) if isinstance(o.get("fields"), dict) else None)
                        for s in value if isinstance(value, list) else [value]:
                            if is_player_text(s):
                                cat.add(s, None, rel)
                if o.get("call") in SCENE_CALLS and is_player_text(o.get("arg")):
                    cat.add(o["arg"], None, rel)
                for v in o.values():
                    walk(v)
            elif isinstance(o, list):
                for v in o:
                    walk(v)

        walk(scene)


def from_content_files(cat):
    content = os.path.join(ROOT, "content")
    for dirpath, dirnames, filenames in os.walk(content):
        if os.path.relpath(dirpath, content).split(os.sep)[0] in NOT_PLAYER_FOLDERS:
            continue
        for name in sorted(filenames):
            if not name.endswith(".json") or name in NOT_PLAYER_FILES:
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, ROOT)
            with open(path, encoding="utf-8") as f:
                data = json.load(f)

            def walk(o, key=None):
                if isinstance(o, dict):
                    for k, v in o.items():
                        walk(v, k)
                elif isinstance(o, list):
                    for v in o:
                        walk(v, key)
                elif key in PLAYER_KEYS and is_player_text(o):
                    cat.add(o, None, rel)

            walk(data)


LITERAL = r'"(?:[^"\\\n]|\\.)*"'
CALL = re.compile(r"\bPlayerText\(\s*((?:" + LITERAL + r"\s*)+)\)")
# A count's two English forms are two marked texts, the one for 1 first, as PlayerPlural's first two
# arguments or as a pair of their own in braces:
# PlayerPlural(PlayerText("{n} more coin needed"), PlayerText("{n} more coins needed"), coins) or
# {PlayerText("+{n} coin for first place!"), PlayerText("+{n} coins for first place!")}.
# Two texts that merely stand side by side in a list ({"+{n} for first place", "+{n} for second place",
# ...}) are two texts: taken for one text's forms, the second would be shown as the first one's plural.
PAIR = re.compile(r"(?:\bPlayerPlural\(\s*" + CALL.pattern + r"\s*,\s*" + CALL.pattern + r"\s*,"
                  r"|\{\s*" + CALL.pattern + r"\s*,\s*" + CALL.pattern + r"\s*\})")
PAIRS = {}


def unescape(literals):
    out = ""
    for lit in re.findall(LITERAL, literals):
        out += re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}.get(m.group(1), m.group(1)), lit[1:-1])
    return out


def from_code(cat):
    for path in sorted(glob.glob(os.path.join(ROOT, "src", "**", "*.*"), recursive=True)):
        if not path.endswith((".cpp", ".h")):
            continue
        rel = os.path.relpath(path, ROOT)
        with open(path, encoding="utf-8") as f:
            code = f.read()
        for m in PAIR.finditer(code):
            one, many = unescape(m.group(1) or m.group(3)), unescape(m.group(2) or m.group(4))
            if "{n}" in one and "{n}" in many:
                PAIRS.setdefault((one, many), set()).add(rel)
        for m in CALL.finditer(code):
            s = unescape(m.group(1))
            if is_player_text(s):
                cat.add(s, None, rel)


def collect():
    cat = Catalogue()
    from_scenes(cat)
    from_content_files(cat)
    from_code(cat)
    entries = {}
    for (one, many), places in PAIRS.items():
        entries[(one, many)] = cat.entries.pop((one, None), set()) | cat.entries.pop((many, None), set()) | places
    for (msgid, _), places in cat.entries.items():
        entries[(msgid, None)] = places
    return dict(sorted(entries.items()))


# ---------------------------------------------------------------- PO files

def quote(s):
    s = s.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    if "\n" not in s:
        return '"' + s + '"'
    parts = s.split("\n")
    lines = ['""'] + ['"' + p + '\\n"' for p in parts[:-1]] + (['"' + parts[-1] + '"'] if parts[-1] else [])
    return "\n".join(lines)


def read_po(path):
    """{(msgid, msgid_plural or None): [msgstr...]} and whether each is fuzzy."""
    entries, fuzzy = {}, set()
    if not os.path.exists(path):
        return entries, fuzzy
    cur, target, flag = {}, None, False

    def done():
        nonlocal cur
        if "msgid" in cur:
            key = (cur["msgid"], cur.get("msgid_plural"))
            forms = [cur[k] for k in sorted(k for k in cur if k.startswith("msgstr"))]
            if key[0]:
                entries[key] = forms
                if cur.get("fuzzy"):
                    fuzzy.add(key)
        cur = {}

    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line:
                continue
            if line.startswith("#"):
                if line.startswith("#,") and "fuzzy" in line:
                    flag = True
                continue
            if line.startswith('"'):
                cur[target] += json.loads(line)
                continue
            keyword, value = line.split(" ", 1)
            if keyword == "msgid" and "msgid" in cur:
                done()
            if keyword == "msgid":
                cur["fuzzy"], flag = flag, False
            target = keyword
            cur[keyword] = json.loads(value)
    done()
    return entries, fuzzy


def write_po(path, code, entries, translations):
    name, plural = LANGUAGES[code] if code else ("", LANGUAGES["en"][1])
    out = []
    if code:
        out.append("# Velmora's texts in %s." % name)
    else:
        out.append("# Velmora's texts, as the game has them in English: the template of every language's file.")
    out.append("# Made and checked by tools/lang/extract.py; translations are written here (or in Poedit, Weblate).")
    out.append('msgid ""')
    out.append('msgstr ""')
    out.append('"Project-Id-Version: Velmora\\n"')
    out.append('"Language: %s\\n"' % code)
    out.append('"MIME-Version: 1.0\\n"')
    out.append('"Content-Type: text/plain; charset=UTF-8\\n"')
    out.append('"Content-Transfer-Encoding: 8bit\\n"')
    out.append('"Plural-Forms: %s\\n"' % plural)
    nforms = int(re.search(r"nplurals=(\d)", plural).group(1))
    for (msgid, many), places in entries.items():
        out.append("")
        out.append("#: " + " ".join(sorted(places)))
        out.append("msgid " + quote(msgid))
        forms = translations.get((msgid, many), [])
        if many is None:
            out.append("msgstr " + quote(forms[0] if forms else ""))
        else:
            out.append("msgid_plural " + quote(many))
            for i in range(nforms):
                out.append("msgstr[%d] " % i + quote(forms[i] if i < len(forms) else ""))
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def po_path(code):
    return os.path.join(LANG_DIR, code + ".po")


def problems_of(entries):
    problems = []
    for code in LANGUAGES:
        path = po_path(code)
        rel = os.path.relpath(path, ROOT)
        if not os.path.exists(path):
            problems.append("%s: missing (run python3 tools/lang/extract.py)" % rel)
            continue
        have, fuzzy = read_po(path)
        nforms = int(re.search(r"nplurals=(\d)", LANGUAGES[code][1]).group(1))
        for key, places in entries.items():
            text = json.dumps(key[0], ensure_ascii=False)
            if key not in have:
                problems.append("%s: no entry for %s (%s)" % (rel, text, ", ".join(sorted(places))))
                continue
            forms = have[key]
            want = 1 if key[1] is None else nforms
            if key in fuzzy or len(forms) < want or any(not s for s in forms[:want]):
                problems.append("%s: %s has no translation" % (rel, text))
            elif code == "en" and forms != ([key[0]] if key[1] is None else [key[0], key[1]]):
                problems.append("%s: %s must stay as the game has it in English" % (rel, text))
            elif any(set(re.findall(r"\{[ns]\}", s)) != set(re.findall(r"\{[ns]\}", key[0])) for s in forms[:want]):
                problems.append("%s: %s: the translation must keep {n} and {s} as the English has them" % (rel, text))
        for key in have:
            if key not in entries:
                problems.append("%s: %s is no longer used" % (rel, json.dumps(key[0], ensure_ascii=False)))
    if shutil.which("msgfmt"):
        for code in LANGUAGES:
            if os.path.exists(po_path(code)):
                r = subprocess.run(["msgfmt", "--check", "-o", os.devnull, po_path(code)], capture_output=True, text=True)
                if r.returncode != 0:
                    problems.append("%s: msgfmt --check: %s" % (os.path.relpath(po_path(code), ROOT), r.stderr.strip()))
    return problems


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--check", action="store_true", help="change nothing; fail naming what is missing or unused")
    args = ap.parse_args()
    entries = collect()
    if not args.check:
        os.makedirs(LANG_DIR, exist_ok=True)
        write_po(TEMPLATE, "", entries, {})
        for code in LANGUAGES:
            have, _ = read_po(po_path(code))
            if code == "en":  # English is the game's own text
                have = {k: ([k[0]] if k[1] is None else [k[0], k[1]]) for k in entries}
            dropped = [k for k in have if k not in entries]
            for k in dropped:
                print("%s: dropped %s, no longer used" % (code, json.dumps(k[0], ensure_ascii=False)))
            write_po(po_path(code), code, entries, have)
    problems = problems_of(entries)
    for p in problems:
        print(p, file=sys.stderr)
    if args.check and problems:
        print("%d problems in the catalogue; run python3 tools/lang/extract.py and translate what it names" % len(problems), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
