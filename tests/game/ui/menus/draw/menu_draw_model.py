#!/usr/bin/env python3
"""An independent model of the menus' text effects and prompt row.

fx <calls...>: one argument a call, "<selected name>,<focus 0|1>,<current_time>";
    prints per call "restart sound splat_t scale selected_colour".
scales <n>: the splat's scale on frames 1..n after a restart.
place <cam_x cam_y cam_w cam_h w_orig h_orig sx sy font cancel_label_w accept_label_w
       cancel_frame_h accept_frame_h> <cancel bbox l t r b | - - - -> <accept bbox | - - - ->:
    the prompt row's "cancel_posx cancel_posy accept_posx accept_posy cancel_icon_x
    cancel_icon_y accept_icon_x accept_icon_y" ("-" for an icon without a sprite).
"""

import math
import sys

WHITE = 16777215
PINK = 13533951


def scale(t):
    if t < 5:
        return t / 5
    u = t - 5
    return 1 + 0.5 * math.exp(-0.3 * u) * math.cos(1.1 * u)


def fx(lines):
    sel_prev = ""
    focus_prev = False
    t = 0
    for line in lines:
        name, focus, now = line.split(",")
        focus = focus == "1"
        now = float(now)
        restart = sound = False
        if name != sel_prev:
            sound = True
            sel_prev = name
            t = 0
        if focus and not focus_prev:
            t = 0
        focus_prev = focus
        if t == 0:
            restart = True
        t += 1
        colour = PINK
        if focus and (int(now) // 120) % 2 == 0:
            colour = WHITE
        print(int(restart), int(sound), t, repr(scale(t)), colour)


def place(a):
    (cam_x, cam_y, cam_w, cam_h, w_orig, h_orig, sx, sy, font, cancel_w_label, accept_w_label,
     cancel_frame_h, accept_frame_h) = a[:13]
    cancel_box = a[13:17]  # left top right bottom, or "-" for no sprite
    accept_box = a[17:21]
    f = float
    cam_x, cam_y, cam_w, cam_h, w_orig, h_orig, sx, sy = map(f, (cam_x, cam_y, cam_w, cam_h, w_orig, h_orig, sx, sy))
    cw, aw, cfh, afh = map(f, (cancel_w_label, accept_w_label, cancel_frame_h, accept_frame_h))
    xh = 5 if font in ("fnt_small_shadow", "fnt_small_shadow_jp") else 0
    has_c = cancel_box[0] != "-"
    has_a = accept_box[0] != "-"
    cl, ct, cr, cb = map(f, cancel_box) if has_c else (0, 0, -1, -1)
    al, at, ar, ab = map(f, accept_box) if has_a else (0, 0, -1, -1)
    base_left = cam_x + (cam_w - w_orig) / 2
    left = base_left + 16
    right = base_left + w_orig - 16
    bottom = cam_y + (cam_h - h_orig) / 2 + h_orig
    c_w = cr - cl + 1 if has_c else 0
    c_h = cb - ct + 1 if has_c else 0
    a_h = ab - at + 1 if has_a else 0
    band = max(c_h, a_h)
    if band <= 0:
        band = 16
    mid = bottom - 3 - band / 2
    # Where each label and icon box lies in the room.
    cancel_label_right = right - c_w - (4 if has_c else 0)
    cancel_posx = cancel_label_right - cw / 2 - sx
    cancel_posy = mid + xh - cfh / 2 - sy
    accept_posx = left + aw / 2 - sx
    accept_posy = mid + xh - afh / 2 - sy
    out = [cancel_posx, cancel_posy, accept_posx, accept_posy]
    # The icons' boxes: the cancel box ends at right, the accept box starts
    # 4 pixels after the accept label, both centred on mid.
    if has_c:
        out += [right - c_w - cl, mid - c_h / 2 - ct]
    else:
        out += ["-", "-"]
    if has_a:
        out += [left + aw + 4 - al, mid - a_h / 2 - at]
    else:
        out += ["-", "-"]
    print(" ".join(x if isinstance(x, str) else repr(x) for x in out))


def main():
    cmd, args = sys.argv[1], sys.argv[2:]
    if cmd == "fx":
        fx(args)
    elif cmd == "scales":
        print(" ".join("%.4f" % scale(t) for t in range(1, int(args[0]) + 1)))
    elif cmd == "place":
        place(args)


if __name__ == "__main__":
    main()
