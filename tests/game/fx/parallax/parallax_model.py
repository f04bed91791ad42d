#!/usr/bin/env python3
"""A model of the background parallax control, written from its description.

Input (one JSON argument):
  {"layers": [[name, depth, x, y], ...],      every layer of the room
   "steps": [[h_percent, v_percent, dx, dy], ...]}   camera moves, one per Step

Output: one line "collected <names deepest first>", one line
"depths <vanishing point> <nearest>", then for each Step one line per
collected layer "<step> <name> <x> <y>" with the offsets after it.

Offsets are kept as 32-bit floats, as the layer system stores them; the
shift itself is computed in doubles.
"""
import json
import struct
import sys

PREFIXES = ("Background", "background", "bkg", "Bkg")


def f32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def num(v):
    return "%.9g" % v


def main():
    spec = json.loads(sys.argv[1])
    rows = [(n, float(d), f32(x), f32(y)) for n, d, x, y in spec["layers"]]
    collected = [r for r in rows if r[0].startswith(PREFIXES)]
    collected.sort(key=lambda r: -r[1])
    print("collected " + " ".join(r[0] for r in collected))
    if not collected:
        return
    deepest = collected[0][1]
    print("depths %s %s" % (num(deepest), num(collected[-1][1])))
    offsets = {r[0]: [r[2], r[3]] for r in collected}
    for k, (h, v, dx, dy) in enumerate(spec["steps"]):
        par_x, par_y = h * dx, v * dy
        for name, depth, _, _ in collected:
            factor = 1.0 if deepest == 0 else depth / deepest
            o = offsets[name]
            o[0] = f32(o[0] + par_x * factor)
            o[1] = f32(o[1] + par_y * factor)
            print("%d %s %s %s" % (k, name, num(o[0]), num(o[1])))


if __name__ == "__main__":
    main()
