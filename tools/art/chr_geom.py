"""The girl's canvas, her slot boxes and the body geometry the clothes follow.

Coordinates are girl-canvas pixels, top-left origin, y down; "left" is the
girl's screen left. All six bodies share this silhouette, so every item fits
every girl; only faces, colours and features differ.
"""

from chr_kit import lerp, mirror_pt, offset_polyline, sample_curve

CANVAS = (600, 1400)


def _mirror_box(b):
    x, y, w, h = b
    return (CANVAS[0] - x - w, y, w, h)


BOXES = {
    "backHair": (80, 0, 440, 1000),
    "body": (132, 70, 336, 1300),
    "sockLeft": (200, 940, 110, 430),
    "shoeLeft": (180, 1118, 150, 262),
    "pants": (120, 625, 360, 690),
    "shirt": (130, 436, 340, 384),
    "dress": (50, 425, 500, 735),
    "frontHair": (110, 20, 380, 640),
    "PamPamLeft": (95, 30, 150, 150),
}
BOXES["sockRight"] = _mirror_box(BOXES["sockLeft"])
BOXES["shoeRight"] = _mirror_box(BOXES["shoeLeft"])
BOXES["PamPamRight"] = _mirror_box(BOXES["PamPamLeft"])

# back to front. Shoes go over the pants: boots are worn over the legs of trousers, and a sneaker's top
# covers the hem.
ORDER = ["backHair", "body", "sockLeft", "sockRight", "pants", "shoeLeft", "shoeRight", "shirt", "dress",
         "frontHair", "PamPamLeft", "PamPamRight"]

# ------------------------------------------------------------------ head
HEAD_TOP = 88
# The head (face and everything worn on it) is drawn in its own space and scaled
# into the canvas by HEAD_T around HEAD_PIVOT.
HEAD_SCALE = (0.9, 0.94)
HEAD_PIVOT = (300, 300)
HEAD_T = "matrix(%g 0 0 %g %g %g)" % (HEAD_SCALE[0], HEAD_SCALE[1], HEAD_PIVOT[0] * (1 - HEAD_SCALE[0]),
                                      HEAD_PIVOT[1] * (1 - HEAD_SCALE[1]))


def head_to_canvas(p):
    return (HEAD_PIVOT[0] + (p[0] - HEAD_PIVOT[0]) * HEAD_SCALE[0], HEAD_PIVOT[1] + (p[1] - HEAD_PIVOT[1]) * HEAD_SCALE[1])


EYE_Y = 292
EYE_DX = 58          # eye centres at CX -/+ EYE_DX
NECK_HALF = 23
PAMPAM_CENTER = (170, 105)   # left pompom centre; the right one mirrors it

# ------------------------------------------------------------------ arms
ARM_CENTER = [(227, 490), (205, 572), (190, 652), (178, 724), (170, 790)]
ARM_SAMPLES = sample_curve(ARM_CENTER, 12)


def arm_width(t):
    """Half-width of the arm at fraction t of its length (0 shoulder, 1 wrist)."""
    if t < 0.45:
        return lerp(26.5, 20.5, t / 0.45)
    return lerp(20.5, 14.5, (t - 0.45) / 0.55)


def arm_edges(t0, t1, extra=0.0, side="L"):
    """Outer and inner edge points of the arm between t0 and t1, widened by extra."""
    n = len(ARM_SAMPLES)
    i0, i1 = int(round(t0 * (n - 1))), int(round(t1 * (n - 1)))
    pts = ARM_SAMPLES[i0:i1 + 1]
    ws = [arm_width((i0 + k) / (n - 1)) + extra for k in range(len(pts))]
    outer, inner = offset_polyline(pts, ws)
    # the left normal of a downward arm points to screen left: that is the outer edge
    if side == "R":
        outer = [mirror_pt(p) for p in outer]
        inner = [mirror_pt(p) for p in inner]
    return outer, inner


def arm_point(t, side="L"):
    n = len(ARM_SAMPLES)
    p = ARM_SAMPLES[int(round(t * (n - 1)))]
    return p if side == "L" else mirror_pt(p)


# ------------------------------------------------------------------ torso and legs
# left contour from the armpit down to the ankle (torso side, hip, outer leg)
SIDE = [(231, 552), (233, 600), (240, 655), (232, 705), (214, 755), (207, 800), (207, 860), (214, 960),
        (226, 1040), (221, 1110), (229, 1195), (240, 1268)]
# left leg inner contour from the crotch down to the ankle
INNER = [(298, 816), (293, 880), (287, 965), (283, 1040), (289, 1110), (283, 1190), (273, 1268)]
FOOT = [(233, 1298), (231, 1328), (245, 1349), (269, 1352), (287, 1341), (290, 1314), (278, 1284)]
ANKLE_Y = 1268
KNEE_Y = 1040
WAIST_Y = 655
HIP_Y = 760
CROTCH_Y = 816

_side_dense = sample_curve(SIDE, 16)
_inner_dense = sample_curve(INNER, 16)


def _x_at(dense, y):
    best = None
    for a, b in zip(dense, dense[1:]):
        if (a[1] - y) * (b[1] - y) <= 0 and a[1] != b[1]:
            t = (y - a[1]) / (b[1] - a[1])
            return lerp(a[0], b[0], t)
        if best is None or abs(a[1] - y) < abs(best[1] - y):
            best = a
    return best[0]


def side_x(y):
    """x of the girl's left body contour (torso side, hip, outer leg) at height y."""
    return _x_at(_side_dense, y)


def inner_x(y):
    """x of the left leg's inner contour at height y (below the crotch)."""
    return _x_at(_inner_dense, y)


def leg_center(y):
    return (side_x(y) + inner_x(y)) / 2


def leg_half(y):
    return (inner_x(y) - side_x(y)) / 2
