#!/usr/bin/env python3
"""A homing pigeon's flight from its launch: each update turns half the way
at the point it flies at, adds a thrust of 0.3 along the heading and caps
each axis at 0.6 + 0.03 per update since the launch (1.8 from the 40th);
an intact block whose box comes within 24 pixels of the missile's position
captures it, and from then on it flies at the box's centre. Open space:
nothing stops the missile; the model ends before it could reach its target
or the block.

usage: missile_model.py X0 Y0 UPDATES [F:TX:TY ...] [block:L:T:R:B]

Each target entry holds from update F on (updates count from 1; the entry
at update 0 is where the launch aims). A block entry gives the block's box
edges as the engine reports them.

One line an update, after that update's flight:
    update x y hspd vspd direction cap pulled clearance
with clearance the distance from the missile's position to the block's box
(-1 without a block). The output stops at the first update after which the
missile is within 24 pixels of its target, or within 14 of the block's box.
"""

import math
import struct
import sys

TURN, THRUST, CAP0, CAP1, RAMP, PULL = 0.5, 0.3, 0.6, 1.8, 40.0, 24.0
NEAR_TARGET, NEAR_BLOCK = 24.0, 14.0


def f32(v):
    """A value as the engine's single-precision maths leaves it."""
    return struct.unpack("f", struct.pack("f", v))[0]


def snap(v):
    whole = math.trunc(v)
    return whole + 0.0 if abs(v - whole) < f32(0.0001) else v


def lengthdir_x(length, direction):
    radians = f32(f32(direction) * f32(math.pi / 180.0))
    return snap(f32(f32(length) * f32(math.cos(radians))))


def lengthdir_y(length, direction):
    radians = f32(f32(direction) * f32(math.pi / 180.0))
    return snap(f32(-f32(f32(length) * f32(math.sin(radians)))))


def point_direction(x1, y1, x2, y2):
    dx = f32(f32(x2) - f32(x1))
    dy = f32(f32(y2) - f32(y1))
    if dx == 0.0:
        return 270.0 if dy > 0 else (90.0 if dy < 0 else 0.0)
    a = f32(f32(math.atan2(dy, dx)) * f32(180.0 / math.pi))
    if a <= 0:
        return -a + 0.0
    d = f32(360.0 - a)
    return d if d < 360.0 else 0.0


def angle_difference(a, b):
    turn = f32(math.fmod(f32(f32(a) - f32(b)), 360.0))
    return f32(math.fmod(f32(turn + 540.0), 360.0)) - 180.0


def wrap_direction(d):
    w = f32(math.fmod(f32(d), 360.0))
    if w < 0:
        w = f32(w + 360.0)
    return 0.0 if w >= 360.0 else w


def clamp(v, lo, hi):
    return min(hi, max(lo, v))


def clearance(px, py, box):
    left, top, right, bottom = box
    cx = min(max(px, left), right + 1.0)
    cy = min(max(py, top), bottom + 1.0)
    return math.hypot(px - cx, py - cy)


def main(argv):
    x, y, updates = f32(float(argv[1])), f32(float(argv[2])), int(argv[3])
    targets, block = [], None
    for entry in argv[4:]:
        parts = entry.split(":")
        if parts[0] == "block":
            block = tuple(float(p) for p in parts[1:5])
        else:
            targets.append((int(parts[0]), float(parts[1]), float(parts[2])))

    def target_at(f):
        where = None
        for start, tx, ty in targets:
            if start <= f:
                where = (tx, ty)
        return where

    # The launch: turned at the target, still.
    tx, ty = target_at(0)
    direction = point_direction(x, y, tx, ty)
    hspd = vspd = 0.0
    launch = 0
    pulled = False
    out = []
    for f in range(1, updates + 1):
        if not pulled and block is not None and clearance(x, y, block) <= PULL:
            pulled = True
        if pulled:
            left, top, right, bottom = block
            px, py = (left + right) / 2, (top + bottom) / 2
        else:
            px, py = target_at(f)
        d = point_direction(x, y, px, py)
        direction = wrap_direction(direction + angle_difference(d, direction) * TURN)
        launch += 1
        cap = CAP0 + (CAP1 - CAP0) * min(launch / RAMP, 1.0)
        hspd += lengthdir_x(THRUST, direction)
        vspd += lengthdir_y(THRUST, direction)
        hspd = clamp(hspd, -cap, cap)
        vspd = clamp(vspd, -cap, cap)
        x = f32(x + hspd)
        y = f32(y + vspd)
        gap = clearance(x, y, block) if block is not None else -1.0
        out.append("%d %.9f %.9f %.9f %.9f %.9f %.9f %d %.9f" % (f, x, y, hspd, vspd, direction, cap, pulled, gap))
        tgt = target_at(f + 1)
        if math.hypot(x - tgt[0], y - tgt[1]) < NEAR_TARGET:
            break
        if block is not None and gap < NEAR_BLOCK:
            break
    print("\n".join(out))


if __name__ == "__main__":
    main(sys.argv)
