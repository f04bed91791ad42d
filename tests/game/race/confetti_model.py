#!/usr/bin/env python3
"""The finish line's confetti in flight, update by update.

Each piece spins by 8 degrees, gains 0.08 of falling speed while it falls
slower than 0.8, loses 3 % of its sideways speed, drifts sideways by it and
flutters by 0.4 sin(a / 40), falls by its speed, and is dropped once below
its floor (its own b when not negative, else 8 pixels below the view).
Numbers compare with the engine's tolerance of 0.00001.

Arguments: cam_y cam_h updates, then pieces as "x,y,hs,vs,f,a,b".
Prints one line an update: the live pieces' "x y hs vs a" joined by ";".
"""
import math
import sys

EPS = 0.00001


def less(a, b):
    return a < b - EPS


def greater(a, b):
    return a > b + EPS


def main(argv):
    cam_y, cam_h, updates = float(argv[0]), float(argv[1]), int(argv[2])
    pieces = [[float(v) for v in p.split(",")] for p in argv[3:]]
    for _ in range(updates):
        for i in range(len(pieces) - 1, -1, -1):
            p = pieces[i]
            x, y, hs, vs, f, a, b = p
            a += 8
            if less(vs, 0.8):
                vs += 0.08
            hs *= 0.97
            x += hs + math.sin(a / 40) * 0.4
            y += vs
            p[:] = [x, y, hs, vs, f, a, b]
            floor = b if not less(b, 0) else cam_y + cam_h + 8
            if greater(y, floor):
                del pieces[i]
        print(";".join("%.6f %.6f %.6f %.6f %.6f" % (p[0], p[1], p[2], p[3], p[5]) for p in pieces))


if __name__ == "__main__":
    main(sys.argv[1:])
