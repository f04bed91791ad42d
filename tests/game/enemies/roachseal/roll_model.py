#!/usr/bin/env python3
"""The free roll of a kicked rock roach or of a seal's ball, frame by frame,
with no player about and nothing it strikes: recent hits wearing off, the
float in water (the ball only), gravity and the rest on ground, the stop
below 0.01 px/frame, the move, the rolling friction on ground, the pull
toward the open side at a ledge, and the sprite and frame the speed picks.

usage: roll_model.py KIND FRAMES X Y HSPD VSPD HITS TIMR ISPEED IINDEX HITBOX
                     [floor:LEFT:TOP:RIGHT:BOTTOM] [water:LEFT:TOP:RIGHT:BOTTOM]

KIND is roach or ball. The roller's box is 16 x 16 about its origin; a
floor or a water body is a box of the room, edges left and top included,
right and bottom excluded, made of pixels: a box of the roller meets it
where a pixel centre lies inside both. HITBOX is 1 when the roller starts
with its hitbox. A probe that falls within a thousandth of a pixel of an
edge (or of a pixel centre) is reported as "ambiguous" on stderr, with exit
status 2: such a case tells nothing about the code under test, so its
set-up should be changed. A roller that would strike the floor ends the
model with exit status 3.

One line a frame, after that frame's state ran:
    frame x y hspd vspd hits timr sprite iindex grounded
with sprite the asset's name.
"""

import math
import struct
import sys

EPS = 0.00001
HALF = 8  # the roller's box: 16 x 16 about the origin

# The sprites: frame count and frame speed, as the sample game makes them.
SPRITES = {
    "spr_rock_n_roach_ball": (4, 0.25),
    "spr_seal_ball": (1, 0.2),
    "spr_seal_ball_attack": (4, 0.25),
    "spr_seal_ball_roll": (8, 0.2),
}


def f32(v):
    """A position as the engine stores it, in single precision."""
    return struct.unpack("f", struct.pack("f", v))[0]


def eq(a, b):
    return abs(a - b) <= EPS


def lt(a, b):
    return a < b and not eq(a, b)


def gt(a, b):
    return a > b and not eq(a, b)


def le(a, b):
    return not gt(a, b)


def approach(v, t, step):
    return min(v + step, t) if lt(v, t) else max(v - step, t)


def clamp(v, lo, hi):
    return min(hi, max(lo, v))


class Box:
    def __init__(self, text):
        self.left, self.top, self.right, self.bottom = (float(p) for p in text.split(":")[1:])


def near(a, b):
    return abs(a - b) < 1e-3


def ambiguous(what):
    sys.stderr.write("ambiguous: " + what + "\n")
    sys.exit(2)


def boxes_meet(box, left, top, right, bottom, what):
    """Whether a box of the roller meets a box of the room. The room's boxes
    are masks of pixels: they meet where a pixel centre lies inside both."""
    for lo, hi in ((max(left, box.left), min(right, box.right)), (max(top, box.top), min(bottom, box.bottom))):
        first = math.floor(lo) + 0.5
        if first < lo:
            first += 1
        for edge in (lo, hi):
            frac = edge - math.floor(edge)
            if abs(frac - 0.5) < 1e-3:
                ambiguous(what)
        if not first < hi:
            return False
    return True


def line_meets(box, px, y0, y1, what):
    """Whether the vertical segment at px from y0 down to y1 meets the box."""
    if near(px, box.left) or near(px, box.right):
        ambiguous(what)
    return box.left <= px < box.right and y0 < box.bottom and box.top <= y1


def animate(st, mult):
    frames = SPRITES[st["sprite"]][0]
    st["iindex"] += st["ispeed"] * mult
    if st["iindex"] >= -EPS:
        st["iindex"] = math.fmod(st["iindex"], frames)
    else:
        st["iindex"] = frames + st["iindex"]


def main():
    kind = sys.argv[1]
    frames = int(sys.argv[2])
    x, y, hspd, vspd, hits, timr, ispeed, iindex = (float(a) for a in sys.argv[3:11])
    hitbox = sys.argv[11] == "1"
    floor = water = None
    for extra in sys.argv[12:]:
        if extra.startswith("floor:"):
            floor = Box(extra)
        elif extra.startswith("water:"):
            water = Box(extra)
    roach = kind == "roach"
    st = {"sprite": "spr_rock_n_roach_ball" if roach else "spr_seal_ball", "ispeed": ispeed, "iindex": iindex}
    x, y = f32(x), f32(y)
    grounded = False

    def meets_floor(px, py, what):
        return floor is not None and boxes_meet(floor, px - HALF, py - HALF, px + HALF, py + HALF, what)

    for frame in range(1, frames + 1):
        # The ball's own update: the water 8 pixels above.
        in_water = (not roach and water is not None and
                    boxes_meet(water, x - HALF, y - 8 - HALF, x + HALF, y - 8 + HALF, "water"))
        # Recent hits wear off.
        timr -= 1
        if le(timr, 0):
            timr = 30
            hits = max(hits - 1, 0)
        # Floating, or gravity and the rest on ground.
        hf = 0.8
        if in_water:
            hf = 0.8 if gt(abs(hspd), 0.4) else 1.0
            vspd = approach(vspd, -0.8, 0.2)
            hspd *= hf
            grounded = False
        else:
            grounded = meets_floor(x, y + 1, "ground below")
            if grounded and lt(vspd, 1.5):
                vspd = min(0, vspd)
            else:
                vspd = clamp(vspd + 0.08, -5, 5)
        if lt(abs(hspd), 0.01):
            hspd = 0
        # The move, which strikes nothing here.
        if meets_floor(x + hspd, y, "move across") or meets_floor(x + hspd, y + vspd, "move down"):
            sys.stderr.write("frame %d: the roller strikes the floor, which this model does not cover\n" % frame)
            sys.exit(3)
        x = f32(x + hspd)
        y = f32(y + vspd)
        # Rolling on ground: friction under the centre, a pull toward an open side.
        if not in_water and grounded and floor is not None:
            bottom = f32(y + HALF)
            probe = bottom + 2
            if line_meets(floor, x, y, probe, "centre"):
                hspd *= hf
            else:
                left, right = f32(x - HALF), f32(x + HALF)
                under_left = line_meets(floor, left, y, probe, "left edge")
                under_right = line_meets(floor, right, y, probe, "right edge")
                if not under_right:
                    hspd = approach(hspd, 3, 0.03)
                if not under_left:
                    hspd = approach(hspd, -3, 0.03)
        # The sprite and frame the speed picks.
        if gt(abs(hspd), 1.5):
            if roach:
                st["sprite"] = "spr_rock_n_roach_ball"
            else:
                st["sprite"] = "spr_seal_ball_attack" if hitbox else "spr_seal_ball"
            st["ispeed"] = SPRITES[st["sprite"]][1]
            animate(st, 1)
        else:
            hitbox = False
            animate(st, hspd)
            st["sprite"] = "spr_rock_n_roach_ball" if roach else "spr_seal_ball_roll"
        print("%d %.17g %.17g %.17g %.17g %.17g %.17g %s %.17g %d" %
              (frame, x, y, hspd, vspd, hits, timr, st["sprite"], st["iindex"], 1 if grounded else 0))


if __name__ == "__main__":
    main()
