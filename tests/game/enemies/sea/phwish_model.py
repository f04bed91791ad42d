#!/usr/bin/env python3
"""The jumping fish written from its rules, frame by frame, in a pool of
water with no solid near it.

  phwish_model.py key=value ...

Keys: x y (the placement), water ("left,top,right,bottom" of the pool's
box), box ("left,top,right,bottom" of the fish's box from its origin),
frames, pulse (pulse_spd), min (min_spd), can_jump (1 or 0),
from_below (enter_from_below, 1 or 0), swim_frames and jump_frames (frames
of its sprites), speed (its frame speed).

Prints a line per frame: state x y hspd vspd iangle iindex wag_count tell_t
sprite splash (1 on a frame the fish throws a splash). A frame runs the
surface check (the always phase) before the state (the main phase).
Positions are kept in single precision; numbers compare equal within
0.00001.
"""
import math
import struct
import sys

EPS = 0.00001
TILE = 16


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def eq(a, b):
    return abs(a - b) <= EPS


def lt(a, b):
    return a < b and not eq(a, b)


def ge(a, b):
    return not lt(a, b)


def approach(value, target, step):
    if lt(value, target):
        return min(value + step, target)
    return max(value - step, target)


class Fish:
    def __init__(self, a):
        self.a = a
        self.x, self.y = f32(a["x"]), f32(a["y"])
        self.hspd = self.vspd = 0.0
        self.xscale = 1
        self.iindex = 0.0
        self.ispeed = a["speed"]
        self.iangle = 0.0
        self.wag = 0
        self.tell_t = 0
        self.tell_x = self.x
        self.state = "swim"
        self.sprite = "swim"
        self.osc_spd = 0.0
        self.osc_dir = 1
        self.water = self.in_water()
        self.splash = 0

    def box(self):
        lo, to, ro, bo = self.a["box"]
        return self.x + lo, self.y + to, self.x + ro, self.y + bo

    def in_water(self):
        l, t, r, b = self.box()
        wl, wt, wr, wb = self.a["water"]
        return l <= wr and wl <= r and t <= wb and wt <= b

    def depth(self):
        # distance_to_point(x, surface) from the fish's box
        l, t, r, b = self.box()
        wt = self.a["water"][1]
        return max(0.0, wt - b, t - wt)

    def animate(self):
        n = self.a[self.sprite + "_frames"]
        self.iindex += self.ispeed
        if self.iindex >= 0:
            before = self.iindex
            self.iindex = math.fmod(self.iindex, n)
            return before > self.iindex and not eq(before, self.iindex)
        self.iindex += n
        return True

    def surface(self):
        now = self.in_water()
        self.splash = 1 if self.state != "swim" and now != self.water else 0
        self.water = now

    def swim(self):
        a = self.a
        if self.water:
            self.osc_spd = 0.0
            self.iangle = 0.0
            self.sprite = "swim"
            if not eq(a["pulse"], 0) and ge(self.iindex, 1) and lt(self.iindex - 1, self.ispeed):
                self.hspd = self.xscale * a["pulse"]
                self.wag += int(a["can_jump"])
            else:
                self.hspd = approach(self.hspd, self.xscale * a["min"], 0.05)
            if a["from_below"] and self.depth() > TILE and not eq(self.depth(), TILE):
                self.vspd = -1.0
            else:
                self.vspd = 0.0
        else:
            self.hspd = self.xscale * a["min"]
            self.sprite = "stranded"
            self.vspd = approach(self.vspd, 5, 0.3)
            self.wag = 0
            self.osc_spd = approach(self.osc_spd, 0, 0.05)
            tilt = 7 * self.osc_dir
            self.iangle = approach(self.iangle, tilt, self.osc_spd)
            if eq(self.iangle, tilt):
                self.osc_dir = -self.osc_dir
        self.x = f32(self.x + self.hspd)
        self.y = f32(self.y + self.vspd)
        if self.animate() and self.wag == 4:
            self.wag = 0
            # no solid anywhere near: room to leap
            self.tell_t = 0
            self.tell_x = self.x
            self.state = "prejump"

    def prejump(self):
        self.tell_t += 1
        self.sprite = "jump"
        self.iindex = 0.0
        self.iangle = 0.0
        offset = -1 if (self.tell_t // 2) % 2 == 1 else 1
        self.x = f32(self.tell_x + offset)
        if self.tell_t >= 40:
            self.x = self.tell_x
            self.vspd = -7.0
            self.sprite = "jump"
            self.state = "jump"

    def jump(self):
        self.vspd = approach(self.vspd, 5, 0.3)
        self.hspd = 0.0
        self.y = f32(self.y + self.vspd)
        self.animate()
        if ge(self.vspd, -1):
            self.iangle = approach(self.iangle, math.copysign(1, self.xscale) * -180, 10)
            if self.water and ge(self.depth(), TILE):
                self.iindex = 0.0
                self.iangle = 0.0
                self.sprite = "swim"
                self.state = "swim"

    def frame(self):
        self.surface()
        {"swim": self.swim, "prejump": self.prejump, "jump": self.jump}[self.state]()


def main():
    a = {}
    for arg in sys.argv[1:]:
        k, v = arg.split("=", 1)
        a[k] = [float(p) for p in v.split(",")] if "," in v else float(v)
    a.setdefault("stranded_frames", a.get("swim_frames"))
    f = Fish(a)
    for _ in range(int(a["frames"])):
        f.frame()
        print(f"{f.state} {f.x!r} {f.y!r} {f.hspd!r} {f.vspd!r} {f.iangle!r} {f.iindex!r} {f.wag} {f.tell_t} "
              f"{f.sprite} {f.splash}")


if __name__ == "__main__":
    main()
