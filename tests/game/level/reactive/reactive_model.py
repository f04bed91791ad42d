#!/usr/bin/env python3
"""A model of the reactive tile layer, written from its description: the
tile-group catalogue, the open sides of a placed tile, the colour hash and
the two colour choices, the hit of an island or of parallax blocks, and the
End Step's bumps, pause gate and punch detection.

  reactive_model.py catalogue         one line per tile index: "i tcol tgrp topen"
  reactive_model.py map               the sample tilemap: "w h tx ty", then "cx cy td" per tile
  reactive_model.py scenario NAME     the frames of a scenario as the test plays them
  reactive_model.py trace NAME        the state after each frame's End Step
"""

import math
import sys

MIRROR, FLIP, ROTATE = 0x10000000, 0x20000000, 0x40000000
INDEX_MASK = 0x7FFFF
EPS = 0.00001


def catalogue():
    tcol, tgrp, topen, grp = [-1] * 576, [-1] * 576, [0] * 576, []

    def add(tiles, mask):
        g = len(grp)
        grp.append(list(tiles))
        for k in range(4):
            tcol[tiles[k]] = k
            tgrp[tiles[k]] = g
            topen[tiles[k]] = mask

    block = [[None, 10, 11, 9, None], [10, 15, 15, 15, 9], [6, 15, 15, 15, 5], [None, 6, 7, 5, None]]
    for r in range(4):
        for c in range(5):
            if block[r][c] is None:
                continue
            t = 24 * r + c
            add([t, t + 6, t + 12, t + 18], block[r][c])
            add([t + 96, t + 102, t + 108, t + 114], block[r][c])
    for r in range(16, 24):
        for c in range(3, 6):
            if c == 5 and r in (19, 20):
                continue
            t = 24 * r + c
            if r < 19:
                v = r - 16
            elif r in (19, 20):
                v = (r - 19) * 2
            else:
                v = r - 21
            u = (c - 3) * 2 if r in (19, 20) else c - 3
            mask = (1 if u > 0 else 0) + (2 if u < 2 else 0) + (4 if v > 0 else 0) + (8 if v < 2 else 0)
            add([t, t + 3, t + 6, t + 9], mask)
    rows = [
        (192, 201, 204, 210, 240, 272, 252, 258, 2), (193, 202, 205, 211, 241, 273, 253, 259, 3),
        (194, 222, 206, 212, 242, 274, 255, 260, 1), (195, 225, 207, 213, 243, 297, 256, 261, 8),
        (196, 226, 208, 214, 244, 298, 276, 262, 12), (216, 246, 228, 234, 268, 318, 277, 282, 4),
        (363, 366, 369, 372, 314, 345, 301, 306, 0), (217, 249, 229, 235, 291, 321, 278, 283, 15),
        (218, 250, 230, 236, 292, 322, 279, 284, 15), (219, 270, 231, 237, 312, 342, 280, 285, 15),
        (220, 271, 232, 238, 313, 344, 300, 286, 15), (5, 59, 113, 191, 365, 491, 473, 551, 6),
        (29, 83, 137, 215, 461, 47, 497, 575, 5), (53, 107, 161, 239, 485, 65, 521, 168, 10),
        (77, 131, 185, 263, 4, 71, 545, 172, 9), (101, 155, 209, 287, 6, 72, 569, 174, 11),
        (125, 179, 233, 311, 10, 76, 100, 178, 7), (149, 203, 257, 335, 11, 78, 102, 180, 13),
        (173, 227, 281, 359, 12, 82, 106, 184, 14), (197, 251, 305, 383, 16, 84, 108, 186, 15),
        (221, 275, 329, 407, 17, 88, 112, 190, 15), (245, 299, 353, 431, 18, 89, 114, 302, 15),
        (269, 323, 377, 455, 22, 90, 118, 303, 15), (293, 347, 401, 479, 23, 94, 119, 304, 15),
        (317, 371, 425, 503, 35, 95, 143, 307, 15), (341, 467, 449, 527, 41, 96, 167, 308, 15),
    ]
    for row in rows:
        add(row[0:4], row[8])
        add(row[4:8], row[8])
    return tcol, tgrp, topen, grp


TCOL, TGRP, TOPEN, GRP = catalogue()


def index_of(td):
    return td & INDEX_MASK


def opn(td):
    o = TOPEN[index_of(td)]
    if td & MIRROR:
        o = ((o >> 1) & 1) | ((o & 1) << 1) | (o & 12)
    if td & FLIP:
        o = ((o >> 1) & 4) | ((o & 4) << 1) | (o & 3)
    return o


