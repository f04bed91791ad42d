"""An independent model of the camera zones over the game manager's camera
model (camera_model.py), written from the zones' descriptions.

A frame: every zone's Begin Step, lock zones first, then shift zones, then
look-at zones (the engine runs an event object by object, in ascending
object order, and each object's instances in the order they were made); it
sees the player as the previous frame left it. Then the manager's step: the
dead zones back, the test moves the player and the camera's follower
(first-update list), the zones' queued shifts and locks run in the order
they were queued (always-update list), the lock zones' resets of a respawn
(player-respawn list), the hit-stop counts, and the camera moves, following
the follower at its basic rates.

Input (a JSON file, the last argument): the camera's start (as
camera_model.py reads it), the follower's vertical divisor, the player's
start and box offsets, the zones in the order they were made with their
boxes as the game gives them, and per step
the player's position, speeds, life state, whether it is spawning, the
trigger's "pressed" and a hit-stop to set before the step.
Output: one line per step: "cam_x cam_y", the four dead-zone margins, then
per zone its state: a lock zone's weight, a look-at zone's "st t", a
blended zone's weight ("-" before it first acts), a shift zone "-".
"""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import camera_model  # noqa: E402

LOOK_AT = camera_model.LOOK_AT
clamp, lerp, sign, f32 = camera_model.clamp, camera_model.lerp, camera_model.sign, camera_model.f32
KIND_ORDER = {"lock": 0, "shift": 1, "torv": 2}


def approach(v, target, step):
    return min(v + step, target) if v < target else max(v - step, target)


# Boxes as the engine gives them, right and bottom one past the last pixel:
# boxes that only touch do not meet.
def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class World:
    def __init__(self, s):
        self.cam = camera_model.Camera(s)
        self.yd = s["ydivisor"]
        self.cam.rates = lambda dx, dy: (max(dx / 48.0, 0.1), max(dy / self.yd, 0.1))
        self.cam.push(camera_model.FOLLOW, True)
        self.player = dict(s["player"])
        self.box = s["player"]["box"]
        self.pressed = s.get("pressed", False)
        self.zones = [make(z) for z in s["zones"]]
        self.always = []
        self.respawn = []

    def player_box(self):
        p = self.player
        return (p["x"] + self.box[0], p["y"] + self.box[1], p["x"] + self.box[2], p["y"] + self.box[3])

    def claim(self):
        for z in self.zones:
            if z.kind in ("shift", "torv"):
                z.has_target = True

    def frame(self, step):
        cam = self.cam
        if "pause" in step:
            cam.pause = step["pause"]
        if step.get("op") == "push":
            cam.push(camera_model.FOLLOW, True)
        elif step.get("op") == "pop":
            cam.pop()
        for z in self.zones:
            if z.kind in ("shift", "torv"):
                z.has_target = False
        for z in sorted(self.zones, key=lambda z: (KIND_ORDER[z.kind], z.made)):
            z.begin(self)

        def callbacks():
            for key in ("x", "y", "hspd", "vspd", "death", "spawn"):
                self.player[key] = step[key]
            self.player["x"], self.player["y"] = f32(step["x"]), f32(step["y"])
            for cb in self.always:
                cb(self)
            for cb in self.respawn:
                cb(self)
            self.always, self.respawn = [], []

        line = cam.step(step["x"], step["y"], callbacks)
        self.pressed = step.get("pressed", False)
        dz = cam.dz
        parts = [line, "%.6f %.6f %.6f %.6f" % (dz["l"], dz["r"], dz["t"], dz["b"])]
        parts += [z.show() for z in self.zones]
        return " ".join(parts)


class Zone:
    def __init__(self, z):
        self.kind = z["kind"]
        self.made = z["made"]
        self.x, self.y, self.w, self.h = z["x"], z["y"], z["w"], z["h"]
        self.bbox = tuple(z["bbox"])

    def holds(self, w):
        return overlaps(self.bbox, w.player_box())


