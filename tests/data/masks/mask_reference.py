#!/usr/bin/env python3
"""Collision masks of a sprite strip, computed with Pillow alone.

Usage: mask_reference.py PNG FRAMES SEPARATE MODE LEFT TOP RIGHT BOTTOM SHAPE TOLERANCE

The PNG holds FRAMES equal frames side by side. MODE is the bounding-box mode
(0 automatic, 1 full image, 2 manual with the rectangle given), SHAPE the mask
shape (0 precise, 1 rectangle, 2 ellipse, 3 diamond), TOLERANCE the alpha
tolerance 0..255; SEPARATE 1 gives each frame its own mask, 0 one mask (the
union of all frames) for every frame.

Prints the box as "left top right bottom", then one line of hex bytes per mask
(none for the rectangle shape). Masks cover the box only: rows top to bottom of
(width + 7) // 8 bytes, bit 7 of each byte its leftmost pixel.
"""

import math
import sys

from PIL import Image


def f32(v):
    """Rounds to single precision, as the box and shape sums are kept."""
    import struct
    return struct.unpack("<f", struct.pack("<f", v))[0]


def main():
    png, frames, separate, mode = sys.argv[1], int(sys.argv[2]), sys.argv[3] == "1", int(sys.argv[4])
    rect = [f32(float(v)) for v in sys.argv[5:9]]
    shape, tolerance = int(sys.argv[9]), int(sys.argv[10])

    image = Image.open(png).convert("RGBA")
    w = image.width // frames
    h = image.height
    alpha = [[[image.getpixel((f * w + x, y))[3] for x in range(w)] for y in range(h)] for f in range(frames)]

    if mode == 1:
        box = [0.0, 0.0, float(w - 1), float(h - 1)]
    elif mode == 2:
        if shape in (2, 3):
            box = rect
        else:
            def clamp(v, size):
                return 0.0 if v < 0 else min(v, float(size - 1))
            box = [clamp(rect[0], w), clamp(rect[1], h), clamp(rect[2], w), clamp(rect[3], h)]
    else:
        xs = [x for f in range(frames) for y in range(h) for x in range(w) if alpha[f][y][x] > tolerance]
        ys = [y for f in range(frames) for y in range(h) for x in range(w) if alpha[f][y][x] > tolerance]
        box = [float(min(xs)), float(min(ys)), float(max(xs)), float(max(ys))] if xs else [0.0, 0.0, 0.0, 0.0]
    print("%g %g %g %g" % tuple(box))
    if shape == 1:
        return

    left, top = int(box[0]), int(box[1])
    bw = int(f32(f32(box[2] - box[0]) + 1))
    bh = int(f32(f32(box[3] - box[1]) + 1))
    row_bytes = (bw + 7) // 8
    cx = f32(f32(box[0] + box[2]) / 2)
    cy = f32(f32(box[1] + box[3]) / 2)
    rx = f32(f32(cx - box[0]) + 0.5)
    ry = f32(f32(cy - box[1]) + 0.5)

    def solid(f, x, y):
        if shape == 0:
            return 0 <= x < w and 0 <= y < h and alpha[f][y][x] > tolerance
        if not (rx > 0 and ry > 0):
            return False
        dx = f32(f32(x - cx) / rx)
        dy = f32(f32(y - cy) / ry)
        if shape == 2:
            return f32(f32(dx * dx) + f32(dy * dy)) < 1
        if shape == 3:
            return f32(abs(dx) + abs(dy)) < 1
        return False

    def mask(f):
        bits = bytearray(row_bytes * bh)
        for r in range(bh):
            for c in range(bw):
                if solid(f, left + c, top + r):
                    bits[r * row_bytes + (c >> 3)] |= 0x80 >> (c & 7)
        return bits

    masks = [mask(f) for f in range(frames)]
    if not separate:
        union = bytearray(len(masks[0]))
        for m in masks:
            for i, b in enumerate(m):
                union[i] |= b
        masks = [union] * frames
    for m in masks:
        print(m.hex())


if __name__ == "__main__":
    main()
