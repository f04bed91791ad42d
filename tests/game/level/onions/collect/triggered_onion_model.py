#!/usr/bin/env python3
"""A model of the signal-revealed onion, written from its description.

One onion after its ini, frame by frame: its state (hidden, the reveal
poof, out), visibility, the time out left, the wobble frequency the curve
gives, the squash, the position, and its life state; the reveal poof is
modelled as the dust it is (a wait of reveal_delay updates, then its frames
played once at reveal_ispeed). The player stands still; its hurtbox's box
is given. Events are applied before the frame they name:

  reveal / conceal   the reveal signal turns on / off
  hide / unhide      the hide signal turns on / off
  hit                the player's attack strikes the onion

Usage: triggered_onion_model.py KEY=VALUE... with the keys of SETTINGS and
events=frame:name,frame:name. Prints one line a frame:
  frame state visible duration frequency xgum ygum x y death_state
and a last line "near N" counting the frames in which the touch circle was
within a pixel of the hurtbox's box edge (a trace the game's single-precision
circle test could read either way).
"""

import json
import math
import struct
import sys

SETTINGS = {
    "x": 0.0, "y": 0.0,                  # the onion's start
    "px": 0.0, "py": 0.0,                # the player's origin
    "hl": 0.0, "ht": 0.0, "hr": 0.0, "hb": 0.0,   # the player's hurtbox's box
    "ol": 0.0, "ot": 0.0, "or": 0.0, "ob": 0.0,   # the onion's box about its origin
    "amplitude": 0.09,
    "ispeed": 0.1, "frames": 4.0, "tile": 16.0, "fps": 60.0,
    "seconds": 5.0, "delay": 0.0,
    "poof_frames": 5.0, "poof_speed": 0.25,
    "n": 100.0,
}

RADIUS = 28.0
FLIGHT = 0.15
PERIOD = 2.0


def curve(points, p):
    """A linear channel: the value between the two points around p."""
    if p <= points[0][0]:
        return points[0][1]
    for (x0, v0), (x1, v1) in zip(points, points[1:]):
        if p <= x1:
            return v0 + (v1 - v0) * (p - x0) / (x1 - x0)
    return points[-1][1]


def box_gap(a, b):
    dx = max(0.0, a[0] - b[2], b[0] - a[2])
    dy = max(0.0, a[1] - b[3], b[1] - a[3])
    return math.hypot(dx, dy)


def circle_reach(cx, cy, box):
    """How far the circle's centre lies from the nearest point of the box."""
    nx = min(max(cx, box[0]), box[2])
    ny = min(max(cy, box[1]), box[3])
    return math.hypot(cx - nx, cy - ny)


def single(v):
    """A position as an instance keeps it, in single precision."""
    return struct.unpack("f", struct.pack("f", v))[0]


def truth(v):
    return v > 0.5


def main(argv):
    s = dict(SETTINGS)
    events = {}
    curve_file = None
    for a in argv:
        k, v = a.split("=", 1)
        if k == "events":
            for item in filter(None, v.split(",")):
                f, name = item.split(":")
                events.setdefault(int(f), []).append(name)
        elif k == "curves":
            curve_file = v
        else:
            s[k] = float(v)
    with open(curve_file) as fh:
        curves = json.load(fh)["curves"]
    channel = next(c for cv in curves for c in cv["channels"] if c["name"] == "disappearing_onion")
    points = [(p["x"], p["value"]) for p in channel["points"]]

    x, y = s["x"], s["y"]
    hurtbox = (s["hl"], s["ht"], s["hr"], s["hb"])
    # ini: the frame by position, the rest frequency, the curve's span.
    iindex = math.floor((x + y) / s["tile"]) % 4
    t_start = iindex * 2 / math.pi
    ispeed = s["ispeed"]
    base = ispeed * math.pi * 2 / s["frames"] / PERIOD
    span = max(1.0, s["fps"] * s["seconds"])
    # Create's frequency was made while the actor had no speed yet.
    frequency = 0.0
    timr2 = 0
    state = "hidden"
    visible = False
    duration = 0.0
    death = 0
    reveal = hide = False
    poof = None          # [pause_frames, frame index] while the poof exists
    hurt = False         # the onion's hurtbox
    near = 0

    def touches():
        nonlocal near
        reach = circle_reach(x, y, (hurtbox[0], hurtbox[1], hurtbox[2] + 1, hurtbox[3] + 1))
        edge = circle_reach(x, y, hurtbox)
        if abs(reach - RADIUS) < 1 or abs(edge - RADIUS) < 1:
            near += 1
        return reach <= RADIUS

    def collect():
        nonlocal death
        if death == 0:
            death = 1
        elif death == 1:
            death = 2

    out = []
    for f in range(1, int(s["n"]) + 1):
        for e in events.get(f, []):
            if e == "reveal":
                reveal = True
            elif e == "conceal":
                reveal = False
            elif e == "hide":
                hide = True
            elif e == "unhide":
                hide = False
            elif e == "hit" and state == "normal" and death in (0, 1):
                collect()
        start_death = death
        # The always phase: the state runner while awake, then the wobble.
        if death in (0, 1):
            if state == "hidden":
                visible = False
                if reveal:
                    state = "poof"
                    duration = s["fps"] * s["seconds"]
                    poof = [s["delay"], 0.0, True]   # made this frame: first update next frame
            elif state == "poof":
                if poof is None:
                    hurt = True
                    state = "normal"
            elif state == "normal":
                visible = True
                if hide:
                    duration = 1
                duration -= 1
                if abs(duration) < 1e-5:
                    hurt = False
                    state = "hidden"
                else:
                    p = (span - max(duration, 0)) / span
                    p = min(max(p, 0.0), 1.0)
                    frequency = base * curve(points, p)
                    if touches():
                        collect()
        timr2 += 1
        k = frequency / base if base != 0 else 0.0
        swing = s["amplitude"] * math.cos(t_start + timr2 * frequency) * k
        xgum, ygum = 1 + swing, 1 - swing
        # The main phase: the poof's own update.
        if poof is not None:
            if poof[2]:
                poof[2] = False
            else:
                held = poof[0]
                poof[0] -= 1
                if not truth(held):
                    before = poof[1]
                    poof[1] = (poof[1] + s["poof_speed"]) % s["poof_frames"]
                    if before > poof[1]:
                        poof = None
        # The dying phase, as it stood at the frame's start.
        if start_death == 1:
            me = (x + s["ol"], y + s["ot"], x + s["or"], y + s["ob"])
            if box_gap(me, hurtbox) < 2:
                collect()
            x = single(x + (s["px"] - x) * FLIGHT)
            y = single(y + (s["py"] - y) * FLIGHT)
        elif start_death == 2:
            death = 4
            visible = False
        out.append("%d %s %d %.6f %.9f %.9f %.9f %.6f %.6f %d" % (
            f, state, 1 if visible else 0, duration, frequency, xgum, ygum, x, y, death))
    print("\n".join(out))
    print("near %d" % near)


if __name__ == "__main__":
    main(sys.argv[1:])
