#!/usr/bin/env python3
"""A model of the windblown-particles effect's step with its default values:
the region, the force grid, the blowers, the particles and their trails.

Input (one file, argument 1): a line "fps F sprite W H N", then one line per
call "call K R" followed by R lines "view x y w h" (the visible views in
index order), then the random draws the game made, one per line:
"draw NAME ARG... RESULT". A draw is taken in call order; its name and
arguments must be the ones the model asks for, its result is the one used.

Output: per call one line "L ..." of the light state; every 20th call and
the last one also a line "S ..." of the whole state.
"""
import math
import sys

EPS = 0.00001


def lt(a, b):
    return b - a > EPS


def gt(a, b):
    return a - b > EPS


def le(a, b):
    return not gt(a, b)


def ge(a, b):
    return not lt(a, b)


def eq(a, b):
    return abs(a - b) <= EPS


def fmod(a, b):
    return math.fmod(a, b)


def frac(a):
    return a - math.trunc(a)


class Draws:
    def __init__(self, lines):
        self.lines = lines
        self.at = 0

    def take(self, name, *args):
        if self.at >= len(self.lines):
            raise SystemExit("the game made fewer draws than the model asks for (%s)" % name)
        words = self.lines[self.at].split()
        self.at += 1
        if words[0] != name:
            raise SystemExit("draw %d: the game drew %s, the model asks for %s" % (self.at, words[0], name))
        got = [float(w) for w in words[1:-1]]
        if len(got) != len(args) or any(abs(g - a) > 1e-9 * max(1.0, abs(a)) for g, a in zip(got, args)):
            raise SystemExit("draw %d %s: arguments %r, the model's %r" % (self.at, name, got, list(args)))
        return float(words[-1])


class P:
    pass


