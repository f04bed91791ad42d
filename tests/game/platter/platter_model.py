#!/usr/bin/env python3
"""An independent model of the Platter sound library's arithmetic and rules,
written from their description, for the tests of game/platter to compare
the game's code against. It prints one expectation per line:

    <name> <value> <value> ...

and, for the ducker scenarios, the operations to replay with the state each
leaves. Values are written with repr() (round-trip exact).
"""
import math

EPSILON = 1e-05


def same(a, b):
    """The script's equality of two numbers."""
    return abs(a - b) <= EPSILON


def script_clamp(x, low, high):
    """min(high, max(low, x)), a bound that is not a number passed over."""
    if low > x:
        x = low
    if high < x:
        x = high
    return x


def ramp(value, target, delta, speed):
    bound = delta * speed if not (delta == 0 and math.isinf(speed)) else math.nan
    return value + script_clamp(target - value, -bound, bound)


def ramp_sequence(value, target, delta, speed, limit=1000):
    out = []
    while not same(value, target) and len(out) < limit:
        value = ramp(value, target, delta, speed)
        out.append(value)
    return out


def fade_sequence(rate, delta):
    """The fade-out factor after each update, to 0 or below (by the script's
    comparison, so within the epsilon of 0 counts)."""
    out, gain = [], 1.0
    while True:
        gain -= delta * rate
        out.append(gain)
        if gain <= 0 or same(gain, 0):
            return out


def frame_seconds(delta_us, fps):
    period = 1000000.0 / fps
    if delta_us > 10 * period:
        return period / 1000000
    return script_clamp(delta_us, period / 3, 3 * period) / 1000000


# ---- the library's generator ------------------------------------------------------------

def xorshift(state):
    state &= 0xFFFFFFFF
    state = (state ^ (state << 13)) & 0xFFFFFFFF
    state ^= state >> 17
    state = (state ^ (state << 5)) & 0xFFFFFFFF
    return state


class Generator:
    def __init__(self, state):
        self.state = state

    def irandom(self, top):
        self.state = xorshift(self.state)
        return math.fmod(float(self.state), top + 1)

    def random(self, top):
        self.state = xorshift(self.state)
        return top * (float(self.state) / 4294967296.0)


def shuffle(values, generator):
    i = len(values) - 1
    for _ in range(max(0, int(math.floor(i)))):
        j = int(generator.irandom(i))
        values[i], values[j] = values[j], values[i]
        i -= 1