def colour_hash(x):
    p = x * 2654435761.0
    if math.isnan(p):
        i = 0
    elif p >= 2.0 ** 63:
        i = 2 ** 63 - 1
    elif p < -(2.0 ** 63):
        i = -(2 ** 63)
    else:
        i = int(p)  # truncates towards zero
    return (i >> 7) & 255


def tmod(a, b):
    return math.fmod(a, b)


def nxt_of(c, a, b):
    return tmod(c + 1 + tmod(colour_hash(a + 7919 * b), 3), 4)


def round_even(v):
    return float(round(v))  # Python rounds halves to the even neighbour


def sign(v):
    return (v > 0) - (v < 0)


def less(a, b):
    return a < b - EPS


def ge(a, b):
    return a > b - EPS


def number(v):
    v = float(v)
    if v == 0:
        v = 0.0
    return ("%d" % v) if v == int(v) else ("%g" % v)


# ---- the sample tilemap ------------------------------------------------------------------------

# Half-pixel corners: a box's centre is half a pixel past its origin (the
# engine's boxes reach from x - 8 to x + 8 for a 16-pixel mask about x), so
# cell centres on halves give the hitter its exact ties.
W, H, TX, TY = 40, 14, 32.5, 16.5


def sample_map():
    cells = {}

    def put(cx, cy, td):
        cells[cy * W + cx] = td

    # A block with cut corners in colour 0 at columns 1-5, rows 1-4, and the
    # same block in colour 1 right beside it: neither joins the other.
    for r in range(4):
        for c in range(5):
            t = 24 * r + c
            if TCOL[t] != -1:
                put(1 + c, 1 + r, t)
                put(6 + c, 1 + r, t + 6)
    # A small 3 x 3 block in colour 2 at columns 12-14, rows 1-3.
    for r in range(3):
        for c in range(3):
            put(12 + c, 1 + r, 24 * (16 + r) + 3 + c + 6)
    # The 2 x 2 block mirrored and flipped, each tile in its opposite corner.
    put(16, 1, (24 * 20 + 4) | MIRROR | FLIP)
    put(17, 1, (24 * 20 + 3) | MIRROR | FLIP)
    put(16, 2, (24 * 19 + 4) | MIRROR | FLIP)
    put(17, 2, (24 * 19 + 3) | MIRROR | FLIP)
    # Open right, open left: reversed they do not join; mirrored they do.
    put(19, 1, 194)
    put(20, 1, 192)
    put(19, 2, 194 | MIRROR)
    put(20, 2, 192 | MIRROR)
    # Four tiles without open sides, each an island of its own.
    put(22, 1, 363)
    put(23, 1, 363)
    put(22, 2, 363)
    put(23, 2, 363)
    # Tiles outside the catalogue (the tile set refuses indices past 575).
    put(25, 1, 198)
    put(26, 1, 199 | MIRROR)
    put(27, 1, 200 | FLIP)
    # The last cell of a row and the first of the next: never joined.
    put(39, 4, 219)
    put(0, 5, 219)
    # An island of 65 cells (cap + 1) and one of exactly 64.
    for r in range(5):
        for c in range(13):
            put(c, 7 + r, 217)
    for r in range(4):
        for c in range(16):
            put(14 + c, 7 + r, 218)
    return cells


# ---- the scenarios -----------------------------------------------------------------------------
#
# cfg LYR CAP TINT            the layer's name ("-" none), cap, tint_mode
# block X Y IMAGE             a parallax block (box from X - 8 to X + 8, the same in y) with its colour frame
# frame ACTION...             one End Step; actions before it, in order:
#   hit HX HY SX SY DIR STATE PX PY   a punch hitbox reaching 8 SX and 8 SY from (HX, HY), owned
#                                     by the player at (PX, PY) (reaching 8 from it) in STATE
#   none                               no punch hitbox
#   pause N                            the game manager's pause_frames
#   kill B                             parallax block B is destroyed

