"""An independent model of the actor mover `collide` over rooms of box solids.

Written from the mover's steps: the pop-out of the player by the fixed list of
offsets, the horizontal axis against walls (stopped flush by the box distance,
round colliders passed over their top), the vertical axis against ground (the
exemption to the right of a round horizontal blocker), and the engine facts it
rests on: instance positions and boxes are 32-bit floats, two boxes meet only
when they share area, distance_to_object is the Euclidean gap of the boxes.

Usage: collide_model.py SEED ROOMS MOVES. Prints, per room, its solids and
mover, then one line per move with the speeds given and the state after it:
  R <room>
  S <round 0|1> <x> <y> <xscale> <yscale>
  M <player 0|1> <x> <y>
  V <hspd> <vspd> <x> <y> <hspd> <vspd> <in_collision 0|1>
Solids are 16 x 16 about their centre, scaled; the mover is 12 x 16 about
its centre. Any two solids are 24 pixels apart on one axis at least, so no
query of a move of at most 6 pixels meets two of them.
"""

import math
import random
import struct
import sys

OUTS = [(0, -1), (-1, 0), (1, 0), (0, 1), (-1, -1), (1, -1), (0, -2), (-2, 0), (2, 0), (0, -3), (-3, 0), (3, 0),
        (0, -4)]
EPS = 0.00001


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


class Solid:
    def __init__(self, x, y, xs, ys, rnd):
        self.x, self.y, self.xs, self.ys, self.round = x, y, xs, ys, rnd
        self.box = (f32(x - 8 * xs), f32(y - 8 * ys), f32(x + 8 * xs), f32(y + 8 * ys))


def mover_box(x, y):
    x, y = f32(x), f32(y)
    return (f32(x - 6.0), f32(y - 8.0), f32(x + 6.0), f32(y + 8.0))


def meet(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def place(solids, x, y):
    box = mover_box(x, y)
    found = [s for s in solids if meet(box, s.box)]
    assert len(found) <= 1, "the room's spacing lets a query meet two solids"
    return found[0] if found else None


def gap(x, y, s):
    a = mover_box(x, y)
    dx = max(0.0, s.box[0] - a[2], a[0] - s.box[2])
    dy = max(0.0, s.box[1] - a[3], a[1] - s.box[3])
    return math.sqrt(dx * dx + dy * dy)


def point_direction(x1, y1, x2, y2):
    d = math.degrees(math.atan2(y1 - y2, x2 - x1))
    return d + 360.0 if d < 0 else d


def collide(st, solids):
    x, y, hspd, vspd, player = st["x"], st["y"], st["hspd"], st["vspd"], st["player"]
    inc = False
    if player and place(solids, x, y) is not None:
        for dx, dy in OUTS:
            if place(solids, x + dx, y + dy) is None:
                x = f32(x + dx)
                y = f32(y + dy)
                break
    blocker = place(solids, x + hspd, y)
    rnd = blocker is not None and blocker.round
    if blocker is not None:
        over = rnd and abs(point_direction(blocker.x, blocker.y, x, y) - 90) < 60 - EPS
        if not over:
            x = f32(x + gap(x, y, blocker))
            inc = True
            hspd = 0.0
    x = f32(x + hspd)
    below = place(solids, x, y + vspd)
    if below is not None:
        beside = rnd and abs(point_direction(blocker.x, blocker.y, x, y)) <= 30 + EPS
        if not beside:
            y = f32(y + gap(x, y, below))
            inc = True
            vspd = 0.0
    y = f32(y + vspd)
    st.update(x=x, y=y, hspd=hspd, vspd=vspd, inc=inc)


def apart(a, b):
    gx = max(b[0] - a[2], a[0] - b[2])
    gy = max(b[1] - a[3], a[1] - b[3])
    return gx >= 24 or gy >= 24


def main():
    seed, rooms, moves = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
    rng = random.Random(seed)
    out = []
    for r in range(rooms):
        out.append("R %d" % r)
        solids = []
        while len(solids) < 12:
            s = Solid(rng.randrange(0, 320), rng.randrange(0, 240), rng.randint(1, 3), rng.randint(1, 3),
                      rng.random() < 0.3)
            if all(apart(s.box, t.box) for t in solids):
                solids.append(s)
                out.append("S %d %d %d %d %d" % (s.round, s.x, s.y, s.xs, s.ys))
        while True:
            x, y = rng.randrange(0, 320), rng.randrange(0, 240)
            if place(solids, x, y) is None:
                break
        st = {"x": float(x), "y": float(y), "player": r % 2 == 1}
        out.append("M %d %d %d" % (st["player"], x, y))
        v = 0.0
        h = 2.0
        for _ in range(moves):
            # Runs and jumps under gravity, turning at the room's edges, so
            # that many moves meet a solid on some axis.
            if rng.random() < 0.1 or not 0 <= st["x"] <= 320:
                h = (-1 if st["x"] > 160 else 1) * rng.randint(4, 24) / 4.0
            v = min(v + 0.75, 6.0)
            if rng.random() < 0.15 or st["y"] > 250:
                v = -rng.randint(8, 24) / 4.0
            st["hspd"], st["vspd"] = h, v
            collide(st, solids)
            out.append("V %r %r %r %r %r %r %d" % (h, v, st["x"], st["y"], st["hspd"], st["vspd"], st["inc"]))
            v = st["vspd"]
    print("\n".join(out))


if __name__ == "__main__":
    main()
