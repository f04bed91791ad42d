#!/usr/bin/env python3
"""An independent model of Tumbo's swim state, for a swimmer that stays in
open water (no walls, holes, rails or shores).

Usage: swim_model.py KEY=VALUE ...
  water   plain | torv   (torv: speed factor 1.5, cap factor 1.25)
  flow    the water's flow heading in degrees (torv only)
  bx, by  a blower's push felt while cruising (0 for none)
  x, y, hspd, vspd, iangle, yscale, swmspd, stimr, timr, acc   start values
  steps   inputs, one per step, separated by ';', each "h,v,dir,pressed,held"

Prints one line per step:
  x y hspd vspd iangle yscale swmspd stimr timr swmdash
(timr falls to 0 on the steps that release a bubble)
"""

import math
import struct
import sys

EPS = 0.00001


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def cut(v):
    # Single precision results whose fraction is negligible lose it.
    frac = v - math.trunc(v)
    return float(math.trunc(v)) if abs(frac) < 0.0001 else v


def lengthdir_x(length, d):
    return cut(f32(f32(length) * f32(math.cos(f32(math.radians(d))))))


def lengthdir_y(length, d):
    return cut(f32(-f32(length) * f32(math.sin(f32(math.radians(d))))))


def point_distance(dx, dy):
    return f32(math.sqrt(f32(f32(dx) * f32(dx) + f32(dy) * f32(dy))))


def eq(a, b):
    return abs(a - b) <= EPS


def lt(a, b):
    return a < b - EPS


def gt(a, b):
    return a > b + EPS


def sign(v):
    return 1 if v > 0 else (-1 if v < 0 else 0)


def gmod(a, b):
    return math.fmod(a, b)


def angle_difference(a, b):
    return gmod(gmod(a - b, 360) + 540, 360) - 180


def approach(v, target, step):
    if v < target:
        return min(v + step, target)
    return max(v - step, target)


def smoothstep(x, e0, e1):
    t = min(max((x - e0) / (e1 - e0), 0), 1)
    return t * t * (3 - 2 * t)


def main(argv):
    p = dict(a.split("=", 1) for a in argv)
    torv = p.get("water", "plain") == "torv"
    F, C = (1.5, 1.25) if torv else (1.0, 1.0)
    flow = float(p.get("flow", 0)) if torv else 0.0
    bx0, by0 = float(p.get("bx", 0)), float(p.get("by", 0))
    x, y = float(p.get("x", 0)), float(p.get("y", 0))
    hspd, vspd = float(p.get("hspd", 0)), float(p.get("vspd", 0))
    iangle, yscale = float(p.get("iangle", 0)), float(p.get("yscale", 1))
    swmspd, stimr, timr = float(p.get("swmspd", 2)), float(p.get("stimr", 0)), float(p.get("timr", 0))
    acc = float(p.get("acc", 0.1))
    ispeed = 0.4
    swmdash = False
    steps = [s for s in p.get("steps", "").split(";") if s]
    for s in steps:
        h, v, jdir, pressed, held = (float(t) for t in s.split(","))
        timr += 1
        if gt(timr, 16 / swmspd):
            timr = 0
        if h != 0 or v != 0:
            d = angle_difference(iangle, jdir)
        else:
            d1 = angle_difference(iangle, flow)
            d2 = angle_difference(iangle, flow + 180)
            if lt(abs(d1), abs(d2)):
                d = d1
            elif lt(abs(d2), abs(d1)):
                d = d2
            else:
                d = d1 if yscale > 0.5 else d2
        spd = max(point_distance(hspd, vspd), 2)
        if pressed > 0.5 and eq(stimr, 0):
            swmspd, swmdash, stimr, ispeed = 10, True, 0, 1
        if swmdash:
            stimr += 1
        if held < 0.5:
            stimr *= 2
        if gt(stimr, 18):
            swmspd = approach(swmspd, 2, 0.5)
            ispeed = approach(ispeed, 0.4, 0.02)
            if eq(swmspd, 2) and not gt(spd, swmspd * F):
                swmdash, stimr, ispeed = False, 0, 0.4
        t = sign(d) * min(abs(d), 7.5)
        if swmdash:
            t *= 1 / 9 + 1 / 9 * smoothstep(swmspd, 10, 2)
        iangle = gmod(iangle - t + 360, 360)
        if gt(iangle, 90) and lt(iangle, 270):
            yscale = -1
        elif lt(iangle, 90) or gt(iangle, 270):
            yscale = 1
        bx, by = (0.0, 0.0) if swmdash else (bx0, by0)
        tx = lengthdir_x(swmspd * F, iangle) + bx
        ty = lengthdir_y(swmspd * F, iangle) + by
        length = point_distance(tx, ty)
        k = min(6 * C / length, 1) if length > 0 else 1
        if swmdash:
            if sign(hspd) != sign(tx):
                hspd = lengthdir_x(2, iangle)
            if sign(vspd) != sign(ty):
                vspd = lengthdir_y(2, iangle)
        hspd = approach(hspd, tx * k, acc * F)
        vspd = approach(vspd, ty * k, acc * F)
        # Positions are held in single precision.
        x = f32(x + hspd)
        y = f32(y + vspd)
        print(f"{x:.6f} {y:.6f} {hspd:.6f} {vspd:.6f} {iangle:.6f} {yscale:g} {swmspd:.6f} {stimr:.6f} {timr:.6f} "
              f"{int(swmdash)}")


if __name__ == "__main__":
    main(sys.argv[1:])