class Lock(Zone):
    def __init__(self, z):
        super().__init__(z)
        self.trigger = z.get("trigger", False)
        self.turns_on = z.get("trigger_turns_on", False)
        self.destroy_on_exit = z.get("destroy_on_exit", False)
        self.armed = self.was_in = self.gone = False
        self.amt = 0.0

    def begin(self, w):
        p = w.player
        if p["death"] == 3:
            w.respawn.append(Lock.reset.__get__(self))
        if not self.gone and self.trigger:
            if self.turns_on:
                if w.pressed:
                    self.armed = True
                if not self.armed:
                    return
            elif w.pressed:
                self.gone = True
        inside = not self.gone and self.holds(w) and p["death"] == 0
        self.amt = approach(self.amt, 1, 0.025) if inside else approach(self.amt, 0, 0.04)
        if inside:
            self.was_in = True
        if self.destroy_on_exit and self.was_in and not inside and self.amt <= 0:
            self.gone = True
        if self.gone and self.amt <= 0:
            return
        if self.amt > 0:
            if inside:
                w.claim()
            w.always.append(Lock.lock.__get__(self))

    def lock(self, w):
        cam = w.cam
        a = self.amt
        weight = a * a * (3 - 2 * a)
        l, t, r, b = self.bbox
        tx = clamp((l + r) / 2 - cam.cam_w / 2, 0, cam.room_w - cam.cam_w)
        ty = clamp((t + b) / 2 - cam.cam_h / 2, 0, cam.room_h - cam.cam_h)
        kx = ky = 0.0
        if cam.pause < 0:
            kx = clamp((-(cam.tx - cam.px)) ** 3, -32, 32)
            ky = clamp((-(cam.ty - cam.py)) ** 3, -32, 32)
        vx = tx + cam.cam_w / 2 - cam.tx
        vy = ty + cam.cam_h / 2 - cam.ty
        dz = cam.dz
        dl = vx + 1 + kx - dz["l"]
        dr = -vx + 1 - kx - dz["r"]
        dt = vy + 1 + ky - dz["t"]
        db = -vy + 1 - ky - dz["b"]
        cam.shift(dl * weight, dr * weight, dt * weight, db * weight)

    def reset(self, w):
        self.armed = self.was_in = self.gone = False
        self.amt = 0.0
        if not self.turns_on and self.holds(w):
            self.amt = 1.0

    def show(self):
        return "%.6f" % self.amt


# The direction table: the margins' shifts and the test on (vspd, hspd).
def offsets(d, xoff, up, down):
    return {
        0: (-16 - xoff, 32 + xoff, up, down),
        1: (0, 0, 40 + down, -48 - down),
        2: (32 + xoff, -16 - xoff, up, down),
        3: (0, 0, -16 - up, 32 + up),
    }.get(d, (0, 0, 0, 0))


TESTS = {
    0: lambda vspd, hspd: sign(hspd) <= 0,
    1: lambda vspd, hspd: sign(vspd) >= 0,
    2: lambda vspd, hspd: sign(hspd) >= 0,
    3: lambda vspd, hspd: sign(vspd - 3.5) <= 0,
}


class Shift(Zone):
    def __init__(self, z):
        super().__init__(z)
        self.d = z.get("view_direction", 0)
        self.off = offsets(self.d, z.get("variable_x_offset", 0), z.get("variable_up_offset", 0),
                           z.get("variable_down_offset", 0))
        self.has_target = False

    def passes(self, w):
        test = TESTS.get(self.d)
        return test is not None and test(w.player["vspd"], w.player["hspd"])

    def begin(self, w):
        if not self.has_target and self.holds(w) and self.passes(w):
            w.claim()
            w.always.append(lambda w: w.cam.shift(*self.off))

    def show(self):
        return "-"


