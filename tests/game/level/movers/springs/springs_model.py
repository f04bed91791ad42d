"""Models of the saw blade's track and of the cloud platform's clock and
scales, written from their descriptions, one line per update.

  saw START_X START_Y DIST_X DIST_Y MOVE_TIME SMOOTH SPIN_SPD XSIGN UPDATES [OFF_FROM OFF_TO]
      per update: x y iangle seg squashed hit_dir (hit_dir -1 while the saw
      is off); an instance's position is held in single precision
  cloud UPDATES STAND_FROM STAND_TO IN_FROM IN_TO
      the player stands on the cloud (grounded, one pixel above it) in the
      updates [STAND_FROM, STAND_TO) and overlaps its place in [IN_FROM,
      IN_TO); per update: respawn_timer xscale yscale iindex alpha
"""

import math
import struct
import sys

EPS = 0.00001  # the script number rules' comparison tolerance


def eq(a, b):
    return abs(a - b) <= EPS


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def approach(v, target, step):
    if v < target:
        return min(v + step, target)
    return max(v - step, target)


def lerp(a, b, t):
    return a + (b - a) * t


def saw(start_x, start_y, dist_x, dist_y, move_time, smooth, spin_spd, xsign, updates, off_from=0, off_to=0):
    t = 0.0
    seg = 0
    x, y = f32(start_x), f32(start_y)
    iangle = 0.0
    for u in range(1, updates + 1):
        on = not (off_from <= u < off_to)
        squashed = 0
        if on:
            if move_time > 0:
                t += 1 / (60 * move_time)
            whole = math.floor(t)
            if not eq(whole, seg):
                seg = whole
                if not eq(dist_x, 0) or not eq(dist_y, 0):
                    squashed = 1
        p = math.fmod(t, 2)
        if p > 1 and not eq(p, 1):
            p = 2 - p
        if smooth:
            p = (1 - math.cos(p * math.pi)) * 0.5
        ox, oy = x, y
        x = f32(start_x + dist_x * p)
        y = f32(start_y + dist_y * p)
        hd = -1
        if on:
            dx, dy = x - ox, y - oy
            # point_distance works in single precision
            fx, fy = f32(dx), f32(dy)
            d = f32(math.sqrt(f32(f32(fx * fx) + f32(fy * fy))))
            iangle -= (spin_spd + d * 3) * xsign
            hd = 90
            if (abs(dx) > abs(dy) or eq(abs(dx), abs(dy))) and not eq(dx, 0):
                hd = 0 if dx > 0 else 180
            elif dy > 0 and not eq(dy, 0):
                hd = 270
        print(f"{x!r} {y!r} {iangle!r} {seg} {squashed} {hd}")


def cloud(updates, stand_from, stand_to, in_from, in_to):
    respawn_timer = -1
    xscale = yscale = 1.0
    bonked = False
    punched = False
    wobble = False
    iindex = 0.0
    ispeed = 0.0
    timr = 0
    timr2 = 0
    frequency, amplitude = 0.1, 0.1
    alpha = 1.0
    frames = 5
    for u in range(1, updates + 1):
        standing = stand_from <= u < stand_to
        inside = in_from <= u < in_to
        if respawn_timer > 0:
            respawn_timer -= 1
        elif respawn_timer == 0:
            if inside:
                respawn_timer = 1
                xscale = yscale = 1.0
            else:
                respawn_timer = -1
                xscale = yscale = 1.25
                bonked = False
                iindex = 0.0
                ispeed = 0.0
                timr = 0
                punched = wobble = False
                frequency, amplitude = 0.1, 0.1
        else:
            alpha = 1.0
            xscale = approach(xscale, 1, 0.1)
            yscale = approach(yscale, 1, 0.1)
        if bonked:
            ispeed = 0.15
            if iindex >= 4 or eq(iindex, 4):
                iindex = 4.0
        if standing and not punched:
            frequency, amplitude, wobble = 1, 0.5, True
        if wobble:
            timr += 1
            if timr > 40:
                wobble = False
                bonked = True
                # the collapse
                amplitude = 0
                respawn_timer = 90
                alpha = 0.75
        timr2 += 1
        ix = 1 + math.cos(timr2 * frequency) * amplitude
        iy = 1 + math.sin(timr2 * frequency) * amplitude
        xscale = lerp(xscale, ix, 0.3)
        yscale = lerp(yscale, iy, 0.3)
        iindex += ispeed
        while iindex >= frames:
            iindex -= frames
        print(f"{respawn_timer} {xscale!r} {yscale!r} {iindex!r} {alpha!r}")


def main(argv):
    kind = argv[1]
    if kind == "saw":
        n = [float(a) for a in argv[2:]]
        off = (int(n[9]), int(n[10])) if len(n) > 9 else (0, 0)
        saw(n[0], n[1], n[2], n[3], n[4], n[5] != 0, n[6], n[7], int(n[8]), *off)
    elif kind == "cloud":
        n = [int(a) for a in argv[2:]]
        cloud(*n)
    else:
        raise SystemExit(f"unknown model {kind}")


if __name__ == "__main__":
    main(sys.argv)
