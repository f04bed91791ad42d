#!/usr/bin/env python3
"""Reference playback of sequence elements.

Written from the playback rules alone, independently of the engine: the
head's advance and loop modes, parameter samples built from keys (constant,
stretched, linear-curve and linked keys), step and linear reading, the image
position integrated from an image-speed track, the node tree with local
matrices, inheritance from parent nodes and nested sequences. Every
single-precision step is rounded through struct.

Arguments: the game-data manifest (JSON), the frames per second, the number
of steps. Every sequence whose name starts with "case_" is played by an
element at (100, 50), scale (2, 1.5), angle 30. Prints per case and step one
line: the case name, the step, then per node in depth-first order fifteen
numbers: the world matrix's m00 m01 m10 m11 m30 m31, colour multiply r g b
a, gain, image speed, image position from speed, x origin, y origin.
"""
import json
import math
import struct
import sys

MAX_FLOAT = 3.4028235e38


def f(value):
    return struct.unpack('<f', struct.pack('<f', value))[0]


ELEMENT = dict(x=100.0, y=50.0, xscale=2.0, yscale=1.5, angle=30.0)

PARAMETER_TYPES = ('RealTrack', 'ColourTrack', 'BoolTrack', 'StringTrack', 'AudioEffectTrack')


# ---- matrices (row vectors; a point times the matrix) ------------------------------------------

def identity():
    return [[1.0 if i == j else 0.0 for j in range(4)] for i in range(4)]


def multiply(a, b):
    r = [[0.0] * 4 for _ in range(4)]
    for i in range(4):
        for j in range(4):
            s = 0.0
            for k in range(4):
                s = f(s + f(a[i][k] * b[k][j]))
            r[i][j] = s
    return r


def translation(x, y):
    m = identity()
    m[3][0] = f(x)
    m[3][1] = f(y)
    return m


def scaling(x, y):
    m = identity()
    m[0][0] = f(x)
    m[1][1] = f(y)
    return m


def rotation(degrees):
    radians = f(f(degrees) * f(0.017453292))
    c, s = f(math.cos(radians)), f(math.sin(radians))
    m = identity()
    m[0][0], m[0][1], m[1][0], m[1][1] = c, f(-s), s, c
    return m


# ---- tracks --------------------------------------------------------------------------------

class Track:
    def __init__(self, spec):
        self.type = spec['type']
        self.name = spec.get('name')
        self.sub_type = spec.get('sub_type', 0)
        self.traits = spec.get('traits', 0)
        self.interpolation = spec.get('interpolation', 0)
        self.link = spec.get('link')
        self.keyframes = sorted(spec.get('keyframes', []), key=lambda k: f(k['frame']))
        # The loader puts each track at the front of its list: siblings play
        # in the reverse of their file order.
        self.children = [Track(c) for c in reversed(spec.get('tracks', []))]
        self.samples = {}


def all_tracks(tracks):
    for t in tracks:
        yield t
        yield from all_tracks(t.children)


def key_of(keyframe, channel, colour):
    keys = keyframe['keys']
    for k in keys:
        if k.get('channel', 0) == channel:
            return k
    if not keys:
        return None
    first = keys[0]
    if colour or 'curve' in first or first.get('curve_index', -1) != -1:
        return first
    return None


def colour_word(key):
    value = key.get('colour', 0xFFFFFFFF)
    return int(value, 16) if isinstance(value, str) else int(value)


def build_samples(track, keyframes, k, length, curves):
    colour = track.type == 'ColourTrack'
    y_scale = f(1.0 / 255.0) if colour else 1.0
    end = f(length + 1.0)
    out = []
    n = len(keyframes)
    for i, kf in enumerate(keyframes):
        key = key_of(kf, k, colour)
        if key is None:
            continue
        frame = f(kf['frame'])
        klen = f(kf.get('length', 0))
        stretch = kf.get('stretch', False)
        last = i == n - 1
        if 'curve' in key or key.get('curve_index', -1) != -1:
            duration = klen
            if stretch:
                if last:
                    if end <= 0:
                        continue
                    duration = f(end - frame)
                else:
                    gap = f(f(keyframes[i + 1]['frame']) - frame)
                    if gap > 0:
                        duration = gap
            duration = float(math.trunc(duration))
            curve = key['curve'] if 'curve' in key else curves[key['curve_index']]
            channels = curve['channels']
            channel = channels[k] if k < len(channels) else channels[-1]
            assert channel.get('type', 0) == 0
            for p in channel['points']:
                out.append((f(f(f(p.get('x', 0)) * duration) + frame), f(f(p.get('value', 0)) * y_scale)))
            continue
        if colour:
            shift = {0: 24, 1: 0, 2: 8, 3: 16}.get(k)
            value = 0.0 if shift is None else f(((colour_word(key) >> shift) & 0xFF) / 255.0)
        else:
            value = f(key.get('value', 0))
        out.append((frame, value))
        less = 1.0 if colour else 0.0
        if not stretch:
            if klen > 1:
                out.append((f(f(frame + klen) - less), value))
        elif not last:
            nxt = f(keyframes[i + 1]['frame'])
            if nxt > f(frame + 1):
                out.append((f(nxt - less), value))
        elif f(end - frame) > 1:
            out.append((end, value))
    return out


