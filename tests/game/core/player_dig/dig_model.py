"""An independent model of the player's digs, frame by frame.

Written from the digging states' steps: the manual dig (the hitbox aimed
with last frame's speeds, the flattening while invulnerable, the steering
order down, up, right, left, the trail and debris counters, the move against
walls that walks to contact and reverses, the exit rule that skips a
directional hole moved against), the two automatic digs (the turn at an
armed direction object with its snap and its one-frame hold, the speed set
to 3 along the heading on any object, the move without collision, the hold
at a live block, the hole and the ground tests with the way out) and the
zone-exit dig (the fall when still, the move, the turn that uses the object
up, the exit). Engine facts it rests on: positions are 32-bit floats, two
boxes meet only when they share area, lengthdir snaps to whole numbers
within 1e-4, and a mask turns with image_angle about the origin.

Usage: dig_model.py MODE MASK START SCENE FRAMES
  MODE   manual | auto | swole | exit
  MASK   "left top right bottom": the player's unturned mask, its edges
         from the origin (for the normal form's automatic dig, its dig mask)
  START  "x y hspd vspd timr timr2 invul" (the last only read by manual)
  SCENE  ';'-separated things, each "kind,x,y,..." with kinds
           S,x,y,xs,ys          a solid (16 x 16 about its centre, scaled)
           H,x,y                a plain hole (16 x 16 about its centre)
           D,x,y,ex,ey          a directional hole with its exit vector
           N,x,y,xdir,ydir,dis  a direction node (16 x 16 from its origin)
           A,x,y,xdir,ydir,dis  a direction object only the normal form's
                                automatic dig and the exit dig see
           B,x,y,dies           a block (16 x 16 about its centre), alive
                                until frame `dies` (0: dead from the start)
           Z,x,y                a zone exit (16 x 16 about its centre)
  FRAMES the manual dig's held inputs per frame, ','-separated, each made
         of d, u, r, l or '-' for none; for the other modes a count.
Prints one line a frame:
  <x> <y> <hspd> <vspd> <angle> <timr> <timr2> <marks>
where marks are "trail", "fan" or "debris" when the effect came that
frame, "hold" for a frame that ended at a turn, "stop <what>" for each way
out (what: H<i>, D<i> or none, i the thing's index in SCENE), "fade" for a
frame on a zone exit, "used <i>" for an object used up. The line after a
stop shows the position stop_digging left, and speeds only where it sets
them (the swole form, or a directional hole's launch); the model ends.
"""

