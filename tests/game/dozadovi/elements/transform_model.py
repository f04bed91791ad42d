#!/usr/bin/env python3
"""The text element's placement, worked with numpy from its definition.

Reads a JSON list of cases (a file named by the first argument) and prints,
for each case, one line of numbers:
  the draw matrix (16, row-major, for row vectors [x y z 1]),
  the oriented box corners in element space (x0 y0 x1 y1 x2 y2 x3 y3),
  then for each region probe: the pointer x and y that shows the probe's
  model-space point, as drawn.

A case: origin (ox, oy), paddings (pl pt pr pb) with the model's padding
flags (fl ft fr fb), post scales (xs ys) and angle, the box scale and the
model's fit scale, the draw position (x y z), the model box (l t r b), and
probe points in model space.
"""
import json
import sys

import numpy as np


def build(x, y, z, angle, sx, sy):
    """A transform that scales, then rotates about z (degrees), then moves."""
    a = np.radians(angle)
    c, s = np.cos(a), np.sin(a)
    scale = np.diag([sx, sy, 1.0, 1.0])
    rotate = np.array([[c, -s, 0, 0], [s, c, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1.0]])
    m = scale @ rotate
    m[3, :3] = [x, y, z]
    return m


def draw_matrix(k):
    xo = -k["ox"] + (0 if k["fl"] else k["pl"]) - (0 if k["fr"] else k["pr"])
    yo = -k["oy"] + (0 if k["ft"] else k["pt"]) - (0 if k["fb"] else k["pb"])
    xscale = k["box"] * k["fit"] * k["xs"]
    yscale = k["box"] * k["fit"] * k["ys"]
    if np.isclose(xscale, 1, atol=1e-5) and np.isclose(yscale, 1, atol=1e-5) and abs(k["angle"]) <= 1e-5:
        return build(xo + k["x"], yo + k["y"], k["z"], 0, 1, 1)
    o = build(xo, yo, 0, 0, 1, 1)
    s = build(0, 0, 0, 0, xscale, yscale)
    r = build(0, 0, 0, k["angle"], 1, 1)
    t = build(k["x"], k["y"], k["z"], 0, 1, 1)
    return o @ (s @ (r @ t))


def box_corners(k):
    xscale = k["box"] * k["fit"] * k["xs"]
    yscale = k["box"] * k["fit"] * k["ys"]
    m = build(-k["ox"], -k["oy"], 0, 0, 1, 1) @ (build(0, 0, 0, 0, xscale, yscale) @ build(0, 0, 0, k["angle"], 1, 1))
    out = []
    for px, py in ((k["l"], k["t"]), (k["r"], k["t"]), (k["l"], k["b"]), (k["r"], k["b"])):
        v = np.array([px, py, 0, 1.0]) @ m
        out += [v[0], v[1]]
    return out


def main():
    with open(sys.argv[1]) as f:
        cases = json.load(f)
    for k in cases:
        m = draw_matrix(k)
        row = list(m.flatten()) + box_corners(k)
        for px, py in k.get("probes", []):
            v = np.array([px, py, 0, 1.0]) @ m
            row += [v[0], v[1]]
        print(" ".join("%.9g" % v for v in row))


if __name__ == "__main__":
    main()
