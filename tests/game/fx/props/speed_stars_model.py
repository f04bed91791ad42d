#!/usr/bin/env python3
"""The speed stars on their own: the seed taken from the placed position,
the 32-bit xorshift, and the End Step and burst run over a scripted path.

  seed X Y              the seed
  rnd X Y N             the seed, then N draws (the state and the value)
  run X Y VX VY STEP..  a run from a star object placed at (X, Y) while the
                        view's origin is (VX, VY); each STEP is c:CX:CY (an
                        End Step with the camera at CX, CY) or b:PX:PY:N (a
                        burst of N big stars at the room point PX, PY).
                        After each End Step: "F acc count", then a line
                        "R x y hs vs t l ph big f" per record, oldest first.
"""
import math
import sys

EPS = 0.00001

FACTOR, RATE, MIN_SPD, MAX_N, LIFE = 0.5, 0.05, 1.5, 40, 45


def gt(a, b):
    return a - b > EPS


def ge(a, b):
    return a - b >= -EPS


def lt(a, b):
    return b - a > EPS


def seed(x, y):
    # The positions run through here are whole, so no half is rounded.
    v = abs(float(round(7 * x + 13 * y)))
    v = math.fmod(v, 1000000.0)
    return int((v + 1) * 2654435761.0) & 0xFFFFFFFF


class Stars:
    def __init__(self, x, y, vx, vy):
        self.sd = seed(x, y)
        self.st = []
        self.acc = 0.0
        self.px = None
        self.py = 0.0
        self.vx0, self.vy0 = vx, vy

    def rnd(self):
        s = self.sd
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.sd = s
        return (s & 1023) / 1024

    def burst(self, px, py, count):
        for _ in range(int(count)):
            angle = self.rnd() * 360
            speed = 1.5 + self.rnd() * 2.5
            hs = speed * math.cos(math.radians(angle))
            vs = -speed * math.sin(math.radians(angle))
            life = LIFE + math.floor(self.rnd() * 20)
            ph = math.floor(self.rnd() * 16)
            self.st.append(dict(x=px - self.vx0, y=py - self.vy0, hs=hs, vs=vs, t=0, l=life, ph=ph, big=True, f=1))

    def end_step(self, cx, cy):
        dx = dy = 0.0
        if self.px is not None:
            dx, dy = cx - self.px, cy - self.py
        self.px, self.py = cx, cy
        jump = gt(abs(dx), 64) or gt(abs(dy), 64)
        speed = math.hypot(dx, dy)
        if not jump and gt(speed, MIN_SPD):
            self.acc += RATE * (speed - MIN_SPD)
        else:
            self.acc = 0.0
        while ge(self.acc, 1):
            self.acc -= 1
            if len(self.st) >= MAX_N:
                del self.st[0]
            if lt(self.rnd() * (abs(dy) + abs(dx)), abs(dx)):
                x = 259.0 if gt(dx, 0) else -3.0
                y = self.rnd() * 144
            else:
                x = self.rnd() * 256
                y = 147.0 if gt(dy, 0) else -3.0
            ph = math.floor(self.rnd() * 16)
            self.st.append(dict(x=x, y=y, hs=0.0, vs=0.0, t=0, l=LIFE, ph=ph, big=False, f=FACTOR))
        for i in range(len(self.st) - 1, -1, -1):
            s = self.st[i]
            if jump and not s["big"]:
                del self.st[i]
                continue
            s["t"] += 1
            s["hs"] *= 0.9
            s["vs"] *= 0.9
            s["x"] += s["hs"] - s["f"] * dx
            s["y"] += s["vs"] - s["f"] * dy
            off = not s["big"] and (lt(s["x"], -12) or gt(s["x"], 268) or lt(s["y"], -12) or gt(s["y"], 156))
            if ge(s["t"], s["l"]) or off:
                del self.st[i]


def main(argv):
    cmd = argv[1]
    x, y = float(argv[2]), float(argv[3])
    if cmd == "seed":
        print(seed(x, y))
        return
    if cmd == "rnd":
        s = Stars(x, y, 0, 0)
        print(s.sd)
        for _ in range(int(argv[4])):
            v = s.rnd()
            print(s.sd, repr(v))
        return
    s = Stars(x, y, float(argv[4]), float(argv[5]))
    for step in argv[6:]:
        parts = step.split(":")
        if parts[0] == "c":
            s.end_step(float(parts[1]), float(parts[2]))
            print("F", repr(s.acc), len(s.st))
            for r in s.st:
                print("R", *(repr(float(r[k])) for k in ("x", "y", "hs", "vs", "t", "l", "ph")), int(r["big"]),
                      repr(float(r["f"])))
        else:
            s.burst(float(parts[1]), float(parts[2]), float(parts[3]))


if __name__ == "__main__":
    main(sys.argv)
