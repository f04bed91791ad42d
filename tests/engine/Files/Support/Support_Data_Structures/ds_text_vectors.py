#!/usr/bin/env python3
"""Container texts built and read with Python's struct module, apart from the
engine, so the engine's readers and writers are checked against a second,
independent account of the format.

  ds_text_vectors.py encode   prints one case per line:
                              kind <TAB> legacy (0/1) <TAB> text <TAB> description
  ds_text_vectors.py decode   reads "kind <TAB> text" lines on standard input
                              and prints the description of each text

Kinds: list, stack, queue, map, priority, grid. A description names every
value the container holds, in a form the C++ test builds too:
  n:<16 hex digits of the double>   number      b:<16 hex digits>  bool
  s:<hex of the bytes>              string      u                  undefined
  i:<int> int32   l:<int> int64   p:<int> pointer   r:<int> ref
  a[<values joined by ,>]           array
Containers: list and stack "v,v,..."; queue "head,tail|v,..." (the values
from head to tail); map "k=v;k=v" sorted; priority "p:v;p:v" in array order;
grid "WxH|v,..." column by column.
"""

import struct
import sys

VERSION_BASE = {"stack": 100, "queue": 200, "list": 300, "map": 400, "priority": 500, "grid": 600}

# ---- values --------------------------------------------------------------------------

NUMBER, STRING, ARRAY, PTR, UNDEFINED, INT32, INT64, BOOL, REF = 0, 1, 2, 3, 5, 7, 10, 13, 15


def num(x):
    return (NUMBER, x)


def text(s):
    return (STRING, s.encode() if isinstance(s, str) else s)


def arr(*items):
    return (ARRAY, list(items))


def describe(value):
    kind, payload = value
    if kind == NUMBER:
        return "n:%016X" % struct.unpack("<Q", struct.pack("<d", payload))[0]
    if kind == BOOL:
        return "b:%016X" % struct.unpack("<Q", struct.pack("<d", payload))[0]
    if kind == STRING:
        return "s:" + payload.split(b"\0")[0].hex().upper()
    if kind == ARRAY:
        return "a[" + ",".join(describe(v) for v in payload) + "]"
    if kind == UNDEFINED:
        return "u"
    return {INT32: "i:", INT64: "l:", PTR: "p:", REF: "r:"}[kind] + str(payload)


def u32(n):
    return struct.pack("<I", n & 0xFFFFFFFF)


def string_field(data):
    return u32(len(data)) + data


def record(value, layout):
    """One value record in layout 1 (oldest), 2 (older), 3 (current) or 'legacy'."""
    kind, payload = value
    if layout == "legacy":
        if kind == NUMBER:
            return u32(0) + struct.pack("<d", payload) + string_field(b"")
        return u32(kind) + struct.pack("<d", 0.0) + string_field(payload)
    if kind in (NUMBER, BOOL):
        return u32(kind) + struct.pack("<d", payload)
    if kind == STRING:
        return u32(kind) + string_field(payload)
    if kind == ARRAY:
        if layout == 3:
            return u32(kind) + u32(len(payload)) + b"".join(record(v, layout) for v in payload)
        # The older layouts: rows of arrays (the older one also takes a single
        # row written as count 1 and then the row's length).
        rows = payload
        if layout == 2 and len(rows) == 1 and rows[0][0] == ARRAY:
            row = rows[0][1]
            return u32(kind) + u32(1) + u32(len(row)) + b"".join(record(v, layout) for v in row)
        out = u32(kind) + u32(len(rows))
        for row in rows:
            out += u32(len(row[1])) + b"".join(record(v, layout) for v in row[1])
        return out
    if kind in (PTR, INT64, REF):
        return u32(kind) + struct.pack("<q", payload)
    if kind == INT32:
        return u32(kind) + struct.pack("<i", payload)
    return u32(kind)


def hexed(data):
    return data.hex().upper()


# ---- containers ----------------------------------------------------------------------


def list_text(values, layout, base):
    version = base + (3 if layout == "legacy" else layout)
    return u32(version) + u32(len(values)) + b"".join(record(v, layout) for v in values)


def queue_text(slots, head, tail, layout):
    version = 200 + (3 if layout == "legacy" else layout)
    return u32(version) + u32(tail) + u32(head) + u32(len(slots)) + b"".join(record(v, layout) for v in slots)


