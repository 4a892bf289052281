#!/usr/bin/env python3
"""Kills the game in the middle of buying, collecting the gift and taking a day's coins, over and over,
and checks after each kill that no coin was lost or paid twice.

Each run prepares the data folder for one action (coins and a locked pair of shoes, a run-out gift
countdown, or a new day for the daily panel), starts the release build headless on a script that does
the action, and SIGKILLs it: at a random moment of the run, or (every other run) through strace at the
N-th rename of a file, which is the moment a save of the store lands. Then it reads the store the kill
left, relaunches the game on the same day with the same action run to its end, and checks the ledger:
the action happened exactly once (the coins went out or came in once, together with the unlock, the new
countdown or the visit time), and no relaunch paid it again.

Usage: python3 tools/kill_loop.py [--runs 300] [--build build/release] [--seed N] [--keep DIR]
Prints one line per failed run and a summary; exits 1 when any run failed.
"""
import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

SHOES = "Canvas/Wardrobe/Panels/CategoryShoes/Scroll/Items/Column08/Item16"
SHOE = "shoes:16"
SHOE_PRICE = 350
GIFT_COINS = 250
DAY_COINS = [0, 100, 200, 300, 400, 500, 1000]

CLOCK = "2026-03-02T10:00:00"
TODAY = "03/02/2026"          # the invariant culture's short date of CLOCK
LAST_VISIT = "03/01/2026 10:00:00"

SCRIPTS = {
    "buy": ("DressUp",
            f"wait 1\ntap Canvas/Wardrobe/Tabs/TabShoes\nwait 0.5\ncall {SHOES} ItemLock Tap\nwait 0.5\n"
            f"call {SHOES} ItemLock Buy\nwait 1\n"),
    "gift": ("Main", "wait 1.5\ntap GiftTimer\nwait 1\n"),
    "daily": ("Main", "wait 1.5\ntap DailyReward/AnimationHolder/Body/TakeButton\nwait 2.5\n"),
}


def entry(kind, value):
    return {kind: value}


def read_store(data):
    path = os.path.join(data, "prefs.json")
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        return json.load(f)  # a half-written file fails the run here


def coins(store):
    return store.get("Coins", {}).get("int", 0)


def unlocked(store):
    text = store.get("UnlockedItems", {}).get("string", "")
    return [e for e in text.split(",") if e]


def prepare(kind, store, rng):
    """Sets the store up for one action and returns it."""
    store = dict(store)
    if kind == "buy":
        # Coins enough for the shoes, which are locked again (earlier runs bought them).
        store["Coins"] = entry("int", coins(store) + SHOE_PRICE + rng.randrange(0, 100))
        rest = [e for e in unlocked(store) if e != SHOE]
        store["UnlockedItems"] = entry("string", ",".join(rest))
    elif kind == "gift":
        store["CounterTime"] = entry("float", -10.0)
        store["CounterStamp"] = entry("string", CLOCK)
    else:
        # Yesterday's visit and a day of the cycle that leaves the panel on a counted day (1 to 5) even when
        # a kill after the day was shown moves it on once more at the relaunch, as a panel made twice does.
        store["VremeQuit"] = entry("string", LAST_VISIT)
        store["LevelReward"] = entry("int", rng.randrange(0, 4))
    return store


def write_store(data, store):
    with open(os.path.join(data, "prefs.json"), "w") as f:
        json.dump(store, f)


def command(build, data, kind, work):
    scene, script = SCRIPTS[kind]
    path = os.path.join(work, kind + ".txt")
    with open(path, "w") as f:
        f.write(script)
    return [os.path.join(build, "velmora"), "--headless", "--scene", scene, "--script", path, "--data-dir", data,
            "--clock", CLOCK, "--offline", "--log", os.path.join(work, "log.txt")]


def run_to_end(cmd):
    done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    return done.returncode


def killed_at_random(cmd, seconds, rng):
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    time.sleep(rng.uniform(0, seconds))
    if proc.poll() is None:
        os.kill(proc.pid, signal.SIGKILL)
    proc.wait()


RENAMES = "rename,renameat,renameat2"


def killed_at_rename(cmd, n):
    strace = ["strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + RENAMES,
              "-e", f"inject={RENAMES}:signal=KILL:when={n}"]
    subprocess.run(strace + cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)


