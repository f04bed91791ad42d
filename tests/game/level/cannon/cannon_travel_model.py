#!/usr/bin/env python3
"""The cannon's travel and aiming, step by step, written from the rules of
the cannon's travel: the per-step placement and turning, the three states
(towards the end, towards the start, resting) and the turning bookkeeping.

Arguments are name=value pairs (defaults are the cannon's own):
  x y angle        the placed position and image angle
  axis type        movement_axis, movement_type
  tiles tile       distance in tiles and the tile width in pixels
  period wait      seconds per leg, seconds of rest
  rpp amt cont     rotations_per_period, rotation_amt, continuous_turn (0/1)
  button both      whether a button is set, moves_both_ways (0/1)
  reads            the button's reading per step, a string of 0 and 1
                   (the last one holds for the steps beyond it)
  steps            how many steps to run
Prints one line per step after the step: x y iangle state.
"""

import math
import sys

EPS = 0.00001


def lt(a, b):
    return a < b - EPS


def gt(a, b):
    return a > b + EPS


def eq(a, b):
    return abs(a - b) < EPS


def fmod(a, b):
    return math.fmod(a, b)


def sign(v):
    return (v > 0) - (v < 0)


CURVES = {
    "Linear": lambda p: p,
    "Sine": lambda p: math.sin(2 * math.pi * p),
    "Cosine": lambda p: math.cos(2 * math.pi * p),
}


def evaluate(channel, p):
    return CURVES[channel](min(1.0, max(0.0, p)))


def main(argv):
    a = dict(arg.split("=", 1) for arg in argv)
    num = lambda k, d: float(a.get(k, d))
    x0, y0, angle = num("x", 0), num("y", 0), num("angle", 0)
    axis, mtype = int(num("axis", 0)), int(num("type", 0))
    distance = num("tiles", 0) * num("tile", 16)
    period = num("period", 1) * 60
    wait_period = num("wait", 0) * 60
    rpp, amt = num("rpp", 1), num("amt", 360)
    cont = a.get("cont", "1") == "1"
    button = a.get("button", "0") == "1"
    both = a.get("both", "0") == "1"
    reads = a.get("reads", "0")
    steps = int(num("steps", 60))

    turn_amt = rpp / (period - 1)
    sx, sy, ex, ey = x0, y0, x0, y0
    if mtype == 0:
        cx_name = cy_name = "Linear"
        if axis & 1:
            ex = sx + distance
        if axis & 2:
            ey = sy + distance
    elif mtype in (2, 3):
        cx_name = cy_name = "Sine"
        if axis & 1:
            ex = x0 + distance / 2
        if axis & 2:
            ey = y0 + distance / 2
    elif mtype in (4, 5):
        cx_name, cy_name = "Cosine", "Sine"
        ex, ey = x0 + distance / 2, y0 + distance / 2
    else:
        raise SystemExit("no travel shape for type %d" % mtype)

    s = {"percent": 0.0, "rot": 0.0, "work": angle, "rfactor": 1.0, "wait": 0.0,
         "state": "out", "next": "out", "iangle": angle}
    x, y = x0, y0

    def bookkeeping():
        if not lt(s["rot"], 1):
            if cont:
                s["rot"] = turn_amt
                s["work"] = fmod(s["iangle"], 360)
            else:
                s["rfactor"] = -sign(turn_amt)
        if eq(s["rot"], 0):
            s["rfactor"] = sign(turn_amt)
        if lt(s["rot"], 0):
            s["rot"] = -s["rot"]

    def arrive(nxt):
        if not eq(wait_period, 0):
            s["wait"] = wait_period
            s["state"] = "await"
            s["next"] = nxt
        else:
            s["state"] = nxt

    for i in range(steps):
        pressed = button and (reads[i] if i < len(reads) else reads[-1]) == "1"
        x = sx + (ex - sx) * evaluate(cx_name, s["percent"])
        y = sy + (ey - sy) * evaluate(cy_name, s["percent"])
        s["iangle"] = fmod(s["work"] + amt * evaluate("Linear", s["rot"]), 360)
        st = s["state"]
        if st == "in":
            if pressed or not both:
                s["percent"] += 1 / period
            elif button:
                s["percent"] -= 1 / period
            if lt(s["percent"], 1):
                if not both or pressed:
                    s["rot"] += turn_amt * s["rfactor"]
            elif not pressed or both:
                s["percent"] = 1.0
                arrive("out")
            bookkeeping()
        elif st == "out":
            released = button and not pressed
            s["percent"] -= 1 / period
            if gt(s["percent"], 0):
                if not both or not released:
                    s["rot"] += turn_amt * s["rfactor"]
            elif not released or both:
                s["percent"] = 0.0
                arrive("in")
            bookkeeping()
        else:
            s["wait"] -= 1
            if eq(s["wait"], 1):
                s["state"] = s["next"]
        s["percent"] = min(1.0, max(0.0, s["percent"]))
        print("%.6f %.6f %.6f %s" % (x, y, s["iangle"], st))


if __name__ == "__main__":
    main(sys.argv[1:])
