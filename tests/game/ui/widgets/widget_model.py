"""A model of the UI widgets' layout and easing, written from their rules.

  pack CAM_W CAM_H X Y W H ORIENTATION USED_SPACE HALIGN VALIGN  E...
      each E is "w,h,halign,valign"; prints "x y" of each element after
      pack_elements, one a line.
  ease TIME FPS OFFSET CHANNEL TICKS
      a widget whose trigger-in fires on its first Tick; prints, for each
      Tick, "phase xoff" after it. CHANNEL is Linear, LinearIn or LinearOut
      (0 to 1, 1 to 0, 0 to 1 along t).

Numbers compare as the scripts compare them: within 0.00001.
"""

import sys

EPS = 0.00001


def le(a, b):
    return a < b + EPS


def eq(a, b):
    return abs(a - b) <= EPS


def pack(args):
    cam_w, cam_h, x, y, w, h, orientation, used, halign, valign = map(float, args[:10])
    elements = [list(map(float, e.split(","))) for e in args[10:]]
    sx, sy = cam_w / 256, cam_h / 144
    cw = ch = dw = dh = 0.0
    row = col = False
    if eq(orientation, 0):
        dh = h * used
        row = True
        cw = sum(e[0] for e in elements)
        ch = max([0.0] + [e[1] for e in elements])
    if eq(orientation, 1):
        dw = w * used
        col = True
        ch = sum(e[1] for e in elements)
        cw = max([0.0] + [e[0] for e in elements])
    fw, fh = w - dw, h - dh
    ox = fw - cw if eq(halign, 2) else (fw - cw) * 0.5 if eq(halign, 1) else 0.0
    oy = fh - ch if eq(valign, 2) else (fh - ch) * 0.5 if eq(valign, 1) else 0.0
    for ew, eh, eha, eva in elements:
        ex = x + sx * (dw + ox)
        ey = y + sy * (dh + oy)
        if row:
            ox += ew
            if eq(eva, 1):
                ey += (ch - eh) / 2 * sy
            elif eq(eva, 2):
                ey += (ch - eh) * sy
        if col:
            oy += eh
            if eq(eha, 1):
                ex += (cw - ew) / 2 * sx
            elif eq(eha, 2):
                ex += (cw - ew) * sx
        print("%.6f %.6f" % (ex, ey))


def curve(channel, t):
    t = min(max(t, 0.0), 1.0)
    return 1.0 - t if channel == "LinearIn" else t


def ease(args):
    time, fps, offset = float(args[0]), float(args[1]), float(args[2])
    channel, ticks = args[3], int(args[4])
    phase, it, xoff, begun = 3, 0.0, offset, False
    for _ in range(ticks):
        if not begun:
            phase, begun, it = 0, True, 0.0
        if phase == 0:
            if le(it, 1) and time > EPS:
                incr = 1 / (time * fps)
                xoff = offset * curve(channel, it)
                it += incr
            else:
                it, phase = 0.0, 1
        print("%d %.6f" % (phase, xoff))


if __name__ == "__main__":
    {"pack": pack, "ease": ease}[sys.argv[1]](sys.argv[2:])
