#!/usr/bin/env python3
"""The value slider's Slide step, written from its description: a direction
held for a number of frames, one call a frame. Prints one line per committed
change, "frame value", the value in the setting's units to six places.

usage: slider_model.py t0 step frames [low high]
"""
import sys


def slide(t0, step, frames, low, high):
    t = t0
    lockout = 0
    held = 0
    out = []
    for frame in range(1, frames + 1):
        held += 1
        if lockout > 0 and held < 60:
            lockout -= 1
            continue
        lockout = 4
        old = t
        t = min(1.0, max(0.0, old + step))
        if abs(t - old) > 0.00001:
            out.append((frame, low + (high - low) * t))
    return out


def main():
    t0, step, frames = float(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3])
    low = float(sys.argv[4]) if len(sys.argv) > 4 else 0.0
    high = float(sys.argv[5]) if len(sys.argv) > 5 else 2.0
    for frame, value in slide(t0, step, frames, low, high):
        print(f"{frame} {value:.6f}")


if __name__ == "__main__":
    main()
