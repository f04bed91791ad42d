#!/usr/bin/env python3
"""The credits roll's heading splats, written from their rules on their own.

    credits_model.py splats <seed as UTF-8 hex> <width> <height> <cx> <y>

prints one splat a line: x y scale angle alpha. The roll's measures are
fixed: 14 px of heading per splat, jitter 4 x 3, scales 0.25 to 0.4 and
opacity 0.6.
"""

import math
import sys

SPACING = 14
JITTER_X, JITTER_Y = 4, 3
SCALE_MIN, SCALE_MAX = 0.25, 0.4
ALPHA_MIN, ALPHA_MAX = 0.6, 0.6


def splat_random(a, b):
    v = math.sin(a * 12.9898 + b * 78.233) * 43758.5453
    return v - math.floor(v)


def text_hash(text):
    h = 0
    for ch in text:
        h = (h * 31 + ord(ch)) % 65521
    return h


def lerp(a, b, t):
    return a + (b - a) * t


def splats(seed, w, h, cx, y):
    hv = text_hash(seed)
    count = max(2, math.ceil(w / SPACING))
    cy = y + h / 2
    out = []
    for k in range(count):
        s = 5 * k
        t = (k + 0.5) / count - 0.5
        r = [splat_random(hv, s + j) for j in range(5)]
        out.append((cx + t * w + (2 * r[0] - 1) * JITTER_X,
                    cy + (2 * r[1] - 1) * JITTER_Y,
                    lerp(SCALE_MIN, SCALE_MAX, r[2]),
                    360 * r[3],
                    lerp(ALPHA_MIN, ALPHA_MAX, r[4])))
    return out


def main():
    if len(sys.argv) != 7 or sys.argv[1] != "splats":
        sys.exit(__doc__)
    seed = bytes.fromhex(sys.argv[2]).decode("utf-8")
    w, h, cx, y = (float(v) for v in sys.argv[3:7])
    for splat in splats(seed, w, h, cx, y):
        print(" ".join(repr(v) for v in splat))


if __name__ == "__main__":
    main()
