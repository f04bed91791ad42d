#!/usr/bin/env python3
"""The multiblock's fall, written from its description, frame by frame.

Takes one case as its arguments:
    fall <gap> <liquid_gap|-> <width_px> <frames> [<start_vspd>]
gap is the free space between the body's bottom and the ground's top, and
liquid_gap the space to a liquid's top (or '-' for none). For each frame it
prints one line:
    <frame> <fall_speed> <moved> <landed> <landing_bursts> <splash_bursts>
fall_speed is the speed before the move, moved the displacement of the
frame, landed 1 in the frame the move ends on the ground, landing_bursts the
impact bursts thrown that frame and splash_bursts the liquid bursts.

The rules: each frame vspd += 0.3, clamped to [0, 5]; a move that would
take the body into the ground ends where the two boxes meet instead (the
move by the boxes' distance, vspd 0); a fall faster than 1.5 that ends so
throws three impact bursts; entering a liquid faster than 0.5 splashes once,
with two more bursts for a body wider than 24 pixels; the body splashes again
only after leaving every liquid. Numbers compare within 0.00001.

Boxes overlap only where a pixel's centre lies inside both: the body enters
the ground's (or the liquid's) top row of pixels once its bottom edge has
passed the middle of that row, so a body touching the ground still sinks by
a step shorter than half a pixel before the ground stops it.
"""
import sys

EPS = 0.00001


def gt(a, b):
    return a - b > EPS


def fall(gap, liquid_gap, width, frames, vspd):
    out = []
    in_liquid = False
    travelled = 0.0
    for frame in range(1, frames + 1):
        vspd = min(max(vspd + 0.3, 0.0), 5.0)
        fall_speed = vspd
        landed = 0
        if gt(vspd, gap + 0.5):
            moved = max(gap, 0.0)
            vspd = 0.0
            landed = 1
        else:
            moved = vspd
        gap -= moved
        travelled += moved
        land = 3 if gt(fall_speed, 1.5) and vspd == 0.0 else 0
        # The liquid is found by overlap: the body is in it once its bottom
        # has passed the liquid's top.
        now_in = liquid_gap is not None and gt(travelled, liquid_gap + 0.5)
        splash = 0
        if now_in and not in_liquid and gt(fall_speed, 0.5):
            splash = 3 if width > 24 else 1
        in_liquid = now_in
        out.append((frame, fall_speed, moved, landed, land, splash))
    return out


def main():
    parts = sys.argv[1:]
    if not parts or parts[0] != "fall":
        sys.exit("usage: fall <gap> <liquid_gap|-> <width_px> <frames> [<start_vspd>]")
    gap = float(parts[1])
    liquid = None if parts[2] == "-" else float(parts[2])
    width = float(parts[3])
    frames = int(parts[4])
    vspd = float(parts[5]) if len(parts) > 5 else 0.0
    for row in fall(gap, liquid, width, frames, vspd):
        print("%d %.6f %.6f %d %d %d" % row)


if __name__ == "__main__":
    main()
