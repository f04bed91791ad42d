#!/usr/bin/env python3
"""The seagull's flight written from its rules, frame by frame.

  seagull_model.py key=value ...

Keys: x y xscale (the placement), frames (to run), ground (the top of the
solid below it, or none), box_bottom (its box's bottom edge below y),
player (the held player's box "left,top,right,bottom" and its y "py"),
tile (the tile width), fly_frames dive_frames lunge_frames (frames of its
sprites), speed (its starting frame speed).

Prints a line per frame: state x y vspd dive_speed iangle iindex sprite.
Positions are kept in single precision, as an instance keeps them; numbers
compare equal within 0.00001, as the script runtime compares them.
"""
import math
import struct
import sys

EPS = 0.00001


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def eq(a, b):
    return abs(a - b) <= EPS


def lt(a, b):
    return a < b and not eq(a, b)


def approach(value, target, step):
    if lt(value, target):
        return min(value + step, target)
    return max(value - step, target)


def lengthdir(length, direction, axis):
    # single precision, and a fractional part below 0.0001 is noise
    r = f32(f32(direction) * math.pi / 180)
    v = f32(f32(length) * f32(math.cos(r) if axis == "x" else -math.sin(r)))
    whole = math.trunc(v)
    if abs(v - whole) < 0.0001:
        v = float(whole)
    return v


class Gull:
    def __init__(self, a):
        self.a = a
        self.x = f32(a["x"])
        self.y = f32(a["y"])
        self.ystart = self.y
        self.xs = a["xscale"]
        self.tile = a["tile"]
        self.frames = {"fly": a["fly_frames"], "dive": a["dive_frames"], "lunge": a["lunge_frames"]}
        self.ini_speed = a["speed"]
        self.ispeed = a["speed"]
        self.iindex = 0.0
        self.sprite = "fly"
        self.state = "fly"
        self.hspd = 0.0
        self.vspd = 0.0
        self.iangle = 0.0
        self.timr = 0
        self.scan = 8
        self.fly_speed = 1.0
        self.dive_speed = 2.0
        self.target_y = self.y

    def animate(self):
        n = self.frames[self.sprite]
        self.iindex += self.ispeed
        if self.iindex >= 0:
            before = self.iindex
            self.iindex = math.fmod(self.iindex, n)
            return before > self.iindex and not eq(before, self.iindex)
        self.iindex += n
        return True

    def fly(self):
        a = self.a
        self.hspd = self.xs * self.fly_speed
        depth = self.tile * self.scan
        ground = a["ground"]
        found = ground is not None and ground <= self.y + depth
        self.sprite = "fly"
        if found:
            gap = max(0.0, ground - f32(self.y + a["box_bottom"]))
            tiles = math.floor(gap / self.tile)
            look = max(0, self.scan - tiles)
            if eq(look, 0):
                return
            far = self.x + self.xs * self.tile * look
            near_y, ground_y = self.y + self.tile * 2, ground - self.tile / 2
            left, right = min(self.x, far), max(self.x, far)
            top, bottom = min(near_y, ground_y), max(near_y, ground_y)
            pl, pt, pr, pb, py = a["player"]
            if pl <= right and left <= pr and pt <= bottom and top <= pb:
                self.target_y = min(ground_y, py + self.tile)
                self.state = "pre_dive"
        self.animate()
        self.x = f32(self.x + self.hspd)

    def pre_dive(self):
        self.timr += 1
        self.iangle -= 3 * self.xs
        heading = abs(self.iangle)
        self.x = f32(self.x + self.xs * lengthdir(self.dive_speed, heading, "x"))
        self.y = f32(self.y - lengthdir(self.dive_speed, heading, "y"))
        if self.timr > 6:
            self.timr = 0
            self.iangle = 0.0
            self.sprite = "dive"
            self.state = "dive"

    def dive(self):
        self.animate()
        self.dive_speed = approach(self.dive_speed, 5, 0.06)
        self.x = f32(self.x + 0.7071067 * self.dive_speed * self.xs)
        self.y = f32(approach(self.y, self.target_y, self.dive_speed * 0.7071067))
        if eq(self.y, self.target_y):
            self.state = "lunge"
            self.sprite = "lunge"

    def lunge(self):
        self.animate()
        self.dive_speed = approach(self.dive_speed, self.fly_speed, 0.1)
        self.x = f32(self.x + self.dive_speed * self.xs)
        if eq(self.dive_speed, self.fly_speed):
            self.dive_speed = 2.0
            self.sprite = "fly"
            self.state = "return"

    def climb(self):
        self.ispeed = 0.2
        self.x = f32(self.x + self.fly_speed * self.xs)
        self.vspd = approach(self.vspd, 0, 0.05)
        self.animate()
        whole = math.floor(self.iindex)
        if eq(whole, 2) and (self.iindex - whole) <= self.ispeed + EPS:
            self.vspd = self.fly_speed
        self.y = f32(approach(self.y, self.ystart, self.vspd))
        if eq(self.y, self.ystart):
            self.ispeed = self.ini_speed
            self.state = "fly"

    def frame(self):
        {"fly": self.fly, "pre_dive": self.pre_dive, "dive": self.dive, "lunge": self.lunge,
         "return": self.climb}[self.state]()


def main():
    a = {}
    for arg in sys.argv[1:]:
        k, v = arg.split("=", 1)
        if k == "player":
            a[k] = [float(p) for p in v.split(",")]
        elif k == "ground":
            a[k] = None if v == "none" else float(v)
        else:
            a[k] = float(v)
    g = Gull(a)
    for _ in range(int(a["frames"])):
        g.frame()
        print(f"{g.state} {g.x!r} {g.y!r} {g.vspd!r} {g.dive_speed!r} {g.iangle!r} {g.iindex!r} {g.sprite}")


if __name__ == "__main__":
    main()
