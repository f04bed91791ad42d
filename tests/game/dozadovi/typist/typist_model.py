#!/usr/bin/env python3
"""An independent model of the typewriter's per-frame update.

Reads one scenario as JSON on standard input and writes, for every frame,
one JSON line with the typist's state after that frame's tick:

  {"windows": [6 reals], "index": i, "last_character": c, "state": s,
   "per_char": [1-based indices called this frame], "complete": n,
   "sounds": [head positions that started a sound this frame],
   "user": [positions of user events applied this frame], "delay_paused": b,
   "paused": b}

Scenario keys: count (characters of the page), codes (their character
codes), events ({"position": [[name, [data...]], ...]}), speed, smoothness,
delays ({"key": ms}, keys as the typist's decimal keys), ignore_delay,
sound (null, or {"per_char": bool, "exceptions": [codes], "length_ms": L,
"overlap": ms}), frames ([{"dt": microseconds, "time": ms of current_time,
"actions": ["pause" | "unpause" | "skip"]}]).

Every position the head reaches is handled, the one it stands on included.
"""

import json
import math
import sys

EPSILON = 0.00001


class Typist:
    def __init__(self, sc):
        self.n = sc["count"]
        self.codes = sc.get("codes", [0] * self.n)
        self.events = {int(k): v for k, v in sc.get("events", {}).items()}
        self.speed = sc.get("speed", 1)
        self.s = sc.get("smoothness", 0)
        self.delays = {int(k): v for k, v in sc.get("delays", {}).items()}
        self.char_delay = bool(self.delays)
        self.ignore_delay = sc.get("ignore_delay", False)
        self.sound = sc.get("sound")
        self.finish_time = sc.get("start_time", 0)
        self.last_audio = 0
        self.windows = [0.0] + [-self.s] * 5
        self.index = 0
        self.last_character = 0
        self.paused = False
        self.delay_paused = False
        self.delay_end = -1
        self.inline_speed = 1
        self.stack = []
        self.skip = False
        self.skip_paused = False
        self.time = 0
        self.frame_log = None

    def open_window(self, head):
        self.index = (self.index + 2) % 6
        self.windows[self.index] = head
        self.windows[self.index + 1] = head - self.s

    def process(self):
        for _ in range(len(self.stack)):
            name, data = self.stack.pop(0)
            if name == "pause":
                if self.skip and self.skip_paused:
                    pass
                elif self.last_character >= self.n and not self.stack:
                    pass
                else:
                    self.paused = True
                    return False
            elif name == "delay":
                if not self.skip and not self.ignore_delay:
                    duration = float(data[0]) if data else 450
                    self.delay_paused = True
                    self.delay_end = self.time + duration
                    return False
            elif name == "speed":
                if data:
                    self.inline_speed = float(data[0])
            elif name == "/speed":
                self.inline_speed = 1
            else:
                self.frame_log["user"].append(data[0] if data else None)
            if self.paused:
                return False
        return True

    def play_sound(self, position, code):
        snd = self.sound
        if snd is None:
            return
        if snd.get("per_char", True):
            play = math.floor(position + 0.0001) > math.floor(self.last_audio)
            if play and code in snd.get("exceptions", []):
                play = False
        else:
            play = self.time >= self.finish_time
        if not play:
            return
        self.last_audio = position
        self.frame_log["sounds"].append(position)
        self.finish_time = self.time + snd.get("length_ms", 0) - snd.get("overlap", 0)

    def delay_after(self, c):
        code = self.codes[c - 1]
        delay = self.delays.get(code, 0)
        if c > 1:
            delay = max(delay, self.delays.get(self.codes[c - 2] | (code << 32), 0))
        return delay

    def tick(self, dt):
        speed = self.speed * self.inline_speed * (dt / 16666)
        head = self.windows[self.index]
        n = self.n
        skipping = self.skip
        held = False
        if self.paused:
            held = True
        elif self.delay_paused:
            if self.time > self.delay_end or self.ignore_delay:
                self.delay_paused = False
                self.open_window(head)
            else:
                held = True
        if not held and self.stack:
            held = not self.process()
        if not held:
            skipping = self.skip
            typed = False
            budget = n - head if skipping else min(n - head, speed)
            stopped = False
            while budget > 0 and not stopped:
                head += min(1, budget)
                budget -= 1
                while head >= self.last_character:
                    c = self.last_character
                    typed = True
                    events = self.events.get(c, [])
                    if (not self.ignore_delay and self.char_delay and c >= 1
                            and (c < n - 1 or events)):
                        delay = self.delay_after(c)
                        if delay > 0:
                            self.stack.append(("delay", [delay]))
                    self.last_character += 1
                    if self.last_character > 1:
                        self.frame_log["per_char"].append(self.last_character - 1)
                    self.stack.extend((e[0], e[1]) for e in events)
                    if not self.process():
                        head = self.last_character - 1
                        stopped = True
                        break
            if typed:
                if self.last_character > n:
                    self.frame_log["complete"] += 1
                else:
                    code = self.codes[int(head - 1)] if n else 0
                    self.play_sound(head, code)
            self.windows[self.index] = head
        for k in (0, 2, 4):
            if skipping:
                self.windows[k + 1] = self.windows[k]
            else:
                self.windows[k + 1] = min(self.windows[k + 1] + speed, self.windows[k])

    def state(self):
        if self.n <= 0:
            return 1
        head = self.windows[self.index]
        tail = self.windows[self.index + 1]
        t = (head + max(0, tail + self.s - self.n)) / (self.n + self.s)
        t = min(1, max(0, t))
        if not self.delay_paused and not self.stack:
            return t
        return min(1 - 2 * EPSILON, t)


def main():
    sc = json.load(sys.stdin)
    t = Typist(sc)
    for frame in sc["frames"]:
        t.frame_log = {"per_char": [], "complete": 0, "sounds": [], "user": []}
        t.time = frame["time"]
        for action in frame.get("actions", []):
            if action == "pause":
                t.paused = True
            elif action == "unpause":
                if t.paused:
                    t.open_window(t.windows[t.index])
                t.skip = False
                t.paused = False
            elif action == "skip":
                t.skip = True
                t.skip_paused = True
                t.delay_end = -math.inf
        t.tick(frame["dt"])
        out = dict(t.frame_log)
        out.update({"windows": t.windows, "index": t.index, "last_character": t.last_character,
                    "state": t.state(), "delay_paused": t.delay_paused, "paused": t.paused})
        print(json.dumps(out))


if __name__ == "__main__":
    main()
