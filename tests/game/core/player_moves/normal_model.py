"""An independent model of the player's normal state and its two punches on flat ground.

Written from the states' steps: the punch buffer and lockout, the gravity of a
held or floating jump, the float cap, facing, acceleration, the attacks and the
air factor of later air punches, the jump, collision against the floor and the
grounding check, and the animation; the punches hover the player, let their
push decay and hand back at the animation's end, floating when jump is held.
Facts of the engine it rests on: instance positions are 32-bit floats; the
player's sprites have precise masks, which meet the floor when a pixel centre
of the floor's top row lies inside the player's lowest row of pixels (every
column of that row that the floor spans has some), so the player meets a
floor whose top is T when its box bottom lies below T + 0.5;
distance_to_object is the gap of the boxes; script comparisons treat numbers
within 0.00001 as equal.

Usage: normal_model.py SPRITES_JSON X Y FEET FLOOR_TOP
  SPRITES_JSON  the content's sprite table (frame counts by name)
  X, Y          the player's start, at rest on the floor
  FEET          the player's box bottom less its y
  FLOOR_TOP     the top edge of the floor's box
Prints one line per frame: the input of the frame (right left up down
jump-pressed jump-held action-pressed action-held, as 0/1) and the state after
it: x y hspd vspd sprite iindex floating.
"""

import json
import math
import struct
import sys

EPS = 0.00001

# The player's fields as its Create gives them, and the tuning defaults.
SPD, ACCH, GRAV, FLOAT = 2.0, 0.3, 0.3, 0.1
TUNE = {"punch_buffer": 6, "punch_bump": 2, "punch_bump_up": 1.5, "punch_bump_2nd": 0.4, "punch_bump_3rd": 0.1,
        "punch_bump_decay": 0.08, "jump_buffer": 8}

# The sprites of the roles, by this game's names.
IDLE, RUN, AIR, FLOATING, LAUNCHED = "spr_idle", "spr_run", "spr_tumbo_air", "spr_tumbo_float", "spr_tumbo_launched"
PUNCH, PUNCH_UP = "spr_tumbo_punch", "spr_tumbo_punch_up"


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def eq(a, b):
    return abs(a - b) < EPS


def lt(a, b):
    return a < b and not eq(a, b)


def gt(a, b):
    return a > b and not eq(a, b)


def ge(a, b):
    return not lt(a, b)


def le(a, b):
    return not gt(a, b)


def approach(value, target, step):
    if lt(value, target):
        return min(value + step, target)
    return max(value - step, target)


