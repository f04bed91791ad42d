#!/usr/bin/env python3
"""The snake's patrol, watch, wind-up and dash, frame by frame, on a flat
floor with no walls, written from the snake's behaviour as designed: the
patrol between two turn points with a wait at each and a stop where the
ground ends ahead, gravity from its always-update, the watch rectangle
round its box (two tiles higher than its top), the stretch that must play
out before the dash, the dash at three times walking speed for a nominal
distance and the slow-down back to walking speed.

Arguments: x0 y0 tile orig_off floor_left floor_right player_left
player_top player_right player_bottom frames. The snake is 16 pixels wide
about its origin; it stands on the floor at y0.

Prints one line a frame after the frame:
x y hspd vspd sprite state dash_dist
"""
import struct
import sys

EPS = 0.00001


def f32(v):
    """An instance's position is held in single precision."""
    return struct.unpack("f", struct.pack("f", v))[0]


def eq(a, b):
    return abs(a - b) <= EPS


def sign(v):
    return (v > 0) - (v < 0)


def approach(a, b, amount):
    return min(a + amount, b) if a < b else max(a - amount, b)


def main(argv):
    (x0, y0, tile, orig_off, floor_left, floor_right, p_left, p_top, p_right, p_bottom,
     frames) = [float(a) for a in argv]
    frames = int(frames)
    wlkspd, dash_spd = 0.4, 3
    max_dash = 14 * tile + orig_off
    half = 8
    # ini: the reset, then the walk to the right at walking speed.
    x, y, vspd = f32(x0), f32(y0), 0.0
    xscale = 1
    hspd = wlkspd * xscale
    sprite, state = "idle", "patrol"
    timr, wait = 0, 100
    tar_left, tar_right = x0 - 64, x0 + 64
    dash_dist, dash_timeout = 0.0, 0
    gum_left = 0  # steps left of the queued stretch

    def ground_ahead(px):
        # The mask one sprite width to the right (whichever way it faces)
        # and 5 down against the floor.
        left, right = px + 16 - half, px + 16 + half
        return left < floor_right and right > floor_left

    def player_seen():
        start_x, end_x = x - half - max_dash, x + half + max_dash
        top, bottom = y - half - 2 * tile, y + half
        return p_left <= end_x and p_right >= start_x and p_top <= bottom and p_bottom >= top

    for _ in range(frames):
        # The always-update: on the floor, no fall.
        vspd = 0.0
        # The parent's main update calls the state.
        if state == "patrol":
            if eq(x, tar_right) or eq(x, tar_left):
                facing = -1 if eq(x, tar_right) else 1
                if timr > wait:
                    timr = 0
                    xscale = facing
                    sprite = "walk"
                    hspd = facing * wlkspd
                else:
                    hspd = 0
                    timr += 1
                    sprite = "idle"
            x = f32(x + hspd)
            y = f32(y + vspd)
            if not ground_ahead(x):
                hspd = 0
                sprite = "idle"
                if xscale > 0.5:
                    tar_right = x
                else:
                    tar_left = x
        elif state == "charge":
            sprite = "walk"
            if gum_left == 0:
                hspd = wlkspd * dash_spd * xscale
                state = "dash"
        else:
            x = f32(x + hspd)
            y = f32(y + vspd)
            if dash_dist < max_dash and not eq(dash_dist, max_dash):
                dash_dist += wlkspd * dash_spd
                sprite = "walk"
            else:
                hspd = approach(hspd, xscale * wlkspd, 0.2)
                sprite = "idle"
            if not ground_ahead(x) or eq(abs(hspd), wlkspd):
                hspd = wlkspd
                if x < tar_left:
                    xscale = 1
                elif x > tar_right:
                    xscale = -1
                if sign(hspd) != 0 and sign(hspd) != sign(xscale):
                    hspd = -hspd
                dash_dist = 0.0
                state = "patrol"
        # main_func: the facing follows the motion; the watch while patrolling.
        if sign(hspd) != 0:
            xscale = sign(hspd)
        if state == "patrol":
            seen_before = dash_timeout
            dash_timeout -= 1
            if seen_before <= 0 and player_seen():
                state = "charge"
                px = (p_left + p_right) / 2
                xscale = 1 if sign(px - x) > 0.5 else -1
                dash_timeout = 30
                gum_left = 10
                dash_dist = 0.0
        # The Step event plays one step of the stretch.
        if gum_left > 0:
            gum_left -= 1
        print("%.4f %.4f %.4f %.4f %s %s %.4f" % (x, y, hspd, vspd, sprite, state, dash_dist))


if __name__ == "__main__":
    main(sys.argv[1:])
