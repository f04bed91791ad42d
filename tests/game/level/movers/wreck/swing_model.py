#!/usr/bin/env python3
"""The wrecking ball's swing in open air, written from its description:
the centre node takes the instance's position, integrates with gravity
0.35 and no drag, is pulled three times towards the pinned mount by a
fifth of half its excess over the rope's length (the engine measures
distances in single precision and keeps an instance's position so), becomes the ball's
speeds, which settle near rest and are clamped, and the ball moves by
them; the hitbox's kind follows the speed.

usage: swing_model.py mount_x mount_y x y rope_len updates
prints per update: "n x y hspd vspd flags"
"""
import math
import struct
import sys


def f32(v):
    """A value as the engine stores it in single precision."""
    return struct.unpack("f", struct.pack("f", v))[0]


def point_distance(x1, y1, x2, y2):
    """The engine's distance: differences, squares and their root in single
    precision."""
    dx = f32(f32(x2) - f32(x1))
    dy = f32(f32(y2) - f32(y1))
    return f32(math.sqrt(f32(f32(dx * dx) + f32(dy * dy))))


def point_direction(x1, y1, x2, y2):
    return math.degrees(math.atan2(-(y2 - y1), x2 - x1)) % 360


def angle_difference(a, b):
    return ((a - b + 180) % 360) - 180


def main():
    mx, my, x, y, rope = (float(v) for v in sys.argv[1:6])
    x, y = f32(x), f32(y)
    updates = int(sys.argv[6])
    sx, sy, spx, spy = x, y, x, y
    flags = 2
    for n in range(1, updates + 1):
        sx, sy = x, y
        vx, vy = sx - spx, sy - spy
        spx, spy = sx, sy
        sx += vx
        sy += vy + 0.35
        for _ in range(3):
            dx, dy = sx - mx, sy - my
            d = point_distance(mx, my, sx, sy)
            if d > rope and d > 0:
                p = 0.2 * (rope - d) / d * 0.5
                sx += dx * p
                sy += dy * p
        angle = point_direction(x, y, mx, my) - 90
        hspd, vspd = sx - spx, sy - spy
        if point_distance(0, 0, hspd, vspd) < 0.2:
            hspd *= 0.9
            vspd *= 0.9
            if point_distance(0, 0, hspd, vspd) < 0.05 and abs(angle_difference(angle, 0)) < 2:
                hspd = vspd = 0.0
        hspd = max(-10.0, min(10.0, hspd))
        vspd = max(-10.0, min(10.0, vspd))
        # The instance keeps its position in single precision.
        x = f32(x + hspd)
        y = f32(y + vspd)
        spd = point_distance(0, 0, hspd, vspd)
        if spd > 6:
            flags = 2
        elif spd < 3 and (abs(angle) < 25 or spd < 0.5):
            flags = 0
        print("%d %.6f %.6f %.6f %.6f %d" % (n, x, y, hspd, vspd, flags))


if __name__ == "__main__":
    main()
