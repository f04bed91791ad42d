#!/usr/bin/env python3
"""Models of the title menu's motions, written from their descriptions.

  bits HX HY N       a slime bit's x, y offsets after each of N updates
  popin N            the splat's pop-in scale factor after updates 1..N
  dissolve ALPHA     the number of updates a dissolving splat lives
  spring A0 T N      the menu pointer's angle after each of N frames from
                     A0 towards the target T
  figure Y0 N        the title figure's y after each of N updates, and
                     the first update on which it bursts ("burst K")
"""
import math
import struct
import sys


def single(v):
    """An instance's x and y are kept in single precision."""
    return struct.unpack("f", struct.pack("f", v))[0]


def bits(hx, hy, n):
    x = y = 0.0
    for _ in range(n):
        x += hx
        y += hy
        hx *= 0.9
        hy *= 0.9
        hy += 0.3
        print(f"{x:.17g} {y:.17g}")


def popin(n):
    for t_ in range(1, n + 1):
        t = t_ / 5
        if t_ >= 5:
            s = t_ - 5
            t = 1 + 0.5 * math.exp(-0.3 * s) * math.cos(1.1 * s)
        print(f"{t:.17g}")


def dissolve(alpha):
    n = 0
    while True:
        n += 1
        alpha = max(alpha - 0.01, 0.0)
        if alpha <= 0:
            break
    print(n)


def figure(y, n):
    y = single(y)
    vspd = 0.0
    burst = None
    for k in range(1, n + 1):
        vspd += (69 - y) * 0.4
        vspd *= 0.85
        vspd = max(-8.5, min(8.5, vspd))
        y = single(y + vspd)
        if burst is None and y < 160:
            burst = k
        print(f"{y:.17g}")
    print(f"burst {burst}")


def angle_difference(a, b):
    return ((a - b + 540) % 360) - 180


def spring(angle, target, n):
    vel = 0.0
    for _ in range(n):
        vel += 0.42 * angle_difference(angle, target)
        vel *= 0.75
        angle -= vel
        print(f"{angle:.17g}")


def main(argv):
    mode = argv[1]
    if mode == "bits":
        bits(float(argv[2]), float(argv[3]), int(argv[4]))
    elif mode == "popin":
        popin(int(argv[2]))
    elif mode == "dissolve":
        dissolve(float(argv[2]))
    elif mode == "spring":
        spring(float(argv[2]), float(argv[3]), int(argv[4]))
    elif mode == "figure":
        figure(float(argv[2]), int(argv[3]))
    else:
        raise SystemExit(f"unknown mode {mode}")


if __name__ == "__main__":
    main(sys.argv)
