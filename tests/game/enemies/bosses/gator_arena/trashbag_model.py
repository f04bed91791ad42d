#!/usr/bin/env python3
"""The trashbag's life on the slime, frame by frame: the fall at 4 pixels a
frame until its box reaches the slime's, the turn towards the middle of the
room, the sinking that slows by 0.2 a frame to a stop, then the float that
bobs after the cosine of its timer and drifts 0.2 a frame, turned back at
the edges of the view.

Argument: a JSON object with x, y (the bag's start), half (half the bag's
box height), pool_top, room_w, cam_x, cam_w, turn_dir and frames. Prints
one line a frame after the state ran: state x y hspd vspd iangle turn_dir.
"""

import json
import math
import struct
import sys


# The script's number comparisons: values closer than this are equal.
EPS = 0.00001


def eq(a, b):
    return abs(a - b) < EPS


def lt(a, b):
    return a < b and not eq(a, b)


def f32(v):
    """The engine keeps an instance's position in single precision."""
    return struct.unpack("f", struct.pack("f", v))[0]


def approach(a, b, amount):
    if lt(a, b):
        return min(a + amount, b)
    return max(a - amount, b)


def sign(v):
    return (v > 0) - (v < 0)


def main():
    c = json.loads(sys.argv[1])
    x, y = f32(c["x"]), f32(c["y"])
    hspd = vspd = iangle = timer = 0.0
    turn = float(c["turn_dir"])
    state = "falling"
    for _ in range(int(c["frames"])):
        if state == "falling":
            vspd = 4.0
            y = f32(y + vspd)
            iangle += turn
            if y + c["half"] > c["pool_top"]:
                d = sign(c["room_w"] / 2 - x)
                hspd = 0.2 * d
                turn = float(d)
                state = "in_liquid"
        elif state == "in_liquid":
            iangle += turn / 2
            vspd = approach(vspd, 0.0, 0.2)
            y = f32(y + vspd)
            if eq(vspd, 0):
                state = "float"
        else:
            if lt(x, c["cam_x"]) or eq(x, c["cam_x"]):
                hspd = 0.2
            if not lt(x, c["cam_x"] + c["cam_w"]):
                hspd = -0.2
            turn = float(sign(hspd))
            iangle += turn / 2
            vspd = approach(vspd, -0.5 * math.cos(math.radians(timer)), 0.5)
            timer += 3
            x = f32(x + hspd)
            y = f32(y + vspd)
        print("%s %.6f %.6f %.6f %.6f %.6f %d" % (state, x, y, hspd, vspd, iangle, turn))


if __name__ == "__main__":
    main()