def last_at_or_before(samples, t):
    lo, hi, mid = 0, len(samples), len(samples) // 2
    while mid != lo:
        if samples[mid][0] <= t:
            lo = mid
        else:
            hi = mid
        mid = (lo + hi) // 2
    return mid


def evaluate_channel(track, keyframes, k, t, length, curves):
    s = build_samples(track, keyframes, k, length, curves)
    track.samples[k] = s
    if not s:
        return None
    if t < s[0][0]:
        return s[0][1]
    if t > s[-1][0]:
        return s[-1][1]
    m = last_at_or_before(s, t)
    if track.interpolation == 1 and m < len(s) - 1:
        span = f(s[m + 1][0] - s[m][0])
        g = f(f(t - s[m][0]) / span) if span > 0 else 0.0
        return f(f(f(1.0 - g) * s[m][1]) + f(g * s[m + 1][1]))
    return s[m][1]


class Player:
    def __init__(self, manifest, fps):
        self.fps = fps
        self.curves = manifest.get('curves', [])
        self.sequences = []
        for spec in manifest['sequences']:
            seq = dict(spec)
            seq['tracks'] = [Track(t) for t in reversed(spec.get('tracks', []))]
            self.sequences.append(seq)
        self.by_name = {}
        for seq in self.sequences:
            for t in all_tracks(seq['tracks']):
                if t.name is not None and t.name not in self.by_name:
                    self.by_name[t.name] = t

    def source(self, track):
        seen = 0
        while track.link is not None and seen < 100:
            track = self.by_name[track.link]
            seen += 1
        return track

    def value(self, track, channel, head, length):
        src = self.source(track)
        if not src.keyframes:
            return None
        return evaluate_channel(src, src.keyframes, channel, head, length, self.curves)

    def colour(self, track, head, length):
        src = self.source(track)
        if not src.keyframes:
            return None
        word = 0
        for c, shift in ((0, 24), (1, 0), (2, 8), (3, 16)):
            v = evaluate_channel(src, src.keyframes, c, head, length, self.curves)
            if v is None:
                return None
            scaled = math.trunc(v * 255.0)
            byte = 255 if not (scaled >= 0) or scaled >= 255 else int(scaled)
            word |= byte << shift
        return word

    def integrate(self, track, a, b):
        s = track.samples.get(0, [])
        if not s:
            return None
        if b - a <= 0:
            return 0.0
        if len(s) == 1:
            return f((b - a) * s[0][1])
        total = 0.0

        def segment(x0, x1, y0, y1):
            nonlocal total
            lo = max(x0, a)
            hi = min(x1, b)
            if not hi > lo:
                return
            if not x1 > x0:
                total += (hi - lo) * y0
                return
            slope = (y1 - y0) / (x1 - x0)
            ya = y0 + slope * (lo - x0)
            yb = y0 + slope * (hi - x0)
            total += (hi - lo) * (ya + yb) * 0.5
        big = sys.float_info.max
        segment(-big, s[0][0], s[0][1], s[0][1])
        for i in range(len(s) - 1):
            y1 = s[i + 1][1] if track.interpolation == 1 else s[i][1]
            segment(s[i][0], s[i + 1][0], s[i][1], y1)
        segment(s[-1][0], big, s[-1][1], s[-1][1])
        return f(max(total, 0.0))


