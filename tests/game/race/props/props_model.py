#!/usr/bin/env python3
"""A model of the race's celebration props, update by update.

    podium SINK0 RISE_TIME TICKS
        the podium's remaining depth after each tick that follows rise()
    crowd SINK0 RISE_TIME RISE_DELAY DELAY TICKS
        a crowd member's sink after each tick that follows up(DELAY), and
        whether a blow would land then (1 or 0)
    trophy X Y HSPD VSPD BOUNCE TICKS L T R B [L T R B ...]
        the punched trophy's flight among solid boxes (each both ground and
        wall, its bounding box from left L, top T to right R, bottom B):
        after each tick x y hspd vspd ang rest bounces
    cam SX SY TX TY LERP TICKS
        the race camera's look-at point after each tick of its glide

Numbers print with nine decimals.
"""

import math
import struct
import sys


def f32(v):
    """A value as the engine's collision queries take it, in single precision."""
    return struct.unpack("f", struct.pack("f", v))[0]


def out(*values):
    print(" ".join("%.9f" % v if isinstance(v, float) else str(v) for v in values))


def podium(sink0, rise_time, ticks):
    rt, sink = 1, sink0
    for _ in range(ticks):
        if rt > 0 and sink > 0:
            rt += 1
            p = min(1.0, rt / max(1.0, rise_time * 60))
            q = 1 - p
            s = round(sink0 * q * q * q)
            if sink - s > 0:
                sink = s
        out(float(sink))


def crowd(sink0, rise_time, rise_delay, delay, ticks):
    rt, sink = 1, sink0
    dl = round(delay + rise_delay * 60)
    rlen = max(1, round(rise_time * 60))
    for _ in range(ticks):
        if rt > 0 and sink > 0:
            if dl > 0:
                dl -= 1
            else:
                rt += 1
                q = 1 - min(1.0, rt / rlen)
                sink = round(sink0 * q * q)
        hittable = sink >= 0 and (sink0 <= 0 or sink <= sink0 / 2 + 1e-5)
        out(float(sink), 1 if hittable else 0)


def trophy(x, y, hspd, vspd, bounce, ticks, boxes):
    def solid(px, py):
        # The box from (px - 5, py - 12) to (px + 5, py - 1) meets a solid.
        left, top, right, bottom = f32(px - 5), f32(py - 12), f32(px + 5), f32(py - 1)
        return any(l <= right and left <= r and t <= bottom and top <= b for l, t, r, b in boxes)

    ground = wall = solid
    # The engine keeps an instance's x and y in single precision.
    x, y = f32(x), f32(y)

    ang, rest, bounces = 0.0, False, 0
    for _ in range(ticks):
        if not rest:
            vspd += 0.25
            if wall(x + hspd, y):
                step = (hspd > 0) - (hspd < 0)
                k, most = 0, math.ceil(abs(hspd))
                while k < most and not wall(x + step, y):
                    x = f32(x + step)
                    k += 1
                hspd = -hspd * bounce
                bounces += 1
            x = f32(x + hspd)
            if ground(x, y + vspd):
                step = (vspd > 0) - (vspd < 0)
                k, most = 0, math.ceil(abs(vspd))
                while k < most and not ground(x, y + step):
                    y = f32(y + step)
                    k += 1
                if vspd > 0:
                    hspd *= 0.8
                vspd = -vspd * bounce if abs(vspd) > 1.5 + 1e-5 else 0.0
                if vspd != 0:
                    bounces += 1
            y = f32(y + vspd)
            if vspd == 0 and abs(hspd) < 0.3 - 1e-5 and ground(x, y + 1):
                rest = True
                hspd = 0.0
                ang = 0.0
                x = float(round(x))
                y = float(math.floor(y))
                while ground(x, y):
                    y = f32(y - 1)
            ang -= hspd * 6
        out(x, y, hspd, vspd, ang, 1 if rest else 0, bounces)


def cam(sx, sy, tx, ty, lerp_seconds, ticks):
    for t in range(1, ticks + 1):
        p = min(1.0, t / (lerp_seconds * 60)) if lerp_seconds > 0 else 1.0
        k = p * p * (3 - 2 * p)
        out(sx + (tx - sx) * k, sy + (ty - sy) * k)


def main(argv):
    kind, args = argv[1], [float(a) for a in argv[2:]]
    if kind == "podium":
        podium(args[0], args[1], int(args[2]))
    elif kind == "crowd":
        crowd(args[0], args[1], args[2], args[3], int(args[4]))
    elif kind == "trophy":
        boxes = [tuple(args[k:k + 4]) for k in range(6, len(args), 4)]
        trophy(args[0], args[1], args[2], args[3], args[4], int(args[5]), boxes)
    elif kind == "cam":
        cam(*args[:5], int(args[5]))
    else:
        raise SystemExit("unknown model " + kind)


if __name__ == "__main__":
    main(sys.argv)
