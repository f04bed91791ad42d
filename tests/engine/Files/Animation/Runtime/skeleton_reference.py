#!/usr/bin/env python3
"""An independent model of the skeleton runtime, in double precision, for the
runtime's tests: bone world transforms, key values (Bezier keys solved by
bisection), cross-faded poses, region and mesh world vertices, clipped areas
(the clip polygon cut by each triangle, not the other way round) and
point/segment tests by winding numbers and sampling.

  pose   <skeleton.json> <atlas> <ydown> <anim|-> <time> [<to anim> <to time> <alpha>]
  clip   <skeleton.json> <atlas> <clip slot> <slot>...   (setup pose, y up)
  grid   <skeleton.json> <atlas> <x0> <y0> <step> <n>    (setup pose, y up)
"""
import json
import math
import sys


def parse_atlas(path):
    regions, page = {}, None
    for raw in open(path):
        line = raw.strip()
        if not line or line.startswith('#'):
            continue
        key, _, rest = line.partition(' ')
        rest = rest.strip()
        if key == 'page':
            page = {'w': 0, 'h': 0}
        elif key == 'size':
            page['w'], page['h'] = map(int, rest.split())
        elif key == 'region':
            region = {'page': page, 'rot': 0, 'off': None}
            regions[rest] = region
        elif key == 'bounds':
            region['x'], region['y'], region['w'], region['h'] = map(int, rest.split())
        elif key == 'offsets':
            region['off'] = list(map(int, rest.split()))
        elif key == 'rotate':
            region['rot'] = int(rest)
    for r in regions.values():
        if r['off'] is None:
            r['off'] = [0, 0, r['w'], r['h']]
        pw, ph = (r['h'], r['w']) if r['rot'] == 90 else (r['w'], r['h'])
        r['u'], r['v'] = r['x'] / r['page']['w'], r['y'] / r['page']['h']
        r['u2'], r['v2'] = (r['x'] + pw) / r['page']['w'], (r['y'] + ph) / r['page']['h']
    return regions


BONE_KEYS = ['x', 'y', 'rotation', 'scaleX', 'scaleY', 'shearX', 'shearY']
BONE_DEFAULTS = [0, 0, 0, 1, 1, 0, 0]


def setup_bones(data):
    return [{k: float(b.get(k, d)) for k, d in zip(BONE_KEYS, BONE_DEFAULTS)} for b in data['bones']]


def bezier(c, p):
    def axis(u, a, b):
        return 3 * (1 - u) ** 2 * u * a + 3 * (1 - u) * u * u * b + u ** 3
    lo, hi = 0.0, 1.0
    for _ in range(60):
        mid = (lo + hi) / 2
        if axis(mid, c[0], c[2]) < p:
            lo = mid
        else:
            hi = mid
    return axis((lo + hi) / 2, c[1], c[3])


def key_values(keys, t, getter):
    """Values at t, or None before the first key."""
    if not keys or t < keys[0].get('time', 0):
        return None
    i = 0
    while i + 1 < len(keys) and keys[i + 1].get('time', 0) <= t:
        i += 1
    a = getter(keys[i])
    if i + 1 == len(keys):
        return a
    b = getter(keys[i + 1])
    t0, t1 = keys[i].get('time', 0), keys[i + 1].get('time', 0)
    p = (t - t0) / (t1 - t0) if t1 > t0 else 1.0
    curve = keys[i].get('curve', 'linear')
    if curve == 'stepped':
        p = 0.0
    elif isinstance(curve, list):
        p = bezier(curve, p)
    return [x + (y - x) * p for x, y in zip(a, b)]


def duration(anim):
    d = 0.0
    for tls in list(anim.get('bones', {}).values()) + list(anim.get('slots', {}).values()):
        for keys in tls.values():
            d = max(d, keys[-1].get('time', 0))
    for name in ('drawOrder', 'events'):
        if anim.get(name):
            d = max(d, anim[name][-1].get('time', 0))
    return d


def animation_values(data, anim, t):
    """{(bone index, channel): value} the animation keys at t."""
    out = {}
    if anim is None:
        return out
    d = duration(anim)
    if d > 0:
        t = math.fmod(t, d)
    index = {b['name']: i for i, b in enumerate(data['bones'])}
    for name, tls in anim.get('bones', {}).items():
        i = index[name]
        bone = data['bones'][i]
        for kind, keys in tls.items():
            if kind == 'rotate':
                v = key_values(keys, t, lambda k: [k.get('value', bone.get('rotation', 0))])
                if v is not None:
                    out[(i, 2)] = v[0]
                continue
            first = {'translate': 0, 'scale': 3, 'shear': 5}[kind]
            dx, dy = BONE_DEFAULTS[first], BONE_DEFAULTS[first + 1]
            fx, fy = bone.get(BONE_KEYS[first], dx), bone.get(BONE_KEYS[first + 1], dy)
            v = key_values(keys, t, lambda k: [k.get('x', fx), k.get('y', fy)])
            if v is not None:
                out[(i, first)], out[(i, first + 1)] = v
    return out


