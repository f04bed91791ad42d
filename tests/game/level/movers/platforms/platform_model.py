#!/usr/bin/env python3
"""A model of the moving platform's run and of its riders, written from the
platform's rules: the position follows the run parameter with an update's
delay, the trigger rule steps the run by the button's signal, the ends
bounce or rest, and riders standing on a platform that slides sideways are
carried by its displacement and thrown at a fast end.

Arguments: axis type distance_tiles duration trigger_type trigger signal
jump frames px py ax bx
  signal  a string of 0/1, the button held down before each frame ('-' for
          no button at all); the platform reads the signal the frame after
  jump    a string of 0/1: rider B in the air before each frame
  px, py  the platform's placed position; ax, bx the riders' x

Prints one line a frame after its update:
  percent factor mode x y rider_a_x rider_a_hspd rider_b_x
"""
import struct
import sys

EPS = 0.00001
TILE = 16
IN, OUT, INOUT = 0, 1, 2


def gt(a, b):
    d = a - b
    return d > 0.0 and not d <= EPS


def lt(a, b):
    d = a - b
    return d < 0.0 and not -d <= EPS


def f32(v):
    """An instance's position as the engine keeps it: a single-precision float."""
    return struct.unpack('f', struct.pack('f', v))[0]


def approach(a, b, t):
    return a + (b - a) * t


def clamp(v, lo, hi):
    return max(lo, min(hi, v))


def main():
    (axis, mtype, dist_tiles, duration, ttype, trigger, signal, jump, frames, px, py, ax,
     bx) = sys.argv[1:14]
    axis, mtype, ttype, frames = int(axis), int(mtype), int(ttype), int(frames)
    duration = float(duration)
    x, y = f32(float(px)), f32(float(py))
    distance = TILE * float(dist_tiles)
    sx, sy, ex, ey = x, y, x, y
    mode = INOUT
    if mtype == 0:
        if axis & 1:
            ex = sx + distance
        if axis & 2:
            ey = sy + distance
    elif mtype in (2, 3):
        if axis & 1:
            ex = x + distance / 2
        if axis & 2:
            ey = y + distance / 2
        mode = IN
    elif mtype in (4, 5):
        ex, ey = x + distance / 2, y + distance / 2
        mode = IN
    percent, factor = 0.0, 1.0
    riders = [f32(float(ax)), f32(float(bx))]
    a_hspd = 0.0
    has_button = signal != '-'

    def step():
        return 1 / (60 * factor * duration) if duration > 0 else 0

    def set_by(active):
        nonlocal mode, factor
        if ttype == 0:
            mode = INOUT
        elif ttype == 2:
            mode, factor = (IN, 1) if active else (OUT, -1)
        elif ttype == 1:
            mode, factor = (OUT, -1) if active else (IN, 1)

    for f in range(frames):
        xprev, yprev = x, y
        # Who stands on it: rider B is left alone while it is in the air.
        carried = [True, jump[f] == '0']
        x, y = f32(approach(sx, ex, percent)), f32(approach(sy, ey, percent))
        dx, dy = x - xprev, y - yprev
        if not has_button:
            percent += step()
        else:
            pressed = f > 0 and signal[f - 1] == '1'
            active = pressed if trigger == 'pressed' else not pressed
            if active:
                percent += step()
                set_by(True)
            else:
                set_by(False)
                if mode != INOUT:
                    percent += step()
        passed = False
        if gt(percent, 1):
            passed = True
            if mode == INOUT:
                factor, percent = -1, 1 - (percent - 1)
            else:
                percent = 1
        if lt(percent, 0):
            passed = True
            if mode == INOUT:
                factor, percent = 1, -percent
            else:
                percent = 0
        launch = passed and (dx * dx + dy * dy) ** 0.5 > 3
        for i in range(2):
            if carried[i]:
                riders[i] = f32(riders[i] + dx)
                if i == 0 and launch:
                    a_hspd += clamp(dx, -4, 4)
        print('%.9f %d %d %.9f %.9f %.9f %.9f %.9f' % (percent, factor, mode, x, y, riders[0], a_hspd, riders[1]))


main()
