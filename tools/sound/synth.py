#!/usr/bin/env python3
"""Synthesises Velmora's sound effects and music loop.

    python3 tools/sound/synth.py [OUTDIR]     # default: content/sounds

Standard library only and deterministic: every noise source is a seeded
generator, so running it twice writes identical files. Effects are 44.1 kHz,
the music 22.05 kHz (mono, 16-bit) to keep it near one megabyte.

The music is rendered into a circular buffer exactly one loop long: whatever
rings past the end of the loop (note tails) is added back at its start, so the
file loops without a seam.
"""

import math
import os
import random
import struct
import sys
import wave

TAU = 2.0 * math.pi
FX_RATE = 44100
MUSIC_RATE = 22050


# ---- small signal kit ------------------------------------------------------------


def note_hz(name):
    """'A4' -> 440 Hz; sharps as 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semi = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semi += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semi -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semi + 12 * (octave - 4)) / 12.0)


def adsr(n, rate, a, d, s, r, hold=None):
    """Envelope of n samples: attack, decay to sustain level s, hold, release."""
    env = [0.0] * n
    if hold is None and (a + d + r) * rate > n:
        # too short for the whole shape: squeeze it so the note still ends in silence
        k = n / float((a + d + r) * rate)
        a, d, r = a * k, d * k, r * k
    na, nd, nr = int(a * rate), int(d * rate), int(r * rate)
    nh = n - na - nd - nr if hold is None else int(hold * rate)
    i = 0
    for k in range(na):
        if i >= n:
            return env
        env[i] = k / float(max(1, na))
        i += 1
    for k in range(nd):
        if i >= n:
            return env
        env[i] = 1.0 - (1.0 - s) * k / float(max(1, nd))
        i += 1
    for _ in range(max(0, nh)):
        if i >= n:
            return env
        env[i] = s
        i += 1
    for k in range(nr):
        if i >= n:
            return env
        env[i] = s * (1.0 - k / float(max(1, nr)))
        i += 1
    return env


def end_fade(sig, rate, secs=0.006):
    """Brings the last few milliseconds to zero so a cut-off tail never clicks."""
    n = len(sig)
    m = min(n, int(secs * rate))
    for i in range(m):
        sig[n - 1 - i] *= i / float(m)
    return sig


def tone(freq, dur, rate, partials=((1, 1.0),), decay=None, vibrato=0.0, vib_rate=5.5, env=None, phase=0.0):
    """Additive tone; decay is an exponential time constant in seconds."""
    n = int(dur * rate)
    out = [0.0] * n
    for i in range(n):
        t = i / float(rate)
        fm = 1.0 + vibrato * math.sin(TAU * vib_rate * t)
        v = 0.0
        for mult, amp in partials:
            v += amp * math.sin(TAU * freq * mult * fm * t + phase * mult)
        if decay:
            v *= math.exp(-t / decay)
        out[i] = v
    if env:
        for i in range(min(n, len(env))):
            out[i] *= env[i]
    return end_fade(out, rate)


def sweep(f0, f1, dur, rate, decay=None, curve=1.0):
    n = int(dur * rate)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        x = i / float(max(1, n - 1))
        fr = f0 + (f1 - f0) * (x ** curve)
        ph += TAU * fr / rate
        v = math.sin(ph)
        if decay:
            v *= math.exp(-(i / float(rate)) / decay)
        out[i] = v
    return end_fade(out, rate)


def noise(dur, rate, rnd):
    return [rnd.uniform(-1.0, 1.0) for _ in range(int(dur * rate))]


def lowpass(sig, cutoff, rate):
    a = 1.0 - math.exp(-TAU * cutoff / rate)
    y = 0.0
    out = []
    for x in sig:
        y += a * (x - y)
        out.append(y)
    return out


def highpass(sig, cutoff, rate):
    lp = lowpass(sig, cutoff, rate)
    return [x - l for x, l in zip(sig, lp)]


def bandpass(sig, lo, hi, rate):
    return lowpass(highpass(sig, lo, rate), hi, rate)


def shape(sig, env):
    return end_fade([s * e for s, e in zip(sig, env)], FX_RATE)


def exp_env(n, rate, tau, attack=0.002):
    na = max(1, int(attack * rate))
    return [(i / float(na) if i < na else 1.0) * math.exp(-i / float(rate) / tau) for i in range(n)]


def mix_into(buf, sig, start, gain=1.0, wrap=False):
    n = len(buf)
    for i, v in enumerate(sig):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += v * gain


def fade_edges(sig, rate, fin=0.002, fout=0.02):
    n = len(sig)
    a, b = int(fin * rate), int(fout * rate)
    for i in range(min(a, n)):
        sig[i] *= i / float(a)
    for i in range(min(b, n)):
        sig[n - 1 - i] *= i / float(b)
    return sig


def normalise(sig, peak=0.89):
    m = max(abs(v) for v in sig) or 1.0
    return [v * peak / m for v in sig]


def write_wav(path, sig, rate):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = bytearray()
    for v in sig:
        s = int(round(max(-1.0, min(1.0, v)) * 32767))
        frames += struct.pack("<h", s)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def soft_clip(sig, drive=1.0):
    return [math.tanh(v * drive) / math.tanh(drive) for v in sig]


# ---- effects -------------------------------------------------------------------------


def fx_click():
    r = FX_RATE
    rnd = random.Random(101)
    n = int(0.07 * r)
    buf = [0.0] * n
    body = sweep(2100, 1300, 0.05, r)
    mix_into(buf, shape(body, exp_env(len(body), r, 0.012, attack=0.0008)), 0, 0.8)
    tick = bandpass(noise(0.01, r, rnd), 2500, 7000, r)
    mix_into(buf, shape(tick, exp_env(len(tick), r, 0.002, attack=0.0003)), 0, 0.5)
    return normalise(fade_edges(buf, r, 0.0005, 0.01), 0.7)


def fx_coin():
    # Two bright bell strikes a fourth apart, the second ringing on: a coin dropping into the purse.
    r = FX_RATE
    n = int(0.42 * r)
    buf = [0.0] * n
    bell = ((1, 1.0), (2.76, 0.35), (5.4, 0.12))
    first = tone(note_hz("B5"), 0.09, r, partials=bell, decay=0.04)
    second = tone(note_hz("E6"), 0.34, r, partials=bell, decay=0.11)
    mix_into(buf, first, 0, 0.7)
    mix_into(buf, second, int(0.075 * r), 0.9)
    return normalise(fade_edges(buf, r, 0.0005, 0.03), 0.6)


def fx_category():
    # A soft pluck riding on a short upward swoosh.
    r = FX_RATE
    rnd = random.Random(202)
    n = int(0.42 * r)
    buf = [0.0] * n
    sw = noise(0.22, r, rnd)
    sw = bandpass(sw, 900, 5000, r)
    env = [math.sin(math.pi * i / len(sw)) ** 2 for i in range(len(sw))]
    mix_into(buf, shape(sw, env), 0, 0.35)
    for k, name in enumerate(("E5", "B5")):
        p = tone(note_hz(name), 0.32, r, partials=((1, 1.0), (2, 0.35), (3, 0.12)), decay=0.09)
        mix_into(buf, shape(p, exp_env(len(p), r, 10.0, attack=0.002)), int((0.06 + 0.05 * k) * r), 0.6)
    return normalise(fade_edges(buf, r), 0.8)


def fx_clothes_change():
    # Sparkly shimmer: a quick rising run of bell tones with twinkles on top.
    r = FX_RATE
    rnd = random.Random(303)
    n = int(1.0 * r)
    buf = [0.0] * n
    run = ("C6", "E6", "G6", "B6", "D7", "E7", "G7")
    for k, name in enumerate(run):
        fr = note_hz(name)
        b = tone(fr, 0.55, r, partials=((1, 1.0), (2.76, 0.25), (5.4, 0.08)), decay=0.16)
        mix_into(buf, shape(b, exp_env(len(b), r, 10.0, attack=0.001)), int(k * 0.045 * r), 0.35)
    for _ in range(22):
        t0 = rnd.uniform(0.05, 0.7)
        fr = rnd.uniform(3500, 7500)
        b = tone(fr, 0.12, r, decay=0.03)
        mix_into(buf, shape(b, exp_env(len(b), r, 10.0, attack=0.003)), int(t0 * r), rnd.uniform(0.05, 0.14))
    air = highpass(noise(0.8, r, rnd), 6000, r)
    env = [math.exp(-i / float(r) / 0.25) * min(1.0, i / (0.05 * r)) for i in range(len(air))]
    mix_into(buf, shape(air, env), 0, 0.12)
    return normalise(fade_edges(buf, r, 0.001, 0.15), 0.8)


def fx_shutter():
    # Two mechanical clicks with the whirr of the curtain between them.
    r = FX_RATE
    rnd = random.Random(404)
    n = int(0.36 * r)
    buf = [0.0] * n
    for t0, lo, hi, g, tau in ((0.0, 1200, 9000, 1.0, 0.006), (0.085, 600, 6000, 0.9, 0.012)):
        c = bandpass(noise(0.06, r, rnd), lo, hi, r)
        mix_into(buf, shape(c, exp_env(len(c), r, tau, attack=0.0003)), int(t0 * r), g)
        thump = tone(180 if t0 else 320, 0.05, r, decay=0.01)
        mix_into(buf, thump, int(t0 * r), 0.5)
    wh = bandpass(noise(0.08, r, rnd), 2500, 8000, r)
    env = [math.sin(math.pi * i / len(wh)) for i in range(len(wh))]
    mix_into(buf, shape(wh, env), int(0.01 * r), 0.25)
    # the wind-on after the shot
    wd = bandpass(noise(0.16, r, rnd), 1500, 4000, r)
    env = [0.5 * (1 + math.sin(TAU * 60 * i / r)) * math.sin(math.pi * i / len(wd)) for i in range(len(wd))]
    mix_into(buf, shape(wd, env), int(0.17 * r), 0.18)
    return normalise(fade_edges(buf, r, 0.0003, 0.03), 0.85)


def fx_special_offer():
    # Bright two-step chime: ding-ding, then a sparkling chord.
    r = FX_RATE
    rnd = random.Random(505)
    n = int(1.35 * r)
    buf = [0.0] * n
    bell = ((1, 1.0), (2.0, 0.4), (3.0, 0.18), (4.2, 0.08))
    for t0, names, g in ((0.0, ("E6",), 0.5), (0.13, ("B6",), 0.5), (0.28, ("E6", "G#6", "B6", "E7"), 0.3)):
        for name in names:
            b = tone(note_hz(name), 1.0, r, partials=bell, decay=0.35)
            mix_into(buf, shape(b, exp_env(len(b), r, 10.0, attack=0.001)), int(t0 * r), g)
    for _ in range(14):
        t0 = rnd.uniform(0.28, 0.9)
        b = tone(rnd.uniform(4000, 8000), 0.1, r, decay=0.025)
        mix_into(buf, shape(b, exp_env(len(b), r, 10.0, attack=0.003)), int(t0 * r), 0.07)
    return normalise(fade_edges(buf, r, 0.001, 0.2), 0.85)


def brass(freq, dur, rate, rnd):
    """A warm brassy note: a few odd and even partials with a swell and slight vibrato."""
    parts = ((1, 1.0), (2, 0.55), (3, 0.35), (4, 0.2), (5, 0.12), (6, 0.06))
    env = adsr(int(dur * rate), rate, 0.025, 0.08, 0.75, 0.12)
    sig = tone(freq, dur, rate, partials=parts, vibrato=0.004, vib_rate=6.0, env=env)
    return lowpass(sig, 3200, rate)


def fx_success():
    # A short fanfare: three quick pick-ups and a held major chord.
    r = FX_RATE
    rnd = random.Random(606)
    n = int(1.45 * r)
    buf = [0.0] * n
    seq = ((0.0, "G4", 0.11), (0.12, "C5", 0.11), (0.24, "E5", 0.11), (0.36, "G5", 0.2), (0.58, "E5", 0.1))
    for t0, name, dur in seq:
        mix_into(buf, brass(note_hz(name), dur + 0.06, r, rnd), int(t0 * r), 0.42)
    for name in ("C5", "E5", "G5", "C6"):
        mix_into(buf, brass(note_hz(name), 0.8, r, rnd), int(0.7 * r), 0.26)
    # a cymbal swell under the last chord
    cy = highpass(noise(0.7, r, rnd), 5000, r)
    mix_into(buf, shape(cy, exp_env(len(cy), r, 0.25, attack=0.01)), int(0.7 * r), 0.18)
    # timpani-like hits
    for t0 in (0.58, 0.7):
        k = sweep(110, 70, 0.3, r, decay=0.12)
        mix_into(buf, k, int(t0 * r), 0.35)
    return normalise(soft_clip(fade_edges(buf, r, 0.001, 0.12), 1.2), 0.85)


# ---- music loop -------------------------------------------------------------------------

BPM = 120
BEAT = 60.0 / BPM
BARS = 12

# I - V - vi - IV, twice, then IV - V - iii - vi  leading back to I.
PROGRESSION = ["C", "G", "Am", "F", "C", "G", "Am", "F", "F", "G", "Em", "Am"]
CHORDS = {
    "C": ("C4", "E4", "G4"), "G": ("B3", "D4", "G4"), "Am": ("C4", "E4", "A4"),
    "F": ("C4", "F4", "A4"), "Em": ("B3", "E4", "G4"),
}
ROOTS = {"C": "C2", "G": "G2", "Am": "A2", "F": "F2", "Em": "E2"}

# Melody: (beat position within the loop, note, length in beats)
MELODY = [
    # phrase A
    (0, "E5", 1), (1, "G5", 1), (2, "C6", 1.5), (3.5, "B5", 0.5),
    (4, "B5", 1), (5, "A5", 0.5), (5.5, "G5", 0.5), (6, "D5", 2),
    (8, "C5", 1), (9, "E5", 1), (10, "A5", 1.5), (11.5, "G5", 0.5),
    (12, "F5", 1), (13, "E5", 0.5), (13.5, "D5", 0.5), (14, "C5", 2),
    # phrase A'
    (16, "E5", 1), (17, "G5", 1), (18, "C6", 1), (19, "D6", 1),
    (20, "B5", 1), (21, "G5", 1), (22, "D6", 2),
    (24, "C6", 1), (25, "B5", 0.5), (25.5, "A5", 0.5), (26, "E5", 1.5), (27.5, "G5", 0.5),
    (28, "A5", 1), (29, "G5", 0.5), (29.5, "F5", 0.5), (30, "E5", 2),
    # phrase B
    (32, "A5", 0.5), (32.5, "C6", 0.5), (33, "A5", 0.5), (33.5, "F5", 0.5), (34, "C6", 2),
    (36, "B5", 0.5), (36.5, "D6", 0.5), (37, "B5", 0.5), (37.5, "G5", 0.5), (38, "D6", 2),
    (40, "G5", 1), (41, "B5", 1), (42, "E6", 1.5), (43.5, "D6", 0.5),
    (44, "C6", 1), (45, "B5", 0.5), (45.5, "A5", 0.5), (46, "G5", 1), (47, "D5", 1),
]


def music():
    r = MUSIC_RATE
    rnd = random.Random(707)
    n = int(round(BARS * 4 * BEAT * r))
    buf = [0.0] * n

    def at(beat):
        return int(round(beat * BEAT * r))

    # melody: a soft bell-flute
    for pos, name, length in MELODY:
        dur = length * BEAT
        fr = note_hz(name)
        env = adsr(int((dur + 0.25) * r), r, 0.012, 0.12, 0.55, 0.25, hold=max(0.0, dur - 0.13))
        sig = tone(fr, dur + 0.25, r, partials=((1, 1.0), (2, 0.22), (3, 0.1), (4, 0.04)), vibrato=0.003, env=env)
        mix_into(buf, sig, at(pos), 0.26, wrap=True)
        # a quiet echo an eighth later, for sparkle
        mix_into(buf, lowpass(sig, 2500, r), at(pos + 0.75), 0.07, wrap=True)

    # chords: off-beat electric-piano stabs plus a soft pad underneath
    for bar, ch in enumerate(PROGRESSION):
        notes = CHORDS[ch]
        for beat in range(4):
            t = bar * 4 + beat + 0.5
            for nm in notes:
                s = tone(note_hz(nm), 0.32, r, partials=((1, 1.0), (2, 0.3), (4, 0.06)), decay=0.12)
                mix_into(buf, shape(s, exp_env(len(s), r, 10.0, attack=0.003)), at(t), 0.07, wrap=True)
        for nm in notes:
            env = adsr(int(4 * BEAT * r + 0.3 * r), r, 0.25, 0.3, 0.8, 0.3)
            pad = tone(note_hz(nm) / 2.0, 4 * BEAT + 0.3, r, partials=((1, 1.0), (2, 0.15)), vibrato=0.002,
                       vib_rate=4.0, env=env)
            mix_into(buf, pad, at(bar * 4), 0.035, wrap=True)

    # bass: root on 1 and 3, octave pop on the "and" of 2 and 4
    for bar, ch in enumerate(PROGRESSION):
        root = note_hz(ROOTS[ch])
        for t, fr, g in ((0, root, 1.0), (1.5, root * 2, 0.55), (2, root, 0.9), (3.5, root * 2, 0.55)):
            env = adsr(int(0.45 * r), r, 0.005, 0.1, 0.6, 0.15)
            s = tone(fr, 0.45, r, partials=((1, 1.0), (2, 0.35), (3, 0.1)), env=env)
            mix_into(buf, s, at(bar * 4 + t), 0.28 * g, wrap=True)

    # beat: kick on 1 and 3, clap on 2 and 4, soft hats on eighths
    kick = sweep(140, 45, 0.22, r, decay=0.07, curve=0.4)
    clap = bandpass(noise(0.16, r, rnd), 900, 5000, r)
    clap = shape(clap, exp_env(len(clap), r, 0.04, attack=0.001))
    hats = []
    for k in range(4):
        h = highpass(noise(0.05, r, rnd), 7000, r)
        hats.append(shape(h, exp_env(len(h), r, 0.012, attack=0.0005)))
    for bar in range(BARS):
        for beat in range(4):
            t = bar * 4 + beat
            if beat in (0, 2):
                mix_into(buf, kick, at(t), 0.4, wrap=True)
            else:
                mix_into(buf, clap, at(t), 0.16, wrap=True)
            mix_into(buf, hats[(t * 2) % 4], at(t), 0.05, wrap=True)
            mix_into(buf, hats[(t * 2 + 1) % 4], at(t + 0.5), 0.08, wrap=True)
        # a little tambourine shake at the end of every fourth bar, leading on
        if bar % 4 == 3:
            for k in range(4):
                mix_into(buf, hats[k], at(bar * 4 + 3 + k * 0.25), 0.07, wrap=True)

    return normalise(soft_clip(buf, 1.1), 0.85)


def main(argv):
    out = argv[0] if argv else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content",
                                            "sounds")
    out = os.path.normpath(out)
    effects = {
        "click": fx_click, "category": fx_category, "clothes_change": fx_clothes_change,
        "shutter": fx_shutter, "special_offer": fx_special_offer, "success": fx_success, "coin": fx_coin,
    }
    for name, fn in effects.items():
        write_wav(os.path.join(out, name + ".wav"), fn(), FX_RATE)
        print("wrote", name + ".wav")
    write_wav(os.path.join(out, "music.wav"), music(), MUSIC_RATE)
    print("wrote music.wav")


if __name__ == "__main__":
    main(sys.argv[1:])
