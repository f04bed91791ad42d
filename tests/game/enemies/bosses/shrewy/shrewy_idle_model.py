#!/usr/bin/env python3
"""The shrewy boss's idle state, frame by frame.

Arguments: the boss's x, the view's left edge and width, the tile width,
tornado_count, the facing (xscale) at entry and the number of frames.

Each frame: can be hit; the side choice on a frame whose idle_time is 0
(the target two tiles inside the edge farther from the boss, the left one
when the two distances differ by 0.5 or less; the facing towards it unless
it is the boss's own x; and no hit until the next frame); the idle time
counted, and once it was 60 or more before the count, the attack drawn
from tornado_select - tornado_count tornado entries and rocks_select stomp
entries (both 1). A line a frame:
"<frame> <idle_time> <can_hit> <target_x> <xscale> <choice>", the choice
"-" or the option list ("stomp", "tornado|stomp").
"""
import sys


def main():
    bx, left, width, tile = (float(a) for a in sys.argv[1:5])
    tornado_count = int(sys.argv[5])
    xscale = float(sys.argv[6])
    frames = int(sys.argv[7])
    idle_time = 0
    target = bx
    for frame in range(1, frames + 1):
        can_hit = 1
        if idle_time == 0:
            can_hit = 0
            dl = abs(left - bx)
            dr = abs(left + width - bx)
            if dr - dl > 0.5:
                target = tile * (int((left + width) / tile) - 2)
            else:
                target = tile * (int(left / tile) + 2)
            if target != bx:
                xscale = -1 if target > bx else 1
        before = idle_time
        idle_time += 1
        choice = "-"
        if before >= 60:
            idle_time = 0
            options = ["tornado"] * max(0, 1 - tornado_count) + ["stomp"]
            choice = "|".join(options)
        print("%d %d %d %s %s %s" % (frame, idle_time, can_hit, fmt(target), fmt(xscale), choice))
        if choice != "-":
            break


def fmt(v):
    return ("%.4f" % v).rstrip("0").rstrip(".")


if __name__ == "__main__":
    main()
