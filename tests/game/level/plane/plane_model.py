"""An independent model of the plane's flight and its punch, frame by frame.

Written from the two states' steps: the lunge on action (sprite, frame speed,
squash, the push along the nose, the attack area, the punch), else the
engine's pitch eased towards the flying speed's share, the exhaust period of
20 / planespd frames, the air current's push added to the input's target, the
target capped at a length of 6, the per-axis approach (0.6 with the axis held,
0.3 without), the lean of 6 degrees per pixel a frame of vertical speed within
45 degrees at 2 a frame, the move and the animation; the punch keeps its
speeds, and ends at the start of the frame on which its index has reached 4.
The flight is in open air, so the move is the plain sum. Facts of the engine:
instance positions are 32-bit floats; script comparisons treat numbers within
0.00001 as equal; the animation wraps its index at the sprite's frame count.

Usage: plane_model.py PLANE_FRAMES PUNCH_FRAMES START FRAMES
  PLANE_FRAMES, PUNCH_FRAMES  frame counts of the flying and the punch sprites
  START   "x y hspd vspd iangle motor_p timr planespd"
  FRAMES  one token a frame, comma-separated: the held directions (r l u d),
          "a" for action pressed, "-" for nothing held, and "@px:py" for an
          air current of that push under the plane in that frame
Prints one line a frame after it runs:
  state x y hspd vspd iangle motor_p timr iindex sprite puff
with state "plane" or "punch", sprite "plane" or "punch", puff 1 when an
exhaust puff (and an engine note) came in the frame, else 0.
"""

import math
import struct
import sys

EPS = 0.00001
MOTOR_MIN, MOTOR_MAX = 0.8, 1.5


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def lt(a, b):
    return a < b and abs(a - b) >= EPS


def gt(a, b):
    return a > b and abs(a - b) >= EPS


def approach(value, target, step):
    if lt(value, target):
        return min(value + step, target)
    return max(value - step, target)


def clamp(v, lo, hi):
    return max(lo, min(hi, v))


class Plane:
    def __init__(self, frames, start):
        self.frames = frames
        v = [float(t) for t in start.split()]
        self.x, self.y = f32(v[0]), f32(v[1])
        self.hspd, self.vspd, self.iangle, self.motor_p, self.timr, self.planespd = v[2:8]
        self.state, self.sprite = "plane", "plane"
        self.iindex, self.ispeed = 0.0, 1.0

    def animate(self):
        n = self.frames[self.sprite]
        self.iindex += self.ispeed
        if self.iindex < 0:
            self.iindex += n
        else:
            self.iindex = math.fmod(self.iindex, n)

    def move(self):
        self.x = f32(self.x + self.hspd)
        self.y = f32(self.y + self.vspd)

    def fly(self, hor, ver, action, push):
        puff = 0
        if action:
            self.ispeed, self.sprite, self.iindex = 0.3, "punch", 0.0
            boost = self.planespd * 1.2
            a = math.radians(self.iangle)
            self.hspd += boost * math.cos(a)
            self.vspd -= boost * math.sin(a)
            self.state = "punch"
            return puff
        speed = math.hypot(self.hspd, self.vspd)
        goal = MOTOR_MIN + (MOTOR_MAX - MOTOR_MIN) * clamp(speed / 5, 0, 1)
        self.motor_p = self.motor_p + (goal - self.motor_p) * 0.25
        self.timr += 1
        if self.planespd > 0 and gt(self.timr, 20 / self.planespd):
            self.timr = 0
            puff = 1
        px, py = push if push is not None else (0.0, 0.0)
        th = hor * self.planespd + px
        tv = ver * self.planespd + py
        scale = min(1.0, 6 / max(0.0001, math.hypot(th, tv)))
        self.hspd = approach(self.hspd, th * scale, 0.6 if hor != 0 else 0.3)
        self.vspd = approach(self.vspd, tv * scale, 0.6 if ver != 0 else 0.3)
        self.iangle = approach(self.iangle, clamp(-self.vspd * 6, -45, 45), 2)
        self.move()
        self.animate()
        return puff

    def punch(self):
        if not lt(self.iindex, 4):
            self.ispeed, self.sprite, self.state = 1.0, "plane", "plane"
        self.move()
        self.animate()
        return 0

    def frame(self, token):
        push = None
        if "@" in token:
            token, at = token.split("@")
            px, py = at.split(":")
            push = (float(px), float(py))
        hor = ("r" in token) - ("l" in token)
        ver = ("d" in token) - ("u" in token)
        if self.state == "plane":
            return self.fly(hor, ver, "a" in token, push)
        return self.punch()


def short(v):
    text = "%.9g" % v
    return "0" if text == "-0" else text


def main():
    plane = Plane({"plane": int(sys.argv[1]), "punch": int(sys.argv[2])}, sys.argv[3])
    for token in sys.argv[4].split(","):
        puff = plane.frame(token)
        p = plane
        print(" ".join([p.state] + [short(v) for v in (p.x, p.y, p.hspd, p.vspd, p.iangle, p.motor_p, p.timr,
                                                         p.iindex)] + [p.sprite, str(puff)]))


if __name__ == "__main__":
    main()
