#!/usr/bin/env python3
"""Checks that every item stays inside its slot box (nothing is cut off at the
box edge) and reports how much of each box the items use.

    python3 tools/art/check_fit.py [name-prefix]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import character_art  # noqa: E402
import chr_geom as G  # noqa: E402
from chr_measure import SCALE, measure_all  # noqa: E402


def main(argv):
    prefix = argv[0] if argv else ""
    items = {k: v for k, v in character_art.item_list().items() if k.startswith(prefix)}
    bad = 0
    boxes = measure_all(items)
    use = {}
    for name in sorted(items):
        slot, bb = items[name][0], boxes[name]
        x, y, w, h = G.BOXES[slot]
        if bb is None:
            print("EMPTY", name)
            bad += 1
            continue
        tol = 1 / SCALE
        if bb[0] < x - tol or bb[1] < y - tol or bb[2] > x + w + tol or bb[3] > y + h + tol:
            print("CUT  %-26s %-11s drawn %s box %s" % (name, slot, tuple(int(v) for v in bb), (x, y, x + w, y + h)))
            bad += 1
        u = use.setdefault(slot, [1e9, 1e9, -1e9, -1e9])
        u[0], u[1] = min(u[0], bb[0]), min(u[1], bb[1])
        u[2], u[3] = max(u[2], bb[2]), max(u[3], bb[3])
    for slot, u in sorted(use.items()):
        x, y, w, h = G.BOXES[slot]
        print("%-11s box %-22s items use x %d..%d y %d..%d" % (slot, (x, y, x + w, y + h), u[0], u[2], u[1], u[3]))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
