#!/usr/bin/env python3
"""The shrewy boss's dig, teleport and rise, and its tornado's wind-up and
spin, frame by frame, as the update runner runs them: each frame the
freeze counter is lowered by one first, and the state runs only when it is
then not above 0.5 ("frozen" lines otherwise).

  dig <y> <vspd> <box_top> <box_bottom> <view_x> <view_y> <view_w> <view_h> <player_x> <sprite_w>
      Lines "dig <y> <vspd>", "teleport <x> <xscale>", "rise <y> <vspd>" and,
      once the rise is over, "kick <hspd> <vspd>".
  tornado <xscale> <panicked> <panicked_multi>
      Lines "enter", "wind <windup_count> <direction> <xscale>",
      "spin <spin_timer>" and finally "land".

The dig speeds up by 0.2 a frame towards 5 and moves the boss by its speed;
once no part of the boss's box (its edges box_top and box_bottom from its y)
is inside the view, it stops, freezes for 15 frames and teleports to the view's edge away
from the player (the right edge when the player stands in the middle), half
its sprite width plus 8 pixels in, and rises at -4 a frame, slowing by 0.1 a
frame; on the rise's 32nd frame the jump is set (3 down, 3 against the
facing), the boss freezes 15 frames and kicks.

The wind-up turns the boss by 5, 10, ... 30 degrees a frame, one step per
half-turn passed (the angle's remainder by 180 not above the last one's);
the drawn width is the cosine of the angle. Six half-turns start the spin,
which lasts 180 frames (times panicked_multi when panicked); then a
freeze of 6 frames and the landing.
"""
import math
import sys


def fmt(v):
    r = round(v, 4)
    if r == 0:
        r = 0.0
    return ("%.4f" % r).rstrip("0").rstrip(".")


def approach(v, t, step):
    return min(v + step, t) if v < t else max(v - step, t)


class Runner:
    def __init__(self):
        self.pause = 0
        self.out = []

    def frame(self, body):
        self.pause -= 1
        if self.pause > 0.5:
            self.out.append("frozen")
            return
        body()


def dig(args):
    y, vspd, top, bottom, vx, vy, vw, vh, px, sw = (float(a) for a in args)
    r = Runner()
    st = {"state": "dig", "y": y, "vspd": vspd, "x": 0.0, "xscale": 1.0, "timer": 0, "hspd": 0.0}

    def step():
        s = st["state"]
        if s == "dig":
            st["vspd"] = approach(st["vspd"], 5, 0.2)
            st["y"] += st["vspd"]
            if st["y"] + top > vy + vh or st["y"] + bottom < vy:
                st["vspd"] = 0
                r.pause = 15
                st["state"] = "teleport"
            r.out.append("dig %s %s" % (fmt(st["y"]), fmt(st["vspd"])))
        elif s == "teleport":
            if abs(px - vx) - abs(px - (vx + vw)) > 0.00001:
                st["x"], st["xscale"] = vx + sw / 2 + 8, -1.0
            else:
                st["x"], st["xscale"] = vx + vw - sw / 2 - 8, 1.0
            st["vspd"] = -4
            st["state"] = "rise"
            r.out.append("teleport %s %s" % (fmt(st["x"]), fmt(st["xscale"])))
        elif s == "rise":
            st["vspd"] = approach(st["vspd"], 0, 0.1)
            st["y"] += st["vspd"]
            before = st["timer"]
            st["timer"] += 1
            if before > 30:
                st["timer"] = 0
                st["vspd"] = 3
                st["hspd"] = 3 * -st["xscale"]
                r.pause = 15
                st["state"] = "kick"
            r.out.append("rise %s %s" % (fmt(st["y"]), fmt(st["vspd"])))
        elif s == "kick":
            r.out.append("kick %s %s" % (fmt(st["hspd"]), fmt(st["vspd"])))
            st["state"] = "done"

    while st["state"] != "done" and len(r.out) < 2000:
        r.frame(step)
    print("\n".join(r.out))


def tornado(args):
    xscale = float(args[0])
    panicked = args[1] == "1"
    multi = float(args[2])
    r = Runner()
    st = {"state": "enter", "dir": 0.0, "count": 0, "spin": 0, "xscale": xscale}
    base = 5
    duration = 180 * (multi if panicked else 1)

    def step():
        s = st["state"]
        if s == "enter":
            st["dir"] = 0.0 if st["xscale"] > 0.5 else 180.0
            st["state"] = "tornado"
            r.out.append("enter")
        elif s == "tornado":
            if st["count"] < 6:
                turn = base + st["count"] * base
                a0 = math.fmod(st["dir"], 180)
                st["dir"] += turn
                a1 = math.fmod(st["dir"], 180)
                if a1 <= a0:
                    st["count"] += 1
                st["xscale"] = math.cos(math.radians(st["dir"]))
                r.out.append("wind %d %s %s" % (st["count"], fmt(st["dir"]), fmt(st["xscale"])))
            else:
                before = st["spin"]
                st["spin"] += 1
                if before < duration:
                    r.out.append("spin %d" % st["spin"])
                elif st["spin"] >= 180:
                    r.pause = 6
                    st["state"] = "land"
                    r.out.append("end")
        elif s == "land":
            r.out.append("land")
            st["state"] = "done"

    while st["state"] != "done" and len(r.out) < 3000:
        r.frame(step)
    print("\n".join(r.out))


if __name__ == "__main__":
    {"dig": dig, "tornado": tornado}[sys.argv[1]](sys.argv[2:])
