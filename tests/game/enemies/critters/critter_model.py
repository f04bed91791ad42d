#!/usr/bin/env python3
"""Models of the critters' numbers, written from their rules.

  critter_model.py ground X Y     -> "hop_timer_max hop_start hop_spd" of a
                                     ground bunny placed at (X, Y) with the
                                     editor settings left to the position
  critter_model.py dragonfly X Y N -> N lines "x y": the dragonfly's place
                                     after each of N frames from (X, Y); an
                                     instance keeps its place in single
                                     precision
"""
import math
import struct
import sys


def script_mod(a, b):
    # The remainder keeps the sign of the dividend.
    return math.fmod(a, b)


def ground(x, y):
    h = script_mod(x * 7 + y * 13, 97)
    timer_max = script_mod(h, 30) + 35
    start = script_mod(h, timer_max) + 1
    spd = (script_mod(h, 4) - 1.5) * 0.2 + 2
    print(f"{timer_max!r} {start!r} {spd!r}")


def single(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def dragonfly(x, y, frames):
    x, y = single(x), single(y)
    for t in range(frames):
        y = single(y + math.sin(t / 25))
        x = single(x - 2.5)
        print(f"{x!r} {y!r}")


if __name__ == "__main__":
    if sys.argv[1] == "ground":
        ground(float(sys.argv[2]), float(sys.argv[3]))
    else:
        dragonfly(float(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4]))
