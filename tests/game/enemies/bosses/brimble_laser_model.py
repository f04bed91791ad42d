#!/usr/bin/env python3
"""The Brimble slime laser's life, frame by frame, from its creation to its
end: the four states that grow, swell, drain and shorten the beam, each
moving its sizes toward a target by a fixed step that never overshoots.

Usage: brimble_laser_model.py TILE_WIDTH
Prints one line per main update: the state that ran, the length and the
half-thickness after it, and "kill" on the update that ends the laser.
The last line is "phases G S D F": the updates each state ran.
"""

import sys

EPSILON = 0.00001


def approach(value, target, step):
    if value < target:
        return min(value + step, target)
    return max(value - step, target)


def equal(a, b):
    return abs(a - b) <= EPSILON


def main():
    tile = float(sys.argv[1])
    rate = 4.0 / 15.0
    start_w, start_h = 0.0, 8.0
    max_w, max_h = 30 * tile, 5 * tile
    w, h = start_w, start_h
    state = "grow"
    counts = {"grow": 0, "swell": 0, "drain": 0, "shorten": 0}
    while True:
        ran = state
        counts[ran] += 1
        kill = False
        if state == "grow":
            w = approach(w, max_w, rate * 36)
            if equal(w, max_w):
                state = "swell"
        elif state == "swell":
            h = approach(h, max_h, rate * 12)
            if equal(h, max_h):
                state = "drain"
        elif state == "drain":
            h = approach(h, start_h, rate * 24)
            w = approach(w, start_w, rate * 45)
            if equal(h, start_h):
                state = "shorten"
        else:
            w = approach(w, start_w, rate * 45)
            kill = equal(w, start_w)
        print("%s %.6f %.6f%s" % (ran, w, h, " kill" if kill else ""))
        if kill:
            break
    print("phases %d %d %d %d" % (counts["grow"], counts["swell"], counts["drain"], counts["shorten"]))


if __name__ == "__main__":
    main()
