#!/usr/bin/env python3
"""A model of the race rival off its rows: punches, the knock-back flight,
the fall after a bad row and the finish pose, in single-run mode.

  knock_model.py SCENARIO.json

The scenario gives the take's rows (x, y; every row a running row of the
normal state with hspd 2 and vspd 0.5), the rows the row test finds bad and
their kinds, the solid boxes of the stage (each both wall and ground), the
rival's body box about its origin, the body sprite's height and y origin,
the camera (the rival stays in view), the room's height, the punches as
[step, direction] (a punch lands before that step's tick), an optional
podium {x, y, top}, the step from which the level is complete, and the
number of steps. There is no start line, finish line, hold, gate or segment.

Prints one line per step after the step:
  x y hspd vspd fly ft i due kt dsh hurt sp hop timr done refused
where refused counts the punches refused so far.
"""

import json
import math
import struct
import sys


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def dist(x1, y1, x2, y2):
    dx, dy = f32(f32(x2) - f32(x1)), f32(f32(y2) - f32(y1))
    return f32(math.sqrt(f32(f32(dx * dx) + f32(dy * dy))))


def sign(v):
    return (v > 0) - (v < 0)


def lerp(a, b, t):
    return a + (b - a) * t


class World:
    def __init__(self, sc):
        self.solids = sc["solids"]
        self.body = sc["body"]
        self.cam = sc["cam"]

    def meets(self, x, y):
        bl, bt, br, bb = self.body
        l, t, r, b = f32(x + bl), f32(y + bt), f32(x + br), f32(y + bb)
        # The masks meet where a pixel's centre of one lies inside the other.
        return any(l < s[2] - 0.5 and s[0] + 0.5 < r and t < s[3] - 0.5 and s[1] + 0.5 < b for s in self.solids)

    def off(self, x, y, m=16):
        cx, cy, cw, ch = self.cam
        return not (f32(cx - m) <= f32(x) <= f32(cx + cw + m) and f32(cy - m) <= f32(y) <= f32(cy + ch + m))


def bounce_axis(s, w, horizontal, bounce, overlapping):
    """One axis of the bouncing move; True when it met something. The
    overlap of both axes is taken before either moves."""
    pos, spd = ("x", "hspd") if horizontal else ("y", "vspd")

    def meets(by):
        return w.meets(s["x"] + by, s["y"]) if horizontal else w.meets(s["x"], s["y"] + by)

    met = False
    if overlapping:
        s[spd] = -s[spd] * bounce
        met = True
    elif meets(s[spd]):
        v = r = s[spd]
        if math.floor(abs(v)) > 0:
            while not meets(sign(v)):
                s[pos] = f32(s[pos] + sign(v))
                r = v + sign(v)
        s[spd] = -r * bounce
        met = True
    s[pos] = f32(s[pos] + s[spd])
    return met


def collide_bounce(s, w, bx, by):
    """(collide_y, old_vspd) of the bouncing move."""
    old_v = s["vspd"]
    overlapping = w.meets(s["x"], s["y"])
    bounce_axis(s, w, True, bx, overlapping)
    return bounce_axis(s, w, False, by, overlapping), old_v


