#!/usr/bin/env python3
"""A model of the TNT fuse, written from its description, for the game's
tests to compare with, update by update.

  tnt_model.py wood UPDATES
  tnt_model.py metal FUSE_TIME UPDATES

Both blocks add their fuse step to the animation speed in every lit update
(0.02 for the wooden block, 1 / (FUSE_TIME * 60) for the metal one; a fuse
of no length blows at once) and blow in the update in which the speed is
greater than 1 by more than the script number tolerance. One line an
update, from the first lit update: the speed then, and "boom" in the
update that blows.
"""

import sys

EPS = 0.00001


def gt(a, b):
    return a - b > EPS


def run(step, updates):
    speed = 0.0
    for _ in range(updates):
        speed += step
        if gt(speed, 1):
            print("%.9f boom" % speed)
            return
        print("%.9f lit" % speed)


def main(argv):
    if argv[1] == "wood":
        run(0.02, int(argv[2]))
    elif argv[1] == "metal":
        fuse = float(argv[2])
        run(1 / (fuse * 60) if fuse > 0 else 2, int(argv[3]))
    else:
        sys.exit("unknown case " + argv[1])


if __name__ == "__main__":
    main(sys.argv)
