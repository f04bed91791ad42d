#!/usr/bin/env python3
"""A model of the gates' per-tick logic, written from their description, for
the game's tests to compare with, tick by tick.

  gates_model.py portcullis DROP_TIME DELAY START_SHUT INSIDE_AT_RESET SIGNAL INSIDE
  gates_model.py flipwall FLIP_TIME START_SHUT LATCH FLIP SIGNAL
  gates_model.py chain UPDATES

SIGNAL and INSIDE are strings of 0/1, one character a tick (INSIDE: whether
a player stands in the gate's area during that tick; "-" for no player at
all). One line a tick:
  portcullis: t solid
  flipwall:   t upright flat
  chain:      xscale yscale ticker state   (state: lit, boom or dying)
"""

import sys

EPS = 0.00001


def lt(a, b):
    return b - a > EPS


def gt(a, b):
    return a - b > EPS


def ge(a, b):
    return not lt(a, b)


def le(a, b):
    return not gt(a, b)


def clamp(v, lo, hi):
    return min(max(v, lo), hi)


def num(v):
    return "%.9f" % v


def portcullis(drop_time, delay, start_shut, inside_at_reset, signal, inside):
    shut = start_shut
    t = 1.0 if shut else 0.0
    hold, wait = 1, 0
    if shut and inside_at_reset:
        t = 0.99
    solid = shut and not inside_at_reset
    out = []
    for k, c in enumerate(signal):
        if gt(hold, 0):
            hold -= 1
            out.append("%s %d" % (num(t), solid))
            continue
        pressed = c == "1"
        if not pressed:
            wait = 0
        elif lt(wait, delay * 60):
            wait += 1
            pressed = False
        was_shut = ge(t, 1)
        shut = (not start_shut) if pressed else start_shut
        t = clamp(t + (1 if shut else -1) / max(1, drop_time * 60), 0, 1)
        arrived = ge(t, 1) and not was_shut
        # A gate closes on nobody; no player at all is nobody too.
        player_in = inside[k] == "1"
        if arrived and not player_in:
            solid = True
        elif lt(t, 1) and was_shut:
            solid = False
        elif arrived:
            t = 0.99
        out.append("%s %d" % (num(t), solid))
    return out


def flipwall(flip_time, start_shut, latch, flip, signal):
    shut = start_shut
    t = 1.0 if shut else 0.0
    hold, fired = 1, False
    upright = shut
    flat = flip and not shut
    out = []
    for c in signal:
        if gt(hold, 0):
            hold -= 1
            out.append("%s %d %d" % (num(t), upright, flat))
            continue
        on = c == "1"
        if latch:
            if on:
                fired = True
            on = fired
        t0 = t
        was_shut = ge(t0, 1)
        shut = (not start_shut) if on else start_shut
        t = clamp(t0 + (1 if shut else -1) / max(1, flip_time * 60), 0, 1)
        if gt(t, 0) and le(t0, 0):
            flat = False
        elif le(t, 0) and (gt(t0, 0) or flip):
            flat = flip
        if ge(t, 1) and not was_shut:
            upright = True
        elif lt(t, 1) and was_shut:
            upright = False
        out.append("%s %d %d" % (num(t), upright, flat))
    return out


def approach(v, target, step):
    if lt(v, target):
        return min(v + step, target)
    return max(v - step, target)


def chain(updates):
    # From the update after trigger: scales popped to 1.5, fuse at 10.
    xs = ys = 1.5
    ticker = 10
    out = []
    for _ in range(updates):
        xs = approach(xs, 1, 0.1)
        ys = approach(ys, xs, 0.1)
        if gt(ticker, 0):
            ticker -= 1
            out.append("%s %s %d lit" % (num(xs), num(ys), ticker))
        else:
            out.append("%s %s %d boom" % (num(xs), num(ys), ticker))
            break
    return out


def main(argv):
    kind = argv[1]
    if kind == "portcullis":
        drop_time, delay = float(argv[2]), float(argv[3])
        lines = portcullis(drop_time, delay, argv[4] == "1", argv[5] == "1", argv[6], argv[7])
    elif kind == "flipwall":
        lines = flipwall(float(argv[2]), argv[3] == "1", argv[4] == "1", argv[5] == "1", argv[6])
    elif kind == "chain":
        lines = chain(int(argv[2]))
    else:
        raise SystemExit("unknown kind " + kind)
    print("\n".join(lines))


if __name__ == "__main__":
    main(sys.argv)
