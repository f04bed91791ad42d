#!/usr/bin/env python3
"""The player's dying fall and the death particle ring, written from their
descriptions, one line per update.

  death_model.py fall XSCALE TIMER   hspd vspd iangle dx dy death_state timer
  death_model.py ring FRAMES         dist dir iindex visible reported
"""
import sys


def approach(value, target, step):
    if value < target:
        return min(value + step, target)
    return max(value - step, target)


def sign(v):
    return (v > 0) - (v < 0)


def fall(xscale, timer):
    grav = 0.3
    hspd, vspd, iangle, dx, dy, state = -xscale * 4.0, -7.0, 0.0, 0.0, 0.0, 1
    while state == 1:
        vspd += grav * 1.2
        hspd = approach(hspd, 0.0, 0.1)
        iangle += sign(hspd) * 90
        # Free flight: nothing in the way, so the body moves by its speeds.
        dx += hspd
        dy += vspd
        if timer > 0:
            timer -= 1
        else:
            hspd, vspd, state = 0.0, 0.0, 2
        print("%.4f %.4f %.0f %.4f %.4f %d %d" % (hspd, vspd, iangle, dx, dy, state, timer))


def ring(frames):
    dist, max_dist, direction, iindex, ispeed, hold = 0.0, 48.0, 0.0, 0.0, 0.3, 12
    visible, reported = 1, 0
    while not reported:
        dist += (max_dist - dist) * 0.1
        direction += 3 - (dist / max_dist) * 2
        if iindex + ispeed < frames - 1:
            iindex = (iindex + ispeed) % frames
        else:
            visible = 0
            remembered = hold
            hold -= 1
            if remembered <= 0:
                reported = 1
        print("%.4f %.4f %.4f %d %d" % (dist, direction, iindex, visible, reported))


if __name__ == "__main__":
    if sys.argv[1] == "fall":
        fall(float(sys.argv[2]), int(sys.argv[3]))
    else:
        ring(int(sys.argv[2]))