class Torv(Shift):
    def __init__(self, z):
        super().__init__(z)
        self.blend = z.get("blend", 32)
        self.blend_y = z.get("blend_y", 0)
        self.lock = z.get("lock", False)
        self.lock_time = z.get("lock_time", 0.5)
        self.st = 0
        self.t = 0
        self.look = self.cs = None
        self.sx = self.sy = self.vx = self.vy = self.fx = self.fy = self.lpx = self.lpy = 0.0
        self.amt = None

    # The blended shift.
    def begin(self, w):
        if self.lock:
            self.lock_step(w)
            return
        if self.has_target or not self.holds(w) or not self.passes(w):
            return
        w.claim()
        amt = 1.0
        px, py = w.player["x"], w.player["y"]
        l, t, r, b = self.bbox
        if self.blend > 0:
            amt = min(amt, clamp(min(px - l, r + 1 - px) / self.blend, 0, 1))
        if self.blend_y > 0:
            amt = min(amt, clamp(min(py - t, b + 1 - py) / self.blend_y, 0, 1))
        self.amt = amt
        w.always.append(lambda w: w.cam.shift(*(o * self.amt for o in self.off)))

    def frame(self, w):
        cam = w.cam
        left, right, top, bottom = self.off
        l = cam.cam_w / 2 - 16 - left
        r = cam.cam_w / 2 + 16 + right
        tp = cam.cam_h / 2 - top
        bt = cam.cam_h / 2 + 24 + bottom
        c = (l + r) / 2
        if self.d == 0:
            c = min(l, r)
        if self.d == 2:
            c = max(l, r)
        zx = self.x + self.w / 2
        zy = self.y + self.h - 8
        return (clamp(zx - c, 0, cam.room_w - cam.cam_w), clamp(zy - max(tp, bt), 0, cam.room_h - cam.cam_h))

    def slide(self, w, n):
        cam = w.cam
        if self.st == 0:
            self.look, self.cs = cam.push_lookat(cam.cam["x"], cam.cam["y"])
        self.st = n
        self.t = 0
        self.sx = self.fx = cam.cam["x"]
        self.sy = self.fy = cam.cam["y"]
        self.vx = cam.cam["x"] - cam.cam["x_prev"]
        self.vy = cam.cam["y"] - cam.cam["y_prev"]
        self.lpx, self.lpy = w.player["x"], w.player["y"]

    def let_go(self, w):
        cam = w.cam
        for stack, item in ((cam.states, self.cs), (cam.looks, self.look)):
            for i, e in enumerate(stack):
                if e is item:
                    del stack[i]
                    break
        self.st = 0

    def return_follow(self, w):
        cam = w.cam
        p = w.player
        px, py = p["x"], p["y"]
        dx, dy = px - self.lpx, py - self.lpy
        self.lpx, self.lpy = px, py
        ax = clamp(dx ** 3, -32, 32)
        ay = clamp(dy ** 3, -32, 32)
        wx, wy = self.fx, self.fy
        hw, hh = cam.cam_w / 2, cam.cam_h / 2
        if px < self.fx + hw - 16 - ax:
            wx = px - (hw - 16 - ax)
        if px > self.fx + hw + 16 - ax:
            wx = px - (hw + 16 - ax)
        if py < self.fy + hh - ay:
            wy = py - (hh - ay)
        if py > self.fy + hh + 24 - ay:
            wy = py - (hh + 24 - ay)
        rx, ry = max(dx / 48.0, 0.1), max(dy / w.yd, 0.1)
        self.fx = lerp(self.fx, clamp(wx, 0, cam.room_w - cam.cam_w), min(rx, 1))
        self.fy = lerp(self.fy, clamp(wy, 0, cam.room_h - cam.cam_h), min(ry, 1))

    def lock_step(self, w):
        cam = w.cam
        if self.st != 0 and not any(s is self.cs for s in cam.states):
            self.st = 0
        p = w.player
        inside = self.holds(w) and p["death"] == 0 and not p["spawn"]
        if inside:
            locked_out = any(z is not self and z.kind == "torv" and z.lock and z.st == 1 for z in w.zones)
            if not locked_out:
                w.claim()
                if self.st != 1:
                    self.slide(w, 1)
        elif self.st == 1:
            self.slide(w, 2)
        if self.st == 0:
            return
        time = max(1, self.lock_time * 60)
        if self.st == 2 and self.t >= time:
            self.let_go(w)
            return
        if not cam.states or cam.states[-1] is not self.cs:
            self.t = 0
            self.sx = self.fx = cam.cam["x"]
            self.sy = self.fy = cam.cam["y"]
            self.vx = self.vy = 0.0
            return
        self.t += 1
        if self.st == 1:
            cx, cy = self.frame(w)
        else:
            self.return_follow(w)
            cx, cy = self.fx, self.fy
        k = min(1, self.t / time)
        a = 2 * k ** 3 - 3 * k ** 2 + 1
        b = (k ** 3 - 2 * k ** 2 + k) * time
        nx = clamp(self.sx * a + self.vx * b + cx * (1 - a), 0, cam.room_w - cam.cam_w)
        ny = clamp(self.sy * a + self.vy * b + cy * (1 - a), 0, cam.room_h - cam.cam_h)
        self.look["x"] = cam.cam["x"] + (nx - cam.cam["x"]) / 0.35
        self.look["y"] = cam.cam["y"] + (ny - cam.cam["y"]) / 0.35

    def show(self):
        if self.lock:
            return "%d %d" % (self.st, self.t)
        return "-" if self.amt is None else "%.6f" % self.amt


def make(z):
    return {"lock": Lock, "shift": Shift, "torv": Torv}[z["kind"]](z)


def main():
    with open(sys.argv[-1]) as f:
        s = json.load(f)
    world = World(s)
    print("\n".join(world.frame(step) for step in s["steps"]))


main()
