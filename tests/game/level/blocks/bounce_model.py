#!/usr/bin/env python3
"""The bounce block's turn cycle, tick by tick, for a block no player touches.

usage: bounce_model.py PERIOD TURN OFFSET START_ANGLE TICKS

Prints one line per tick, after it: timr image_angle iangle.

From the block's rules: timr starts at -round(offset * 60) (halves to even);
each tick the drawn angle closes 35 % of the shorter way to the block's
angle (the difference taken in single precision); while period > 0, timr
counts up and, on reaching period * 60, restarts at 0 as the block turns by
`turn` degrees, kept in [0, 360) by a remainder with the dividend's sign.
"""
import math
import struct
import sys


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def angle_difference(a, b):
    d = f32(math.fmod(f32(a) - f32(b), 360.0))
    d = f32(math.fmod(f32(d + 540.0), 360.0))
    return f32(d - 180.0)


def main():
    period, turn, offset, start = (float(a) for a in sys.argv[1:5])
    ticks = int(sys.argv[5])
    timr = -float(round(offset * 60))  # Python's round: halves to even
    angle = start
    iangle = start
    for _ in range(ticks):
        iangle += angle_difference(angle, iangle) * 0.35
        if period > 0:
            timr += 1
            if timr >= period * 60 - 0.00001:
                timr = 0
                angle = math.fmod(angle + turn + 360, 360)
        print("%g %g %.4f" % (timr, angle, iangle))


main()