SCENARIOS = {
    "tiles": ["cfg Tiles_1 64 0"] + [
        # Two islands in reach: the nearer first, the other in the next frame.
        "frame hit 120 56 4 1 0 punch 80 56",
        "frame hit 120 56 4 1 0 punch 80 56",
        "frame none",
        # The four closed tiles from their shared corner: upper row first,
        # then left; |dx| = |dy| bumps horizontally.
        "frame hit 400 48 2 2 90 punch_up 400 48",
        "frame hit 400 48 2 2 90 punch_up 400 48",
        "frame pause 2 hit 400 48 2 2 90 punch_up 400 48",
        "frame pause 0 hit 400 48 2 2 90 punch_up 400 48",
        # A change of state is a new punch.
        "frame hit 400 48 2 2 90 punch 400 48",
        "frame none",
        # The mirrored and flipped small block, hit on a cell's centre.
        "frame hit 296 40 1 1 90 punch 296 40",
        "frame none",
        # The island of cap + 1 cells is refused, twice in one punch.
        "frame hit 56 160 4 1 0 punch 24 160",
        "frame hit 56 160 4 1 0 punch 24 160",
        "frame none",
        # The island of exactly cap cells bumps.
        "frame hit 280 160 4 1 180 punch 312 160",
        "frame none",
        # Bad data, outside tiles and the row's end: one at a time.
        "frame hit 456 40 4 1 90 punch 456 40",
        "frame hit 656 96 4 2 90 punch 656 96",
        "frame none",
        "frame hit 48 104 1 1 90 punch 48 104",
        "frame none",
        # The reversed pair and the mirrored pair.
        "frame hit 352 40 2 1 90 punch 352 40",
        "frame none",
        "frame hit 352 56 2 1 90 punch 352 56",
        "frame none",
        # A sideways punch whose band misses everything.
        "frame hit 120 100 4 1 0 punch 80 120",
    ] + ["frame none"] * 12,
    "blocks": ["cfg - 64 0", "block 600 400 1", "block 616 400 3", "block 700 400 0"] + [
        "frame hit 608 400 2 1 90 punch 608 410",
        "frame hit 608 400 2 1 90 punch 608 410",
        "frame none",
        "frame hit 700 400 1 1 0 punch 690 400",
        "frame pause 1 none",
        "frame pause 0 none",
        "frame kill 2",
        # Block 0 alone: the order in which one call meets several blocks is
        # the engine's and not part of the model.
        "frame hit 598 400 1 1 90 punch_up 598 410",
    ] + ["frame none"] * 11,
    # Tint mode 1: an island's next colour follows its first cell and hits
    # (the island tables as the layer's bake builds them).
    "tiles_tint1": ["cfg Tiles_1 64 1"] + [
        "frame hit 120 56 4 1 0 punch 80 56",
        "frame none",
    ] + ["frame none"] * 10 + [
        "frame hit 120 56 4 1 0 punch 80 56",
        "frame hit 400 48 2 2 90 punch_up 400 48",
        "frame hit 400 48 2 2 90 punch_up 400 48",
    ] + ["frame none"] * 10,
    "blocks_tint1": ["cfg - 64 1", "block 600 400 1", "block 616 400 3"] + [
        "frame hit 608 400 2 1 90 punch 608 410",
        "frame none",
        "frame hit 608 400 2 1 90 punch 608 410",
    ] + ["frame none"] * 10,
}


