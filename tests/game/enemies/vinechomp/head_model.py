#!/usr/bin/env python3
"""The vine chomper head's hop, wind-up, lunge, rest and reel-in, frame by
frame, written from the head's description: its idle hop under gravity over
a flat floor, the seek of the player within 50 pixels, the turn onto the aim
at no more than 5 degrees a frame, the lunge to the full reach of the chain,
the 80-frame rest and the reel home.

Arguments: name=value pairs
  base=bx,by       the base's position
  floor=top        the top edge of the floor (a wide solid) under the head
  bottom=d         how far below its y the head's lowest pixel row lies
  frames=n         frames to run
  player=f:x:y     from frame f on the player stands at (x, y); before the
                   first of these it is far away (may repeat)
  pbox=h           half the player's box size

One line per frame: frame state sprite x y hspd vspd iangle iindex timr
"""

import math
import struct
import sys


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


EPS = 0.00001


def eq(a, b):
    return abs(a - b) <= EPS


def lengthdir(length, direction, axis):
    r = f32(f32(direction) * f32(math.pi / 180.0))
    c = f32(math.cos(r)) if axis == "x" else -f32(math.sin(r))
    v = f32(f32(length) * c)
    whole = math.trunc(v)
    if abs(v - whole) < 0.0001:
        v = float(whole)
    return v


def point_direction(x1, y1, x2, y2):
    dx = f32(f32(x2) - f32(x1))
    dy = f32(f32(y2) - f32(y1))
    if dx == 0:
        return 270.0 if dy > 0 else (90.0 if dy < 0 else 0.0)
    a = f32(math.degrees(math.atan2(-dy, dx)))
    if a < 0:
        a = f32(a + 360.0)
    return a if a < 360.0 else 0.0


def point_distance(x1, y1, x2, y2):
    dx = f32(f32(x2) - f32(x1))
    dy = f32(f32(y2) - f32(y1))
    return math.sqrt(f32(f32(dx * dx) + f32(dy * dy)))


def angle_difference(a, b):
    return math.fmod(math.fmod(a - b, 360.0) + 540.0, 360.0) - 180.0


def sign(v):
    return (v > 0) - (v < 0)


class Clock:
    def __init__(self, period):
        self.period = period
        self.val = 0

    def tick(self):
        self.val = (self.val + 1) % self.period
        return self.val == 0

    def at_zero(self):
        return self.val == 0


# Sprites: frames and speed (frames per game frame) of each role.
SPRITES = {"idle": (2, 0.125), "chomp": (4, 0.25), "cooldown": (2, 0.125)}
LEASH, EXTRA = 36.0, 48.0


