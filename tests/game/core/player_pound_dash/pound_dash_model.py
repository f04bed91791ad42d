"""An independent model of the dive's fall and of the dash start's direction,
written from their descriptions.

  fall V0 N      the dive's vertical speed after each of N frames from V0:
                 approach(v, 6, max(0, v) + 0.5), one value per line.
  dash D...      for each direction D (degrees): the direction floored, put
                 into [0, 360) (below -360 too: -500 is 220), snapped
                 to a multiple of 90 (a remainder of 45 snaps down);
                 the facing it gives ("1", "-1" or "keep"), the speeds
                 lengthdir gives at the dash speed 4 (single precision, a
                 fraction under 0.0001 cut away), and which dash time
                 ("vert" straight up, else "max"). One line per direction.
"""

import math
import struct
import sys


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def approach(v, target, step):
    if v < target:
        return min(v + step, target)
    return max(v - step, target)


def cut(v):
    whole = math.trunc(v)
    return float(whole) if abs(v - whole) < 0.0001 else v


def lengthdir(length, degrees):
    r = f32(math.radians(degrees))
    return cut(f32(length * f32(math.cos(r)))), cut(f32(-length * f32(math.sin(r))))


def dash(d):
    d = float(math.floor(d) % 360)
    r = math.fmod(d, 90)
    d = d + (90 - r) if r > 45 else d - r
    facing = "1" if d == 0 else "-1" if d == 180 else "keep"
    h, v = lengthdir(4, d)
    timer = "vert" if d == 90 else "max"
    return "%g %s %.4f %.4f %s" % (d, facing, h + 0.0, v + 0.0, timer)


def main(argv):
    if argv[0] == "fall":
        v, n = float(argv[1]), int(argv[2])
        out = []
        for _ in range(n):
            v = approach(v, 6, max(0, v) + 0.5)
            out.append("%g" % v)
        print("\n".join(out))
    elif argv[0] == "dash":
        print("\n".join(dash(float(a)) for a in argv[1:]))
    else:
        raise SystemExit("unknown command " + argv[0])


if __name__ == "__main__":
    main(sys.argv[1:])
