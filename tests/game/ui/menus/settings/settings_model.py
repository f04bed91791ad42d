#!/usr/bin/env python3
"""The settings menu's frame-by-frame easings, written from their description.

  splat N          the splat's scale on each of the N frames after it moves
  squash N         the slider bar's and handle's width and height factors on
                   the frame a change is confirmed and the N-1 frames after
  pop N            the handle's pop factor on the frame a value changes and
                   the N-1 frames after
Each prints one line per frame, numbers separated by spaces.
"""
import math
import sys


def lerp(a, b, t):
    return a + (b - a) * t


def splat(n):
    out = []
    for t in range(1, n + 1):
        if t >= 5:
            u = t - 5
            k = 1 + 0.5 * math.exp(-0.3 * u) * math.cos(1.1 * u)
        else:
            k = t / 5
        out.append([k])
    return out


def squash(n):
    sq = 1.0
    out = []
    for _ in range(n):
        sq = lerp(sq, 0, 0.2)
        out.append([1 - 0.06 * sq, 1 + 0.8 * sq])
    return out


def pop(n):
    p = 1.6
    out = []
    for _ in range(n):
        p = lerp(p, 1, 0.25)
        out.append([p])
    return out


def main():
    kind, n = sys.argv[1], int(sys.argv[2])
    rows = {"splat": splat, "squash": squash, "pop": pop}[kind](n)
    for row in rows:
        print(" ".join(repr(v) for v in row))


if __name__ == "__main__":
    main()