import math
import struct
import sys


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def meet(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def lengthdir(length, angle):
    r = math.radians(angle)
    vx, vy = length * math.cos(r), -length * math.sin(r)
    snap = lambda v: float(round(v)) if abs(v - round(v)) < 1e-4 else v
    return snap(vx), snap(vy)


def point_direction(dx, dy):
    if dx == 0 and dy == 0:
        return 0.0
    d = math.degrees(math.atan2(-dy, dx))
    return d + 360.0 if d < 0 else d


def sign(v):
    return (v > 0) - (v < 0)


def rotated_box(x, y, left, top, right, bottom, angle):
    """The box of a mask (edges relative to the origin) turned by angle."""
    r = math.radians(angle)
    c, s = math.cos(r), math.sin(r)
    xs, ys = [], []
    for px, py in ((left, top), (right, top), (left, bottom), (right, bottom)):
        xs.append(px * c + py * s)
        ys.append(-px * s + py * c)
    rnd = lambda v: round(v, 6)
    return (f32(x) + rnd(min(xs)), f32(y) + rnd(min(ys)), f32(x) + rnd(max(xs)), f32(y) + rnd(max(ys)))


class Thing:
    def __init__(self, index, fields):
        self.i = index
        self.kind = fields[0]
        v = [float(f) for f in fields[1:]]
        self.x, self.y = v[0], v[1]
        self.v = v[2:]
        if self.kind == "S":
            xs, ys = self.v
            self.box = (self.x - 8 * xs, self.y - 8 * ys, self.x + 8 * xs, self.y + 8 * ys)
        elif self.kind in "NA":
            self.box = (self.x, self.y, self.x + 16, self.y + 16)
            self.disabled = self.v[2] != 0
        else:
            self.box = (self.x - 8, self.y - 8, self.x + 8, self.y + 8)


class Player:
    def __init__(self, mask, start):
        v = [float(f) for f in start.split()]
        self.x, self.y, self.hspd, self.vspd, self.timr, self.timr2, self.invul = v
        self.angle = 0.0
        self.mask = tuple(float(f) for f in mask.split())

    def box(self, x=None, y=None, angle=None):
        x = self.x if x is None else x
        y = self.y if y is None else y
        return rotated_box(x, y, *self.mask, self.angle if angle is None else angle)


def fmt(v):
    v = f32(v) if isinstance(v, float) else v
    text = "%g" % (v + 0.0)
    return "0" if text == "-0" else text


def line(p, marks, speeds=True):
    sp = "%s %s" % (fmt(p.hspd), fmt(p.vspd)) if speeds else "- -"
    print(" ".join([fmt(p.x), fmt(p.y), sp, fmt(p.angle), fmt(p.timr), fmt(p.timr2)] + marks))


def place(p, things, kinds, x=None, y=None, angle=None):
    box = p.box(x, y, angle)
    return [t for t in things if t.kind in kinds and meet(box, t.box)]


def stop_digging(p, hole, swole, marks):
    """Places and launches the player; whether it set the speeds."""
    marks.append("stop " + ("%s%d" % (hole.kind, hole.i) if hole else "none"))
    set_speeds = swole
    if hole:
        p.x, p.y = hole.x, hole.y - 16
        if hole.kind == "D":
            ex, ey = hole.v
            p.x, p.y = hole.x + ex * 16, hole.y + ey * 16
    if swole:
        p.y -= 16
        p.vspd = -4.0
        if hole and hole.kind == "D":
            ex, ey = hole.v
            p.x += ex * 16
            p.y += 16 + ey * 16
            p.hspd, p.vspd = ex * 4, ey * 4
    elif hole and hole.kind == "D":
        ex, ey = hole.v
        p.hspd, p.vspd = ex * 4, ey * 4
        set_speeds = True
    return set_speeds


def walk_and_reflect(p, things, horizontal):
    speed = p.hspd if horizontal else p.vspd
    step = sign(speed)
    for _ in range(int(math.ceil(abs(speed))) + 1):
        ahead = place(p, things, "S", x=p.x + step, y=p.y) if horizontal else place(p, things, "S", x=p.x, y=p.y + step)
        if ahead:
            break
        if horizontal:
            p.x = f32(p.x + step)
        else:
            p.y = f32(p.y + step)
    if horizontal:
        p.hspd = -p.hspd
    else:
        p.vspd = -p.vspd


def manual(p, things, frames):
    for held in frames.split(","):
        marks = []
        if p.invul > 0.5 and p.hspd != 0 and p.vspd != 0:
            p.hspd, p.vspd = sign(p.hspd) * 2.0, 0.0
        p.timr += 1
        p.timr2 += 1
        if "d" in held:
            p.vspd, p.hspd = 2.0, 0.0
        elif "u" in held:
            p.vspd, p.hspd = -2.0, 0.0
        elif "r" in held:
            p.vspd, p.hspd = 0.0, 2.0
        elif "l" in held:
            p.vspd, p.hspd = 0.0, -2.0
        if p.timr > 3:
            p.timr = 0
            marks.append("trail")
        if p.timr2 > 30:
            p.timr2 = 0
            marks.append("debris")
        if place(p, things, "S", x=p.x + p.hspd, y=p.y):
            walk_and_reflect(p, things, True)
        p.x = f32(p.x + p.hspd)
        if place(p, things, "S", x=p.x, y=p.y + p.vspd):
            walk_and_reflect(p, things, False)
        p.y = f32(p.y + p.vspd)
        holes = place(p, things, "HD")
        exit_hole = None
        for h in holes:
            if h.kind == "H" or p.hspd * h.v[0] + p.vspd * h.v[1] >= 0:
                exit_hole = h
                break
        if exit_hole:
            speeds = stop_digging(p, exit_hole, False, marks)
            line(p, marks, speeds)
            return
        line(p, marks)


def auto(p, things, frames, swole):
    last = None
    kinds = "N" if swole else "NA"
    for frame in range(1, int(frames) + 1):
        marks = []
        p.timr += 1
        if swole:
            p.timr2 += 1
        if p.timr > 3:
            p.timr = 0
            marks.append("trail")
        if swole:
            if p.timr2 > 10:
                p.timr2 = 0
                marks.append("fan")
        else:
            t = p.timr2
            p.timr2 -= 1
            if t == 0:
                p.timr2 = 10
                marks.append("fan")
        turned_again = used = False
        found = place(p, things, kinds)
        d = found[0] if found else None
        held = False
        if d:
            dx, dy = sign(d.x + 8 - p.x), sign(d.y + 8 - p.y)
            if not d.disabled:
                turned_again = last is d
                used = True
                if dx == sign(p.hspd) and p.hspd != 0:
                    p.x = f32(d.x + 8)
                if dy == sign(p.vspd) and p.vspd != 0:
                    p.y = f32(d.y + 8)
                p.hspd, p.vspd = d.v[0] * 3, d.v[1] * 3
                d.disabled = True
                if dx != 0 and dy != 0 and not turned_again:
                    last = d
                    held = True
            if not held:
                p.angle = point_direction(p.hspd, p.vspd)
                p.hspd, p.vspd = lengthdir(3, p.angle)
        if held:
            line(p, marks + ["hold"])
            continue
        last = d if used else None
        p.x = f32(p.x + p.hspd)
        p.y = f32(p.y + p.vspd)
        blocks = place(p, things, "B")
        if any(frame < b.v[0] for b in blocks):
            p.x = f32(p.x - p.hspd)
            p.y = f32(p.y - p.vspd)
        speeds = True
        stopped = False
        holes = place(p, things, "HD")
        if holes:
            h = holes[0]
            p.angle = 0.0
            speeds = stop_digging(p, h, swole, marks)
            stopped = True
            if h.kind == "D":
                line(p, marks, speeds)
                return
        if not place(p, things, "S", angle=0.0):
            speeds = stop_digging(p, None, swole, marks) and speeds
            p.angle = 0.0
            stopped = True
        line(p, marks, speeds)
        if stopped:
            return


def exit_dig(p, things, frames):
    for _ in range(int(frames)):
        marks = []
        p.timr += 1
        p.timr2 += 1
        if p.timr > 3:
            p.timr = 0
            marks.append("trail")
        if p.timr2 > 10:
            p.timr2 = 0
            marks.append("fan")
        if p.vspd == 0 and p.hspd == 0:
            p.vspd = 3.0
        p.x = f32(p.x + p.hspd)
        p.y = f32(p.y + p.vspd)
        found = [t for t in place(p, things, "NA") if not getattr(t, "gone", False)]
        if found:
            d = found[0]
            p.x, p.y = f32(d.x + 8), f32(d.y + 8)
            p.hspd, p.vspd = d.v[0] * 3, d.v[1] * 3
            d.gone = True
            marks.append("used %d" % d.i)
        if place(p, things, "Z"):
            marks.append("fade")
        line(p, marks)



def main():
    mode, mask, start, scene, frames = sys.argv[1:6]
    things = [Thing(i, t.split(",")) for i, t in enumerate(scene.split(";")) if t]
    p = Player(mask, start)
    if mode == "manual":
        manual(p, things, frames)
    elif mode in ("auto", "swole"):
        auto(p, things, frames, mode == "swole")
    else:
        exit_dig(p, things, frames)


main()
