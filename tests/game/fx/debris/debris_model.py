#!/usr/bin/env python3
"""An independent model of the debris generator, the solid pieces and the
puffs, written from their descriptions, for the debris tests.

  cone WIDTH COUNT [CENTER]      the angles of a fan, one per line
  burst SPEED DAMPING GRAVITY FRAMES ANGLE...
                                 a free-falling piece thrown along each
                                 angle: per frame and angle "frame angle dx dy"
  vanish                         the vanishing update in which a piece whose
                                 scale shrinks by 10 % per update is destroyed
  puff RULE FRAMES ISPEED [PAUSE]
                                 the update in which a puff ends: RULE wrap
                                 (the dust family), last (kaboom and slime)
                                 or five (the splash)

Numbers compare as the game's script does: two values within 0.00001 are
equal, so an order test needs more than that difference.
"""

import math
import struct
import sys

EPS = 0.00001


def gt(a, b):
    return a - b > EPS


def ge(a, b):
    return not gt(b, a)


def le(a, b):
    return not gt(a, b)


def single(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def snap(v):
    r = round(v)
    return float(r) if abs(v - r) < 0.0001 else v


def lengthdir_x(length, angle):
    return snap(single(single(length) * single(math.cos(math.radians(angle)))))


def lengthdir_y(length, angle):
    return snap(single(-single(length) * single(math.sin(math.radians(angle)))))


def cone(width, count, center=90.0):
    step_count = int(count)
    return [center - width / 2 + k * (width / count) for k in range(step_count)]


def burst(speed, damping, gravity, frames, angles):
    for angle in angles:
        fh, fv = lengthdir_x(speed, angle), lengthdir_y(speed, angle)
        x = y = 0.0
        hspd = vspd = 0.0
        for frame in range(1, frames + 1):
            # The piece's own update runs before its forced movement.
            x += hspd
            hspd = hspd + (0 - hspd) * 0.005
            y += vspd
            vspd += gravity
            x += fh
            y += fv
            fv *= 1 - damping
            fh *= 1 - damping
            print(f"{frame} {angle:g} {x:.9f} {y:.9f}")


def vanish():
    xscale = 1.0
    n = 0
    while True:
        n += 1
        xscale = xscale + (0 - xscale) * 0.1
        if le(xscale, 0):
            return n


def animate(iindex, ispeed, frames):
    """One advance of the frame counter: the new index and whether it wrapped."""
    iindex = iindex + ispeed * 1.0
    old = iindex
    if iindex >= 0:
        iindex = math.fmod(iindex, frames)
        return iindex, gt(old, iindex)
    return frames + iindex, True


def puff(rule, frames, ispeed, pause=0):
    iindex = 0.0
    pause_frames = float(pause)
    update = 0
    while update < 10000:
        update += 1
        if rule == "wrap":
            held = pause_frames
            pause_frames -= 1
            if held > 0.5:
                continue
            iindex, wrapped = animate(iindex, ispeed, frames)
            if wrapped:
                return update
        elif rule == "last":
            ends = ge(iindex, frames - ispeed)
            iindex, _ = animate(iindex, ispeed, frames)
            if ends:
                return update
        elif rule == "five":
            ends = ge(iindex, 5)
            iindex, _ = animate(iindex, ispeed, frames)
            if ends:
                return update
    return -1


def main(argv):
    command = argv[1]
    if command == "cone":
        center = float(argv[4]) if len(argv) > 4 else 90.0
        for a in cone(float(argv[2]), float(argv[3]), center):
            print(f"{a:.9f}")
    elif command == "burst":
        burst(float(argv[2]), float(argv[3]), float(argv[4]), int(argv[5]), [float(a) for a in argv[6:]])
    elif command == "vanish":
        print(vanish())
    elif command == "puff":
        pause = float(argv[5]) if len(argv) > 5 else 0
        print(puff(argv[2], int(argv[3]), float(argv[4]), pause))
    else:
        raise SystemExit(f"unknown command {command}")


if __name__ == "__main__":
    main(sys.argv)
