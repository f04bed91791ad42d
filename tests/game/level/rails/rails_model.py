#!/usr/bin/env python3
"""An independent model of the arc grind: the arc piece's evaluation and
projection, the ground-pound catch and the hand-over from a straight rail,
the arc grind state frame by frame (speed, slope, reversal, crawl, move,
loop crossing, end of a piece: hand-over, run-out, fling), written from the
rules of the rails, not from the game's code.

usage: rails_model.py SCENE FRAMES
Prints the scene first ("rail x y image_angle sweep radius xscale key=value
...", one line a rail, then "player x y hspd vspd xscale state catch"),
then one line a frame:
  rail_t rail_spd rail_dir x y iangle hspd vspd rail_index state
where rail_index is the rail's place in the scene (-1: none) and state one
of grind_torv, normal, bumped, grind. The run stops after the frame in
which the state left grind_torv.
"""

import math
import struct
import sys

EPS = 0.00001  # script comparisons: numbers this close are equal


def eq(a, b):
    return abs(a - b) <= EPS


def lt(a, b):
    return a < b and not eq(a, b)


def gt(a, b):
    return a > b and not eq(a, b)


def le(a, b):
    return not gt(a, b)


def ge(a, b):
    return not lt(a, b)


def ldx(length, deg):
    return length * math.cos(math.radians(deg))


def ldy(length, deg):
    return -length * math.sin(math.radians(deg))


def f32(v):
    """An instance's position is held in single precision."""
    return struct.unpack("f", struct.pack("f", v))[0]


def clamp(v, lo, hi):
    return max(lo, min(hi, v))


def sign(v):
    return (v > 0) - (v < 0)


class Rail:
    SPRITE_W = 16  # the rail sprite's width; image_xscale makes the length

    def __init__(self, index, x, y, angle, sweep, radius, xscale, params):
        self.index = index
        self.x, self.y, self.angle, self.sweep, self.radius, self.xscale = x, y, angle, sweep, radius, xscale
        self.top_speed, self.rail_accel, self.slope_grav, self.stick_speed = 4.0, 0.3, 0.15, 2.0
        self.fling_angle, self.fling_speed, self.fling_scale, self.lock = 33.6901, 7.2111, 0.4, 0.0
        self.grab_angle, self.edge = 30.0, 0.0
        for key, value in params.items():
            setattr(self, key, float(value))
        self.params = params
        self.arc_k = 0.0
        self.len = abs(self.SPRITE_W * xscale)
        if sweep != 0:
            r = radius + 6 if self.edge != 0 and sweep < 0 else radius
            self.len = max(1.0, r * math.radians(abs(sweep)))
            self.arc_k = math.radians(sweep) / self.len
        self.off_x = self.off_y = 0.0
        self.lap = min(self.len, 2 * math.pi / abs(self.arc_k)) if self.arc_k != 0 else self.len
        self.px, self.py, self.pa, self.pt, self.pd = x, y, angle, 0.0, 0.0
        self.tr_head, self.tr_dir, self.tr_od = 0.0, 1.0, -1000000.0

    def loop(self):
        return ge(abs(self.sweep), 360)

    def at(self, d):
        h0 = math.radians(self.angle)
        t = clamp(d, 0, self.len)
        if not eq(self.arc_k, 0):
            h = self.arc_k * t + h0
            self.px = self.x + (math.sin(h) - math.sin(h0)) / self.arc_k
            self.py = self.y + (math.cos(h) - math.cos(h0)) / self.arc_k
            self.pa = math.degrees(h)
        else:
            self.px = self.x + self.off_x + math.cos(h0) * t
            self.py = self.y + self.off_y - math.sin(h0) * t
            self.pa = self.angle
        if not eq(d, t):
            self.px += ldx(d - t, self.pa)
            self.py += ldy(d - t, self.pa)

    def project(self, qx, qy, near=0.0):
        h0 = math.radians(self.angle)
        if not eq(self.arc_k, 0):
            k = self.arc_k
            cx, cy = self.x - math.sin(h0) / k, self.y - math.cos(h0) / k
            a = math.atan2((qx - cx) * k, (qy - cy) * k) - h0
            g = near * k
            while gt(a - g, math.pi):
                a -= 2 * math.pi
            while lt(a - g, -math.pi):
                a += 2 * math.pi
            self.pt = a / k
        else:
            self.pt = ((qx - self.x) - self.off_x) * math.cos(h0) - ((qy - self.y) - self.off_y) * math.sin(h0)
        self.at(clamp(self.pt, 0, self.len))
        self.pd = math.hypot(qx - self.px, qy - self.py)

    def touch(self, qx, qy):
        self.project(qx, qy, 0)
        if not eq(self.arc_k, 0) and (lt(self.pt, -2) or gt(self.pt, self.len + 2)):
            self.project(qx, qy, self.len)

    def ride_x(self):
        return self.px + ldx(22, self.pa + 90)

    def ride_y(self):
        return self.py + ldy(22, self.pa + 90)


