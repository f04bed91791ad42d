#!/usr/bin/env python3
"""The door's and the manhole cover's motion, written from their description.

Positions are kept in single precision, as instances keep them.

flight PIECE HSPD VSPD X Y: a flight in open space from (X, Y) and
  rez_timer 0, one line an
  update until the update that ends it: "rez_timer alpha dx dy hspd vspd state"
  (rez_timer as the update found it, alpha after the blink, the offset from
  the launch point after the move, the life state after the update).
  PIECE is "door" (80 updates' limit, slows by 0.05, ends spent: 4) or
  "manhole" (180, no slowing, ends returning: 3).
hop Y: the cover's hop from rest at Y after a ground pound: vspd -5,
  gravity 0.2 while off the ground, speed at most 6; one line an update,
  "dy vspd", until the update in which it is back at rest and still.
"""
import math
import struct
import sys

LIMIT = {"door": 80, "manhole": 180}
SLOW = {"door": 0.05, "manhole": 0.0}
END = {"door": 4, "manhole": 3}


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def approach(v, target, step):
    return min(v + step, target) if v < target else max(v - step, target)


def fmt(v):
    return "%.6f" % (v + 0.0)


def flight(piece, hspd, vspd, x0, y0):
    t, alpha, x, y, state = 0, 1.0, x0, y0, 1
    while state == 1:
        found = t
        if t > LIMIT[piece] / 2:
            alpha = 1 - (math.floor(t / 8) % 2) * 0.8
        if t >= LIMIT[piece]:
            state = END[piece]
        t += 1
        hspd = approach(hspd, 0, SLOW[piece])
        x = f32(x + hspd)
        y = f32(y + vspd)
        print(found, fmt(alpha), fmt(x - x0), fmt(y - y0), fmt(hspd), fmt(vspd), state)


def hop(rest):
    y, vspd = rest, -5.0
    while True:
        grav = 0 if y >= rest else 0.2
        vspd = max(-6, min(6, vspd + grav))
        # A move that would sink it into the ground stops on it; one that
        # only reaches the ground is no contact, so the speed is kept.
        if y + vspd > rest:
            y, vspd = rest, 0.0
        else:
            y = f32(y + vspd)
        print(fmt(y - rest), fmt(vspd))
        if y >= rest and vspd == 0:
            return


if __name__ == "__main__":
    if sys.argv[1] == "flight":
        flight(sys.argv[2], *map(float, sys.argv[3:7]))
    else:
        hop(float(sys.argv[2]))
