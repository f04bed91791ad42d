#!/usr/bin/env python3
"""The music low-pass cutoff as the sound buses move it: every step the
cutoff covers a tenth of the distance left to its target.

    cutoff_model.py START TARGET STEPS

prints the cutoff after each step, one a line, with 17 significant digits.
"""
import sys


def main():
    freq, target, steps = float(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3])
    for _ in range(steps):
        freq = freq + (target - freq) * 0.1
        print(f"{freq:.17g}")


if __name__ == "__main__":
    main()
