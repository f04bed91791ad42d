"""The reactive tile layer's island tables and colour look-up table, written
from their description: the tile-group catalogue, the open sides of a
placed tile, the island scan and the look-up entries of each island.

  scene                      the sample tilemap: "w h" then one line of w tile
                             data values a row
  bake                       the island tables of the scene: "isl ..." then for
                             each island "island g col c box l t r b cells ..."
  lut CAP GW GH [g:col:hits ...]
                             bytes 1 and 2 of every texel of a GW x GH glint
                             buffer after lut_put of every island, each island
                             first given the colour and hit count listed for
                             it: "b1 ..." "b2 ..." and "bk_o N"
"""
import sys


BLOCK = [[None, 10, 11, 9, None], [10, 15, 15, 15, 9], [6, 15, 15, 15, 5], [None, 6, 7, 5, None]]

LISTED = [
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


def groups():
    out = []
    for r in range(4):
        for c in range(5):
            mask = BLOCK[r][c]
            if mask is None:
                continue
            t = 24 * r + c
            out.append(([t, t + 6, t + 12, t + 18], mask))
            out.append(([t + 96, t + 102, t + 108, t + 114], mask))
    for r in range(16, 24):
        for c in range(3, 6):
            small = r in (19, 20)
            if small and c == 5:
                continue
            v = r - 16 if r < 19 else ((r - 19) * 2 if small else r - 21)
            u = (c - 3) * 2 if small else c - 3
            mask = (1 if u > 0 else 0) + (2 if u < 2 else 0) + (4 if v > 0 else 0) + (8 if v < 2 else 0)
            t = 24 * r + c
            out.append(([t, t + 3, t + 6, t + 9], mask))
    for row in LISTED:
        out.append((list(row[0:4]), row[8]))
        out.append((list(row[4:8]), row[8]))
    return out


def tables():
    """tcol, topen by tile index (576 entries)."""
    tcol = [-1] * 576
    topen = [0] * 576
    for tiles, mask in groups():
        for k, tile in enumerate(tiles):
            tcol[tile] = k
            topen[tile] = mask
    return tcol, topen


MIRROR, FLIP, ROTATE = 0x10000000, 0x20000000, 0x40000000
W, H = 16, 11


def scene():
    cells = [0] * (W * H)

    def put(cx, cy, td):
        cells[cy * W + cx] = td

    # Two blocks of colour 0 side by side: same colour, sides not open to
    # each other; a third of colour 1 mirrored and flipped as a whole.
    for r in range(4):
        for c in range(5):
            if BLOCK[r][c] is None:
                continue
            put(c, r, 24 * r + c)
            put(5 + c, r, 24 * r + c)
            put(10 + (4 - c), 3 - r, (24 * r + c + 6) | MIRROR | FLIP)
    # A 2 x 2 block of colour 2 mirrored as a whole.
    for v in range(2):
        for u in range(2):
            put(1 - u, 4 + v, (24 * (19 + v) + 3 + u + 6) | MIRROR)
    # A strip, and a strip end beside a tile open only away from it.
    put(4, 4, 240)
    put(5, 4, 241)
    put(6, 4, 242)
    put(7, 4, 240)
    # The last cell of a row and the first of the next, both open sideways.
    put(14, 6, 240)
    put(15, 6, 241)
    put(0, 7, 241)
    put(1, 7, 242)
    # An L of colour 3 round a lone rotated tile.
    put(2, 6, 24 * 16 + 12)
    put(2, 7, 24 * 17 + 12)
    put(2, 8, 24 * 18 + 12)
    put(3, 8, 24 * 18 + 13)
    put(4, 8, 24 * 18 + 14)
    put(3, 6, 363 | ROTATE)
    # Lone tiles (no open side) side by side.
    put(6, 6, 363)
    put(7, 6, 363)
    put(6, 7, 366)
    # Tiles outside the catalogue and past its tables.
    put(8, 9, 198)
    put(9, 9, 600)
    put(10, 9, 198)
    # A full 3 x 3 block of colour 0: nine cells.
    for v in range(3):
        for u in range(3):
            put(10 + u, 5 + v, 24 * (21 + v) + 3 + u)
    return cells


TCOL, TOPEN = tables()


def index(td):
    return td & 0x7FFFF


def opn(td):
    o = TOPEN[index(td)]
    if td & MIRROR:
        o = ((o >> 1) & 1) | ((o & 1) << 1) | (o & 12)
    if td & FLIP:
        o = ((o >> 1) & 4) | ((o & 4) << 1) | (o & 3)
    return o


SIDES = [(-1, 1, 2), (1, 2, 1), (-W, 4, 8), (W, 8, 4)]


def bake(cells):
    n = W * H
    isl = [-1] * n
    islands = []
    for c in range(n):
        if isl[c] != -1:
            continue
        t = index(cells[c])
        if t <= 0:
            continue
        g = len(islands)
        isl[c] = g
        found = [c]
        col = TCOL[t] if t < 576 else -1
        box = [c % W, c // W, c % W, c // W]
        if col != -1:
            stack = [c]
            while stack:
                q = stack.pop()
                o = opn(cells[q])
                for step, bit, back in SIDES:
                    m = q + step
                    if not (o & bit) or m < 0 or m >= n:
                        continue
                    if abs(step) == 1 and m // W != q // W:
                        continue
                    if isl[m] != -1:
                        continue
                    ti = index(cells[m])
                    if not (1 <= ti <= 575) or TCOL[ti] != col or not (opn(cells[m]) & back):
                        continue
                    isl[m] = g
                    stack.append(m)
                    found.append(m)
                    box = [min(box[0], m % W), min(box[1], m // W), max(box[2], m % W), max(box[3], m // W)]
        islands.append({"cells": found, "col": col, "box": box, "hit": 0})
    return isl, islands


def int64_saturated(x):
    if x != x:
        return 0
    if x >= 9223372036854775807.0:
        return 9223372036854775807
    if x <= -9223372036854775808.0:
        return -9223372036854775808
    return int(x)


def colour_hash(x):
    return (int64_saturated(float(x) * 2654435761.0) >> 7) & 255


def nxt_of(c, a, b):
    return (c + 1 + colour_hash(a + 7919 * b) % 3) % 4


def lut(islands, cap, gw, gh):
    b1 = [0] * (gw * gh)
    b2 = [0] * (gw * gh)
    bk_o = -1
    for isle in islands:
        col, found = isle["col"], isle["cells"]
        nx = 0 if col == -1 or len(found) > cap else nxt_of(col, found[0], isle["hit"]) + 1
        for c in found:
            cx, cy = c % W, c // W
            if cx >= gw or cy >= gh:
                continue
            b1[cy * gw + cx] = nx
            b2[cy * gw + cx] = col + 1
            if bk_o == -1 and col != -1:
                bk_o = (cy * gw + cx) * 4 + 2
    return b1, b2, bk_o


def main():
    argv = [""] + " ".join(sys.argv[1:]).split()
    what = argv[1]
    cells = scene()
    if what == "scene":
        print(W, H)
        for r in range(H):
            print(" ".join(str(v) for v in cells[r * W:(r + 1) * W]))
        return
    isl, islands = bake(cells)
    if what == "bake":
        print("isl " + " ".join(str(v) for v in isl))
        for g, isle in enumerate(islands):
            print("island %d col %d box %s cells %s" % (g, isle["col"], " ".join(map(str, isle["box"])),
                                                       " ".join(map(str, isle["cells"]))))
        return
    if what == "lut":
        cap, gw, gh = int(argv[2]), int(argv[3]), int(argv[4])
        for change in argv[5:]:
            g, col, hits = (int(v) for v in change.split(":"))
            islands[g]["col"], islands[g]["hit"] = col, hits
        b1, b2, bk_o = lut(islands, cap, gw, gh)
        print("b1 " + " ".join(map(str, b1)))
        print("b2 " + " ".join(map(str, b2)))
        print("bk_o %d" % bk_o)


main()