class ShufflePattern:
    """The choice of sound of a shuffle pattern's plays."""

    def __init__(self, sounds, generator):
        self.sounds = list(sounds)
        self.generator = generator
        self.play_index = math.inf

    def next(self):
        n = len(self.sounds)
        if n == 1:
            return self.sounds[0]
        if n == 2:
            return self.sounds[int(self.generator.irandom(1))]
        if self.play_index >= n:
            self.play_index = 0
            ender = self.sounds.pop(n - 1)
            shuffle(self.sounds, self.generator)
            self.sounds.insert(n // 2, ender)
        sound = self.sounds[self.play_index]
        self.play_index += 1
        return sound


def lerp(a, b, t):
    return a + (b - a) * t


# ---- the ducker ------------------------------------------------------------------------------

class Voice:
    def __init__(self, name):
        self.name = name
        self.target = 1.0
        self.fading = False
        self.playing = True

    def duck(self, target):
        if not same(target, self.target):
            self.target = target

    def fade_out(self):
        self.fading = True


class Ducker:
    def __init__(self, ducked, interrupt):
        self.ducked = ducked
        self.interrupt = interrupt
        self.top = -math.inf
        self.voices = []
        self.priorities = []

    def first_of(self, priority):
        for i, p in enumerate(self.priorities):
            if same(p, priority):
                return i
        return -1

    def push(self, voice, priority, own):
        top = self.top
        if self.interrupt:
            if priority < top and not same(priority, top):
                if own:
                    voice.duck(self.ducked)
                i = self.first_of(priority)
                if i >= 0:
                    self.voices[i].fade_out()
                    self.voices[i] = voice
                    return
            else:
                self.top = priority
                if own:
                    voice.duck(1.0)
                placed = False
                for i in range(len(self.voices)):
                    p = self.priorities[i]
                    if p < priority and not same(p, priority):
                        self.voices[i].duck(self.ducked)
                    elif same(p, priority):
                        self.voices[i].fade_out()
                        self.voices[i] = voice
                        placed = True
                if placed:
                    return
        else:
            if priority < top and not same(priority, top):
                if own:
                    voice.duck(self.ducked)
            elif priority > top and not same(priority, top):
                self.top = priority
                if own:
                    voice.duck(1.0)
                for i in range(len(self.voices)):
                    p = self.priorities[i]
                    if p < priority and not same(p, priority):
                        self.voices[i].duck(self.ducked)
        self.voices.append(voice)
        self.priorities.append(priority)

    def refresh(self):
        self.top = -math.inf
        if self.interrupt:
            remembered = None
            for v, p in zip(self.voices, self.priorities):
                if p > self.top and not same(p, self.top):
                    self.top = p
                    remembered = v
            if remembered is not None:
                remembered.duck(1.0)
        else:
            for p in self.priorities:
                if p > self.top and not same(p, self.top):
                    self.top = p
            for v, p in zip(self.voices, self.priorities):
                if p > self.top or same(p, self.top):
                    v.duck(1.0)

    def update(self):
        refresh = False
        for i in range(len(self.voices) - 1, -1, -1):
            if self.voices[i].playing:
                continue
            if self.priorities[i] > self.top or same(self.priorities[i], self.top):
                refresh = True
            del self.voices[i]
            del self.priorities[i]
        if refresh:
            self.refresh()

    def remove(self, voice):
        for i, v in enumerate(self.voices):
            if v is voice:
                del self.voices[i]
                del self.priorities[i]
                self.refresh()
                return


DUCKER_SCENARIOS = [
    ("top_then_lower_on", 0.25, True, [
        ("push", "a", 5, 1), ("push", "b", 3, 1), ("push", "c", 7, 0), ("push", "d", 7, 1),
        ("stop", "d"), ("update",), ("push", "e", 3, 1)]),
    ("equal_priorities_off", 0.25, False, [
        ("push", "a", 5, 1), ("push", "b", 5, 1), ("push", "c", 3, 1), ("push", "d", 7, 0),
        ("stop", "d"), ("update",), ("stop", "c"), ("update",), ("remove", "a")]),
    ("lower_stop_keeps_top_on", 0.5, True, [
        ("push", "a", 1, 1), ("push", "b", 5, 1), ("push", "c", 1, 1), ("stop", "c"), ("update",),
        ("stop", "b"), ("update",)]),
]


def ducker_lines():
    lines = []
    for name, ducked, interrupt, ops in DUCKER_SCENARIOS:
        ducker = Ducker(ducked, interrupt)
        voices = {}
        lines.append(f"ducker {name} {ducked!r} {int(interrupt)}")
        for op in ops:
            if op[0] == "push":
                voice = voices.setdefault(op[1], Voice(op[1]))
                ducker.push(voice, float(op[2]), bool(op[3]))
            elif op[0] == "stop":
                voices[op[1]].playing = False
            elif op[0] == "update":
                ducker.update()
            elif op[0] == "remove":
                ducker.remove(voices[op[1]])
            lines.append("op " + " ".join(str(x) for x in op))
            members = ",".join(f"{v.name}:{p!r}" for v, p in zip(ducker.voices, ducker.priorities)) or "-"
            targets = ",".join(f"{v.name}:{v.target!r}" for v in sorted(voices.values(), key=lambda v: v.name))
            fading = ",".join(v.name for v in sorted(voices.values(), key=lambda v: v.name) if v.fading) or "-"
            lines.append(f"state {ducker.top!r} {members} {targets} {fading}")
        lines.append("end")
    return lines


# ---- the end test and the wildcard -----------------------------------------------------------

def will_stop(length, pitch, loop_end, position):
    margin = pitch * 20 / 1000
    end = loop_end if loop_end > 0 else length
    return position >= end - margin


WILL_STOP_CASES = [
    (2.0, 2.0, 0.0, 1.95), (2.0, 2.0, 0.0, 1.96), (2.0, 1.0, 0.0, 1.975), (2.0, 1.0, 0.0, 1.985),
    (2.0, 0.5, 0.0, 1.985), (2.0, 0.5, 0.0, 1.995), (2.0, 1.0, 1.0, 0.975), (2.0, 1.0, 1.0, 0.985),
]

WILDCARD_NAMES = ["foo", "xfoo", "a_foo_b", "Hit", "ab", "hit_big", "bar"]
WILDCARD_PATTERNS = ["*", "foo*", "*foo", "foo", "ab*b", "hit*", "*o*o*", "zzz", "**", "a*b"]


def pos_ext(piece, name, start):
    start = max(start, 1)
    found = name.find(piece, start - 1)
    return found + 1 if found >= 0 else 0


def matches(pattern):
    pieces = [p for p in pattern.split("*") if p]
    out = []
    for i, name in enumerate(WILDCARD_NAMES):
        position, ok = 1, True
        for piece in pieces:
            position = pos_ext(piece, name, position)
            if position <= 0:
                ok = False
                break
        if ok:
            out.append(i)
    return out


def blend_linear(count, factor):
    """The member weights of a cross-fade: member i has weight 1 at the
    position factor x (count - 1) along the list, falling to 0 one member
    away on either side."""
    position = script_clamp(factor, 0.0, 1.0) * (count - 1)
    return [max(0.0, 1.0 - abs(i - position)) for i in range(count)]


# Curves of straight channels, each from its value at 0 to its value at 1.
BLEND_CURVES = {
    "two": [(-0.3, 0.7), (1.4, 0.4)],
    "three": [(1.0, 0.0), (0.0, 1.0), (0.5, 0.5)],
}


def blend_curve(name, count, factor):
    """The member weights by a curve: channel i at the factor, no less than
    0, for the members that have a channel; 0 for the others."""
    channels = BLEND_CURVES[name]
    f = script_clamp(factor, 0.0, 1.0)
    weights = [max(0.0, a + (b - a) * f) for a, b in channels[:count]]
    return weights + [0.0] * (count - len(weights))


BLEND_LINEAR_CASES = [(2, 0.25), (3, 0.5), (5, 0.3), (1, 0.7), (3, 1.5), (3, -2.0), (3, 0.25), (3, 0.0)]
BLEND_CURVE_CASES = [("two", 3, 0.0), ("two", 3, 0.5), ("two", 3, 1.0), ("three", 3, 0.25), ("three", 2, 0.75)]


def line(name, values):
    print(name, " ".join(repr(v) if isinstance(v, float) else str(v) for v in values))


def main():
    # Ramps and fades.
    line("ramp_local_gain_rate2_dt002", ramp_sequence(1.0, 0.0, 0.02, 2.0))
    line("ramp_quarter_seconds_rate1", ramp_sequence(1.0, 0.0, 0.25, 1.0))
    line("ramp_infinite_speed_delta0", [ramp(1.0, 0.25, 0.0, math.inf)])
    line("fade_rate2_dt01", fade_sequence(2.0, 0.1))
    # The frame's time step at 60 frames a second.
    for delta in (100000, 200000, 1000, 16667):
        line(f"frame_seconds_{delta}", [frame_seconds(delta, 60.0)])
    # The generator from state 1.
    states, state = [], 1
    for _ in range(3):
        state = xorshift(state)
        states.append(state)
    line("xorshift_from_1", states)
    line("irandom9_from_1", [Generator(1).irandom(9)])
    line("random1_from_1", [Generator(1).random(1)])
    letters = ["A", "B", "C", "D"]
    shuffle(letters, Generator(1))
    line("shuffle_ABCD_from_1", letters)
    # Shuffle patterns of 1 to 6 sounds: four cycles from generator state 7.
    for n in range(1, 7):
        pattern = ShufflePattern(range(n), Generator(7))
        line(f"shuffle_plays_{n}", [pattern.next() for _ in range(4 * n)])
    # Draws of a range at generator state 11: gain [0.5, 1.5], pitch [0.9, 1.1].
    draws = Generator(11)
    line("shuffle_draws_from_11", [lerp(0.5, 1.5, draws.random(1)), lerp(0.9, 1.1, draws.random(1))])
    # Final gains and pitches (gain factors multiplied in order, halved).
    # Sound voice: sound gain 2, local 0.8, mix 0.5, duck 0.25, fade 1;
    # pitch: sound 1.5, local 0.8, mix 0.5.
    line("final_sound_voice", [2.0 * 0.8 * 0.5 * 0.25 * 1.0 / 2, 1.5 * 0.8 * 0.5])
    # Shuffle voice: the chosen sound's gain 2 and a drawn pattern gain 0.75
    # before the rest; pitch likewise with the sound's 1 and a drawn 1.25.
    line("final_shuffle_voice", [2.0 * 0.75 * 0.8 * 0.5 * 0.25 * 1.0 / 2, 1.0 * 1.25 * 0.8 * 0.5])
    # Abstract voice without pattern, mix or ducker: local gain 0.8 and pitch 1.5.
    line("final_abstract_voice", [1.0 * 0.8 * 1.0 * 1.0 * 1.0 / 2, 1.0 * 1.5 * 1.0])
    # Head-loop-tail voice: segment sound gain 2, pattern gain 0.5, local 0.8;
    # its pitch has no pattern factor: segment 1, local 1.25.
    line("final_hlt_voice", [2.0 * 0.5 * 0.8 * 1.0 * 1.0 * 1.0 / 2, 1.0 * 1.25 * 1.0])
    # Frames as the tests run them: the stepped clock's frame of whole
    # microseconds at 60 frames a second.
    frame = frame_seconds(round(1000000 / 60), 60.0)
    # A fade-in to gain 0.5 at 1 per second, and a mix's glide from 1 to 0 at
    # 1 per second: the local gain after each frame.
    line("fade_in_to_half_rate1_frames", ramp_sequence(0.0, 0.5, frame, 1.0))
    line("mix_glide_1_to_0_rate1_frames", ramp_sequence(1.0, 0.0, frame, 1.0))
    # PlatterPlay("jump", undefined, 0.5) from generator state 11: "jump" is a
    # shuffle of one sound with pitch 0.9 to 1.1 and gain 1, in "sfx" (gain 1).
    # The generator's state after the draw, the engine gain (the local 0.5
    # halved) and the drawn pitch.
    jump = Generator(11)
    jump_pitch = lerp(0.9, 1.1, jump.random(1))
    line("jump_play_from_11", [jump.state, 1.0 * 1.0 * 0.5 * 1.0 * 1.0 / 2, jump_pitch])
    # The end test.
    for length, pitch, loop_end, position in WILL_STOP_CASES:
        line(f"will_stop {length!r} {pitch!r} {loop_end!r} {position!r}", [int(will_stop(length, pitch, loop_end,
                                                                                     position))])
    # Wildcards over the names.
    line("wildcard_names", WILDCARD_NAMES)
    for pattern in WILDCARD_PATTERNS:
        line(f"wildcard {pattern}", matches(pattern) or ["-"])
    # Blend member weights, and the engine gain of a member: its sound's gain
    # times its weight times the voice's chain (pattern 0.5 x local 0.8 x mix
    # 1 x duck 1 x fade 1), halved.
    for count, factor in BLEND_LINEAR_CASES:
        line(f"blend_linear {count} {factor!r}", blend_linear(count, factor))
    for name, count, factor in BLEND_CURVE_CASES:
        line(f"blend_curve {name} {count} {factor!r}", blend_curve(name, count, factor))
    line("blend_member_engine_gain", [w * 2.0 * 0.5 * 0.8 / 2 for w in blend_linear(3, 0.25)])
    for text in ducker_lines():
        print(text)


if __name__ == "__main__":
    main()
