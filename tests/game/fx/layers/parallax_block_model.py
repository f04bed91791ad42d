#!/usr/bin/env python3
"""Model of the parallax block's slide, frame by frame.

Argument: a JSON scene
  {"cam": [w, h],
   "block": [x, y, w, h, cam_factor, cam_v_factor],   top-left origin
   "things": [[kind, x, y, w, h], ...],               centre origin
   "path": [[cam_x, cam_y], ...]}
kind "ride": of the kinds the block takes along when they rest on it at its
first move (never tested against solids); "mover": moved by platforms
(carried when standing on the block, pushed when it runs into them);
"wall": a solid; "owp": a one-way platform (solid, but carried and pushed
things may overlap it).

Instance positions are stored in single precision, as the engine keeps
them: every store rounds to the nearest float32.

Boxes are real intervals [left, right) x [top, bottom); two boxes meet when
they overlap by a positive amount. bbox_bottom (inclusive) is bottom - 1.

Prints per frame: the block's x y, then x y of every ride and mover thing in
scene order, all %.4f.
"""

import json
import struct
import sys


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


class Box:
    def __init__(self, kind, x, y, w, h, centred):
        x, y = f32(x), f32(y)
        self.kind, self.x, self.y, self.w, self.h = kind, x, y, w, h
        self.centred = centred
        self.xstart, self.ystart = x, y
        self.xprevious, self.yprevious = x, y

    def rect(self, x=None, y=None):
        x = self.x if x is None else x
        y = self.y if y is None else y
        if self.centred:
            return (x - self.w / 2, y - self.h / 2, x + self.w / 2, y + self.h / 2)
        return (x, y, x + self.w, y + self.h)


def meets(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def main():
    scene = json.loads(sys.argv[1])
    cam_w, cam_h = scene["cam"]
    bx, by, bw, bh, f, vf = scene["block"]
    block = Box("block", bx, by, bw, bh, False)
    things = [Box(k, x, y, w, h, True) for k, x, y, w, h in scene["things"]]
    solids = [t for t in things if t.kind in ("wall", "owp")]
    movers = [t for t in things if t.kind == "mover"]
    attached = None

    def place(b, kinds, x, y):
        r = b.rect(x, y)
        return [t for t in things if t.kind in kinds and t is not b and meets(r, t.rect())]

    def carry(dx, dy):
        for t in attached:
            move(t, dx, dy)
            t.xstart = f32(t.xstart + dx)
            t.ystart = f32(t.ystart + dy)

    def move(t, dx, dy):
        t.x = f32(t.x + dx)
        t.y = f32(t.y + dy)

    def hits_solid(t):
        # The first solid met: the block comes before every other solid
        # kind, a one-way platform before a wall.
        r = t.rect()
        if meets(r, block.rect()):
            return False
        met = [s for s in solids if meets(r, s.rect())]
        if not met:
            return False
        met.sort(key=lambda s: 0 if s.kind == "owp" else 1)
        return met[0].kind != "owp"

    for cam_x, cam_y in scene["path"]:
        if attached is None:
            attached = place(block, ("ride",), block.x, block.y - 4)
        cx = cam_x + cam_w * 0.5
        cy = cam_y + cam_h * 0.5
        dx = block.xstart + (1 - f) * (cx - block.xstart) - block.x
        dy = block.ystart + (1 - vf) * (cy - block.ystart) - block.y
        if abs(dx) <= 0.00001 and abs(dy) <= 0.00001:
            pass
        elif abs(dx) > 24.00001 or abs(dy) > 24.00001:
            move(block, dx, dy)
            carry(dx, dy)
        else:
            found = [t for t in movers if meets(block.rect(block.x, block.y - 1), t.rect())]
            carried = []
            move(block, dx, dy)
            carry(dx, dy)
            top = block.rect()[1]
            for t in found:
                if t.rect()[3] - 1 > top + 4:
                    continue
                carried.append(t)
                t.xprevious, t.yprevious = t.x, t.y
                move(t, dx, dy)
                if hits_solid(t):
                    t.x, t.y = t.xprevious, t.yprevious
            pushed = [t for t in movers if meets(block.rect(), t.rect())]
            for t in pushed:
                if t in carried:
                    continue
                t.xprevious, t.yprevious = t.x, t.y
                move(t, dx, dy)
                if hits_solid(t):
                    t.x, t.y = t.xprevious, t.yprevious
                    move(block, -dx, -dy)
                    carry(-dx, -dy)
                    break
        out = ["%.4f %.4f" % (block.x, block.y)]
        out += ["%.4f %.4f" % (t.x, t.y) for t in things if t.kind in ("ride", "mover")]
        print(" ".join(out))


if __name__ == "__main__":
    main()