def map_text(pairs, layout):
    body = b"".join(record(k, layout) + record(v, layout) for k, v in pairs)
    return u32(400 + layout) + u32(len(pairs)) + body


def priority_text(pairs, layout):
    version = 500 + (3 if layout == "legacy" else layout)
    body = b"".join(record(p, layout) for p, _ in pairs) + b"".join(record(v, layout) for _, v in pairs)
    return u32(version) + u32(len(pairs)) + body


def grid_text(width, height, columns, layout):
    version = 600 + (3 if layout == "legacy" else layout)
    body = b"".join(record(columns[x][y], layout) for x in range(width) for y in range(height))
    return u32(version) + u32(width) + u32(height) + body


def describe_values(values):
    return ",".join(describe(v) for v in values)


def describe_map(pairs):
    return ";".join(sorted(describe(k) + "=" + describe(v) for k, v in pairs))


def legacy_number_field(x, digits=16):
    return struct.pack(">d", x).hex().upper()[:digits]


# ---- encode ----------------------------------------------------------------------------


def cases():
    """(kind, legacy, text bytes or str, description)"""
    out = []
    current = [num(1.5), text("caf\u00e9"), text(""), arr(num(1), arr(text("in"))), (PTR, 1 << 40), (UNDEFINED, None),
               (INT32, -7), (INT64, -(1 << 50)), (BOOL, 1.0), (REF, (0x2000002 << 32) | 3)]
    older_1d = arr(arr(num(2), text("x")))          # one row: a one-dimensional array
    older_2d = arr(arr(num(1)), arr(num(2), num(3)), arr())
    for kind in ("list", "stack"):
        base = VERSION_BASE[kind]
        out.append((kind, 0, list_text(current, 3, base), describe_values(current)))
        older = [num(-0.25), text("old"), older_1d, older_2d, (INT32, 9), (BOOL, 0.0)]
        expected = [num(-0.25), text("old"), arr(num(2), text("x")), older_2d, (INT32, 9), (BOOL, 0.0)]
        out.append((kind, 0, list_text(older, 2, base), describe_values(expected)))
        # The oldest layout: kinds beyond number, string and array carry no
        # payload; a struct (6) has no object and reads as undefined.
        oldest = u32(base + 1) + u32(6) + record(num(4), 1) + record(text("o"), 1) + record(older_2d, 1)
        oldest += u32(INT32) + u32(BOOL) + u32(6)
        expected = [num(4), text("o"), older_2d, (INT32, 0), (BOOL, 0.0), (UNDEFINED, None)]
        out.append((kind, 0, oldest, describe_values(expected)))
        # The legacy layout: kind, number and string, always all three; any
        # kind but a number gives the string.
        legacy_body = u32(base + 2) + u32(3) + record(num(3.25), "legacy") + record(text("leg"), "legacy")
        legacy_body += u32(INT32) + struct.pack("<d", 5.0) + string_field(b"as text")
        out.append((kind, 1, legacy_body, describe_values([num(3.25), text("leg"), text("as text")])))

    # Queues: every storage slot is written; the values lie from head to tail.
    slots = [num(0), num(0), text("h"), num(8), num(0)]
    for layout in (1, 2, 3):
        out.append(("queue", 0, queue_text(slots, 2, 4, layout), "2,4|" + describe_values(slots[2:4])))
    out.append(("queue", 1, queue_text(slots, 2, 4, "legacy"), "2,4|" + describe_values(slots[2:4])))

    # Maps: a repeated key keeps its first value.
    pairs = [(text("a"), num(1)), (num(2), text("two")), ((INT32, 3), arr(num(1))), (text("a"), num(9))]
    kept = pairs[:3]
    out.append(("map", 0, map_text(pairs, 3), describe_map(kept)))
    out.append(("map", 0, map_text([(text("k"), older_1d)], 2), describe_map([(text("k"), arr(num(2), text("x")))])))
    out.append(("map", 0, map_text([(num(5), text("v"))], 1), describe_map([(num(5), text("v"))])))

    # The plain-text map form: flags, then key and value fields in hex.
    legacy_map = ",".join([
        "0:" + legacy_number_field(1.0) + ":" + legacy_number_field(2.0),
        "1:" + b"key".hex().upper() + ":" + legacy_number_field(-3.5),
        "2:" + legacy_number_field(4.0) + ":" + b"val".hex().upper(),
        "3:" + b"s".hex().upper() + ":",
        "1:" + b"short".hex().upper() + ":" + "4010",   # fewer digits fill the leading bytes
        "1:" + b"key".hex().upper() + ":" + legacy_number_field(99.0),
    ])
    expected = [(num(1.0), num(2.0)), (text("key"), num(-3.5)), (num(4.0), text("val")), (text("s"), text("")),
                (text("short"), num(4.0))]
    out.append(("map", 0, legacy_map, describe_map(expected)))

    # Priority queues: priorities first, then values, in array order.
    pairs = [(num(5), text("a")), (num(1), arr(num(1), num(2))), (text("p"), (INT32, 4))]
    out.append(("priority", 0, priority_text(pairs, 3), ";".join(describe(p) + ":" + describe(v) for p, v in pairs)))
    pairs1 = [(num(2), text("x")), (num(7), num(0.5))]
    for layout in (1, 2, "legacy"):
        out.append(("priority", 1 if layout == "legacy" else 0, priority_text(pairs1, layout),
                    ";".join(describe(p) + ":" + describe(v) for p, v in pairs1)))

    # Grids, column by column.
    columns = [[num(1), text("b")], [(INT32, 3), arr(num(4))], [(UNDEFINED, None), num(6)]]
    out.append(("grid", 0, grid_text(3, 2, columns, 3), "3x2|" + ",".join(describe(v) for c in columns for v in c)))
    plain = [[num(1), num(2)], [text("c"), num(4)]]
    for layout in (1, 2, "legacy"):
        out.append(("grid", 1 if layout == "legacy" else 0, grid_text(2, 2, plain, layout),
                    "2x2|" + ",".join(describe(v) for c in plain for v in c)))
    return out