class Player:
    def __init__(self, x, y, hspd, vspd, xscale):
        self.x, self.y, self.hspd, self.vspd, self.xscale = f32(x), f32(y), hspd, vspd, xscale
        self.state = "ground_pound"
        self.torv_rail = None
        self.rail_t = self.rail_spd = 0.0
        self.rail_dir = 1
        self.rail_prev = None
        self.rail_od = 0.0
        self.loop_me = False
        self.iindex, self.ispeed, self.frames = 0.0, 0.25, 6
        self.iangle = 0.0
        self.timr = 0


def seam(rail, t, direction):
    if rail.loop() and (lt(t, 2) or gt(t, rail.len - 2)):
        return 0.0 if direction > 0 else rail.len
    return t


def catch_ground_pound(p, rails):
    """The pending catch of a ground pound: the query point one step ahead."""
    qx, qy = p.x, p.y + p.vspd
    best, reach, best_t = None, 12.0, 0.0
    for r in rails:
        if lt(abs(r.sweep), 360):
            r.touch(qx, qy + 22)
        else:
            r.project(qx, qy + 22, r.lap / 2)
        if not le(ldy(1, r.pa + 90), -0.3):
            continue
        d = math.hypot(qx - r.px, qy + 22 - r.py)
        if lt(d, reach):
            reach, best, best_t = d, r, clamp(r.pt, 0, r.len)
    if best is None:
        return False
    mount(p, best, best_t, p.xscale)
    p.iindex = 0.0
    return True


def mount(p, best, t, facing):
    p.torv_rail, p.rail_prev, p.rail_t = best, None, t
    best.at(t)
    tx = ldx(1, best.pa)
    if ge(abs(tx), 0.2):
        p.rail_dir = 1 if ge(tx * facing, 0) else -1
    else:
        p.rail_dir = -1 if lt(ldy(1, best.pa), 0) else 1
    p.rail_t = seam(best, p.rail_t, p.rail_dir)
    p.rail_spd = abs(p.hspd)
    p.state = "grind_torv"
    best.at(p.rail_t)
    p.x, p.y, p.iangle = f32(best.ride_x()), f32(best.ride_y()), best.pa


