#!/usr/bin/env python3
"""The master gator's states, frame by frame, written from their rules
alone: the slide after a push, the dive's braking, the swimming cannon's
sinking and its border walk, the dazed slide's speed and wait, the harmed
tumble's length and the idle wait between decisions.

Usage: gator_model.py <case> [numbers...]; prints one line per frame (or
per point), numbers separated by spaces.
"""
import math
import sys

EPS = 0.00001


def approach(a, b, step):
    if a < b:
        return min(a + step, b)
    return max(a - step, b)


def clamp(v, lo, hi):
    return max(lo, min(v, hi))


def pushed(pushes):
    """Each push in turn: the slide's calls until it walks again, counting
    the on-hit call as the first; the count of pushes so far is raised
    after that first call."""
    hit_count = 0
    for _ in range(pushes):
        hspd = -4.0
        calls = 0
        first = True
        while True:
            calls += 1
            lim = 5 - 0.25 * hit_count
            hspd = clamp(hspd, -lim, lim)
            hspd *= 0.965 - 0.01 * hit_count
            if first:
                hit_count += 1
                first = False
            if abs(hspd) < 1:
                break
        print(calls)


def jump_enter(y0, ystart, v0, tile):
    """The dive through open air: y, vspd per frame, then the frame that
    hands over to the trash swim."""
    y, v = y0, v0
    for frame in range(1, 400):
        v = clamp(v + 0.3, -5, 5)
        y += v
        done = 0
        if y > ystart + 3 * tile:
            v *= 0.6
            if v < 1:
                v = 0
                done = 1
        print(f"{frame} {y:.6f} {v:.6f} {done}")
        if done:
            return


def sink(y0, hspd, room_height):
    """The swimming cannon's sinking: x drift, y, vspd per frame, until it
    is out of sight below the room."""
    x, y, v = 0.0, y0, 0.0
    for frame in range(1, 2000):
        v = approach(v, 4, 0.3)
        blasting = y > room_height + 64
        x += hspd
        y += v
        if blasting:
            v = 0
        print(f"{frame} {x:.6f} {y:.6f} {v:.6f} {int(blasting)}")
        if blasting:
            return


def border_point(cx, cy, cw, ch, t):
    side = math.floor(t)
    f = t - side
    if side == 0:
        return cx + cw * f, cy
    if side == 1:
        return cx + cw, cy + ch * f
    if side == 2:
        return cx + cw * (1 - f), cy + ch
    return cx, cy + ch * (1 - f)


def border(cx, cy, cw, ch, gx, gy, r, segments):
    """A volley's chain: the gator's point clamped onto the view, its border
    coordinate, then each segment's end point, length in 24-pixel units
    and direction."""
    px = max(cx, min(gx, cx + cw))
    py = max(cy, min(gy, cy + ch))
    fx = (px - cx) / cw
    fy = (py - cy) / ch
    if abs(fx) < EPS:
        t = 3 + (1 - fy)
    elif abs(fx - 1) < EPS:
        t = 1 + fy
    elif abs(fy - 1) < EPS:
        t = 2 + (1 - fx)
    else:
        t = fx
    print(f"{px:.6f} {py:.6f} {t:.6f}")
    for _ in range(int(segments)):
        t = math.fmod(t + 1.5 + r, 4)
        nx, ny = border_point(cx, cy, cw, ch, t)
        length = math.hypot(nx - px, ny - py) / 24
        angle = math.degrees(math.atan2(-(ny - py), nx - px)) % 360
        print(f"{nx:.6f} {ny:.6f} {length:.6f} {angle:.6f}")
        px, py = nx, ny


def daze(panicked):
    """The dazed slide standing at its end point: the slide speed per frame
    and the frame that recovers to idle."""
    timer, dash = 0, 0.0
    limit = 60 * (1 / 1.5 if panicked else 1)
    for frame in range(1, 200):
        dash = dash + (2.4 - dash) * 0.12
        done = 0
        if timer >= limit - EPS:
            done = 1
            dash = 0
        else:
            timer += 1
        print(f"{frame} {dash:.6f} {done}")
        if done:
            return


def harm(extra_hits):
    """The harmed tumble's length in frames after the damaging hit, with
    extra hits taken during it."""
    timer = 180 + 8 * extra_hits
    frames = 0
    while True:
        frames += 1
        before = timer
        timer -= 1
        if before <= 0:
            break
    print(frames)


def idle(bags, panicked):
    """The idle wait from a fresh count: the frame of the first decision and
    whether it dives (trash enough) or chooses again."""
    limit = 3 * (1.5 if panicked else 1)
    timer = 0
    for frame in range(1, 200):
        timer += 1
        if timer >= 90:
            print(f"{frame} {int(bags >= limit)}")
            return


def main():
    case = sys.argv[1]
    nums = [float(a) for a in sys.argv[2:]]
    if case == "pushed":
        pushed(int(nums[0]))
    elif case == "jump_enter":
        jump_enter(*nums)
    elif case == "sink":
        sink(*nums)
    elif case == "border":
        border(*nums)
    elif case == "daze":
        daze(bool(nums[0]))
    elif case == "harm":
        harm(int(nums[0]))
    elif case == "idle":
        idle(nums[0], bool(nums[1]))
    else:
        sys.exit(f"unknown case {case}")


if __name__ == "__main__":
    main()
