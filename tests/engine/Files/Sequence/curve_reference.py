#!/usr/bin/env python3
"""Reference sampling and evaluation of animation-curve channels.

Written from the curve formulas alone, independently of the engine: every
single-precision step is rounded through struct, the Catmull-Rom knots and
weights stay in double precision. Reads cases from the first argument, one
per line:
    type iterations n p0 .. p(6n-1) | x0 x1 ...
where the point values (posx, value, in x, in y, out x, out y) and the x
values are the hex bits of single-precision floats. Prints per case one
line: the cached pairs as hex bits, then '|', then the evaluations.
"""
import struct
import sys

MAX_PAIRS = 1 << 20


def f(value):
    return struct.unpack('<f', struct.pack('<f', value))[0]


def from_bits(text):
    return struct.unpack('<f', struct.pack('<I', int(text, 16)))[0]


def to_bits(value):
    return '%08x' % struct.unpack('<I', struct.pack('<f', value))[0]


def bezier(points, iterations):
    if len(points) < 2:
        return []
    steps = 2 * iterations if iterations > 0 else 0
    if steps * (len(points) - 1) + 1 > MAX_PAIRS:
        return []
    out = []
    for k in range(len(points) - 1):
        p, q = points[k], points[k + 1]
        c1 = (f(p[0] + p[4]), f(p[1] + p[5]))
        c2 = (f(q[0] + q[2]), f(q[1] + q[3]))
        for j in range(steps):
            t = f(j / steps)
            u = f(1.0 - t)
            uu, tt = f(u * u), f(t * t)
            b0, b1, b2, b3 = f(uu * u), f(f(3.0 * uu) * t), f(f(3.0 * u) * tt), f(tt * t)
            pair = []
            for axis in (0, 1):
                s = f(f(b0 * p[axis]) + f(b1 * c1[axis]))
                s = f(s + f(b2 * c2[axis]))
                s = f(s + f(b3 * q[axis]))
                pair.append(s)
            out.append(tuple(pair))
    out.append((points[-1][0], points[-1][1]))
    return out


def knot(a, b):
    dx = b[0] - a[0]
    dy = b[1] - a[1]
    squared = dx * dx + dy * dy
    if squared == 0.0:
        squared = 0.0001
    return squared ** 0.25


def mix(wa, a, wb, b, span):
    return (f((wa * a[0] + wb * b[0]) / span), f((wa * a[1] + wb * b[1]) / span))


def smooth(points, iterations):
    if len(points) < 2:
        return []
    steps = iterations if iterations > 0 else 0
    if steps * (len(points) - 1) + 1 > MAX_PAIRS:
        return []
    lo = min(p[1] for p in points)
    hi = max(p[1] for p in points)
    spread = f(hi - lo)
    rng = spread if spread > 1.0 else 1.0
    norm = [(p[0], f(f(p[1] - lo) / rng)) for p in points]
    padded = [norm[0]] + norm + [norm[-1]]
    out = []
    for k in range(len(points) - 1):
        a, b, c, d = padded[k], padded[k + 1], padded[k + 2], padded[k + 3]
        t0 = 0.0
        t1 = t0 + knot(a, b)
        t2 = t1 + knot(b, c)
        t3 = t2 + knot(c, d)
        step = (t2 - t1) / steps if steps else 0.0
        previous = b[0]
        for j in range(steps):
            t = t1 + j * step
            l01 = mix(t1 - t, a, t - t0, b, t1 - t0)
            l12 = mix(t2 - t, b, t - t1, c, t2 - t1)
            l23 = mix(t3 - t, c, t - t2, d, t3 - t2)
            l012 = mix(t2 - t, l01, t - t0, l12, t2 - t0)
            l123 = mix(t3 - t, l12, t - t1, l23, t3 - t1)
            r = mix(t2 - t, l012, t - t1, l123, t2 - t1)
            x = r[0]
            if x < previous:
                x = previous
            if x > c[0]:
                x = c[0]
            previous = x
            out.append((x, f(f(r[1] * rng) + lo)))
    out.append((points[-1][0], points[-1][1]))
    return out


def evaluate(cache, x):
    if not cache:
        return 0.0
    if len(cache) == 1:
        return cache[0][1]
    if not x >= 0.0:
        x = 0.0
    if x > 1.0:
        x = 1.0
    lo, hi = 0, len(cache) - 1
    mid = hi // 2
    while mid != lo:
        if cache[mid][0] <= x:
            lo = mid
        else:
            hi = mid
        mid = (lo + hi) // 2
    a, b = cache[mid], cache[mid + 1]
    if a[0] == b[0]:
        return a[1]
    return f(a[1] + f(f(f(x - a[0]) / f(b[0] - a[0])) * f(b[1] - a[1])))


def main():
    for line in sys.argv[1].strip().split('\n'):
        head, xs = line.split('|')
        fields = head.split()
        kind, iterations, n = int(fields[0]), int(fields[1]), int(fields[2])
        values = [from_bits(v) for v in fields[3:3 + 6 * n]]
        points = [tuple(values[6 * i:6 * i + 6]) for i in range(n)]
        if kind == 2:
            cache = bezier(points, iterations)
        elif kind == 1:
            cache = smooth(points, iterations)
        else:
            cache = [(p[0], p[1]) for p in points]
        pairs = ' '.join(to_bits(x) + ':' + to_bits(y) for x, y in cache)
        results = ' '.join(to_bits(evaluate(cache, from_bits(x))) for x in xs.split())
        print(pairs + ' | ' + results)


main()