def encode():
    for kind, legacy, data, description in cases():
        body = data if isinstance(data, str) else hexed(data)
        print("%s\t%d\t%s\t%s" % (kind, legacy, body, description))


# ---- decode ----------------------------------------------------------------------------


class Reader:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def take(self, n):
        chunk = self.data[self.at:self.at + n]
        if len(chunk) < n:
            raise ValueError("text ends inside a field")
        self.at += n
        return chunk

    def u32(self):
        return struct.unpack("<I", self.take(4))[0]

    def value(self):
        kind = self.u32()
        if kind in (NUMBER, BOOL):
            return (kind, struct.unpack("<d", self.take(8))[0])
        if kind == STRING:
            return (kind, self.take(self.u32()))
        if kind == ARRAY:
            return (kind, [self.value() for _ in range(self.u32())])
        if kind in (PTR, INT64, REF):
            return (kind, struct.unpack("<q", self.take(8))[0])
        if kind == INT32:
            return (kind, struct.unpack("<i", self.take(4))[0])
        if kind == UNDEFINED:
            return (kind, None)
        raise ValueError("kind %d has no value" % kind)

    def values(self, n):
        return [self.value() for _ in range(n)]


def decode_one(kind, hex_text):
    r = Reader(bytes.fromhex(hex_text))
    version = r.u32()
    if version != VERSION_BASE[kind] + 3:
        raise ValueError("version %d" % version)
    if kind in ("list", "stack"):
        return describe_values(r.values(r.u32()))
    if kind == "queue":
        tail, head, capacity = r.u32(), r.u32(), r.u32()
        slots = r.values(capacity)
        return "%d,%d|%s" % (head, tail, describe_values(slots[head:tail]))
    if kind == "map":
        n = r.u32()
        return describe_map([(r.value(), r.value()) for _ in range(n)])
    if kind == "priority":
        n = r.u32()
        priorities = r.values(n)
        values = r.values(n)
        return ";".join(describe(p) + ":" + describe(v) for p, v in zip(priorities, values))
    if kind == "grid":
        width, height = r.u32(), r.u32()
        return "%dx%d|%s" % (width, height, describe_values(r.values(width * height)))
    raise ValueError(kind)


def decode():
    for line in sys.stdin:
        line = line.rstrip("\n")
        if not line:
            continue
        kind, hex_text = line.split("\t")
        print(decode_one(kind, hex_text))


if __name__ == "__main__":
    {"encode": encode, "decode": decode}[sys.argv[1]]()
