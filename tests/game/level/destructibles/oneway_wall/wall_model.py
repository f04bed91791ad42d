#!/usr/bin/env python3
"""A model of the falling wall's update, written from its description, for
the game's tests to compare with, update by update.

  wall_model.py START_Y TARGET_Y RELEASED UPDATES

RELEASED is a string of 0/1, one character an update: whether `mve` is
true during that update (the last character holds for the rest). The wall's
`y` is an instance position, kept in single precision. One line an update
until the wall has landed (the landing update included), or UPDATES lines:
  n y timr trail landing
trail is 1 in an update that throws the moving wall's dig debris, landing
is 1 in the one update that lands it.
"""

import struct
import sys

EPS = 0.00001


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def eq(a, b):
    return abs(a - b) <= EPS


def lt(a, b):
    return b - a > EPS


def gt(a, b):
    return a - b > EPS


def wall(y, target, released, updates):
    y, lnd, timr = f32(y), False, 0
    for n in range(1, updates + 1):
        mve = released[min(n, len(released)) - 1] == "1"
        trail = landing = 0
        if mve and not lnd:
            timr += 1
            if gt(timr, 5):
                trail = 1
                timr = 0
            y = f32(y + (target - y) * 0.1)
            if lt(abs(y - target), 0.5):
                y = f32(target)
        if eq(y, target) and not lnd:
            lnd = True
            landing = 1
        print("%d %.6f %d %d %d" % (n, y, timr, trail, landing))
        if landing:
            return


def main(argv):
    start, target, released, updates = float(argv[1]), float(argv[2]), argv[3], int(argv[4])
    wall(start, target, released, updates)


if __name__ == "__main__":
    main(sys.argv)
