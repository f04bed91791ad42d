"""The level-select television's and arrow buttons' formulas, written from
their description, independent of the game's code.

  turn <from world> <to world> <sign>  the ring's angle after each frame of
                                      the turn until it faces the world
  splat <frames>                      the splat's size at enter_t 0 .. frames
  title                               the title's scale at static_timer 0 .. -15
  wobble <frequency> <amplitude>      a button's xscale, yscale after one wobble
  ring <cam_w> <direction> <sets>     each set's ring point and scale while idle
"""
import math
import struct
import sys


def single(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def wrap(v):
    # The angle is kept as a single-precision value in [0, 360).
    v = math.fmod(v, 360.0)
    if v < 0:
        v += 360.0
    return single(v)


def turn(start, target, sign):
    rotate_amt = 90.0
    direction = wrap(rotate_amt * start)
    param_t = 0
    out = []
    while True:
        direction = wrap(direction + sign * rotate_amt / 30)
        param_t += 1
        done = False
        if param_t == 30:
            if abs(direction / 90 - target) < 0.00001:
                done = True
            else:
                param_t = 0
        out.append(direction)
        if done or len(out) > 600:
            return out


def splat_size(t):
    if t < 5:
        return t / 5
    return 1 + 0.5 * math.exp(-(t - 5) * 0.3) * math.cos((t - 5) * 1.1)


def title_scale(timer):
    if timer + 15 > 0.5:
        return 1 + 0.4 * max(timer + 15, 0) / 15
    return None


def wobble(frequency, amplitude):
    i_x = 1 + math.cos(frequency) * amplitude
    i_y = 1 + math.sin(frequency) * amplitude
    return 1 + (i_x - 1) * 0.3, 1 + (i_y - 1) * 0.3


def ring(cam_w, direction, sets):
    # matrix_build applies its angles negated: a turn of -92 degrees about x,
    # then the z scale 1 / cam_w.
    a = math.radians(-92)
    radius = cam_w / 1.2
    points = []
    for i in range(sets):
        angle = math.radians(direction - 90 - 360 / sets * i)
        px, py = radius * math.cos(angle), -radius * math.sin(angle)
        points.append((px, py * math.cos(a), py * math.sin(a) / cam_w))
    nearest = min(p[2] for p in points)
    span = abs(nearest) * 2
    for p in points:
        s = (1 - 0.6 * ((p[2] + abs(nearest)) / span)) ** 2
        print(repr(p[0]), repr(p[1]), repr(p[2]), repr(s))


def main(argv):
    if argv[0] == "turn":
        for d in turn(int(argv[1]), int(argv[2]), int(argv[3])):
            print(repr(d))
    elif argv[0] == "splat":
        for t in range(int(argv[1]) + 1):
            print(repr(splat_size(t)))
    elif argv[0] == "title":
        for timer in range(0, -16, -1):
            k = title_scale(timer)
            print(timer, "none" if k is None else repr(k))
    elif argv[0] == "wobble":
        x, y = wobble(float(argv[1]), float(argv[2]))
        print(repr(x), repr(y))
    elif argv[0] == "ring":
        ring(float(argv[1]), float(argv[2]), int(argv[3]))


if __name__ == "__main__":
    main(sys.argv[1:])