def catch_transfer(p, r):
    """A straight-rail grinder handed over onto the flat straight arc rail r."""
    feet = p.y + 22
    bbox_left, bbox_right, bbox_top = min(r.x, r.x + r.len), max(r.x, r.x + r.len) - 1, r.y
    on = lt(abs(feet - bbox_top), 0.5) and ge(p.x, bbox_left - 7) and le(p.x, bbox_right + 5)
    c = ldx(1, r.angle)
    if on and eq(r.arc_k, 0) and gt(abs(c), 0.2):
        q = r.y + r.off_y + (p.x - r.x - r.off_x) / c * ldy(1, r.angle)
        r.project(p.x, q)
    else:
        r.project(p.x, feet, 0)
    if lt(r.pt, -5) or gt(r.pt, r.len + 6):
        return False
    if not on and gt(r.pd, 6):
        return False
    p.torv_rail, p.rail_prev = r, None
    p.rail_t = clamp(r.pt, 0, r.len)
    p.rail_dir = -1 if lt(ldx(1, r.pa) * p.xscale, 0) else 1
    p.rail_t = seam(r, p.rail_t, p.rail_dir)
    p.rail_spd = abs(p.hspd)
    p.state = "grind_torv"
    r.at(p.rail_t)
    p.x, p.y, p.iangle = f32(r.ride_x()), f32(r.ride_y()), r.pa
    return True


def animate(p):
    p.iindex += p.ispeed
    p.iindex %= p.frames


def grind_off(p):
    p.iindex, p.loop_me, p.iangle = 0.0, False, 0.0
    p.torv_rail = None
    if not eq(p.hspd, 0):
        p.xscale = sign(p.hspd)


def loop_cross(p, r, t0, rails):
    c = math.cos(math.radians(min(r.grab_angle, 89)))
    lo = clamp(min(t0, p.rail_t), 0.5, r.len - 0.5)
    hi = clamp(max(t0, p.rail_t), 0.5, r.len - 0.5)
    r.at((lo + hi) / 2)
    mx, my, rad = r.px, r.py, (hi - lo) / 2 + 6
    sx, sy = r.x, r.y
    prev = p.rail_prev
    cands = []
    for o in rails:
        if o is r or o is prev:
            continue
        o.touch(mx, my)
        if gt(o.pd, rad):
            continue
        o.touch(sx, sy)
        if lt(o.pd, 4) and ge(o.pt, -2) and le(o.pt, o.len + 2):
            continue
        cands.append(o)
    best, bt, bdir, bs = None, 0.0, 1, 0.0
    if cands and gt(hi, lo):
        steps = math.ceil((hi - lo) / 2)
        i = 0
        while i <= steps and best is None:
            tt = lo + (hi - lo) * i / steps if p.rail_dir > 0 else hi + (lo - hi) * i / steps
            r.at(tt + p.rail_dir)
            ax, ay = r.px, r.py
            r.at(tt)
            bx, by = r.px, r.py
            tx, ty = ldx(p.rail_dir, r.pa), ldy(p.rail_dir, r.pa)
            nx, ny = ldx(1, r.pa + 90), ldy(1, r.pa + 90)
            bestd = 4.0
            for o in cands:
                o.touch(ax, ay)
                d0 = o.pd
                o.touch(bx, by)
                if not (ge(o.pt, -2) and le(o.pt, o.len + 2) and lt(o.pd, bestd) and ge(d0, o.pd)):
                    continue
                ot = clamp(o.pt, 0, o.len)
                o.at(ot)
                if le(ldx(1, o.pa + 90) * nx + ldy(1, o.pa + 90) * ny, 0):
                    continue
                dp = ldx(1, o.pa) * tx + ldy(1, o.pa) * ty
                if lt(abs(dp), c):
                    continue
                if o.loop() and (lt(ot, 2) or gt(ot, o.len - 2)):
                    ot = 0.0 if gt(dp, 0) else o.len
                if lt(o.len - ot if gt(dp, 0) else ot, 1):
                    continue
                bestd, best, bt, bdir, bs = o.pd, o, ot, 1 if gt(dp, 0) else -1, tt
            i += 1
    if best is None:
        r.at(p.rail_t)
        return r
    r.tr_head = bs
    p.rail_prev, p.torv_rail = r, best
    p.rail_t = bt + bdir * abs(p.rail_t - bs)
    p.rail_dir = bdir
    best.at(p.rail_t)
    p.x, p.y = f32(best.ride_x()), f32(best.ride_y())
    return best