def main():
    sc = json.load(open(sys.argv[1]))
    rows = sc["rows"]
    fin = len(rows) - 1
    bad = {int(k): v for k, v in sc["bad"].items()}
    w = World(sc)
    rt = sc["rate"]
    room_height = sc["room_height"]
    body_feet = sc["body_h"] - sc["body_yo"]
    podium = sc.get("podium")
    hits = {h[0]: h[1] for h in sc["hits"]}
    complete = sc["complete_step"]

    s = dict(x=f32(sc["rival"][0]), y=f32(sc["rival"][1]), i=0.0, due=0.0, started=False, done=False, won=None,
             hurt=0, kt=0, kx=0.0, ky=0.0, fly=0, ft=0, kd=-1, owe=0.0, hspd=0.0, vspd=0.0, ghost=False, sp=0,
             hl=0, hk="", dsh=0, dx0=0.0, dy0=0.0, perch=False, hop=0, hx=None, hy=0.0, timr=0, refused=0)

    def row(k):
        return rows[k]

    def kind(k):
        return bad.get(k, "")

    def catchup():
        r = row(math.floor(s["i"]))
        if dist(s["x"], s["y"], r[0], r[1]) <= 4:
            return
        if w.off(s["x"], s["y"]) and w.off(r[0], r[1]):
            return
        s["dsh"] = 30
        s["dx0"], s["dy0"] = s["x"], s["y"]

    def landed(c):
        return c[0] and c[1] > 0

    def punch(direction):
        refuse = (s["hurt"] > 0 or not s["started"]
                  or (s["done"] and s["sp"] == 0 and s["hop"] < 30 and s["perch"]))
        if refuse:
            s["refused"] += 1
            return
        if s["done"]:
            c = math.cos(math.radians(direction))
            if abs(c) - 0.5 > 0.00001:
                s["kd"] = sign(c)
            else:
                s["kd"] = 1
            s["sp"] = 1
        else:
            if s["fly"] == 0:
                fi = math.floor(s["i"])
                dx = row(max(0, fi - 30))[0] - s["x"]
                s["kd"] = -1 if abs(dx) < 2 else sign(dx)
                if s["kd"] == 0:
                    s["kd"] = -1
                s["owe"] = s["due"] - s["i"]
            s["dsh"] = 0
            s["hl"] = 0
            s["ft"] = 0
            s["fly"] = 1
            s["kt"] = 0
        s["hspd"] = 3.0 * s["kd"]
        s["vspd"] = -4.0
        s["ghost"] = w.meets(s["x"], s["y"])
        s["hurt"] = 30

    def settle():
        s["hspd"] = s["vspd"] = 0.0
        f = math.floor(s["i"])
        b, d = f, math.inf
        for j in range(f, max(0, f - 300) - 1, -1):
            dj = dist(s["x"], s["y"], row(j)[0], row(j)[1])
            if dj < d:
                d, b = dj, j
        if s["ft"] > 180 or d > 48:
            s["fly"] = 2
            if not (w.off(s["x"], s["y"]) and w.off(row(b)[0], row(b)[1])):
                s["i"] = float(b)
                s["due"] = s["i"] + s["owe"]
                s["fly"] = 0
                catchup()
        else:
            s["kx"], s["ky"] = s["x"] - row(b)[0], s["y"] - row(b)[1]
            s["kt"] = 12
            s["i"] = float(b)
            s["due"] = s["i"] + s["owe"]
            s["fly"] = 0

    def knock_step():
        s["ft"] += 1
        if s["fly"] == 1 and s["ft"] > 4:
            s["vspd"] += 0.3
            if s["ghost"]:
                s["x"] = f32(s["x"] + s["hspd"])
                s["y"] = f32(s["y"] + s["vspd"])
                s["ghost"] = w.meets(s["x"], s["y"])
            else:
                c = collide_bounce(s, w, 0, 0.5)
                if landed(c):
                    s["hspd"] *= 0.5
                    if abs(s["vspd"]) < 1.5:
                        settle()
        if s["fly"] > 0 and w.off(s["x"], s["y"]):
            raise SystemExit("the scenario takes the rival off screen")

    def fall_step(i0):
        s["hl"] += 1
        s["vspd"] = min(s["vspd"] + 0.3, 7)
        c = collide_bounce(s, w, 0, 0)
        if not (landed(c) or s["hl"] > 180 or s["y"] > room_height):
            return
        s["hl"] = 0
        s["hk"] = ""
        b, d = fin, math.inf
        e = min(fin, i0 + 600)
        for j in range(i0, e + 1):
            if kind(j) != "":
                continue
            dj = dist(s["x"], s["y"], row(j)[0], row(j)[1])
            if dj < d:
                d, b = dj, j
        s["i"] = float(b)
        if d <= 48:
            s["kx"], s["ky"] = s["x"] - row(b)[0], s["y"] - row(b)[1]
            s["kt"] = 12
        else:
            catchup()

    def finish():
        s["i"] = float(fin)
        s["done"] = True
        s["dsh"] = 0
        s["timr"] = 0
        r = row(fin)
        if s["won"] is not True:
            s["perch"] = podium is not None and dist(podium["x"], podium["y"], r[0], r[1]) <= 256
        else:
            s["sp"] = 5
            s["hspd"] = s["vspd"] = 0.0
            s["ghost"] = w.meets(s["x"], s["y"])

    def advance():
        i0 = math.floor(s["i"])
        if s["hl"] > 0:
            fall_step(i0)
        elif s["dsh"] > 0:
            s["dsh"] -= 1
        else:
            r = rt
            if w.off(s["x"], s["y"]):
                r = rt * min(1.5, max(0.8, 1 + (s["due"] - s["i"]) / 30))
            s["i"] = s["i"] + r
        s["due"] += rt
        s["i"] = min(max(s["i"], 0), fin)
        if s["i"] >= fin and s["hl"] == 0:
            finish()

    def watch():
        if s["done"] or s["hl"] != 0 or s["dsh"] != 0 or s["kt"] != 0:
            return
        f = math.floor(s["i"])
        b = kind(f)
        if b == s["hk"]:
            return
        s["hk"] = b
        if b not in ("", "solid") and not w.off(s["x"], s["y"]):
            s["hl"] = 1
            s["hspd"] = 2.0
            s["vspd"] = 0.0

    def place():
        if not s["started"] or s["fly"] != 0 or s["hl"] != 0 or s["sp"] != 0:
            return
        f = math.floor(s["i"])
        r, q = row(f), row(min(f + 1, fin))
        c = (s["kt"] / 12) ** 2
        fr = s["i"] - f
        px = lerp(r[0], q[0], fr) + s["kx"] * c
        py = lerp(r[1], q[1], fr) + s["ky"] * c
        if s["dsh"] > 0:
            u = 1 - s["dsh"] / 30
            e = u * u * (3 - 2 * u)
            s["x"], s["y"] = f32(lerp(s["dx0"], px, e)), f32(lerp(s["dy0"], py, e))
        else:
            s["dx0"] = s["dy0"] = 0.0
            s["x"], s["y"] = f32(px), f32(py)

    def ground():
        s["y"] = f32(math.floor(s["y"]))
        found = False
        for _ in range(16):
            if w.meets(s["x"], s["y"] + 1):
                found = True
                break
            s["y"] = f32(s["y"] + 1)
        if found:
            s["y"] = f32(s["y"] + 1)

    def finish_pose():
        s["timr"] += 1
        if s["sp"] > 0:
            s["sp"] += 1
            if s["sp"] > 4:
                s["vspd"] += 0.3
                if s["ghost"]:
                    s["x"] = f32(s["x"] + s["hspd"])
                    s["y"] = f32(s["y"] + s["vspd"])
                    s["ghost"] = w.meets(s["x"], s["y"])
                else:
                    c = collide_bounce(s, w, 0, 0.5)
                    if landed(c):
                        s["hspd"] *= 0.5
                        if abs(s["vspd"]) < 1.5:
                            s["sp"] = -1
            if s["sp"] > 180 or s["y"] > room_height:
                s["sp"] = -1
            if s["sp"] < 0:
                if not s["perch"]:
                    ground()
                s["sp"] = 0
                s["hspd"] = s["vspd"] = 0.0
                if s["perch"]:
                    s["hop"] = 0
                    s["hx"], s["hy"] = s["x"], s["y"]
                else:
                    r = row(fin)
                    s["kx"], s["ky"] = s["x"] - r[0], s["y"] - r[1]
                    s["kt"] = 12
        elif s["perch"]:
            h = s["hop"]
            s["hop"] = min(s["hop"] + 1, 30)
            t = h / 30
            if s["hx"] is not None:
                s["x"], s["y"] = s["hx"], s["hy"]
            x = f32(lerp(s["x"], podium["x"], t))
            y = f32(lerp(s["y"], podium["top"] - body_feet, t) - math.sin(t * math.pi) * 24)
            s["x"], s["y"] = x, y

    out = []
    for step in range(sc["steps"]):
        if step in hits:
            punch(hits[step])
        # The step.
        if not s["started"]:
            s["started"] = True
            s["i"] = 0.0
            s["x"], s["y"] = f32(row(0)[0]), f32(row(0)[1])
            r0 = row(0)
            if dist(s["x"], s["y"], r0[0], r0[1]) <= 24:
                s["kx"], s["ky"] = s["x"] - r0[0], s["y"] - r0[1]
                s["kt"] = 12
            else:
                catchup()
            s["due"] = s["i"]
        if s["hurt"] > 0:
            s["hurt"] -= 1
        if s["kt"] > 0 and not (s["done"] and s["won"] is True):
            s["kt"] -= 1
        if s["fly"] > 0:
            knock_step()
        elif not s["done"]:
            advance()
            watch()
        place()
        if s["done"]:
            finish_pose()
        if step >= complete and s["won"] is None:
            s["won"] = not s["done"]
        out.append("%.4f %.4f %.4f %.4f %d %d %.6f %.6f %d %d %d %d %d %d %d %d" % (
            s["x"], s["y"], s["hspd"], s["vspd"], s["fly"], s["ft"], s["i"], s["due"], s["kt"], s["dsh"],
            s["hurt"], s["sp"], s["hop"], s["timr"], 1 if s["done"] else 0, s["refused"]))
    print("\n".join(out))


if __name__ == "__main__":
    main()
