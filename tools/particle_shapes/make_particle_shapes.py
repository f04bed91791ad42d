#!/usr/bin/python3
"""Draws the 14 built-in particle shapes (64 x 64, white, the shape in
alpha, centred on pixel 32) and writes their alpha planes as a C++ include
(engine/Files/Particle/Particle_ShapeData.inc), from which the engine makes
entries 1-14 of its built-in image table.

Plain Python, no modules beyond the standard library; the noisy shapes use a
fixed hash, so every run writes the same bytes:
    python3 tools/particle_shapes/make_particle_shapes.py [output]
"""
import math
import sys

SIZE = 64
CENTRE = 32
NAMES = ["pixel", "disk", "square", "line", "star", "circle", "ring", "sphere",
         "flare", "spark", "explosion", "cloud", "smoke", "snow"]


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def byte(v):
    return int(round(clamp(v, 0.0, 255.0)))


def radius(x, y):
    return math.hypot(x - CENTRE, y - CENTRE)


def hash2(ix, iy, seed):
    h = (ix * 374761393 + iy * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def value_noise(x, y, cell, seed):
    gx, gy = x / cell, y / cell
    ix, iy = int(math.floor(gx)), int(math.floor(gy))
    fx, fy = gx - ix, gy - iy
    sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a = hash2(ix, iy, seed)
    b = hash2(ix + 1, iy, seed)
    c = hash2(ix, iy + 1, seed)
    d = hash2(ix + 1, iy + 1, seed)
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy


def fractal(x, y, seed):
    return (value_noise(x, y, 16, seed) * 0.5 + value_noise(x, y, 8, seed + 1) * 0.3 +
            value_noise(x, y, 4, seed + 2) * 0.2)


def pixel(x, y):
    d = max(abs(x - CENTRE), abs(y - CENTRE))
    return 255 if d == 0 else 48 if d == 1 else 0


def disk(x, y):
    return byte(clamp(28.5 - radius(x, y)) * 255)


def square(x, y):
    def axis(v):
        return 1.0 if 4 <= v <= 59 else 0.5 if v in (3, 60) else 0.0
    return byte(axis(x) * axis(y) * 255)


def line(x, y):
    rows = {26: 0.15, 27: 0.35, 28: 0.6, 35: 0.6, 36: 0.35, 37: 0.15}
    row = 1.0 if 29 <= y <= 34 else rows.get(y, 0.0)
    column = 1.0 if 6 <= x <= 57 else clamp((x - 1) / 5.0) if x < 6 else clamp((62 - x) / 5.0)
    return byte(row * column * 255)


def star(x, y):
    dx, dy = x - CENTRE, y - CENTRE
    r = math.hypot(dx, dy)
    a = math.atan2(dy, dx) + math.pi / 2
    # Distance to the edge of a five-pointed star: outer 28, inner 11.
    k = (a % (2 * math.pi / 5)) / (2 * math.pi / 5)
    edge = 11 + (28 - 11) * abs(1 - 2 * k) ** 1.6
    inside = clamp((edge - r) / 4.0)
    return byte(222 * inside * clamp(1.0 - r / 31.0 + 0.25))


def circle(x, y):
    return byte(206 * clamp(1 - abs(radius(x, y) - 27) / 1.6))


def ring(x, y):
    r = radius(x, y)
    if r < 9 or r > 29.5:
        return 0
    if r < 24:
        return byte(240 * ((r - 9) / 15.0) ** 1.5)
    if r <= 27:
        return 240
    return byte(240 * clamp((29.5 - r) / 2.5))


def sphere(x, y):
    return byte(238 * clamp(1 - radius(x, y) / 30.0) ** 1.2)


def flare(x, y):
    r = radius(x, y)
    if r <= 5:
        return 255
    return byte(255 * (5.0 / r) ** 1.6 * clamp((32 - r) / 6.0))


def spark(x, y):
    r = radius(x, y)
    core = 255 if r <= 2.5 else 255 * clamp(1 - (r - 2.5) / 3.0)
    speck = 0.0
    if r < 30 and hash2(x, y, 9) > 0.985:
        speck = 70 * clamp(1 - r / 30.0) + 30
    return byte(max(core, speck))


def explosion(x, y):
    r = radius(x, y) / 30.0
    n = fractal(x, y, 21)
    return byte(255 * clamp((n * 1.4 - r ** 1.5) * 1.8))


def cloud(x, y):
    r = radius(x, y) / 31.0
    n = fractal(x, y, 41)
    return byte(92 * clamp((n - 0.3) * 3.2) * clamp(1 - r ** 2))


def smoke(x, y):
    r = radius(x, y) / 31.0
    n = fractal(x, y, 61)
    return byte(205 * clamp(1 - r) ** 1.3 * clamp(0.8 + 0.4 * (n - 0.5)))


def snow(x, y):
    dx, dy = x - CENTRE, y - CENTRE
    r = math.hypot(dx, dy)
    if r > 28.5:
        return 0
    best = 1e9
    for arm in range(6):
        a = arm * math.pi / 3
        ux, uy = math.cos(a), math.sin(a)
        along = dx * ux + dy * uy
        across = abs(-dx * uy + dy * ux)
        if 0 <= along <= 28:
            best = min(best, across - 1.6)
            # Two pairs of branches on each arm.
            for at, length in ((12, 7), (20, 5)):
                for side in (-1, 1):
                    b = a + side * math.pi / 4
                    vx, vy = math.cos(b), math.sin(b)
                    px, py = dx - ux * at, dy - uy * at
                    t = px * vx + py * vy
                    if 0 <= t <= length:
                        best = min(best, abs(-px * vy + py * vx) - 1.2)
    centre = r - 4.0
    return byte(255 * clamp(0.5 - min(best, centre)))


SHAPES = [pixel, disk, square, line, star, circle, ring, sphere, flare, spark, explosion, cloud, smoke, snow]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "engine/Files/Particle/Particle_ShapeData.inc"
    lines = ["// Made by tools/particle_shapes/make_particle_shapes.py; do not edit.",
             "// The alpha planes of the 14 built-in particle shapes, 64 x 64 each, row by row.",
             "constexpr int ParticleShapeData_Side = 64;",
             "constexpr unsigned char ParticleShapeData_Alpha[14][64 * 64] = {"]
    for shape, name in zip(SHAPES, NAMES):
        values = [shape(x, y) for y in range(SIZE) for x in range(SIZE)]
        lines.append("    // %s" % name)
        lines.append("    {")
        for row in range(0, len(values), 32):
            lines.append("        " + ",".join(str(v) for v in values[row:row + 32]) + ",")
        lines.append("    },")
    lines.append("};")
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