def end_of_piece(p, r, top, rails):
    tend = r.len if p.rail_dir > 0 else 0.0
    over = abs(p.rail_t - tend)
    r.at(tend)
    ex, ey = r.px, r.py
    dx, dy = ldx(p.rail_dir, r.pa), ldy(p.rail_dir, r.pa)
    prev = p.rail_prev
    best, bestd, bt, bdir = None, 4.0, 0.0, 1
    for o in rails:
        if o is r or o is prev:
            continue
        o.project(ex, ey, 0)
        if not eq(o.arc_k, 0) and (lt(o.pt, -2) or gt(o.pt, o.len + 2)):
            o.project(ex, ey, o.len)
        if not (ge(o.pt, -2) and le(o.pt, o.len + 2)):
            continue
        ot = clamp(o.pt, 0, o.len)
        o.at(ot)
        dp = ldx(1, o.pa) * dx + ldy(1, o.pa) * dy
        if lt(abs(dp), 0.5):
            continue
        if o.loop() and (lt(ot, 2) or gt(ot, o.len - 2)):
            ot = 0.0 if gt(dp, 0) else o.len
        if lt(o.len - ot if gt(dp, 0) else ot, 1):
            continue
        dd = o.pd - (1.5 if not eq(o.arc_k, 0) else 0)
        if lt(dd, bestd):
            bestd, best, bt, bdir = dd, o, ot, 1 if gt(dp, 0) else -1
    if best is not None:
        p.rail_prev, p.torv_rail, p.rail_dir = r, best, bdir
        p.rail_t = bt + bdir * over
        best.at(p.rail_t)
        p.x, p.y, p.iangle = f32(best.ride_x()), f32(best.ride_y()), best.pa
        animate(p)
        return
    if (p.rail_dir > 0 and le(p.rail_t, r.len + 6.5)) or (p.rail_dir < 0 and ge(p.rail_t, -5.5)):
        animate(p)
        return
    f = 1.0 + (p.rail_spd / top - 1.0) * r.fling_scale if not eq(top, 0) else 1.0
    a = r.pa + r.fling_angle if p.rail_dir > 0 else r.pa + 180 - r.fling_angle
    fx, fy = ldx(r.fling_speed * f, a), ldy(r.fling_speed * f, a)
    grind_off(p)
    p.hspd, p.vspd = fx, fy
    p.state = "bumped" if gt(r.lock, 0) else "normal"
    if gt(abs(fx), 0.5):
        p.xscale = sign(fx)
    animate(p)


def frame(p, rails):
    r = p.torv_rail
    top = r.top_speed
    if p.loop_me:
        p.iindex = max(p.iindex, 5)
    if ge(p.iindex, 5):
        p.loop_me = True
        if lt(p.rail_spd, top):
            p.rail_spd = min(p.rail_spd + r.rail_accel, top)
        else:
            p.rail_spd = max(p.rail_spd - 0.05, top)
        r.at(p.rail_t)
        p.rail_spd = min(p.rail_spd + r.slope_grav * ldy(p.rail_dir, r.pa), 2 * top)
        if lt(p.rail_spd, 0):
            p.rail_spd, p.rail_dir, p.rail_prev = -p.rail_spd, -p.rail_dir, None
    else:
        p.rail_spd = 0.2
    t0 = p.rail_t
    t1 = p.rail_t + p.rail_dir * p.rail_spd
    r.at(t1)
    p.rail_t, p.x, p.y = t1, f32(r.ride_x()), f32(r.ride_y())
    p.rail_od += p.rail_spd
    r.tr_head, r.tr_dir, r.tr_od = p.rail_t, p.rail_dir, p.rail_od
    if r.loop() and gt(r.grab_angle, 0) and not eq(p.rail_t, t0):
        r = loop_cross(p, r, t0, rails)
    p.hspd = ldx(p.rail_spd * p.rail_dir, r.pa)
    p.vspd = ldy(p.rail_spd * p.rail_dir, r.pa)
    p.xscale, p.iangle = p.rail_dir, r.pa
    p.timr += 1
    if gt(ldy(1, r.pa + 90), 0.01) and lt(p.rail_spd, r.stick_speed):
        grind_off(p)
        p.state = "normal"
        animate(p)
        return
    if p.timr > 5:
        p.timr = 0
    if (p.rail_dir > 0 and le(p.rail_t, r.len)) or (p.rail_dir < 0 and ge(p.rail_t, 0)):
        animate(p)
        return
    end_of_piece(p, r, top, rails)


