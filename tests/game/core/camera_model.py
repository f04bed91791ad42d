"""An independent model of the game manager's camera, written from its
description: each step the dead zones return to their defaults and the
markers are placed around the view; the followed target's movement of the
step shifts the dead zones by the cube of its speed (at most 32 pixels); in
the follow modes the target position comes from the distance between the
target's box and the markers (side scroll moves the horizontal target by 0.8
on its own); in the look-at modes it is the current look-at position, eased
by 0.35; the targets are clamped to the room and the view moves by lerp.

Input (a JSON file, the last argument): the start values, the room size, whether instance
positions are whole pixels, and per step the target's position, the
hit-stop to set before the step and the stack operation before the step;
the state pushed before the first step.
Output: one line per step, "cam_x cam_y" with six decimals.
"""

import json
import math
import struct
import sys

FOLLOW, SIDE_SCROLL, FIXED, LOOK_AT = 0, 1, 2, 3


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def lerp(a, b, t):
    return a + (b - a) * t


def clamp(v, lo, hi):
    return max(lo, min(v, hi)) if lo <= hi else hi


def sign(v):
    return (v > 0) - (v < 0)


def main():
    with open(sys.argv[-1]) as f:
        s = json.load(f)
    whole = s["whole_pixel"]
    cam = {"x": s["cam_x"], "y": s["cam_y"], "xtar": s["cam_xtar"], "ytar": s["cam_ytar"]}
    cam_w, cam_h = 256.0, 144.0
    room_w, room_h = s["room_width"], s["room_height"]
    default_pos = {"x": s["start_x"], "y": s["start_y"]}
    states = []   # {"mode", "target"}: "target" true for the test's instance
    looks = []
    dz = {}
    mark = {"h": {}, "v": {}}
    pause = s["pause_frames"]
    tx, ty = s["target_x"], s["target_y"]

    def place_sizes():
        mark["h"]["x"] = f32(cam["x"] + cam_w / 2 - dz["l"])
        mark["h"]["xs"] = f32((dz["l"] + dz["r"]) / 16)
        mark["h"]["ys"] = f32(cam_h / 16)
        mark["v"]["y"] = f32(cam["y"] + cam_h / 2 - dz["t"])
        mark["v"]["xs"] = f32(cam_w / 16)
        mark["v"]["ys"] = f32((dz["t"] + dz["b"]) / 16)

    def revert():
        dz.update(l=16.0, r=16.0, t=0.0, b=24.0)
        mark["h"]["y"] = f32(cam["y"])
        mark["v"]["x"] = f32(cam["x"])
        place_sizes()

    def box(m):
        x, y = m["x"], m["y"]
        if whole:
            x, y = float(round(x)), float(round(y))
            return (x, y, x + math.ceil(16 * m["xs"]), y + math.ceil(16 * m["ys"]))
        return (f32(x), f32(y), f32(x + 16 * m["xs"]), f32(y + 16 * m["ys"]))

    def gap(px, py, m):
        if whole:
            px, py = float(round(px)), float(round(py))
        left, top, right, bottom = box(m)
        dx = max(0.0, left - px, px - right)
        dy = max(0.0, top - py, py - bottom)
        return math.sqrt(dx * dx + dy * dy)

    def current():
        st = states[-1] if states else {"mode": FOLLOW, "target": False}
        look = looks[-1] if looks else default_pos
        if st["mode"] == LOOK_AT:
            st["target"] = False
        return st, look

    def push(mode, target):
        revert()
        old = states[-1] if states else {"mode": FOLLOW}
        states.append({"mode": mode, "target": target})
        if old["mode"] == LOOK_AT and mode == FOLLOW:
            cam["xtar"] += cam_w / 2
            cam["ytar"] += cam_h / 2

    def pop():
        revert()
        st = states.pop() if states else {"mode": FOLLOW}
        if st["mode"] == LOOK_AT:
            revert()
            if looks:
                looks.pop()

    # The state pushed before the first step: the test's target followed.
    push(s["first"]["mode"], True)
    out = []
    for step in s["steps"]:
        op = step.get("op")
        if op == "push":
            push(step["mode"], True)
        elif op == "pop":
            pop()
        elif op == "lookat":
            looks.append({"x": step["x"], "y": step["y"]})
            cam["xtar"], cam["ytar"] = step["x"], step["y"]
            push(LOOK_AT, False)
        if "pause" in step:
            pause = step["pause"]
        # The step: dead zones back, the target moves, the hit-stop counts.
        revert()
        px, py = tx, ty
        tx, ty = f32(step["x"]), f32(step["y"])
        pause -= 1
        st, look = current()
        sx = sy = 0.0
        if st["mode"] in (FOLLOW, SIDE_SCROLL):
            if st["target"]:
                if pause < 0:
                    sx, sy = tx - px, ty - py
                    mx = clamp((-sx) ** 3, -32, 32)
                    my = clamp((-sy) ** 3, -32, 32)
                    dz["l"] += -mx
                    dz["r"] += mx
                    dz["t"] += -my
                    dz["b"] += my
                    place_sizes()
                if st["mode"] == FOLLOW:
                    cam["xtar"] = cam["x"] - gap(tx, ty, mark["h"]) * sign(mark["h"]["x"] - tx)
                else:
                    cam["xtar"] += 0.8
                cam["ytar"] = cam["y"] - gap(tx, ty, mark["v"]) * sign(mark["v"]["y"] - ty)
            sx = min(sx, 1)
        elif st["mode"] in (FIXED, LOOK_AT):
            sx = sy = 0.35
            cam["xtar"], cam["ytar"] = look["x"], look["y"]
        cam["xtar"] = clamp(cam["xtar"], 0, room_w - cam_w)
        cam["x"] = lerp(cam["x"], cam["xtar"], min(sx, 1))
        cam["ytar"] = clamp(cam["ytar"], 0, room_h - cam_h)
        cam["y"] = lerp(cam["y"], cam["ytar"], min(sy, 1))
        out.append("%.6f %.6f" % (cam["x"], cam["y"]))
    print("\n".join(out))


main()
