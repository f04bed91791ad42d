#!/usr/bin/env python3
"""An independent model of the solid-hugging crawl, frame by frame.

Reads a JSON description from argv[1]: the ground boxes [left, top, right,
bottom], the crawler's start (x, y, direction), its speed wlkspd, its
sprite's mask (bbox right and bottom, origin) and the number of frames.
Prints one line per frame: x y direction.

Conventions of the runtime it follows: lengthdir computed in single
precision with results within 0.0001 of a whole number cut to it; the
instance's position and direction stored in single precision, the direction
wrapped into [0, 360); line probes and box gaps against closed boxes (a
touching edge counts); an instance's box is its mask's box, one pixel past
the last mask pixel, turned by its angle.
"""

import json
import math
import struct
import sys


def f32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def snap(v):
    whole = float(math.trunc(v))
    return f32(whole if abs(f32(v - whole)) < f32(0.0001) else v) + 0.0


def lengthdir_x(length, direction):
    rad = f32(f32(direction) * f32(math.pi / 180.0))
    return snap(f32(f32(length) * f32(math.cos(rad))))


def lengthdir_y(length, direction):
    rad = f32(f32(direction) * f32(math.pi / 180.0))
    return snap(-f32(f32(length) * f32(math.sin(rad))))


def wrap(direction):
    d = math.fmod(direction, 360.0)
    if d < 0:
        d += 360.0
    return f32(d)


class Crawler:
    def __init__(self, spec):
        self.x = f32(spec["x"])
        self.y = f32(spec["y"])
        self.direction = wrap(spec["direction"])
        self.wlkspd = spec["wlkspd"]
        self.yscale = 1.0
        self.xscale = 1.0
        m = spec["mask"]
        self.bbox_right, self.bbox_bottom = m["bbox_right"], m["bbox_bottom"]
        self.bbox_left, self.bbox_top = m["bbox_left"], m["bbox_top"]
        self.xoff, self.yoff = m["xoffset"], m["yoffset"]
        self.solids = spec["solids"]

    def box(self):
        left = (self.bbox_left - self.xoff) * abs(self.xscale)
        top = (self.bbox_top - self.yoff) * abs(self.yscale)
        right = (self.bbox_right + 1 - self.xoff) * abs(self.xscale)
        bottom = (self.bbox_bottom + 1 - self.yoff) * abs(self.yscale)
        angle = f32(self.direction)
        if angle != 0.0:
            a = angle * math.pi / 180.0
            c, s = math.cos(a), math.sin(a)
            xs, ys = [], []
            for cx, cy in ((left, top), (right, top), (right, bottom), (left, bottom)):
                xs.append(cx * c + cy * s)
                ys.append(-cx * s + cy * c)
            left, right, top, bottom = min(xs), max(xs), min(ys), max(ys)
        return (f32(self.x + left), f32(self.y + top), f32(self.x + right), f32(self.y + bottom))

    def line(self, x1, y1, x2, y2):
        """The first ground box the closed segment meets, or None."""
        x1, y1, x2, y2 = f32(x1), f32(y1), f32(x2), f32(y2)
        for i, (l, t, r, b) in enumerate(self.solids):
            if segment_meets_box(x1, y1, x2, y2, l, t, r, b):
                return i
        return None

    def distance(self, i):
        l, t, r, b = self.solids[i]
        a = self.box()
        dx = max(0.0, l - a[2], a[0] - r)
        dy = max(0.0, t - a[3], a[1] - b)
        return math.sqrt(dx * dx + dy * dy)

    def move(self, length, angle):
        self.x = f32(self.x + lengthdir_x(length, angle))
        self.y = f32(self.y + lengthdir_y(length, angle))

    def step(self):
        w = self.wlkspd
        hspd = lengthdir_x(w, self.direction)
        vspd = lengthdir_y(w, self.direction)
        inward = self.direction - 90 * self.yscale
        foot = abs(self.bbox_bottom * self.yscale - self.yoff)
        half = abs(self.bbox_right * self.xscale - self.xoff)
        fx, fy = lengthdir_x(foot, inward), lengthdir_y(foot, inward)
        if foot == 0:
            nx, ny = lengthdir_x(w, inward), lengthdir_y(w, inward)
        else:
            nx, ny = w * fx / foot, w * fy / foot
        ax, ay = lengthdir_x(half, self.direction), lengthdir_y(half, self.direction)
        x, y = self.x, self.y
        px, py = x + fx, y + fy
        ahead = self.line(px + hspd, py + vspd, px + hspd + nx, py + vspd + ny)
        behind = self.line(px - hspd, py - vspd, px - hspd + nx, py - vspd + ny)
        wall = self.line(x, y, x + ax + hspd, y + ay + vspd)
        if wall is not None:
            d = self.distance(wall)
            self.direction = wrap(self.direction + 90 * self.yscale)
            d2 = self.distance(wall)
            self.move(d2, self.direction - 90 * self.yscale)
            r = w - d
            if r > 0:
                self.move(r, self.direction)
        elif ahead is not None:
            pass
        elif behind is not None:
            self.x = f32(self.x + 2 * hspd + ax)
            self.y = f32(self.y + 2 * vspd + ay)
            self.direction = wrap(self.direction - 90 * self.yscale)
            d = self.distance(behind)
            self.move(d, self.direction - 90 * self.yscale)
            self.move(half + 1, self.direction)
        else:
            self.x = f32(self.x + hspd)
            self.y = f32(self.y + vspd)
        if ahead is not None and wall is None:
            self.x = f32(self.x + hspd)
            self.y = f32(self.y + vspd)


def segment_meets_box(x1, y1, x2, y2, l, t, r, b):
    """Liang-Barsky clipping against the closed box."""
    t0, t1 = 0.0, 1.0
    dx, dy = x2 - x1, y2 - y1
    for p, q in ((-dx, x1 - l), (dx, r - x1), (-dy, y1 - t), (dy, b - y1)):
        if p == 0:
            if q < 0:
                return False
        else:
            u = q / p
            if p < 0:
                t0 = max(t0, u)
            else:
                t1 = min(t1, u)
            if t0 > t1:
                return False
    return True


def main():
    spec = json.loads(sys.argv[1])
    c = Crawler(spec)
    out = []
    for _ in range(spec["frames"]):
        c.step()
        out.append("%.4f %.4f %.4f" % (c.x, c.y, c.direction))
    print("\n".join(out))


if __name__ == "__main__":
    main()