def active_key(keyframes, position, length):
    n = len(keyframes)
    if n == 0:
        return -1

    def span_end(i):
        kf = keyframes[i]
        if not kf.get('stretch', False):
            return f(f(kf['frame']) + f(kf.get('length', 0)))
        return f(keyframes[i + 1]['frame']) if i + 1 < n else MAX_FLOAT

    def inside(i):
        return f(keyframes[i]['frame']) <= position < span_end(i)
    lo, hi, mid = 0, n, n // 2
    while lo != mid:
        if inside(mid):
            return mid
        if position < f(keyframes[mid]['frame']):
            hi = mid
        else:
            lo = mid
        mid = (lo + hi) // 2
    if inside(mid):
        return mid
    if mid == n - 1 and position == length and span_end(mid) == length:
        return mid
    return -1


class Node:
    def __init__(self):
        self.matrix = [[0.0] * 4 for _ in range(4)]
        self.mask = 0
        self.posx = self.posy = self.rotation = 0.0
        self.scalex = self.scaley = 1.0
        self.cm = [1.0, 1.0, 1.0, 1.0]
        self.xorigin = self.yorigin = 0.0
        self.gain = 1.0
        self.imagespeed = 1.0
        self.from_speed = 0.0
        self.children = []


def evaluate_parameters(player, track, head, length, node):
    node.xorigin = node.yorigin = 0.0
    node.mask = 0
    for child in track.children:
        if child.type not in PARAMETER_TYPES:
            continue
        kind = child.sub_type
        real = child.type == 'RealTrack'
        geometric = child.type in ('RealTrack', 'ColourTrack', 'AudioEffectTrack')
        if kind == 5 and real:
            v = player.value(child, 0, head, length)
            if v is not None:
                node.gain = v
        elif kind == 8 and geometric:
            v = player.value(child, 0, head, length)
            if v is not None:
                node.rotation = v
        elif kind == 10 and geometric:
            word = player.colour(child, head, length) if child.type == 'ColourTrack' else None
            if word is None:
                word = 0xFFFFFFFF
            node.cm = [f(((word >> (8 * i)) & 0xFF) / 255.0) for i in range(4)]
        elif kind in (14, 15, 16) and geometric:
            names = {14: ('posx', 'posy'), 15: ('scalex', 'scaley'), 16: ('xorigin', 'yorigin')}[kind]
            for c, attr in enumerate(names):
                v = player.value(child, c, head, length)
                if v is not None:
                    setattr(node, attr, v)
        elif kind == 17 and real:
            v = player.value(child, 0, head, length)
            if v is not None:
                node.imagespeed = v
            node.from_speed = -1.0
            if track.type in ('GraphicTrack', 'InstanceTrack'):
                a = active_key(track.keyframes, head, length)
                if a >= 0:
                    got = player.integrate(player.source(child), f(track.keyframes[a]['frame']), head)
                    if got is not None:
                        node.from_speed = got
        else:
            continue
        node.mask |= 1 << kind


def inherit(node, parent):
    p = parent.mask
    only = p & ~node.mask
    both = p & node.mask
    if only >> 10 & 1:
        node.cm = list(parent.cm)
    if both >> 10 & 1:
        node.cm = [f(node.cm[i] * parent.cm[i]) for i in range(4)]
    if only >> 5 & 1:
        node.gain = parent.gain
    if both >> 5 & 1:
        node.gain = f(parent.gain * node.gain)
    if only >> 17 & 1:
        node.imagespeed = parent.imagespeed
    if both >> 17 & 1:
        node.imagespeed = f(parent.imagespeed * node.imagespeed)
    node.mask |= p


def fit_loop(seq, m):
    length = f(seq.get('length', 0))
    mode = seq.get('loop_mode', 0)
    direction = None
    if mode == 0:
        m = min(max(m, 0.0), length)
    elif mode == 1:
        if m < 0 or m >= length:
            m = positive_remainder(m, length)
    elif mode == 2 and (m < 0 or m >= length):
        h = abs(m)
        rest = positive_remainder(h, length)
        odd = length > 0 and math.fmod(math.trunc(h / length), 2.0) == 1.0
        m = f(length - rest) if odd else rest
        direction = -1.0 if odd else 1.0
    return m, direction


