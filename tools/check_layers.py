#!/usr/bin/env python3
"""Checks that the includes under src/ keep the layers pointing one way.

    platform  <-  core  <-  shell  <-  dressup, contest, pictures, rewards, ads  <-  app
    platform  <-  backends  <-  app

The engine layer (platform/) includes no game module, no backend and no backend library (SDL, curl), and
its core includes its UI kit (platform/ui/) only in the drawer; inside the engine layer each folder includes
only the folders ENGINE_FOLDERS names for it (drawn in docs/engine.md); a backend includes only the engine
layer and itself; a game module includes only the engine layer, the
modules below it and, among the modules of one level, none that leads back to it (no cycle).

Run from anywhere: `python3 tools/check_layers.py [SRC]`. Prints each include that breaks a rule, with its
file and line, and exits with status 1 when there is one.
"""
import os
import re
import sys

# The game modules by level; a module may include the modules of lower levels, and the modules of its own
# level as long as no cycle forms.
GAME_LEVELS = {"core": 1, "shell": 2, "dressup": 3, "contest": 3, "pictures": 3, "rewards": 3, "ads": 3}
BACKEND_LIBRARIES = re.compile(r"^(SDL|SDL2/|curl/)")
# Inside the engine layer the UI kit (platform/ui) builds on the rest; the one file of the rest that
# includes it is the drawer, for the canvas walk and the drawable interface (it names no drawable class).
UI_KIT_USERS = {"platform/object/scene_drawer.cpp"}
# The engine layer's folders and the other folders each may include. Text and the codecs stand on nothing
# of ours; the object model is what most of the rest hands its work to. A new include across folders that
# is not listed here is a design change: make it here and in docs/engine.md's drawing together.
ENGINE_FOLDERS = {
    "text": set(),
    "codecs": set(),
    "os": {"object", "text", "web"},
    "storage": {"os", "text"},
    "object": {"content", "os", "sequences", "ui"},
    "sequences": {"object", "os"},
    "content": {"codecs", "object", "text", "web"},
    "web": {"codecs", "content", "object", "os"},
    "ui": {"content", "object", "os", "text"},
}
# The files the build reads that belong to no folder: the precompiled header and the empty unit.
ENGINE_LOOSE_FILES = {"platform/precompiled.h", "platform/empty.cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def module_of(path):
    """The module of a path under src/ ("platform/ui/text.h" is in platform)."""
    return path.split("/", 1)[0]


def engine_folder(path):
    """The folder of an engine-layer path ("platform/text/quote.h" is in text), or None outside a folder."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "platform" else None


def check_engine_include(rel, target, at):
    """The problem with one include from the engine layer into the engine layer, or None."""
    mine, theirs = engine_folder(rel), engine_folder(target)
    if mine is None:
        if rel not in ENGINE_LOOSE_FILES:
            return at + "an engine-layer file outside its folders: put it in the folder of its concern"
        return None
    if mine not in ENGINE_FOLDERS:
        return at + f"the engine layer's folder {mine} is not in tools/check_layers.py's ENGINE_FOLDERS"
    if theirs is None or theirs == mine:
        return None
    if theirs not in ENGINE_FOLDERS[mine]:
        return at + f"the engine layer's {mine}/ includes {target}, but {mine}/ may include only " + (
            ", ".join(sorted(ENGINE_FOLDERS[mine])) or "itself")
    return None


def includes(src):
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(root, name)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            with open(full, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if m:
                        yield rel, number, m.group(1) == '"', m.group(2)


def find_cycle(edges):
    """One cycle of the module graph as a list of modules, or None."""
    state = {}

    def visit(node, trail):
        state[node] = "open"
        trail.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == "open":
                return trail[trail.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt, trail)
                if found:
                    return found
        trail.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node, [])
            if found:
                return found
    return None


def check(src):
    problems = []
    edges = {}  # game module -> game modules it includes, for the cycle check
    where = {}  # (from, to) -> the first include that makes the edge
    for rel, number, quoted, target in includes(src):
        mine = module_of(rel)
        at = f"src/{rel}:{number}: "
        if not quoted:
            if mine == "platform" and BACKEND_LIBRARIES.match(target):
                problems.append(at + f"the engine layer includes the backend library <{target}>")
            continue
        theirs = module_of(target)
        if (mine == "platform" and target.startswith("platform/ui/") and not rel.startswith("platform/ui/")
                and rel not in UI_KIT_USERS):
            problems.append(at + f"the engine layer's core includes the UI kit's {target}, which builds on it")
        if mine == "platform" and theirs == "platform":
            problem = check_engine_include(rel, target, at)
            if problem:
                problems.append(problem)
            continue
        if theirs == mine or mine == "app":
            continue
        if mine == "platform":
            problems.append(at + f"the engine layer includes {target} ({theirs} is built on it)")
        elif mine == "backends":
            if theirs != "platform":
                problems.append(at + f"a backend includes {target}: backends build on the engine layer only")
        elif mine in GAME_LEVELS:
            if theirs == "platform":
                continue
            if theirs not in GAME_LEVELS:
                problems.append(at + f"the game module {mine} includes {target} ({theirs} is above the game)")
            elif GAME_LEVELS[theirs] > GAME_LEVELS[mine]:
                problems.append(at + f"{mine} includes {target}, but {theirs} builds on {mine}")
            else:
                edges.setdefault(mine, set()).add(theirs)
                where.setdefault((mine, theirs), at.rstrip(": "))
    cycle = find_cycle(edges)
    if cycle:
        steps = [f"{a} -> {b} ({where[(a, b)]})" for a, b in zip(cycle, cycle[1:])]
        problems.append("game modules include each other in a cycle: " + "; ".join(steps))
    return problems


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    problems = check(os.path.normpath(src))
    for p in problems:
        print(p)
    if problems:
        print(f"check_layers: {len(problems)} include(s) break the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
