#!/usr/bin/python3
"""A model of the Input library's gamepad vibration, written from its rules:
the public functions clamp their values and queue events (refused while the
player is paused unless forced), each frame every event advances by the
frame's time and gives its motor speeds (constant, envelope, curve, pulse),
the player sums the speeds of the events that play, scales them by its
strength, and the gamepad's record sends them times its calibration (0.4 for
the Nintendo-style types 5, 6 and 7), or zeros when nothing was mixed, the
gamepad is in slot 4 or above, or the game has no focus.

The argument is one scenario as JSON:
  {"slot": 0, "type": 2, "curves": {"name": [[x0, y0, x1, y1], ...]},
   "frames": [{"dt": 20, "do": [["constant", strength, pan, duration, force], ...]}]}
with the actions constant, adsr (peak, sustain level, pan, attack, decay,
sustain, release, force), curve (strength, name, pan, duration, force),
pulse (strength, pan, repeats, duration, force), stop, pause (state),
strength (value) and focus (state), taken before the frame's update. Each
output line is "left right" as the frame's update sent them.

Numbers compare as the runtime compares them: within 0.00001 they are equal.
A curve or pulse event of no length plays its end (t = 1) on its one frame,
and an envelope phase of no length gives its end level, also on a frame of
no time.
"""

import json
import math
import struct
import sys

EPS = 0.00001


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def lt(a, b):
    return a < b and not abs(a - b) <= EPS


def gt(a, b):
    return a > b and not abs(a - b) <= EPS


def le(a, b):
    return not gt(a, b)


def clamp(x, lo, hi):
    return min(hi, max(lo, x))


def pan_factors(pan):
    return clamp(1 - pan, 0, 1), clamp(1 + pan, 0, 1)


class Constant:
    def __init__(self, strength, pan, duration, force):
        l, r = pan_factors(pan)
        self.force = force
        self.out = (strength * l, strength * r)
        self.time = 0.0
        self.duration = duration

    def update(self, dt):
        self.time += dt
        return lt(self.time, self.duration)


class Envelope:
    def __init__(self, peak, sustain_level, pan, attack, decay, sustain, release, force):
        l, r = pan_factors(pan)
        self.force = force
        self.out = (0.0, 0.0)
        self.strength = (peak * l, peak * r)
        self.sustain_level = sustain_level
        self.durations = [attack, decay, sustain, release]
        self.phase = 0
        self.time_in_phase = 0.0

    def update(self, dt):
        self.time_in_phase += dt
        s = self.sustain_level
        table = {0: (0, 1), 1: (1, s), 2: (s, s), 3: (s, 0)}
        start, end = table.get(self.phase, (0, 0))
        duration = self.durations[self.phase] if self.phase <= 3 else math.inf
        position = self.time_in_phase / duration if duration > 0 else 1.0
        level = start + (end - start) * clamp(position, 0, 1)
        self.out = (level * self.strength[0], level * self.strength[1])
        if gt(self.time_in_phase, duration):
            self.time_in_phase -= duration
            self.phase += 1
        return le(self.phase, 3)


def evaluate(points, t):
    """A straight channel through its points, evaluated in single precision
    with the position clamped to 0..1, as the engine's channel does."""
    x = f32(t)
    if not x >= 0:
        x = 0.0
    if x > 1:
        x = 1.0
    if len(points) == 1:
        return f32(points[0][1])
    i = 0
    while i + 2 < len(points) and f32(points[i + 1][0]) <= x:
        i += 1
    ax, ay = f32(points[i][0]), f32(points[i][1])
    bx, by = f32(points[i + 1][0]), f32(points[i + 1][1])
    if ax == bx:
        return ay
    return f32(ay + f32(f32(f32(x - ax) / f32(bx - ax)) * f32(by - ay)))


class Curve:
    def __init__(self, strength, channels, pan, duration, force):
        l, r = pan_factors(pan)
        self.force = force
        self.out = (0.0, 0.0)
        self.strength = (strength * l, strength * r)
        self.channels = channels
        self.time = 0.0
        self.duration = duration

    def update(self, dt):
        self.time += dt
        t = self.time / self.duration if self.duration > 0 else 1.0
        if len(self.channels) == 1:
            v = clamp(evaluate(self.channels[0], t), 0, 1)
            left, right = v, v
        else:
            # A side without a channel keeps its output, which stays 0.
            left, right = 0.0, 0.0
            if len(self.channels) > 0:
                left = clamp(evaluate(self.channels[0], t), 0, 1)
            if len(self.channels) > 1:
                right = clamp(evaluate(self.channels[1], t), 0, 1)
        self.out = (left * self.strength[0], right * self.strength[1])
        return lt(self.time, self.duration)


class Pulse:
    def __init__(self, strength, pan, repeats, duration, force):
        l, r = pan_factors(pan)
        self.force = force
        self.out = (0.0, 0.0)
        self.strength = (strength * l, strength * r)
        self.repeats = repeats
        self.time = 0.0
        self.duration = duration

    def update(self, dt):
        self.time += dt
        t = self.time / self.duration if self.duration > 0 else 1.0
        level = 0.5 + 0.5 * math.sin(t * (360 * self.repeats - 180) * (math.pi / 180))
        self.out = (level * self.strength[0], level * self.strength[1])
        return lt(self.time, self.duration)


def main():
    scenario = json.loads(sys.argv[1])
    slot = scenario.get("slot", 0)
    calibration = 0.4 if scenario.get("type", 2) in (5, 6, 7) else 1.0
    supported = slot < 4
    curves = scenario.get("curves", {})
    events = []
    paused = False
    strength = 1.0
    focus = True
    # The gamepad's record: speeds mixed and not sent yet survive a frame
    # without focus.
    record = {"vibrating": False, "left": 0.0, "right": 0.0}
    for frame in scenario["frames"]:
        for action in frame.get("do", []):
            kind = action[0]
            if kind == "stop":
                events = []
            elif kind == "pause":
                paused = action[1]
            elif kind == "strength":
                strength = clamp(action[1], 0, 1)
            elif kind == "focus":
                focus = action[1]
            else:
                force = action[-1]
                if paused and not force:
                    continue
                if kind == "constant":
                    s, pan, d = action[1:4]
                    events.append(Constant(clamp(s, 0, 1), clamp(pan, -1, 1), max(d, 0), force))
                elif kind == "adsr":
                    p, sl, pan, a, dc, su, rl = action[1:8]
                    events.append(Envelope(clamp(p, 0, 1), clamp(sl, 0, 1), clamp(pan, -1, 1),
                                           max(a, 0), max(dc, 0), max(su, 0), max(rl, 0), force))
                elif kind == "curve":
                    s, name, pan, d = action[1:5]
                    events.append(Curve(clamp(s, 0, 1), curves[name], clamp(pan, -1, 1), max(d, 0), force))
                elif kind == "pulse":
                    s, pan, rep, d = action[1:5]
                    events.append(Pulse(clamp(s, 0, 1), clamp(pan, -1, 1), max(rep, 0), max(d, 0), force))
        dt = frame["dt"]
        if events:
            left = right = 0.0
            kept = []
            for event in events:
                running = True
                if not paused or event.force:
                    running = event.update(dt)
                    left += event.out[0]
                    right += event.out[1]
                if running:
                    kept.append(event)
            events = kept
            record = {"vibrating": True, "left": left * strength, "right": right * strength}
        if focus and supported and record["vibrating"]:
            print(repr(calibration * record["left"]), repr(calibration * record["right"]))
            record["vibrating"] = False
        else:
            print("0 0")


main()