def evaluate_tracks(player, seq, chain, parent, parent_track, tracks, head, prev, direction, world):
    length = f(seq.get('length', 0))
    index = 0
    for track in tracks:
        if track.type in PARAMETER_TYPES:
            continue
        if index == len(chain):
            chain.append(Node())
        node = chain[index]
        index += 1
        evaluate_parameters(player, track, head, length, node)
        nested = None
        if track.type == 'SequenceTrack':
            for i, kf in enumerate(track.keyframes):
                target = player.sequences[kf['keys'][0]['index']]
                frame = f(kf['frame'])
                span = f(kf.get('length', 0))
                if kf.get('stretch', False):
                    span = f(f(track.keyframes[i + 1]['frame']) - frame) if i + 1 < len(track.keyframes) else f(length - frame)
                whole = float(math.trunc(head))
                if frame <= whole < f(frame + span):
                    node.xorigin = f(node.xorigin + f(target.get('x_origin', 0)))
                    node.yorigin = f(node.yorigin + f(target.get('y_origin', 0)))
                    nested = (target, frame, span)
        local = identity()
        if node.xorigin != 0 or node.yorigin != 0:
            local = translation(-node.xorigin, -node.yorigin)
        local = multiply(local, scaling(node.scalex, node.scaley))
        local = multiply(local, rotation(node.rotation))
        local = multiply(local, translation(node.posx, node.posy))
        if parent is not None:
            if parent_track is not None and (parent_track.traits & 1) == 0:
                local = multiply(local, translation(parent.xorigin, parent.yorigin))
            inherit(node, parent)
        node.matrix = local
        node_world = multiply(local, world)
        if nested is not None:
            target, frame, span = nested
            speed = f(seq.get('playback_speed', 30))
            factor = 1.0
            if speed != 0:
                factor = f(target.get('playback_speed', 30))
                if seq.get('playback_speed_type', 0) == 0:
                    factor = f(factor / speed)

            def local_time(h):
                clamped = min(max(h, frame), f(frame + span))
                return f(f(clamped - frame) * factor)
            m = local_time(head)
            n = local_time(prev)
            p = -1.0 if head < prev else 1.0
            m, bounced = fit_loop(target, m)
            if bounced is not None:
                p = bounced
            evaluate_tracks(player, target, node.children, node, track, target['tracks'], m, n, p, node_world)
        if track.children:
            evaluate_tracks(player, seq, node.children, node, track, track.children, head, prev, direction, node_world)


def positive_remainder(x, length):
    if length <= 0 or 0 <= x < length:
        return x
    return f(math.fmod(f(math.fmod(x, length) + length), length))


def element_matrix(seq):
    m = translation(-f(seq.get('x_origin', 0)), -f(seq.get('y_origin', 0)))
    m = multiply(m, scaling(ELEMENT['xscale'], ELEMENT['yscale']))
    m = multiply(m, rotation(ELEMENT['angle']))
    return multiply(m, translation(ELEMENT['x'], ELEMENT['y']))


def play(player, seq, steps, out):
    head, direction, finished = 0.0, 1.0, False
    roots = []
    length = f(seq.get('length', 0))
    mode = seq.get('loop_mode', 0)
    for step in range(steps):
        if not finished:
            prev = head
            speed = float(f(seq.get('playback_speed', 30)))
            if seq.get('playback_speed_type', 0) == 0:
                speed /= player.fps
            head = f(head + f(f(1.0 * direction) * f(speed)))
            if mode == 0:
                if head <= 0:
                    head = 0.0
                    finished = direction < 0
                elif head >= length:
                    head = length
                    finished = direction > 0
            elif mode == 1:
                if head < 0 or head >= length:
                    head = positive_remainder(head, length)
            elif mode == 2:
                if head < 0 or head >= length:
                    h = abs(head)
                    rest = positive_remainder(h, length)
                    odd = math.fmod(math.trunc(h / length), 2.0) == 1.0
                    head, direction = (f(length - rest), -1.0) if odd else (rest, 1.0)
            evaluate_tracks(player, seq, roots, None, None, seq['tracks'], head, prev, direction, element_matrix(seq))
        values = []

        def walk(chain, world):
            for node in chain:
                w = multiply(node.matrix, world)
                values.extend([w[0][0], w[0][1], w[1][0], w[1][1], w[3][0], w[3][1]])
                values.extend(node.cm)
                values.extend([node.gain, node.imagespeed, node.from_speed, node.xorigin, node.yorigin])
                walk(node.children, w)
        walk(roots, element_matrix(seq))
        out.append('%s %d %s' % (seq['name'], step, ' '.join(repr(v) for v in values)))


def main():
    with open(sys.argv[1]) as handle:
        manifest = json.load(handle)
    player = Player(manifest, float(sys.argv[2]))
    steps = int(sys.argv[3])
    out = []
    for seq in player.sequences:
        if seq.get('name', '').startswith('case_'):
            play(player, seq, steps, out)
    print('\n'.join(out))


if __name__ == '__main__':
    main()
