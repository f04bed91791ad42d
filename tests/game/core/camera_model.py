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

Imported, its Camera is the step that models of what acts on the camera
(the camera zones) build on: they run their callbacks inside the step and
give the followed target's rates.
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


class Camera:
    """The manager's camera between steps: its position and targets, the
    state and look-at stacks, the dead zones and their markers, the
    hit-stop count and the followed target's position."""

    def __init__(self, s):
        self.whole = s["whole_pixel"]
        self.cam = {"x": s["cam_x"], "y": s["cam_y"], "xtar": s["cam_xtar"], "ytar": s["cam_ytar"]}
        self.cam["x_prev"] = s.get("cam_x_prev", s["cam_x"])
        self.cam["y_prev"] = s.get("cam_y_prev", s["cam_y"])
        self.cam_w, self.cam_h = 256.0, 144.0
        self.room_w, self.room_h = s["room_width"], s["room_height"]
        self.default_pos = {"x": s["start_x"], "y": s["start_y"]}
        self.states = []   # {"mode", "target"}: "target" true for the test's instance
        self.looks = []
        self.dz = {}
        self.mark = {"h": {}, "v": {}}
        self.pause = s["pause_frames"]
        self.tx, self.ty = s["target_x"], s["target_y"]
        self.px, self.py = self.tx, self.ty
        # The followed target's rates for its movement, when it has them;
        # without, the movement itself is the rate.
        self.rates = None

    def place_sizes(self):
        cam, dz, mark = self.cam, self.dz, self.mark
        mark["h"]["x"] = f32(cam["x"] + self.cam_w / 2 - dz["l"])
        mark["h"]["xs"] = f32((dz["l"] + dz["r"]) / 16)
        mark["h"]["ys"] = f32(self.cam_h / 16)
        mark["v"]["y"] = f32(cam["y"] + self.cam_h / 2 - dz["t"])
        mark["v"]["xs"] = f32(self.cam_w / 16)
        mark["v"]["ys"] = f32((dz["t"] + dz["b"]) / 16)

    def revert(self):
        self.dz.update(l=16.0, r=16.0, t=0.0, b=24.0)
        self.mark["h"]["y"] = f32(self.cam["y"])
        self.mark["v"]["x"] = f32(self.cam["x"])
        self.place_sizes()

    def shift(self, l, r, t, b):
        self.dz["l"] += l
        self.dz["r"] += r
        self.dz["t"] += t
        self.dz["b"] += b
        self.place_sizes()

    def box(self, m):
        # A negative size (margins that cross, as a zone can make them)
        # flips the marker's box to the other side of its origin.
        x, y = m["x"], m["y"]
        w, h = 16 * m["xs"], 16 * m["ys"]
        x0, x1, y0, y1 = min(0.0, w), max(0.0, w), min(0.0, h), max(0.0, h)
        if self.whole:
            x, y = float(round(x)), float(round(y))
            return (x + math.floor(x0), y + math.floor(y0), x + math.ceil(x1), y + math.ceil(y1))
        return (f32(x + x0), f32(y + y0), f32(x + x1), f32(y + y1))

    def gap(self, px, py, m):
        if self.whole:
            px, py = float(round(px)), float(round(py))
        left, top, right, bottom = self.box(m)
        dx = max(0.0, left - px, px - right)
        dy = max(0.0, top - py, py - bottom)
        return math.sqrt(dx * dx + dy * dy)

    def current(self):
        st = self.states[-1] if self.states else {"mode": FOLLOW, "target": False}
        look = self.looks[-1] if self.looks else self.default_pos
        if st["mode"] == LOOK_AT:
            st["target"] = False
        return st, look

    def push(self, mode, target):
        self.revert()
        old = self.states[-1] if self.states else {"mode": FOLLOW}
        state = {"mode": mode, "target": target}
        self.states.append(state)
        if old["mode"] == LOOK_AT and mode == FOLLOW:
            self.cam["xtar"] += self.cam_w / 2
            self.cam["ytar"] += self.cam_h / 2
        return state

    def pop(self):
        self.revert()
        st = self.states.pop() if self.states else {"mode": FOLLOW}
        if st["mode"] == LOOK_AT:
            self.revert()
            if self.looks:
                self.looks.pop()

    def push_lookat(self, x, y):
        """The look-at point and its state; both returned."""
        look = {"x": x, "y": y}
        self.looks.append(look)
        self.cam["xtar"], self.cam["ytar"] = x, y
        return look, self.push(LOOK_AT, False)

    def step(self, x, y, callbacks=None):
        """One step: the dead zones back, the target moves to (x, y), the
        queued callbacks run (they see the hit-stop before its count), the
        hit-stop counts, and the camera moves."""
        cam = self.cam
        self.revert()
        self.px, self.py = self.tx, self.ty
        self.tx, self.ty = f32(x), f32(y)
        tx, ty = self.tx, self.ty
        if callbacks:
            callbacks()
        self.pause -= 1
        st, look = self.current()
        sx = sy = 0.0
        if st["mode"] in (FOLLOW, SIDE_SCROLL):
            if st["target"]:
                if self.pause < 0:
                    sx, sy = tx - self.px, ty - self.py
                    mx = clamp((-sx) ** 3, -32, 32)
                    my = clamp((-sy) ** 3, -32, 32)
                    self.shift(-mx, mx, -my, my)
                if st["mode"] == FOLLOW:
                    cam["xtar"] = cam["x"] - self.gap(tx, ty, self.mark["h"]) * sign(self.mark["h"]["x"] - tx)
                else:
                    cam["xtar"] += 0.8
                cam["ytar"] = cam["y"] - self.gap(tx, ty, self.mark["v"]) * sign(self.mark["v"]["y"] - ty)
                if self.rates:
                    sx, sy = self.rates(sx, sy)
            sx = min(sx, 1)
        elif st["mode"] in (FIXED, LOOK_AT):
            sx = sy = 0.35
            cam["xtar"], cam["ytar"] = look["x"], look["y"]
        cam["x_prev"], cam["y_prev"] = cam["x"], cam["y"]
        cam["xtar"] = clamp(cam["xtar"], 0, self.room_w - self.cam_w)
        # A negative rate (a target without its own rates moving left or
        # up) would move the view away from its target: the view waits.
        cam["x"] = lerp(cam["x"], cam["xtar"], clamp(sx, 0, 1))
        cam["ytar"] = clamp(cam["ytar"], 0, self.room_h - self.cam_h)
        cam["y"] = lerp(cam["y"], cam["ytar"], clamp(sy, 0, 1))
        return "%.6f %.6f" % (cam["x"], cam["y"])


def main():
    with open(sys.argv[-1]) as f:
        s = json.load(f)
    camera = Camera(s)
    # The state pushed before the first step: the test's target followed.
    camera.push(s["first"]["mode"], True)
    out = []
    for step in s["steps"]:
        op = step.get("op")
        if op == "push":
            camera.push(step["mode"], True)
        elif op == "pop":
            camera.pop()
        elif op == "lookat":
            camera.push_lookat(step["x"], step["y"])
        if "pause" in step:
            camera.pause = step["pause"]
        out.append(camera.step(step["x"], step["y"]))
    print("\n".join(out))


if __name__ == "__main__":
    main()