def count_renames(cmd, work):
    out = os.path.join(work, "renames.txt")
    subprocess.run(["strace", "-f", "-qq", "-o", out, "-e", "trace=" + RENAMES] + cmd,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    with open(out) as f:
        return sum(1 for line in f if "rename" in line)


def check(kind, before, after):
    """What the store holds of one action: "done", "undone", or a fault."""
    c0, c1 = coins(before), coins(after)
    if kind == "buy":
        has = SHOE in unlocked(after)
        if c1 == c0 and not has:
            return "undone"
        if c1 == c0 - SHOE_PRICE and has:
            return "done"
        return f"coins {c0} -> {c1}, shoes {'unlocked' if has else 'locked'}"
    if kind == "gift":
        counter = after.get("CounterTime", {}).get("float", 0)
        if c1 == c0 and counter <= 0:
            return "undone"
        if c1 == c0 + GIFT_COINS and counter > 0:
            return "done"
        return f"coins {c0} -> {c1}, countdown {counter}"
    visit = after.get("VremeQuit", {}).get("string", "")
    day = after.get("LevelReward", {}).get("int", 0)
    if c1 == c0 and visit == LAST_VISIT:
        return "undone"
    if visit.startswith(TODAY) and c1 == c0 + DAY_COINS[day]:
        return "done"
    return f"coins {c0} -> {c1}, day {day}, visit {visit!r}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=300)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--seed", type=int, default=int(time.time()))
    parser.add_argument("--keep", help="copy the data folder of each failed run here")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.build, "velmora")):
        sys.exit(f"no {args.build}/velmora: build it with cmake --preset release && cmake --build --preset release")
    use_strace = shutil.which("strace") is not None
    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="velmora-kill-")
    data = os.path.join(work, "data")
    os.makedirs(data)

    # How long each action's run takes, and how many renames it makes, unkilled.
    seconds, renames = {}, {}
    for kind in SCRIPTS:
        write_store(data, prepare(kind, read_store(data), rng))
        cmd = command(args.build, data, kind, work)
        start = time.monotonic()
        if run_to_end(cmd) != 0:
            sys.exit(f"the {kind} script does not run to its end; see {work}/log.txt")
        seconds[kind] = time.monotonic() - start
        if use_strace:
            write_store(data, prepare(kind, read_store(data), rng))
            renames[kind] = count_renames(cmd, work)

    print("unkilled: " + ", ".join(f"{k} {seconds[k]:.2f} s" + (f" {renames[k]} renames" if use_strace else "")
                                   for k in SCRIPTS))
    faults, outcomes = 0, {}
    for run in range(args.runs):
        kind = rng.choice(sorted(SCRIPTS))
        before = prepare(kind, read_store(data), rng)
        write_store(data, before)
        cmd = command(args.build, data, kind, work)
        if use_strace and run % 2 == 0 and renames[kind] > 0:
            n = rng.randint(1, renames[kind])
            how = f"at rename {n}"
            killed_at_rename(cmd, n)
        else:
            t = rng.uniform(0, seconds[kind])
            how = f"after {t:.3f} s"
            killed_at_random(cmd, t, rng)
        fault = None
        try:
            killed = read_store(data)
            state = check(kind, before, killed)
            if state not in ("done", "undone"):
                fault = "after the kill: " + state
            else:
                outcomes[(kind, state)] = outcomes.get((kind, state), 0) + 1
                # A relaunch on the same day does the action again; it must happen exactly once in all.
                if run_to_end(cmd) != 0:
                    fault = "the relaunch failed"
                else:
                    final = check(kind, before, read_store(data))
                    if final != "done":
                        fault = f"after the relaunch ({state} at the kill): {final}"
        except (ValueError, OSError) as e:
            fault = f"the store does not read: {e}"
        if fault:
            faults += 1
            print(f"run {run}: {kind} killed {how}: {fault}")
            if args.keep:
                shutil.copytree(data, os.path.join(args.keep, f"run{run}"), dirs_exist_ok=True)
            write_store(data, {})  # start the ledger again

    shutil.rmtree(work, ignore_errors=True)
    summary = ", ".join(f"{k} {s} {n}" for (k, s), n in sorted(outcomes.items()))
    print(f"{args.runs} runs (seed {args.seed}), {faults} with coins lost or doubled; at the kill: {summary}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