def pose_bones(data, chain):
    """chain: [(anim, time, weight)] over the setup pose (track 0)."""
    bones = setup_bones(data)
    base = setup_bones(data)
    for anim, t, w in chain:
        for (i, c), value in animation_values(data, anim, t).items():
            diff = value - base[i][BONE_KEYS[c]]
            if c == 2 and w < 1:
                diff -= 360 * math.floor(diff / 360 + 0.5)
            bones[i][BONE_KEYS[c]] += diff * w
    return bones


def world(data, bones, ydown):
    out = []
    for i, b in enumerate(data['bones']):
        l = bones[i]
        rx = math.radians(l['rotation'] + l['shearX'])
        ry = math.radians(l['rotation'] + 90 + l['shearY'])
        la, lb = math.cos(rx) * l['scaleX'], math.cos(ry) * l['scaleY']
        lc, ld = math.sin(rx) * l['scaleX'], math.sin(ry) * l['scaleY']
        if 'parent' not in b:
            sy = -1.0 if ydown else 1.0
            out.append((la, lb, lc * sy, ld * sy, l['x'], l['y'] * sy))
            continue
        p = out[[x['name'] for x in data['bones']].index(b['parent'])]
        pa, pb, pc, pd, px, py = p
        out.append((pa * la + pb * lc, pa * lb + pb * ld, pc * la + pd * lc, pc * lb + pd * ld,
                    pa * l['x'] + pb * l['y'] + px, pc * l['x'] + pd * l['y'] + py))
    return out


def transform(m, x, y):
    a, b, c, d, wx, wy = m
    return a * x + b * y + wx, c * x + d * y + wy


def attachment_of(data, slot_name, attachment_name):
    for skin in data.get('skins', []):
        if skin['name'] == 'default':
            return skin['attachments'][slot_name][attachment_name]
    raise KeyError(slot_name)


def vertex_world(data, worlds, bone_index, att, count):
    v = att['vertices']
    if len(v) == count * 2:
        return [transform(worlds[bone_index], v[i], v[i + 1]) for i in range(0, len(v), 2)]
    out, i = [], 0
    for _ in range(count):
        n = int(v[i])
        i += 1
        x = y = 0.0
        for _ in range(n):
            bx, by = transform(worlds[int(v[i])], v[i + 1], v[i + 2])
            x += bx * v[i + 3]
            y += by * v[i + 3]
            i += 4
        out.append((x, y))
    return out


def region_world(att, region, m):
    w, h = att.get('width', 32), att.get('height', 32)
    sx, sy = att.get('scaleX', 1), att.get('scaleY', 1)
    ox, oy, ow, oh = region['off']
    rsx, rsy = w / ow, h / oh
    x1 = -w / 2 * sx + ox * rsx * sx
    y1 = -h / 2 * sy + oy * rsy * sy
    x2 = x1 + region['w'] * rsx * sx
    y2 = y1 + region['h'] * rsy * sy
    r = math.radians(att.get('rotation', 0))
    pts = []
    for x, y in ((x1, y1), (x1, y2), (x2, y2), (x2, y1)):
        lx = x * math.cos(r) - y * math.sin(r) + att.get('x', 0)
        ly = x * math.sin(r) + y * math.cos(r) + att.get('y', 0)
        pts.append(transform(m, lx, ly))
    return pts


def slot_vertices(data, regions, worlds, slot):
    if 'attachment' not in slot:
        return None, None, None
    att = attachment_of(data, slot['name'], slot['attachment'])
    bone_index = [b['name'] for b in data['bones']].index(slot['bone'])
    kind = att.get('type', 'region')
    region = regions.get(att.get('path', slot['attachment']))
    if kind == 'region':
        pts = region_world(att, region, worlds[bone_index])
        if region['rot'] == 90:
            uvs = [(region['u'], region['v']), (region['u2'], region['v']), (region['u2'], region['v2']),
                   (region['u'], region['v2'])]
        else:
            uvs = [(region['u'], region['v2']), (region['u'], region['v']), (region['u2'], region['v']),
                   (region['u2'], region['v2'])]
        return pts, uvs, [0, 1, 2, 2, 3, 0]
    if kind == 'mesh':
        n = len(att['uvs']) // 2
        pts = vertex_world(data, worlds, bone_index, att, n)
        uvs = []
        for i in range(n):
            ru, rv = att['uvs'][2 * i], att['uvs'][2 * i + 1]
            if region['rot'] == 90:
                uvs.append((region['u2'] - rv * (region['u2'] - region['u']), region['v'] + ru * (region['v2'] - region['v'])))
            else:
                uvs.append((region['u'] + ru * (region['u2'] - region['u']), region['v'] + rv * (region['v2'] - region['v'])))
        return pts, uvs, att['triangles']
    return vertex_world(data, worlds, bone_index, att, att['vertexCount']), None, None


