#!/usr/bin/env python3
"""Independent model of the onions' per-frame rules.

  flight X Y PX PY N   the first N positions of a collected onion flying to a
                       player standing at (PX, PY): each frame 15 % of the
                       remaining way, kept as a float; one "x y" line per frame.
  dropped WAIT DIE N   a dropped onion's first N updates without a player:
                       one "update collectable flicker alive" line each, where
                       alive says the onion still exists after that update.
"""
import struct
import sys


def single(v):
    """An instance's position is kept in single precision."""
    return struct.unpack("f", struct.pack("f", v))[0]


def flight(x, y, px, py, n):
    for _ in range(n):
        x = single(x + (px - x) * 0.15)
        y = single(y + (py - y) * 0.15)
        print(f"{x:.9f} {y:.9f}")


def dropped(wait, die, n):
    flicker = False
    alive = True
    for update in range(1, n + 1):
        collectable = False
        if alive:
            taken = wait
            wait -= 1
            if taken <= 0:
                collectable = True
                before = die
                die -= 1
                if before < 30 and die % 2 == 0:
                    flicker = not flicker
                if die <= 0 and wait <= 0:
                    alive = False
        print(f"{update} {int(collectable)} {int(flicker)} {int(alive)}")


def main(argv):
    if argv[0] == "flight":
        flight(*map(float, argv[1:5]), int(argv[5]))
    elif argv[0] == "dropped":
        dropped(int(argv[1]), int(argv[2]), int(argv[3]))
    else:
        raise SystemExit("unknown model " + argv[0])


if __name__ == "__main__":
    main(sys.argv[1:])