class Player:
    def __init__(self, frames, x, y, feet, floor_top):
        self.frames, self.feet, self.floor_top = frames, feet, floor_top
        self.x, self.y = f32(x), f32(y)
        self.hspd = self.vspd = 0.0
        self.grounded = self.floating = self.copter_hold = False
        self.timrp = 0
        self.punch_buffered = 0
        self.jump_buffered = 0
        self.air_punches = 0
        self.air_t = None
        self.xscale = 1
        self.sprite = IDLE
        self.iindex, self.ispeed = 0.0, 0.1
        self.state = "normal"
        self.hitbox = False

    # ---- the engine's side ------------------------------------------------------------------

    def meets_floor(self, y):
        return f32(f32(y) + self.feet) > self.floor_top + 0.5

    def collide(self):
        assert not self.meets_floor(self.y), "the model never lets the player sink into the floor"
        self.x = f32(self.x + self.hspd)
        if self.meets_floor(self.y + self.vspd):
            gap = max(0.0, self.floor_top - f32(self.y + self.feet))
            self.y = f32(self.y + gap)
            self.vspd = 0.0
        self.y = f32(self.y + self.vspd)

    def check_grounded(self):
        air = 99 if self.air_t is None else self.air_t
        if self.meets_floor(self.y + 1):
            self.grounded = True
            self.air_punches = 0
            self.air_t = 0
        else:
            self.grounded = False
            self.air_t = air + 1

    def animate(self, rate=1.0):
        n = self.frames[self.sprite]
        self.iindex = self.iindex + self.ispeed * rate
        old = self.iindex
        if ge(self.iindex, 0):
            self.iindex = math.fmod(self.iindex, n)
            return gt(old, self.iindex)
        self.iindex = n + self.iindex
        return True

    # ---- the normal state -------------------------------------------------------------------

    def normal(self, i):
        self.timrp += 1
        if self.copter_hold:
            if not i["Jh"] or self.grounded:
                self.copter_hold = False
            elif ge(self.vspd, 0) and not self.floating:
                self.floating, self.copter_hold = True, False
        action_pressed = i["Ap"]
        if TUNE["punch_buffer"] > 0:
            if action_pressed and lt(self.timrp, 15):
                self.punch_buffered = TUNE["punch_buffer"]
            elif self.punch_buffered > 0:
                self.punch_buffered -= 1
            if self.punch_buffered > 0 and ge(self.timrp, 15):
                action_pressed = True
                self.punch_buffered = 0
        g = GRAV
        if self.grounded:
            self.ispeed = 0.18
            self.floating = False
        else:
            if not i["Jh"] and not i["Ah"]:
                self.floating = False
            elif self.floating or lt(self.vspd, 0):
                g = FLOAT
            if not self.floating and i["Jp"]:
                self.floating = True
            if self.floating:  # no geyser on flat ground
                self.sprite = FLOATING
                self.ispeed = 0.7
                self.vspd = min(self.vspd, 0.25)
            else:
                self.sprite = AIR
                self.ispeed = max(0.2, abs(self.vspd) * 0.1)
            self.vspd = max(-7.0, min(7.0, self.vspd + g))
        if self.sprite != AIR:
            self.hitbox = False
        elif self.hitbox:
            if le(self.vspd, 0):
                self.sprite = LAUNCHED
            else:
                self.hitbox = False
        if i["R"]:
            self.xscale = 1
        elif i["L"]:
            self.xscale = -1
        hor = i["R"] - i["L"]
        if hor != 0:
            if self.grounded:
                self.sprite = RUN
            self.hspd = approach(self.hspd, hor * SPD, ACCH)
        else:
            if self.grounded:
                self.sprite = IDLE
            self.hspd = approach(self.hspd, 0.0, ACCH)
        if eq(self.hspd, 0) and eq(self.vspd, 0):
            self.ispeed = 0.13
        if action_pressed:
            self.hitbox = False
            if ge(self.timrp, 15):
                w = 1 if self.air_punches == 0 else TUNE["punch_bump_2nd"] if self.air_punches == 1 \
                    else TUNE["punch_bump_3rd"]
                self.floating = False
                self.iindex, self.ispeed = 0.0, 0.4
                if i["U"]:
                    if not self.grounded:
                        self.hspd = 0.0
                        self.vspd = -TUNE["punch_bump_up"] * w
                        self.air_punches += 1
                    self.state = "punch_up"
                elif i["D"]:
                    raise AssertionError("the scenario has no ground pound")
                else:
                    self.hspd = self.vspd = 0.0
                    if not self.grounded:
                        self.hspd = self.xscale * TUNE["punch_bump"] * w
                        self.air_punches += 1
                    self.state = "punch"
        if i["Jp"] and self.grounded:
            self.vspd = -3.0
            self.grounded = False
        self.collide()
        self.check_grounded()
        self.animate()

    # ---- the punches ------------------------------------------------------------------------

    def punch(self, i, up):
        if up:
            self.hspd = 0.0
            moving = lt(self.vspd, 0)
        else:
            self.vspd = 0.0
            moving = not eq(self.hspd, 0)
        if moving:
            if up:
                self.vspd = approach(self.vspd, 0.0, TUNE["punch_bump_decay"])
            else:
                self.hspd = approach(self.hspd, 0.0, TUNE["punch_bump_decay"])
            # In the air nothing blocks the bounce mover: it moves by the speeds.
            assert not self.meets_floor(self.y + self.vspd)
            self.x = f32(self.x + self.hspd)
            self.y = f32(self.y + self.vspd)
        elif up:
            self.vspd = 0.0
        self.sprite = PUNCH_UP if up else PUNCH
        if i["Jp"]:
            self.jump_buffered = TUNE["jump_buffer"]
        else:
            self.jump_buffered = max(0, self.jump_buffered - 1)
        if ge(self.iindex, 4):
            self.hitbox = True
        if self.animate():
            if up:
                self.iindex = 0.0
            self.ispeed = 0.15
            self.timrp = 0
            self.state = "normal"
            self.hitbox = False
            if self.jump_buffered > 0 and self.grounded:
                self.vspd = -3.0
                self.grounded = False
            elif self.jump_buffered > 0 or i["Jh"]:
                if not self.grounded:
                    self.floating = True
            self.jump_buffered = 0

    def step(self, i):
        if self.state == "normal":
            self.normal(i)
        else:
            self.punch(i, self.state == "punch_up")


# The run: (frames, held keys, keys pressed on the segment's first frame).
SCENARIO = [
    (4, "", ""),          # at rest: the first check lands
    (30, "R", ""),        # a walk from rest to full speed
    (10, "", ""),         # slowing to a stop
    (45, "J", "J"),       # a held jump: light gravity while rising
    (10, "", ""),
    (1, "J", "J"),        # a tapped jump
    (40, "", ""),
    (1, "J", "J"),        # a jump, then jump pressed again in the air: a float
    (6, "", ""),
    (40, "J", "J"),
    (40, "", ""),         # released: the fall and landing
    (12, "J", "J"),       # three air punches from a held jump
    (1, "JA", "A"),       # a side punch
    (26, "J", ""),        # it ends floating; the lockout runs
    (1, "JA", "A"),       # pressed early: the buffer keeps it for the second
    (30, "J", ""),
    (1, "JUA", "A"),      # the third, upwards
    (30, "J", ""),
    (60, "", ""),         # released: the fall and landing
]


def main():
    table, x, y, feet, floor_top = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4]), \
        float(sys.argv[5])
    with open(table) as f:
        sprites = json.load(f)["sprites"]
    frames = {s["name"]: s.get("frames", 1) for s in sprites}
    p = Player(frames, x, y, feet, floor_top)
    out = []
    for n, held, pressed in SCENARIO:
        for k in range(n):
            i = {key: 1 if key in held else 0 for key in "RLUDJA"}
            i["Jh"], i["Ah"] = i.pop("J"), i.pop("A")
            i["Jp"] = 1 if k == 0 and "J" in pressed else 0
            i["Ap"] = 1 if k == 0 and "A" in pressed else 0
            p.step(i)
            bits = "".join(str(i[b]) for b in ("R", "L", "U", "D", "Jp", "Jh", "Ap", "Ah"))
            out.append("%s %r %r %r %r %s %r %d" % (bits, p.x, p.y, p.hspd, p.vspd, p.sprite, p.iindex,
                                                      p.floating))
    print("\n".join(out))


if __name__ == "__main__":
    main()