def area(poly):
    s = 0.0
    for i in range(len(poly)):
        x1, y1 = poly[i - 1]
        x2, y2 = poly[i]
        s += x1 * y2 - x2 * y1
    return s / 2


def clip_by_convex(subject, window):
    if area(window) < 0:
        window = window[::-1]
    out = subject
    for i in range(len(window)):
        (ex1, ey1), (ex2, ey2) = window[i - 1], window[i]
        inp, out = out, []
        for j in range(len(inp)):
            (px, py), (qx, qy) = inp[j - 1], inp[j]
            sp = (ex2 - ex1) * (py - ey1) - (ey2 - ey1) * (px - ex1)
            sq = (ex2 - ex1) * (qy - ey1) - (ey2 - ey1) * (qx - ex1)
            if sq >= 0:
                if sp < 0:
                    t = sp / (sp - sq)
                    out.append((px + (qx - px) * t, py + (qy - py) * t))
                out.append((qx, qy))
            elif sp >= 0:
                t = sp / (sp - sq)
                out.append((px + (qx - px) * t, py + (qy - py) * t))
        if not out:
            break
    return out


def winding(poly, x, y):
    w = 0
    for i in range(len(poly)):
        (x1, y1), (x2, y2) = poly[i - 1], poly[i]
        if y1 <= y < y2 or y2 <= y < y1:
            cross = (x2 - x1) * (y - y1) - (y2 - y1) * (x - x1)
            if y2 > y1 and cross > 0:
                w += 1
            elif y2 < y1 and cross < 0:
                w -= 1
    return w


def main():
    cmd, skeleton, atlas = sys.argv[1], sys.argv[2], sys.argv[3]
    data = json.load(open(skeleton))
    regions = parse_atlas(atlas)
    anims = data.get('animations', {})
    if cmd == 'pose':
        ydown = sys.argv[4] == '1'
        anim = None if sys.argv[5] == '-' else anims[sys.argv[5]]
        t = float(sys.argv[6])
        chain = [(anim, t, 1.0)]
        if len(sys.argv) > 7:
            alpha = float(sys.argv[9])
            chain = [(anims[sys.argv[7]], float(sys.argv[8]), alpha), (anim, t, 1 - alpha)]
        worlds = world(data, pose_bones(data, chain), ydown)
        for b, m in zip(data['bones'], worlds):
            print('bone', b['name'], *('%.9g' % v for v in m))
        for slot in data.get('slots', []):
            pts, uvs, _ = slot_vertices(data, regions, worlds, slot)
            if pts is not None:
                print('verts', slot['name'], *('%.9g' % c for p in pts for c in p))
            if uvs is not None:
                print('uvs', slot['name'], *('%.9g' % c for p in uvs for c in p))
    elif cmd == 'clip':
        worlds = world(data, setup_bones(data), False)
        slots = {s['name']: s for s in data['slots']}
        clip, _, _ = slot_vertices(data, regions, worlds, slots[sys.argv[4]])
        for name in sys.argv[5:]:
            pts, _, tris = slot_vertices(data, regions, worlds, slots[name])
            total = 0.0
            for i in range(0, len(tris), 3):
                tri = [pts[tris[i]], pts[tris[i + 1]], pts[tris[i + 2]]]
                piece = clip_by_convex(clip, tri)
                if len(piece) >= 3:
                    total += abs(area(piece))
            print('area', name, '%.9g' % total)
    elif cmd == 'grid':
        worlds = world(data, setup_bones(data), False)
        polys = []
        for slot in data.get('slots', []):
            if 'attachment' in slot and attachment_of(data, slot['name'], slot['attachment']).get('type') == 'boundingbox':
                polys.append(slot_vertices(data, regions, worlds, slot)[0])
        x0, y0, step, n = float(sys.argv[4]), float(sys.argv[5]), float(sys.argv[6]), int(sys.argv[7])
        points = [(x0 + i * step, y0 + j * step) for j in range(n) for i in range(n)]
        inside = lambda x, y: any(winding(p, x, y) % 2 != 0 for p in polys)
        print('points', ''.join('1' if inside(x, y) else '0' for x, y in points))
        # Segments from every point to the point (n - 1 - i, j) mirrored: a
        # crossing is a change of inside state along 400 samples.
        hits = []
        for k, (x1, y1) in enumerate(points):
            x2, y2 = points[len(points) - 1 - k]
            states = {tuple(inside(x1 + (x2 - x1) * s / 400, y1 + (y2 - y1) * s / 400) for _ in [0])
                      for s in range(401)}
            hits.append('1' if len(states) > 1 else '0')
        print('segments', ''.join(hits))


main()
