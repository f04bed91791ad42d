#!/usr/bin/env python3
"""An independent model of a straight rail's travel control, step by step.

Usage: rail_travel_model.py SCENE STEPS

Prints one line per update: "percent factor mode ret_state rev_state", the
values after the update. The scenes give the rail's parameters and the
schedule of its button's signal; the C++ test drives the game's rail with
the same ones and compares the lines.
"""

import sys

IN, OUT, INOUT = 0, 1, 2

# Numbers compare as the game's scripts compare them: within this much they
# are equal.
EPS = 0.00001


def gt(a, b):
    return a - b > EPS


def lt(a, b):
    return b - a > EPS


def ge(a, b):
    return not lt(a, b)


def le(a, b):
    return not gt(a, b)


def on_between(*spans):
    return lambda step: any(a <= step < b for a, b in spans)


SCENES = {
    # name: (duration, trigger_type, has_button, return_to_start, reverse, signal)
    "free": (1.0, 0, False, False, False, lambda s: False),
    "type0": (1.0, 0, True, False, False, on_between((0, 40), (60, 1000))),
    "type1": (0.5, 1, True, False, False, on_between((0, 80))),
    "type2": (1.0, 2, True, False, False, on_between((0, 80), (160, 1000))),
    "odd_type": (1.0, 5, True, False, False, on_between((0, 30))),
    "return": (1.0, 2, True, True, False, on_between((0, 1000))),
    "reverse": (0.75, 2, True, False, True, on_between((5, 10), (30, 34), (100, 103), (120, 125))),
}


class Rail:
    def __init__(self, duration, trigger_type, has_button, return_to_start, reverse):
        self.duration = duration
        self.trigger_type = trigger_type
        self.has_button = has_button
        self.return_to_start = return_to_start
        self.reverse = reverse
        self.percent = 0.0
        self.factor = 1
        self.mode = INOUT
        self.ret_state = 0
        self.ret_t = 0
        self.rev_state = 0
        self.rev_was = False

    def step(self, signal):
        d = self.duration
        if self.reverse and self.has_button:
            pressed = signal and not self.rev_was
            self.rev_was = signal
            if self.rev_state == 0:
                if pressed:
                    self.rev_state = 1
            elif self.rev_state == 1:
                self.percent += 1 / (60 * d)
                if ge(self.percent, 1):
                    self.percent, self.rev_state = 1.0, 2
            elif self.rev_state == 2:
                if pressed:
                    self.rev_state = 3
            elif self.rev_state == 3:
                self.percent -= 1 / (60 * d)
                if le(self.percent, 0):
                    self.percent, self.rev_state = 0.0, 0
            return
        if self.ret_state == 1:
            self.ret_t -= 1
            if le(self.ret_t, 0):
                self.ret_state = 2
            return
        if self.ret_state == 2:
            self.percent -= 0.5 / (60 * d)
            if le(self.percent, 0):
                self.percent, self.ret_state, self.factor, self.mode = 0.0, 3, 1, IN
            return
        if self.ret_state == 3:
            return  # nobody grinds in these scenes
        if not self.has_button:
            self.percent += 1 / (60 * self.factor * d)
        elif signal:
            self.percent += 1 / (60 * self.factor * d)
            if self.trigger_type == 0:
                self.mode = INOUT
            elif self.trigger_type == 2:
                self.mode, self.factor = IN, 1
            elif self.trigger_type == 1:
                self.mode, self.factor = OUT, -1
        else:
            if self.trigger_type == 0:
                self.mode = INOUT
            elif self.trigger_type == 2:
                self.mode, self.factor = OUT, -1
            elif self.trigger_type == 1:
                self.mode, self.factor = IN, 1
            if self.mode != INOUT:
                self.percent += 1 / (60 * self.factor * d)
        if gt(self.factor, 0.5) and gt(self.percent, 1):
            if self.mode != INOUT:
                self.percent = 1.0
            else:
                self.factor, self.percent = -1, 1 - (self.percent - 1)
        if lt(self.factor, 0) and lt(self.percent, 0):
            if self.mode != INOUT:
                self.percent = 0.0
            else:
                self.factor, self.percent = 1, -self.percent
        if self.return_to_start and self.has_button and gt(self.factor, 0) and ge(self.percent, 1):
            self.percent, self.ret_state, self.ret_t = 1.0, 1, 120


def main():
    scene, steps = sys.argv[1], int(sys.argv[2])
    duration, ttype, button, ret, rev, signal = SCENES[scene]
    rail = Rail(duration, ttype, button, ret, rev)
    for s in range(steps):
        rail.step(signal(s))
        print(f"{rail.percent:.12f} {rail.factor} {rail.mode} {rail.ret_state} {rail.rev_state}")


if __name__ == "__main__":
    main()
