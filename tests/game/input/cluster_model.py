#!/usr/bin/python3
"""A model of the Input library's cluster output, written from the rules
for a player's clusters: the four verbs' raw values make a vector, its length
is limited to 1, a gamepad player's thresholds remap the length radially, and
the axis bias turns the direction towards the axes. The engine built-ins the
rules name (point_direction, point_distance, lengthdir_x, lengthdir_y) work in
single precision; everything else is double.

Each argument is one case, "up,right,down,left,gamepad,min,max,factor,diagonals"
(gamepad and diagonals 0 or 1); each output line is "x y" for its case.
"""

import math
import struct
import sys


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def point_direction(x1, y1, x2, y2):
    dx = f32(f32(x2) - f32(x1))
    dy = f32(f32(y2) - f32(y1))
    if dx != 0:
        a = f32(f32(math.atan2(dy, dx)) * f32(180.0 / math.pi))
        return -a if a <= 0 else f32(360.0 - a)
    if dy > 0:
        return 270.0
    if dy < 0:
        return 90.0
    return 0.0


def point_distance(x1, y1, x2, y2):
    dx = f32(f32(x2) - f32(x1))
    dy = f32(f32(y2) - f32(y1))
    return f32(math.sqrt(f32(f32(dx * dx) + f32(dy * dy))))


def snap(v):
    # A result whose fractional part is within 1e-4 of zero is cut to its
    # integer part.
    whole = math.trunc(v)
    if abs(v - whole) < 1e-4:
        return float(whole)
    return v


def lengthdir_x(length, direction):
    return snap(f32(f32(length) * f32(math.cos(f32(f32(direction) * f32(math.pi / 180.0))))))


def lengthdir_y(length, direction):
    return snap(f32(-f32(f32(length) * f32(math.sin(f32(f32(direction) * f32(math.pi / 180.0)))))))


def clamp(v, lo, hi):
    return min(hi, max(lo, v))


def round_half_even(v):
    return float(round(v))


def cluster(up, right, down, left, gamepad, tmin, tmax, factor, diagonals):
    dx = right - left
    dy = down - up
    length = math.sqrt(dx * dx + dy * dy)
    if length <= 0:
        return 0.0, 0.0
    dx = dx / max(1.0, length)
    dy = dy / max(1.0, length)
    length = min(1.0, length)
    if gamepad:
        lo = clamp(min(tmin, tmax), 0.0, 1.0)
        hi = clamp(max(tmin, tmax), 0.0, 1.0)
        span = hi - lo
        if span == 0:
            span = 0.001
        m = clamp((length - lo) / span, 0.0, 1.0)
        dx = (dx / length) * m
        dy = (dy / length) * m
    if factor > 0:
        step = 45.0 if diagonals else 90.0
        direction = point_direction(0, 0, dx, dy)
        if factor >= 1:
            direction = step * round_half_even(direction / step)
        else:
            t = math.fmod(direction, step) / step
            t = clamp((t - 0.4995 * factor) / (1 - 0.999 * factor), 0.0, 1.0)
            t = t * t * (3 - 2 * t)
            direction = step * (math.trunc(direction / step) + t)
        distance = point_distance(0, 0, dx, dy)
        dx = lengthdir_x(distance, direction)
        dy = lengthdir_y(distance, direction)
    return dx, dy


for case in sys.argv[1:]:
    up, right, down, left, gamepad, tmin, tmax, factor, diagonals = (float(v) for v in case.split(","))
    x, y = cluster(up, right, down, left, gamepad != 0, tmin, tmax, factor, diagonals != 0)
    print("%.17g %.17g" % (x, y))
