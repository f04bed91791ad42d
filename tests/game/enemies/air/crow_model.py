#!/usr/bin/env python3
"""The crow from the moment a player is within reach: one frame of hiding
(it wakes), the 31 frames of the startled reveal, then the flapping chase,
steering at a sample of its quarry taken every 40 frames, the wing stroke on
animation frame 0, the halving of the fall between strokes and the gravity
after the move. Open space: nothing stops the crow and nothing is struck.

usage: crow_model.py X0 Y0 SPRITE_HEIGHT FRAMES [F:PX:PBOTTOM | F:gone] ...

Each quarry entry holds from frame F on (frames count from 1, the entry is
seen by that frame's state): the quarry's x and the bottom of its box, or
"gone" once it has been destroyed.

One line a frame, after that frame's state ran:
    frame state sprite x y hspd vspd iindex xscale
with state one of hide, reveal, chase and sprite one of hide, startled, fly.
"""

import math
import struct
import sys

EPS = 0.00001
TRACK_MAX = 40
FLY_VSPD, FLY_HSPD, APPR_SPD, GRAV = 1.6, 1.6, 0.4, 1.0
HIDE_ISPEED, CHASE_ISPEED = 0.1, 0.16
HIDE_FRAMES, FLY_FRAMES, STARTLED_FRAMES = 2, 3, 3


def f32(v):
    """A position as the engine stores it, in single precision."""
    return struct.unpack("f", struct.pack("f", v))[0]


def eq(a, b):
    return abs(a - b) <= EPS


def lt(a, b):
    return a < b and not eq(a, b)


def approach(v, t, step):
    return min(v + step, t) if lt(v, t) else max(v - step, t)


def sign(v):
    return (v > 0) - (v < 0)


def animate(iindex, ispeed, frames):
    iindex = iindex + ispeed * 1.0
    if iindex >= 0:
        return math.fmod(iindex, frames)
    return frames + iindex


def main(argv):
    x, y, height, frames = float(argv[1]), float(argv[2]), float(argv[3]), int(argv[4])
    quarry = []
    for entry in argv[5:]:
        parts = entry.split(":")
        if parts[1] == "gone":
            quarry.append((int(parts[0]), None))
        else:
            quarry.append((int(parts[0]), (float(parts[1]), float(parts[2]))))

    def quarry_at(f):
        now = None
        for start, where in quarry:
            if start <= f:
                now = where
        return now

    x, y = f32(x), f32(y)
    x0, y0 = x, y
    sprite = "hide"
    state, timr, iindex, ispeed = "hide", 0, 0.0, 0.0
    hspd = vspd = 0.0
    xscale, facing = 1.0, 1.0
    tracking = [(x0, y0)]
    out = []
    for f in range(1, frames + 1):
        if state == "hide":
            ispeed = HIDE_ISPEED
            state = "reveal"
            iindex = animate(iindex, ispeed, HIDE_FRAMES)
        elif state == "reveal":
            iindex, ispeed = 2.0, 0.0
            sprite = "startled"
            timr += 1
            if timr > 30:
                timr = 0
                state = "chase"
            iindex = animate(iindex, ispeed, STARTLED_FRAMES)
        else:
            ispeed = CHASE_ISPEED
            sprite = "fly"
            popped = tracking.pop() if tracking else None
            if popped is not None and len(tracking) >= 1:
                tx, ty = popped
            else:
                where = quarry_at(f)
                if where is not None:
                    tx, ty = where[0], where[1] - 0.75 * height
                elif popped is not None:
                    tx, ty = popped
                else:
                    tx, ty = x, y
                tracking = [(tx, ty)] * TRACK_MAX
            next_y = approach(y, ty, FLY_VSPD)
            if not eq(tx - x, 0):
                xscale = -sign(tx - x)
            frame = math.floor(iindex)
            if eq(frame, 0):
                vspd = next_y - y
                facing = -xscale
                hspd = approach(hspd, facing * FLY_HSPD, APPR_SPD)
            else:
                vspd = vspd / 2
            x = f32(x + hspd)
            y = f32(y + vspd)
            iindex = animate(iindex, ispeed, FLY_FRAMES)
            vspd += GRAV
        out.append("%d %s %s %.9f %.9f %.9f %.9f %.9f %g" % (f, state, sprite, x, y, hspd, vspd, iindex, xscale))
    print("\n".join(out))


if __name__ == "__main__":
    main(sys.argv)
