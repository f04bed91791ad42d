#!/usr/bin/env python3
"""The fishpig boss riding one of its paths, frame by frame, in open space
(no solids, no blocks): each frame the camera's height steps towards 216 by
4 and its width towards 384 by 4 * 16 / 9, water is drawn once the height
no longer changes; the boss faces the player (right when they are within
8 pixels' floor of each other); its path speed is the player's lead in
tiles plus 8.5, held to [-5, 5]; it moves straight to the path's point at
its distance plus that speed, and counts the distance really moved, signed
by the speed; within 3 pixels of the path's end it enters its section; the
distance is then kept in [0, length].

usage: fishpig_ride_model.py PATHS_JSON N TILE CAM_W CAM_H FRAMES:PLAYER_X ...

The boss starts at the first point of path fishpig_path_N (read from the
game's path table, straight segments). Each FRAMES:PLAYER_X entry holds the
player at PLAYER_X for that many frames, in turn. Positions are stored in
single precision, as the engine stores them.

One line a frame, after that frame's ride:
    frame x y dist xscale cam_w cam_h water section
"""

import json
import math
import struct
import sys

EPS = 0.00001


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def approach(v, target, step):
    return min(v + step, target) if v < target else max(v - step, target)


def sign(v):
    return (v > 0) - (v < 0)


class Path:
    def __init__(self, points):
        self.points = points
        self.cum = [0.0]
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            self.cum.append(self.cum[-1] + math.hypot(bx - ax, by - ay))
        self.length = self.cum[-1]

    def at(self, pos):
        if not self.length > 0 or not pos > 0:
            return self.points[0]
        if pos >= 1:
            return self.points[-1]
        target = pos * self.length
        for i in range(1, len(self.points)):
            if self.cum[i] >= target:
                span = self.cum[i] - self.cum[i - 1]
                t = (target - self.cum[i - 1]) / span if span > 0 else 0.0
                (ax, ay), (bx, by) = self.points[i - 1], self.points[i]
                return ax + (bx - ax) * t, ay + (by - ay) * t
        return self.points[-1]


def main(argv):
    table = json.load(open(argv[1]))["paths"]
    n, tile = int(argv[2]), float(argv[3])
    cam_w, cam_h = float(argv[4]), float(argv[5])
    entry = [p for p in table if p["name"] == "fishpig_path_%d" % n][0]
    path = Path([(float(p["x"]), float(p["y"])) for p in entry["points"]])
    x, y = f32(path.points[0][0]), f32(path.points[0][1])
    dist = 0.0
    frame = 0
    for spec in argv[6:]:
        frames, px = spec.split(":")
        px = f32(float(px))
        for _ in range(int(frames)):
            frame += 1
            before = cam_h
            cam_h = approach(cam_h, 216.0, 4.0)
            cam_w = approach(cam_w, 384.0, 4.0 * 16.0 / 9.0)
            water = 1 if abs(cam_h - before) <= EPS else 0
            d = math.floor((px - x) / 8.0)
            xscale = 1 if d == 0 else sign(d)
            s = max(-5.0, min(5.0, (px - x) / tile + 8.5))
            pos = (dist + s) / path.length if path.length > 0 else 0.0
            tx, ty = path.at(pos)
            xprev, yprev = x, y
            x, y = f32(x + (tx - x)), f32(y + (ty - y))
            dist += math.hypot(x - xprev, y - yprev) * sign(s)
            section = 1 if abs(dist - path.length) < 3 else 0
            dist = max(0.0, min(path.length, dist))
            print("%d %.6f %.6f %.6f %d %.6f %.6f %d %d" % (frame, x, y, dist, xscale, cam_w, cam_h, water, section))
            if section:
                return 0
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
