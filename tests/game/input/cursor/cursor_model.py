#!/usr/bin/python3
"""A model of the Input library's coordinate-space transform and cursor,
written from their rules: a point goes from its space to its position (u, v)
across the area the space shows (the camera view turned about its centre by
the view angle, the GUI layer, the rectangle the application surface is drawn
in) and from there into the other space; the cursor's step moves it by the
cluster, pulls it towards its anchor, and holds it in its limit (a circle, a
rectangle, or the shown view or room less a margin, turned with the view).

Each argument is one case, its fields joined by commas; each output line is
"x y" for its case.
  t,x,y,from,to,vx,vy,vw,vh,angle,gw,gh,left,top,right,bottom
  l,x,y,type,a,b,c,d,views,vx,vy,vw,vh,angle,roomW,roomH
      type 1 boundary (a = margin), 2 rectangle (a..d = left, top, right,
      bottom), 3 circle (a, b = centre, c = radius)
  e,x,y,speed,dx,dy,strength,anchorX,anchorY,steps
"""

import math
import sys


def dsin(a):
    return math.sin(a * math.pi / 180)


def dcos(a):
    return math.cos(a * math.pi / 180)


def clamp(v, lo, hi):
    return min(hi, max(lo, v))


def transform(x, y, src, dst, vx, vy, vw, vh, a, gw, gh, left, top, right, bottom):
    if src == dst:
        return x, y
    w, h = right - left, bottom - top
    if src == 0:
        if a == 0:
            u, v = (x - vx) / vw, (y - vy) / vh
        else:
            cx, cy = vx + vw / 2, vy + vh / 2
            c, s = dcos(-a), dsin(-a)
            dx, dy = x - cx, y - cy
            u = (dx * c - dy * s + vw / 2) / vw
            v = (dx * s + dy * c + vh / 2) / vh
    elif src == 1:
        u, v = x / gw, y / gh
    else:
        u, v = (x - left) / w, (y - top) / h
    if dst == 0:
        if a == 0:
            return vw * u + vx, vh * v + vy
        cx, cy = vx + vw / 2, vy + vh / 2
        c, s = dcos(a), dsin(a)
        dx, dy = u * vw - vw / 2, v * vh - vh / 2
        return dx * c - dy * s + cx, dx * s + dy * c + cy
    if dst == 1:
        return u * gw, v * gh
    return w * u + left, h * v + top


def limit(x, y, kind, p, views, vx, vy, vw, vh, angle, room_w, room_h):
    if kind == 3:
        cx, cy, r = p[0], p[1], p[2]
        dx, dy = x - cx, y - cy
        dist = math.sqrt(dx * dx + dy * dy)
        if dist > 0.00001 and dist - r > 0.00001:
            k = r / dist
            return cx + dx * k, cy + dy * k
        return x, y
    if kind == 2:
        return clamp(x, p[0], p[2]), clamp(y, p[1], p[3])
    if kind == 1:
        m = p[0]
        if views:
            l, t = vx, vy
            r, b = l + vw - 1, t + vh - 1
            if angle != 0:
                cx, cy = (l + r) / 2, (t + b) / 2
                c, s = dcos(-angle), dsin(-angle)
                px, py = x - cx, y - cy
                rx = clamp(px * c - py * s, l + m - cx, r - m - cx)
                ry = clamp(px * s + py * c, t + m - cy, b - m - cy)
                return cx + rx * c + ry * s, cy - rx * s + ry * c
        else:
            l, t, r, b = 0, 0, room_w, room_h
        return clamp(x, l + m, r - m), clamp(y, t + m, b - m)
    return x, y


def elastic(x, y, speed, dx, dy, s, ax, ay, steps):
    for _ in range(steps):
        px, py = x, y
        x, y = x + speed * dx, y + speed * dy
        if s > 0.00001:
            x = x + (x - px) / s
            y = y + (y - py) / s
            x = x + (ax - x) * s
            y = y + (ay - y) * s
    return x, y


def main():
    for case in sys.argv[1:]:
        kind, *fields = case.split(",")
        f = [float(v) for v in fields]
        if kind == "t":
            out = transform(*f[:4], *f[4:])
        elif kind == "l":
            out = limit(f[0], f[1], int(f[2]), f[3:7], f[7] != 0, *f[8:])
        else:
            out = elastic(*f[:8], int(f[8]))
        print("%.17g %.17g" % out)


main()
