#!/usr/bin/env python3
"""The punching bag's spin: a damped pendulum hanging at angle 0, angles in
degrees, the velocity in tenths of a degree per frame. One line per frame:
angle, angular velocity and the bag's width.

usage: pendulum_model.py ANGLE VELOCITY FRAMES
"""
import math
import sys


def main():
    angle = float(sys.argv[1])
    vel = float(sys.argv[2])
    frames = int(sys.argv[3])
    for _ in range(frames):
        angle += vel / 10
        accel = -2 * math.cos(math.radians(angle - 90))
        vel += accel
        vel *= 0.99
        width = ((1 - abs(accel) * 0.5) + 1) / 2
        print(repr(angle), repr(vel), repr(width))


main()