def main():
    text = open(sys.argv[1]).read().split("\n")
    head = text[0].split()
    fps, sprw, sprh, subimages = float(head[1]), float(head[3]), float(head[4]), float(head[5])
    calls = []
    draws = []
    i = 1
    while i < len(text):
        words = text[i].split()
        i += 1
        if not words:
            continue
        if words[0] == "call":
            rects = []
            for _ in range(int(words[2])):
                v = text[i].split()
                i += 1
                rects.append([float(x) for x in v[1:]])
            calls.append(rects)
        elif words[0] == "draw":
            draws.append(" ".join(words[1:]))
    rnd = Draws(draws)

    def random_range(a, b):
        return rnd.take("random_range", a, b)

    def random(a):
        return rnd.take("random", a)

    def irandom_range(a, b):
        return rnd.take("irandom_range", a, b)

    # Defaults.
    num_particles_p, spawn_time, warmup = 100.0, 100.0, 0.0
    mass_min, mass_max, start_scale, end_scale = 0.005, 0.01, 0.25, 0.25
    trail_chance, trail_life_min, trail_life_max = 20.0, 0.1, 0.5
    thick_min, thick_max, min_seg = 0.25, 1.0, 20.0
    gsx_p, gsy_p, wind_x, wind_y = 8.0, 8.0, -4.0, -1.0
    num_blowers_p = 3.0
    air_density, dragcoeff, grav = 0.01, 1.0, 100.0
    camvec = -1.0
    margin = 1.0

    e = P()
    e.frame = 0.0
    e.particles = []
    e.blowers = []
    e.trails = []
    e.num_particles = e.num_blowers = e.num_trails = 0
    e.gsx = e.gsy = -1.0
    e.grid = None
    e.gcx = e.gcy = 0.0
    e.offx = e.offy = 0.0
    e.lastcx = e.lastcy = 0.0
    e.timer = 0.0
    e.trail_sq = min_seg * min_seg

    def spawn_blower(minx, maxx, miny, maxy):
        b = P()
        b.velx = (maxx - minx) * random_range(0.2, 0.5)
        b.posy = random_range(miny, maxy)
        b.size = random_range(0.2, 0.6) * (maxx - minx)
        b.rotspeed = random_range(-180 / 180 * 3.141592653589793, 180 / 180 * 3.141592653589793)
        b.rot = random_range(0, 6.283185307179586)
        b.force = random_range(5, 15)
        if lt(random(100), 50):
            b.velx = -b.velx
        b.posx = maxx + b.size if lt(b.velx, 0) else minx - b.size
        b.vecx = b.vecy = 0.0
        return b

    def spawn_trail(life_s, thickness):
        t = P()
        t.tail = 0.0
        t.head = 0.0
        t.lifetime = life_s * fps
        t.total = float(math.ceil(t.lifetime) + 1)
        t.halfwidth = random_range(thick_min, thick_max) * thickness * 0.5
        t.num_segs = 0.0
        n = int(t.total)
        t.posx = [0.0] * n
        t.posy = [0.0] * n
        t.p1x = [0.0] * n
        t.p1y = [0.0] * n
        t.p2x = [0.0] * n
        t.p2y = [0.0] * n
        t.frm = [0.0] * n
        t.alphascale = 1.0
        random_range(0, 1)
        if len(e.trails) <= e.num_trails:
            e.trails.append(None)
        e.trails[e.num_trails] = t
        e.num_trails += 1
        return t

    def add_segment(t, x, y):
        n = t.total
        if lt(n, 2):
            return
        ni = int(n)
        if eq(t.num_segs, 0):
            h = int(t.head)
            for s in (h, (h + 1) % ni):
                t.posx[s], t.posy[s], t.frm[s] = x, y, e.frame
                t.p1x[s] = t.p1y[s] = t.p2x[s] = t.p2y[s] = 0.0
            t.head = float((h + 2) % ni)
            t.num_segs = 2.0
            return
        c = int(fmod(t.head + n - 1, n))
        t.posx[c], t.posy[c], t.frm[c] = x, y, e.frame
        q = int(fmod(c + n - 1, n))
        dx, dy = x - t.posx[q], y - t.posy[q]
        d = dx * dx + dy * dy
        ox, oy = t.halfwidth, 0.0
        if gt(d, 0):
            length = math.sqrt(d)
            ox = -(dy / length) * t.halfwidth
            oy = (dx / length) * t.halfwidth
        t.p1x[c], t.p1y[c], t.p2x[c], t.p2y[c] = x - ox, y - oy, x + ox, y + oy
        if eq(t.num_segs, 2):
            t.p1x[q], t.p1y[q] = t.posx[q] - ox, t.posy[q] - oy
            t.p2x[q], t.p2y[q] = t.posx[q] + ox, t.posy[q] + oy
        if ge(d, e.trail_sq):
            h = int(t.head)
            t.posx[h], t.posy[h], t.frm[h] = x, y, e.frame
            t.p1x[h], t.p1y[h], t.p2x[h], t.p2y[h] = x - ox, y - oy, x + ox, y + oy
            head = float((h + 1) % ni)
            t.head = head
            if eq(head, t.tail):
                t.tail = fmod(t.tail + 1, n)
            else:
                t.num_segs += 1

    def update_trails():
        i = 0
        while i < e.num_trails:
            t = e.trails[i]
            dead = e.frame - t.lifetime
            n = t.total
            tail = t.tail
            if eq(t.head, tail):
                e.trails[i] = e.trails[e.num_trails - 1]
                e.num_trails -= 1
                continue
            nxt = fmod(tail + 1, n)
            while not eq(nxt, t.head) and lt(t.frm[int(nxt)], dead):
                tail = nxt
                nxt = fmod(nxt + 1, n)
                t.num_segs -= 1
            newest = int(fmod(t.head + n - 1, n))
            if lt(t.frm[newest], dead):
                e.trails[i] = e.trails[e.num_trails - 1]
                e.num_trails -= 1
                continue
            t.tail = tail
            i += 1

    def setup_particle(sminx, smaxx, sminy, smaxy, weights, cx, cy, vvx, vvy, anywhere, scomp):
        p = P()
        p.velx = random_range(-100, 100)
        p.vely = random_range(-100, 100)
        p.rot = random_range(0, 360)
        p.rotspeed = random_range(-360, 360)
        p.subimage = irandom_range(0, subimages - 1)
        p.mass = max(random_range(mass_min, mass_max), 0.00001)
        p.lifetime = max(random_range(100, 100) * fps, 1)
        p.spawnframe = e.frame
        if anywhere:
            p.posx = random_range(sminx, smaxx)
            p.posy = random_range(sminy, smaxy)
            p.lastposx, p.lastposy = p.posx, p.posy
        else:
            r = random_range(0, 0.9999)
            k = 0
            r -= weights[0]
            while gt(r, 0) and k < 7:
                k += 1
                r -= weights[k]
            p.posx = random_range(sminx[k], smaxx[k])
            p.posy = random_range(sminy[k], smaxy[k])
            p.lastposx, p.lastposy = p.posx, p.posy
            rvx, rvy = p.velx - vvx, p.vely - vvy
            px, py = p.posx, p.posy
            if (lt(px, smaxx[0]) and lt(rvx, 0)) or (gt(px, sminx[2]) and gt(rvx, 0)):
                p.posx = cx + (cx - px)
            if (lt(py, smaxy[0]) and lt(rvy, 0)) or (gt(py, sminy[5]) and gt(rvy, 0)):
                p.posy = cy + (cy - py)
        random_range(0, 1)
        p.trail = None
        if lt(random(100), trail_chance):
            thickness = min(sprw, sprh) * p.mass * start_scale * scomp
            p.trail = spawn_trail(random_range(trail_life_min, trail_life_max), thickness)
            add_segment(p.trail, p.posx, p.posy)
        return p

    out = []
    for call, rects in enumerate(calls):
        dt = 1 / fps
        minx = miny = maxx = maxy = 0.0
        for k, (x, y, w, h) in enumerate(rects):
            if k == 0:
                minx, miny, maxx, maxy = x, y, x + w, y + h
            else:
                minx, miny = min(minx, x), min(miny, y)
                maxx, maxy = max(maxx, x + w), max(maxy, y + h)
        cx, cy = (minx + maxx) / 2, (miny + maxy) / 2
        if eq(e.frame, 0):
            e.lastcx, e.lastcy = cx, cy
        vvx, vvy = (cx - e.lastcx) / dt, (cy - e.lastcy) / dt
        e.lastcx, e.lastcy = cx, cy
        gsx, gsy = float(math.floor(gsx_p)), float(math.floor(gsy_p))
        cw = (maxx - minx) / (gsx - margin * 2)
        ch = (maxy - miny) / (gsy - margin * 2)
        if not eq(e.gsx, gsx) or not eq(e.gsy, gsy):
            e.gsx, e.gsy = gsx, gsy
            e.grid = [0.0] * int(gsx * gsy * 2)
            e.gcx, e.gcy = cx, cy
        for axis in (0, 1):
            centre = cx if axis == 0 else cy
            gc = e.gcx if axis == 0 else e.gcy
            off = e.offx if axis == 0 else e.offy
            size = e.gsx if axis == 0 else e.gsy
            cell = cw if axis == 0 else ch
            shift = float(math.floor((centre - gc) / cell))
            if gt(shift, 0):
                off = fmod(off + shift, size)
                gc += shift * cell
            elif lt(shift, 0):
                s = fmod(-shift, size)
                off = fmod(off + size - s, size)
                gc += shift * cell
            if axis == 0:
                e.gcx, e.offx = gc, off
            else:
                e.gcy, e.offy = gc, off
        gminx = e.gcx - e.gsx * cw * 0.5
        gminy = e.gcy - e.gsy * ch * 0.5
        wanted_b = math.floor(num_blowers_p)
        if e.num_blowers < wanted_b:
            while len(e.blowers) < wanted_b:
                e.blowers.append(None)
            for k in range(e.num_blowers, wanted_b):
                e.blowers[k] = spawn_blower(minx, maxx, miny, maxy)
            e.num_blowers = wanted_b
        k = 0
        while k < e.num_blowers:
            b = e.blowers[k]
            b.posx += (b.velx - vvx * camvec) * dt
            b.rot += b.rotspeed * dt
            leaving = ((lt(b.velx, 0) and lt(b.posx + b.size, minx)) or (gt(b.velx, 0) and gt(b.posx - b.size, maxx))
                       or lt(b.posy + b.size, miny) or gt(b.posy - b.size, maxy))
            if leaving and e.num_blowers > wanted_b:
                e.blowers[k] = e.blowers[e.num_blowers - 1]
                e.num_blowers -= 1
            elif leaving:
                e.blowers[k] = spawn_blower(minx, maxx, miny, maxy)
                k += 1
            else:
                k += 1
        for k in range(e.num_blowers):
            b = e.blowers[k]
            b.vecx = math.sin(b.rot) * b.force
            b.vecy = math.cos(b.rot) * b.force
        sx, sy = int(e.gsx), int(e.gsy)
        for j in range(sy - 1, -1, -1):
            for kk in range(sx):
                wx, wy = gminx + kk * cw, gminy + j * ch
                fx, fy = wind_x, wind_y
                for n in range(e.num_blowers):
                    b = e.blowers[n]
                    dx, dy = b.posx - wx, b.posy - wy
                    d2 = dx * dx + dy * dy
                    if lt(d2, b.size * b.size):
                        fall = 1 - math.sqrt(d2) / b.size
                        fx += b.vecx * fall
                        fy += b.vecy * fall
                c = int(fmod(kk + e.offx, e.gsx))
                r = int(fmod(j + e.offy, e.gsy))
                e.grid[(r * sx + c) * 2] = fx
                e.grid[(r * sx + c) * 2 + 1] = fy
        e.trail_sq = min_seg * min_seg
        heaviest = max(mass_min, mass_max)
        scomp = 1 / heaviest if not eq(heaviest, 0) else 1.0
        mss = max(0.0, max(sprw, sprh) * max(start_scale, end_scale))
        bp = max(0.001, 0.25)
        bx, by = (maxx - minx) * bp, (maxy - miny) * bp
        ex = [minx - bx - mss, minx - mss, maxx + mss, maxx + bx + mss]
        ey = [miny - by - mss, miny - mss, maxy + mss, maxy + by + mss]
        colr = [0, 1, 2, 0, 2, 0, 1, 2]
        rowr = [0, 0, 0, 1, 1, 2, 2, 2]
        rminx = [ex[colr[n]] for n in range(8)]
        rmaxx = [ex[colr[n] + 1] for n in range(8)]
        rminy = [ey[rowr[n]] for n in range(8)]
        rmaxy = [ey[rowr[n] + 1] for n in range(8)]
        areas = [(rmaxx[n] - rminx[n]) * (rmaxy[n] - rminy[n]) for n in range(8)]
        total = 0.0
        for a in areas:
            total += a
        weights = [a / total for a in areas]
        while True:
            update_trails()
            wanted = math.floor(num_particles_p)

            def setup():
                return setup_particle(rminx, rmaxx, rminy, rmaxy, weights, cx, cy, vvx, vvy, False, scomp)

            if e.num_particles < wanted:
                target = wanted
                e.timer += dt
                interval = spawn_time / 1000
                target = min(target, e.num_particles + math.floor(e.timer / interval))
                e.timer = fmod(e.timer, interval)
                while len(e.particles) < target:
                    e.particles.append(None)
                for k in range(e.num_particles, target):
                    e.particles[k] = setup()
                e.num_particles = target
            drag_k = air_density * dragcoeff * 0.5
            skip = float(math.floor(1 + 1))
            k = 0
            while k < e.num_particles:
                p = e.particles[k]
                respawn = False
                if le(p.spawnframe + p.lifetime, e.frame):
                    respawn = True
                elif not eq(fmod(e.frame + k, skip), 0):
                    p.lastposx, p.lastposy = p.posx, p.posy
                    p.posx += p.velx * dt
                    p.posy += p.vely * dt
                    if p.trail is not None:
                        add_segment(p.trail, p.posx, p.posy)
                    p.rot += p.rotspeed * dt
                    k += 1
                    continue
                else:
                    cellx = (p.posx - gminx) / cw
                    celly = (p.posy - gminy) / ch
                    fx_, fy_ = frac(cellx), frac(celly)
                    cellx, celly = float(math.floor(cellx)), float(math.floor(celly))
                    cellx = fmod(cellx + e.offx, e.gsx)
                    celly = fmod(celly + e.offy, e.gsy)
                    if lt(cellx, 0):
                        cellx += e.gsx
                    if lt(celly, 0):
                        celly += e.gsy
                    x0 = cellx
                    x1 = fmod(cellx + 1, e.gsx)
                    row0 = celly * e.gsx
                    row1 = fmod(celly + 1, e.gsy) * e.gsx
                    idx = [int((row0 + x0) * 2), int((row0 + x1) * 2), int((row1 + x0) * 2), int((row1 + x1) * 2)]

                    def bil(c):
                        f00, f10, f01, f11 = (e.grid[n + c] for n in idx)
                        upper = (f10 - f00) * fx_ + f00
                        lower = (f11 - f01) * fx_ + f01
                        return (lower - upper) * fy_ + upper

                    forcex, forcey = bil(0), bil(1)
                    m = p.mass
                    vx, vy = p.velx, p.vely
                    vx += forcex / m * dt
                    vy += forcey / m * dt
                    vy += grav * dt
                    dragx = drag_k * m * (vx * vx)
                    dragy = drag_k * m * (vy * vy)
                    if gt(vx, 0):
                        dragx = -dragx
                    if gt(vy, 0):
                        dragy = -dragy
                    vx += dragx / m * dt
                    vy += dragy / m * dt
                    p.velx, p.vely = vx, vy
                    p.lastposx, p.lastposy = p.posx, p.posy
                    p.posx += vx * dt
                    p.posy += vy * dt
                    rvx, rvy = vx - vvx, vy - vvy
                    respawn = ((lt(rvx, 0) and lt(p.posx + mss, minx)) or (gt(rvx, 0) and gt(p.posx - mss, maxx))
                               or (lt(rvy, 0) and lt(p.posy + mss, miny)) or (gt(rvy, 0) and gt(p.posy - mss, maxy)))
                if respawn and e.num_particles > wanted:
                    e.particles[k] = e.particles[e.num_particles - 1]
                    e.num_particles -= 1
                elif respawn:
                    e.particles[k] = setup()
                    k += 1
                else:
                    if p.trail is not None:
                        add_segment(p.trail, p.posx, p.posy)
                    p.rot += p.rotspeed * dt
                    k += 1
            e.frame += 1
            if not le(e.frame, warmup):
                break

        light = [e.frame, minx, maxx, miny, maxy, cx, cy, e.gcx, e.gcy, e.offx, e.offy, e.num_blowers,
                 e.num_particles, e.num_trails, e.timer, scomp]
        out.append("L " + " ".join(repr(float(v)) for v in light))
        if call % 20 == 19 or call == len(calls) - 1:
            full = list(e.grid)
            for b in e.blowers[:e.num_blowers]:
                full += [b.posx, b.posy, b.size, b.rot, b.rotspeed, b.force, b.velx, b.vecx, b.vecy]
            for p in e.particles[:e.num_particles]:
                full += [p.posx, p.posy, p.lastposx, p.lastposy, p.velx, p.vely, p.rot, p.rotspeed, p.mass,
                         p.lifetime, p.spawnframe, p.subimage, 0 if p.trail is None else 1]
            for t in e.trails[:e.num_trails]:
                full += [t.tail, t.head, t.num_segs, t.total, t.lifetime, t.halfwidth]
                full += t.posx + t.posy + t.p1x + t.p1y + t.p2x + t.p2y + t.frm
            out.append("S " + " ".join(repr(float(v)) for v in full))
    if rnd.at != len(rnd.lines):
        out.append("X the game made %d draws more than the model asks for" % (len(rnd.lines) - rnd.at))
    print("\n".join(out))


main()
