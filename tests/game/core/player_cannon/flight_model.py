#!/usr/bin/env python3
"""A cannon-ball flight through open space, frame by frame, as the flight
is described: no gravity, the trail and its visibility, the room's edges,
the time-out. Nothing overlaps the player, so no catch, water, solid or
hole takes part, and both movement steps reduce to adding the speeds.

Usage: flight_model.py FORM ROOM_W ROOM_H X Y HSPD VSPD TIMR TIMR2 FRAMES
FORM is "normal" or "swole". Prints, per frame:
  x y hspd vspd timr timr2 visible state
and stops after the frame whose state is no longer the flight."""

import sys

EPS = 0.00001


def gt(a, b):
    return a - b >= EPS


def lt(a, b):
    return b - a >= EPS


def fmt(v):
    v = float(v) + 0.0
    return "%g" % v


def main():
    form = sys.argv[1]
    room_w, room_h, x, y, hspd, vspd, timr, timr2 = (float(a) for a in sys.argv[2:10])
    frames = int(sys.argv[10])
    trail_after = 2 if form == "normal" else 5
    flight = "actor_state_cannon_ball" if form == "normal" else "swumbo_state_cannon_ball"
    ends_in = "actor_state_normal" if form == "normal" else "swumbo_state_normal"
    visible = False
    for _ in range(frames):
        state = flight
        timr2 += 1
        timr += 1
        if gt(timr, trail_after):
            visible = True
            timr = 0
        if gt(timr2, 90):
            timr2 = 0
            state = ends_in
        if lt(x, 0) or gt(x, room_w):
            hspd = -hspd
        if lt(y, 0) or gt(y, room_h):
            vspd = -vspd
        x += hspd
        y += vspd
        print(" ".join([fmt(x), fmt(y), fmt(hspd), fmt(vspd), fmt(timr), fmt(timr2),
                        "1" if visible else "0", state]))
        if state != flight:
            break


if __name__ == "__main__":
    main()
