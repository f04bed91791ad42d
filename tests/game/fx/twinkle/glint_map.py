"""The glint map a room's tile layers give, as an independent model.

Reads a description file (argument 1):
    W H
    layer <tile set> <begin script or none> <tiles across> <tiles down>
    <that many tile indices, row by row>
    ...
and prints the map's bytes in hex, or "none" when no layer qualifies.
A layer qualifies when its tile set is 2 and its begin script is none,
glint_begin or asm_begin; every non-empty tile within the W x H grid marks
its cell. Clusters are 4-neighbour connected; each takes the value of its
lowest cell index i: ((i * 2654435761) >> 7) & 255, in integers.
"""
import sys
from collections import deque


def read(path):
    words = open(path).read().split()
    w, h = int(words[0]), int(words[1])
    at = 2
    layers = []
    while at < len(words):
        assert words[at] == "layer"
        tileset, begin, tw, th = int(words[at + 1]), words[at + 2], int(words[at + 3]), int(words[at + 4])
        at += 5
        cells = [int(c) for c in words[at:at + tw * th]]
        at += tw * th
        layers.append((tileset, begin, tw, th, cells))
    return w, h, layers


def glint_map(w, h, layers):
    marked = set()
    found = False
    for tileset, begin, tw, th, cells in layers:
        if tileset != 2 or begin not in ("none", "glint_begin", "asm_begin"):
            continue
        found = True
        for ty in range(min(h, th)):
            for tx in range(min(w, tw)):
                if cells[ty * tw + tx] != 0:
                    marked.add((tx, ty))
    if not found:
        return None
    out = bytearray(4 * w * h)
    seen = set()
    for cy in range(h):
        for cx in range(w):
            if (cx, cy) not in marked or (cx, cy) in seen:
                continue
            value = ((cy * w + cx) * 2654435761 >> 7) & 255
            queue = deque([(cx, cy)])
            seen.add((cx, cy))
            while queue:
                x, y = queue.popleft()
                i = 4 * (y * w + x)
                out[i] = value
                out[i + 3] = 255
                for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                    if 0 <= nx < w and 0 <= ny < h and (nx, ny) in marked and (nx, ny) not in seen:
                        seen.add((nx, ny))
                        queue.append((nx, ny))
    return bytes(out)


if __name__ == "__main__":
    result = glint_map(*read(sys.argv[1]))
    print("none" if result is None else result.hex())
