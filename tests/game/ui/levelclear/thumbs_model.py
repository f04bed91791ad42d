# The thumbs counter's drawing and its gummy queue, written from the
# widget's description: the row of thumbs with their shadows for a count,
# and the steps a queued pop takes to arrive.
#
#   thumbs_model.py draw <count> <x> <y> <width> <xgum> <ygum> <s_offset> <image_index>
#       one line per draw_sprite_ext: frame x y xscale yscale colour alpha
#   thumbs_model.py arrive <from> <to> <frames>
#       the step on which the pop reaches its target (approach, per axis)
import math
import sys


def clamp(v, lo, hi):
    return max(lo, min(hi, v))


def draw(count, x, y, w, xgum, ygum, s_offset, image_index):
    n = clamp(count, 0, 4)
    left = x - w * n / 2
    if count > 0.5:
        left += w * (1 - xgum) / 2
    out = []
    for i in range(int(n) + 1):
        colour, frame = 0xFFFFFF, 0
        phase = i * 2 * math.pi / (n + 1)
        s = math.sin(s_offset + phase)
        sx, sy = 1 + 0.2 * s, 1 - 0.2 * s
        if count < 5 and i == count:
            colour = 0
        if i == count:
            sx *= xgum
            sy *= ygum
        if count == 10:
            frame = image_index
        bob = 6 * s
        out.append((frame, left + w * i + 2, y + 2 + bob, sx, sy, 0, 0.5))
        out.append((frame, left + w * i, y + bob, sx, sy, colour, 1))
    return out


def approach(a, b, amount):
    return min(a + amount, b) if a < b else max(a - amount, b)


def arrive(start, target, frames):
    speed = max(abs(start - target) / frames, 0.00001)
    v, step = start, 0
    while abs(v - target) > 0.00001:
        v = approach(v, target, speed)
        step += 1
    return step


if sys.argv[1] == "draw":
    a = [float(v) for v in sys.argv[2:]]
    for call in draw(*a):
        print(" ".join("%.9g" % v for v in call))
else:
    print(arrive(float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])))
