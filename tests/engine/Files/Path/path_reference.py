#!/usr/bin/env python3
"""Reference positions and lengths of the paths of path_test.cpp.

The curve, computed independently of the engine: straight paths join their
points (a closed one returns to the first); smooth paths of three or more
points are quadratic Bezier pieces between midpoints, one per inner point
(an open path starts at its first and ends at its last point; a closed path
starts at the midpoint of its last and first points), each sampled at
2^precision steps. Positions lie by distance along the sampled polyline.

Run it to print the table that path_test.cpp holds.
"""

import math

POINTS = [(0, 0, 100), (100, 0, 50), (100, 50, 100), (30, 80, 200)]
CASES = [  # (name, smooth, closed, precision)
    ("straight open", False, False, 4),
    ("straight closed", False, True, 4),
    ("smooth open", True, False, 4),
    ("smooth closed", True, True, 3),
]
POSITIONS = [0.0, 0.1, 0.25, 0.5, 0.75, 0.9, 1.0]


def mid(a, b):
    return tuple((p + q) / 2 for p, q in zip(a, b))


def lerp(a, b, t):
    return tuple(p + (q - p) * t for p, q in zip(a, b))


def samples(points, smooth, closed, precision):
    n = len(points)
    if not smooth or n < 3:
        out = list(points)
        if closed:
            out.append(points[0])
        return out
    steps = 2 ** precision

    def piece(a, c, b):
        return [lerp(lerp(a, c, k / steps), lerp(c, b, k / steps), k / steps) for k in range(1, steps + 1)]

    if not closed:
        out = [points[0]]
        for i in range(1, n - 1):
            a = points[0] if i == 1 else mid(points[i - 1], points[i])
            b = points[n - 1] if i == n - 2 else mid(points[i], points[i + 1])
            out += piece(a, points[i], b)
        return out
    out = [mid(points[-1], points[0])]
    for i in range(n):
        out += piece(mid(points[i - 1], points[i]), points[i], mid(points[i], points[(i + 1) % n]))
    return out


def at(poly, position):
    dist = [0.0]
    for a, b in zip(poly, poly[1:]):
        dist.append(dist[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    length = dist[-1]
    if position <= 0 or length == 0:
        return poly[0], length
    if position >= 1:
        return poly[-1], length
    target = position * length
    for i in range(1, len(poly)):
        if dist[i] >= target:
            span = dist[i] - dist[i - 1]
            t = (target - dist[i - 1]) / span if span > 0 else 0
            return lerp(poly[i - 1], poly[i], t), length
    return poly[-1], length


for name, smooth, closed, precision in CASES:
    poly = samples(POINTS, smooth, closed, precision)
    for position in POSITIONS:
        (x, y, speed), length = at(poly, position)
        print(f'    {{"{name}", {int(smooth)}, {str(closed).lower()}, {precision}, {position}, '
              f'{x:.9f}, {y:.9f}, {speed:.9f}, {length:.9f}}},')
