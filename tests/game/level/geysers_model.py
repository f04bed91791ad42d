#!/usr/bin/env python3
"""A model of the geysers' pressure cycle, written from how the geysers are
meant to behave, for the suite to compare with the game step by step.

Input (one JSON object on the command line):
  kind        "water" or "slime"
  dt          the frame lengths in microseconds, one a step
  ttmp, tmt   time_to_max_pressure and top_max_time, seconds
  up, down    the column top's rising and sinking steps, pixels a step
  bottom, top the column's base and full-height top (room y)
  trigger     null for an untriggered geyser, else a string of '0'/'1', the
              trigger's own signal as evaluated at the end of each step
  on_press    water: enabled_on_press; slime: whether signal_type is
              "pressed" (else "!pressed")
  near        slime: whether the player is near enough for drops

Output, one line a step: the state's name, cap_top to 6 places, whether a
drop was thrown, and the geyser's own "pressed" and "!pressed" as
evaluated at the end of the step.
"""

import json
import sys

EPS = 0.00001


def eq(a, b):
    return abs(a - b) < EPS


def ge(a, b):
    return a > b or eq(a, b)


def approach(v, target, step):
    if v < target:
        return min(v + step, target)
    return max(v - step, target)


def run(case):
    kind = case["kind"]
    bottom, top = case["bottom"], case["top"]
    up, down = case["up"], case["down"]
    ttmp, tmt = case["ttmp"], case["tmt"]
    trigger = case.get("trigger")
    on_press = case.get("on_press", True)
    near = case.get("near", False)

    state = "build"
    cap_top = bottom
    t = 0.0
    clock = 0
    out = []
    for k, dt in enumerate(case["dt"]):
        seconds = dt / 1000000
        # What the trigger's bus held from the end of the previous step.
        raw = trigger is not None and k > 0 and trigger[k - 1] == "1"
        # The signal that starts an eruption; for the water geyser the
        # other one ends it.
        on = raw if on_press else not raw
        off = not on
        drop = 0
        if state == "build":
            t += seconds
            if ge(t, ttmp):
                t = 0.0
                state = "wait"
        elif state == "wait":
            t += seconds
            go = on if trigger is not None else ge(t, 0)
            if go:
                t = 0.0
                state = "launch"
        elif state == "launch":
            cap_top = approach(cap_top, top, up)
            at_top = eq(cap_top, top)
            end = False
            if kind == "water":
                if at_top:
                    t += seconds
                if trigger is not None:
                    end = off
                elif at_top:
                    end = ge(t, tmt)
            else:
                if at_top:
                    run_ = True if trigger is None else not on
                    if run_:
                        t += seconds
                    end = ge(t, tmt)
            if end:
                t = 0.0
                state = "retreat"
            clock = (clock + 1) % 2
            if clock == 0:
                drop = 1
        elif state == "retreat":
            cap_top = approach(cap_top, bottom, down)
            clock = (clock + 1) % 2
            if clock == 0:
                drop = 1
            if eq(cap_top, bottom):
                state = "build"
        if kind == "slime" and not near:
            drop = 0
        pressed = 1 if state == "launch" and eq(cap_top, top) else 0
        not_pressed = 0 if state == "launch" else 1
        out.append(f"{state} {cap_top:.6f} {drop} {pressed} {not_pressed}")
    return out


def main():
    case = json.loads(sys.argv[1])
    print("\n".join(run(case)))


if __name__ == "__main__":
    main()