class Layer:
    def __init__(self, name, cap, tint, with_map):
        self.cap, self.tint = cap, tint
        self.cells = sample_map() if with_map else None
        self.bumps, self.pbs = [], []
        self.hb_st, self.hb_done, self.n = None, set(), 0
        self.pb_hit = {}
        self.bump_px, self.bump_len = 2, 10
        # The island tables as far as a hit reads them: island by cell, each
        # island's first cell and hit count.
        self.isl, self.seed, self.hits = {}, [], []

    def bake(self):
        self.isl, self.seed, self.hits = {}, [], []
        for c in range(W * H):
            t = index_of(self.get(c))
            if c in self.isl or t <= 0:
                continue
            g = len(self.seed)
            self.isl[c] = g
            self.seed.append(c)
            self.hits.append(0)
            col = TCOL[t] if t < 576 else -1
            if col == -1:
                continue
            stack = [c]
            while stack:
                q = stack.pop()
                o = opn(self.get(q))
                for k, (step, own, back) in enumerate([(-1, 1, 2), (1, 2, 1), (-W, 4, 8), (W, 8, 4)]):
                    nb = q + step
                    if not (o & own) or not (0 <= nb < W * H) or (k < 2 and nb // W != q // W) or nb in self.isl:
                        continue
                    tn = self.get(nb)
                    ti = index_of(tn)
                    if not (1 <= ti <= 575) or TCOL[ti] != col or not (opn(tn) & back):
                        continue
                    self.isl[nb] = g
                    stack.append(nb)

    def get(self, c):
        return self.cells.get(c, 0)

    def new_col(self, c, s):
        self.n += 1
        return nxt_of(c, s, self.n)

    def bump_off(self, t):
        return round_even(self.bump_px * math.sin(math.pi * t / self.bump_len))

    def hit_tiles(self, l, t, r, b, px, py):
        if self.cells is None:
            return
        c0 = max(0, math.floor((l - TX) / 16))
        c1 = min(W - 1, math.floor((r - TX) / 16))
        r0 = max(0, math.floor((t - TY) / 16))
        r1 = min(H - 1, math.floor((b - TY) / 16))
        best, best_d = -1, math.inf
        for j in range(r0, r1 + 1):
            for i in range(c0, c1 + 1):
                ti = index_of(self.get(j * W + i))
                if not (0 < ti < 576) or TCOL[ti] == -1 or str(j * W + i) in self.hb_done:
                    continue
                d = math.hypot(px - (TX + 16 * i + 8), py - (TY + 16 * j + 8))
                if less(d, best_d):
                    best, best_d = j * W + i, d
        if best == -1:
            return
        col = TCOL[index_of(self.get(best))]
        seen, stack, island = {best}, [best], []
        steps = [(-1, 1, 2), (1, 2, 1), (-W, 4, 8), (W, 8, 4)]
        while stack and len(island) <= self.cap:
            c = stack.pop()
            island.append(c)
            o = opn(self.get(c))
            for k, (step, own, back) in enumerate(steps):
                nb = c + step
                if not (o & own) or not (0 <= nb < W * H):
                    continue
                if k < 2 and nb // W != c // W:
                    continue
                if nb in seen:
                    continue
                nt = self.get(nb)
                ni = index_of(nt)
                if not (0 < ni < 576) or TCOL[ni] != col or not (opn(nt) & back):
                    continue
                seen.add(nb)
                stack.append(nb)
        for c in island:
            self.hb_done.add(str(c))
        if len(island) > self.cap:
            return
        nc = self.new_col(col, best)
        if self.seed and self.isl.get(best, -1) != -1:
            g = self.isl[best]
            if self.tint == 1:
                nc = nxt_of(col, self.seed[g], self.hits[g])
            self.hits[g] += 1
        ox = TX + 16 * (best % W) + 8 - px
        oy = TY + 16 * (best // W) + 8 - py
        d = (sign(ox), 0) if ge(abs(ox), abs(oy)) else (0, sign(oy))
        entries = []
        for c in island:
            td = self.get(c)
            nd = (td & ~INDEX_MASK) | GRP[TGRP[index_of(td)]][int(nc)]
            entries.append((c % W, c // W, td, nd))
            self.cells.pop(c, None)
        self.bumps.append({"t": 0, "d": d, "cells": entries})

    def hit_blocks(self, blocks, l, t, r, b, px, py):
        for k, bl in enumerate(blocks):
            if not bl["alive"]:
                continue
            if bl["right"] < l or bl["left"] > r or bl["bottom"] < t or bl["top"] > b:
                continue
            key = "p%d" % k
            if key in self.hb_done:
                continue
            self.hb_done.add(key)
            ox = (bl["left"] + bl["right"]) * 0.5 - px
            oy = (bl["top"] + bl["bottom"]) * 0.5 - py
            c = self.new_col(tmod(math.floor(bl["image"]), 4), round_even(bl["xstart"] * 7 + bl["ystart"] * 13))
            if self.tint == 1:
                c = bl["nxt_col"]
            self.pb_hit[k] = self.pb_hit.get(k, 0) + 1
            d = (sign(ox), 0) if ge(abs(ox), abs(oy)) else (0, sign(oy))
            self.pbs.append({"p": k, "t": 0, "d": d, "to": c})

    def end_step(self, blocks, punch, paused):
        if self.cells is not None and self.tint > 0 and not self.seed:
            self.bake()
        if self.tint == 1:
            for k, bl in enumerate(blocks):
                if bl["alive"]:
                    bl["nxt_col"] = nxt_of(tmod(math.floor(bl["image"]), 4),
                                           round_even(bl["xstart"] * 7 + bl["ystart"] * 13), self.pb_hit.get(k, 0))
        if paused:
            return
        for i in range(len(self.bumps) - 1, -1, -1):
            bp = self.bumps[i]
            bp["t"] += 1
            if bp["t"] >= self.bump_len:
                for cx, cy, old, new in bp["cells"]:
                    self.cells[cy * W + cx] = new
                del self.bumps[i]
        for i in range(len(self.pbs) - 1, -1, -1):
            rec = self.pbs[i]
            rec["t"] += 1
            bl = blocks[rec["p"]]
            if not bl["alive"]:
                del self.pbs[i]
                continue
            o = self.bump_off(rec["t"]) if rec["t"] < self.bump_len else 0
            bl["ox"], bl["oy"] = rec["d"][0] * o, rec["d"][1] * o
            if rec["t"] * 2 >= self.bump_len:
                bl["image"] = rec["to"]
            if rec["t"] >= self.bump_len:
                del self.pbs[i]
        st = None if punch is None else punch["state"]
        if punch is None or st != self.hb_st:
            self.hb_done = set()
        self.hb_st = st
        if punch is None:
            return
        hx, hy, sx, sy, direction, px, py = (punch[k] for k in ("hx", "hy", "sx", "sy", "dir", "px", "py"))
        l, t, r, b = hx - 8 * sx, hy - 8 * sy, hx + 8 * sx, hy + 8 * sy
        p_top, p_bottom = py - 8, py + 8
        cx, cy = px + 0.5, py + 0.5
        if direction in (0, 180):
            t = max(t, p_top)
            b = min(b, p_bottom - 2)
            if direction == 0:
                l = max(l, cx)
            else:
                r = min(r, cx)
        if l > r or t > b:
            return
        self.hit_tiles(l, t, r, b, cx, cy)
        self.hit_blocks(blocks, l, t, r, b, cx, cy)


def state_lines(layer, blocks, initial, frame):
    out = ["f%d n=%d" % (frame, layer.n)]
    for bp in layer.bumps:
        cells = " ".join("%d,%d,%d,%d" % e for e in bp["cells"])
        out.append("bump t=%d d=%d,%d o=%s %s" % (bp["t"], bp["d"][0], bp["d"][1],
                                                  number(layer.bump_off(bp["t"])), cells))
    if layer.cells is not None:
        changed = sorted(set(initial) | set(layer.cells))
        diff = ["%d:%d" % (c, layer.cells.get(c, 0)) for c in changed if layer.cells.get(c, 0) != initial.get(c, 0)]
        out.append("map " + " ".join(diff))
    out.append("done %d %s" % (len(layer.hb_done), " ".join(sorted(layer.hb_done))))
    for k, bl in enumerate(blocks):
        if bl["alive"]:
            out.append("block %d ox=%s oy=%s image=%s hits=%d" % (k, number(bl["ox"]), number(bl["oy"]),
                                                                  number(bl["image"]), layer.pb_hit.get(k, 0)))
    return out


def trace(name):
    layer, blocks, punch, paused, frame, lines = None, [], None, False, 0, []
    for entry in SCENARIOS[name]:
        words = entry.split()
        if words[0] == "cfg":
            layer = Layer(words[1], int(words[2]), int(words[3]), words[1] != "-")
            initial = dict(layer.cells) if layer.cells is not None else {}
            continue
        if words[0] == "block":
            bx, by, image = (float(v) for v in words[1:4])
            blocks.append({"left": bx - 8, "top": by - 8, "right": bx + 8, "bottom": by + 8, "xstart": bx,
                           "ystart": by, "image": image, "ox": 0, "oy": 0, "nxt_col": 0, "alive": True})
            continue
        i = 1
        while i < len(words):
            if words[i] == "hit":
                v = words[i + 1:i + 10]
                punch = {"hx": float(v[0]), "hy": float(v[1]), "sx": float(v[2]), "sy": float(v[3]),
                         "dir": float(v[4]), "state": v[5], "px": float(v[6]), "py": float(v[7])}
                i += 9
            elif words[i] == "none":
                punch = None
                i += 1
            elif words[i] == "pause":
                paused = float(words[i + 1]) > 0.5
                i += 2
            elif words[i] == "kill":
                blocks[int(words[i + 1])]["alive"] = False
                i += 2
            else:
                raise SystemExit("unknown action " + words[i])
        layer.end_step(blocks, punch, paused)
        lines += state_lines(layer, blocks, initial, frame)
        frame += 1
    return lines


def main():
    command = sys.argv[1]
    if command == "catalogue":
        for i in range(576):
            print(i, TCOL[i], TGRP[i], TOPEN[i])
    elif command == "map":
        print(W, H, number(TX), number(TY))
        for c, td in sorted(sample_map().items()):
            print(c % W, c // W, td)
    elif command == "scenario":
        print("\n".join(SCENARIOS[sys.argv[2]]))
    elif command == "trace":
        print("\n".join(trace(sys.argv[2])))
    elif command == "hash":
        for v in sys.argv[2:]:
            print(colour_hash(float(v)))
    else:
        raise SystemExit("unknown command " + command)


if __name__ == "__main__":
    main()