SKY = -3000

SCENES = {
    # A U-shaped bowl; a ground pound at its bottom, moving right.
    "bowl": ([(200, SKY, -90, 180, 48, 1, {})], (248, SKY + 48 - 22 - 6 - 3, 2, 6, 1, "gp")),
    # The same bowl without acceleration and with a strong slope, caught on
    # its left side: downhill to the slope cap, up, reversals, a crawl.
    "swing": ([(200, SKY, -90, 180, 48, 1, {"rail_accel": 0, "slope_grav": 1, "top_speed": 2})],
              (214.06 + 0.0, SKY + 33.94 - 22 - 6 + 2, 1, 6, 1, "gp")),
    # A loop crossed at its bottom by a long straight rail; caught on the
    # loop's rising side, the rider crosses onto the straight rail and is
    # flung off its far end.
    "loop": ([(300, SKY, 180, 360, 48, 1, {}), (200, SKY + 96, 0, 0, 48, 12, {})],
             (300 - 41.5692, SKY + 72 - 22 - 6 + 2, 3, 6, 1, "gp")),
    # A flat straight arc rail level with a straight rail's grinder, handed
    # on 2 px past its end to a second one, which flings with lock 0.
    "line": ([(100, SKY, 0, 0, 48, 4, {}), (166, SKY, 0, 0, 48, 4, {})],
             (110, SKY - 22, 3, 0, 1, "transfer")),
    # The same with a lock on the second rail: the fling bumps the player.
    "line_lock": ([(100, SKY, 0, 0, 48, 4, {}), (166, SKY, 0, 0, 48, 4, {"lock": 20})],
                  (110, SKY - 22, 3, 0, 1, "transfer")),
    # Backwards off a rail's start: the run-out to -5.5, then the fling.
    "back": ([(100, SKY, 0, 0, 48, 4, {})], (130, SKY - 22, 3, 0, -1, "transfer")),
}


def main():
    name, frames = sys.argv[1], int(sys.argv[2])
    rail_layout, (x, y, hspd, vspd, xscale, catch) = SCENES[name]
    rails = [Rail(i, *laid) for i, laid in enumerate(rail_layout)]
    for r, laid in zip(rails, rail_layout):
        extra = " ".join(f"{k}={v}" for k, v in laid[6].items())
        print(f"rail {laid[0]} {laid[1]} {laid[2]} {laid[3]} {laid[4]} {laid[5]} {extra}".rstrip())
    print(f"player {x} {y} {hspd} {vspd} {xscale} {catch}")
    p = Player(x, y, hspd, vspd, xscale)
    if catch == "gp":
        caught = catch_ground_pound(p, rails)
    else:
        p.state = "grind"
        caught = catch_transfer(p, rails[0])
    if not caught:
        print("no catch")
        return
    print("caught %.6f %d %.6f %.6f %.6f %d" % (p.rail_t, p.rail_dir, p.rail_spd, p.x, p.y, p.torv_rail.index))
    for _ in range(frames):
        frame(p, rails)
        idx = p.torv_rail.index if p.torv_rail is not None else -1
        print("%.6f %.6f %d %.6f %.6f %.6f %.6f %.6f %d %s" %
              (p.rail_t, p.rail_spd, p.rail_dir, p.x, p.y, p.iangle, p.hspd, p.vspd, idx, p.state))
        if p.state != "grind_torv":
            break


if __name__ == "__main__":
    main()