def main():
    args = dict()
    players = []
    for a in sys.argv[1:]:
        k, v = a.split("=", 1)
        if k == "player":
            f, px, py = v.split(":")
            players.append((int(f), float(px), float(py)))
        else:
            args[k] = v
    bx, by = (float(t) for t in args["base"].split(","))
    floor_top = float(args["floor"])
    bottom = float(args["bottom"])
    frames = int(args["frames"])
    half = float(args.get("pbox", "8"))

    h = dict(x=f32(bx), y=f32(by - 24), hspd=0.0, vspd=0.0, iangle=0.0, iindex=0.0, timr=0,
             bounce=1, state="idle", sprite="idle", aim=0.0, rot=0, cx=0.0, cy=0.0, cxs=0.0, cys=0.0)
    go_home, anim_time, timer, seek = Clock(80), Clock(6), Clock(20), Clock(60)
    xstart, ystart = h["x"], h["y"]

    # The game's collisions take whole pixels (positions rounded to the
    # nearest, ties to even): boxes meet when they share a pixel row, the
    # head's lowest row reaching the floor's top row.
    def meets(y):
        return round(y) + bottom >= floor_top

    def player_at(frame):
        where = None
        for f, px, py in players:
            if f <= frame:
                where = (px, py)
        return where

    def exceeds():
        return point_distance(h["x"], h["y"], bx, by) > LEASH + EXTRA

    def bounce_y():
        s = h["vspd"]
        if meets(h["y"]):
            h["vspd"] = -s
        elif not meets(h["y"] + s):
            h["y"] = f32(h["y"] + s)
            return
        else:
            r = s
            if math.floor(abs(s)) > 0:
                step = sign(s)
                for _ in range(math.ceil(abs(s)) + 1):
                    if meets(h["y"] + step):
                        break
                    h["y"] = f32(h["y"] + step)
                    r = s + step
            h["vspd"] = -r
        h["y"] = f32(h["y"] + h["vspd"])

    def seek_target(frame):
        p = player_at(frame)
        found = None
        if p is not None:
            px, py = p
            nx = min(max(h["x"], px - half), px + half)
            ny = min(max(h["y"], py - half), py + half)
            if math.hypot(nx - h["x"], ny - h["y"]) <= 50:
                found = p
        if not seek.at_zero():
            seek.tick()
            return
        if found is None:
            return
        d = point_direction(h["x"], h["y"], found[0], found[1])
        h["rot"] = sign(angle_difference(h["iangle"], d))
        h["aim"] = d
        reach = LEASH + EXTRA
        cx, cy = lengthdir(reach, d, "x"), lengthdir(reach, d, "y")
        h["cxs"], h["cys"] = cx / 10, cy / 10
        h["cx"], h["cy"] = cx + bx, cy + by
        h["timr"] = 0
        h["state"] = "prepare"
        seek.tick()

    def idle(frame):
        h["sprite"] = "idle"
        h["vspd"] = min(max(h["vspd"] + 0.1, -6.0), 2.0)
        h["iangle"] = 90.0 - 90.0 * h["bounce"]
        h["hspd"] = 2.0 * h["bounce"]
        if point_distance(h["x"], 0, bx, 0) >= LEASH:
            h["bounce"] = sign(bx - h["x"])
            h["hspd"] = 2.0 * h["bounce"]
        before = h["hspd"]
        h["x"] = f32(h["x"] + h["hspd"])
        bounce_y()
        if h["hspd"] != before:
            h["bounce"] = -h["bounce"]
        seek_target(frame)

    def prepare():
        h["timr"] += 1
        turn = min(5.0, abs(h["iangle"] - h["aim"]))
        h["iangle"] = math.fmod(h["iangle"] + 360.0, 360.0)
        if not eq(h["iangle"], h["aim"]):
            if abs(h["iangle"] - h["aim"]) < turn:
                h["iangle"] = h["aim"]
            else:
                h["iangle"] -= h["rot"] * turn
        if eq(h["iangle"], h["aim"]) and h["timr"] > 15:
            if timer.tick():
                h["state"] = "chomp"

    def chomp():
        h["sprite"] = "chomp"
        h["hspd"], h["vspd"] = h["cxs"], h["cys"]
        h["x"] = f32(h["x"] + h["hspd"])
        h["y"] = f32(h["y"] + h["vspd"])
        if eq(h["x"], h["cx"]) or abs(h["x"] - h["cx"]) < abs(h["cxs"]):
            h["x"], h["hspd"] = f32(h["cx"]), 0.0
        if eq(h["y"], h["cy"]) or abs(h["y"] - h["cy"]) < abs(h["cys"]):
            h["y"], h["vspd"] = f32(h["cy"]), 0.0
        if math.hypot(h["hspd"] - h["cxs"], h["vspd"] - h["cys"]) > 4:
            h["hspd"] = h["vspd"] = 0.0
        moving = h["hspd"] != 0 or h["vspd"] != 0
        if moving:
            h["iindex"] = 0.0
            if point_distance(h["x"], h["y"], h["cx"], h["cy"]) < EXTRA:
                h["iindex"] = 1.0
        if not moving or exceeds():
            h["iindex"] = 2 + math.fmod(h["iindex"], SPRITES["chomp"][0] - 2)
            if anim_time.tick():
                h["sprite"] = "cooldown"
            h["state"] = "cooldown"

    def cooldown():
        h["sprite"] = "cooldown"
        if go_home.tick():
            h["state"] = "home"

    def home():
        d = point_direction(h["x"], h["y"], xstart, ystart)
        dist = point_distance(h["x"], h["y"], xstart, ystart)
        step = max(2.0, dist / 5)
        h["x"] = f32(h["x"] + lengthdir(step, d, "x"))
        h["y"] = f32(h["y"] + lengthdir(step, d, "y"))
        if point_distance(h["x"], h["y"], xstart, ystart) <= 3:
            h["cxs"] = h["cys"] = 0.0
            h["cx"], h["cy"] = h["x"], h["y"]
            h["hspd"] = h["vspd"] = 0.0
            h["state"] = "idle"

    for frame in range(1, frames + 1):
        st = h["state"]
        if st == "idle":
            idle(frame)
        elif st == "prepare":
            prepare()
        elif st == "chomp":
            chomp()
        elif st == "cooldown":
            cooldown()
        elif st == "home":
            home()
        # The head's own update: the leash, then the animation at the
        # sprite's speed.
        if h["state"] != "cooldown" and exceeds():
            h["state"] = "home"
        n, speed = SPRITES[h["sprite"]]
        i = h["iindex"] + speed
        h["iindex"] = math.fmod(i, n) if i >= 0 else n + i
        print(frame, h["state"], h["sprite"], repr(h["x"]), repr(h["y"]), repr(h["hspd"]), repr(h["vspd"]),
              repr(h["iangle"]), repr(h["iindex"]), h["timr"])


main()
