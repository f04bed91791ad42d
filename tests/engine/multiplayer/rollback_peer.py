#!/usr/bin/env python3
"""An independent reader of rollback states and packer of rollback inputs,
written from the byte layout alone with the standard library.

  rollback_peer.py decode STATE_FILE INPUT_BLOCK_BYTES
      prints the state as JSON: frame, room, instances (every record field,
      the path state, variables in order with their decoded values), the
      input block as hex, the 16 random words, index and seed; and "left",
      the bytes after the random state (0 for a well-formed state).
  rollback_peer.py checksum HEX...
      prints the stored-frame checksum of each hex byte string, 8 hex
      digits a line: a Fletcher-32 variant over little-endian signed 16-bit
      words, sums folded every 360 words, kept to 32 bits as it goes.
  rollback_peer.py log FILE
      parses a rollback log: prints JSON {"saved": [[frame, size, checksum],
      ...], "loaded": [...], "other": [lines that are neither]}; a line that
      does not start with "<seconds>.<ms> : " fails.
  rollback_peer.py pack JSON
      JSON: {"definition": [[label, key], ...], "devices": {...}}; prints the
      input bytes as hex. Definition entries are sorted by key (stable);
      devices: "keys" (down key codes), "mouse" (down buttons), "wheel_up",
      "wheel_down", "pad" (null, or {"buttons": {key: down}, "triggers":
      {key: value}, "axes": {key: value}}), "room_x", "room_y", "window_x",
      "window_y".
"""

import json
import re
import struct
import sys


class Reader:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def take(self, fmt):
        size = struct.calcsize(fmt)
        if self.at + size > len(self.data):
            raise ValueError("truncated at %d" % self.at)
        values = struct.unpack_from(fmt, self.data, self.at)
        self.at += size
        return values if len(values) > 1 else values[0]

    def string(self):
        end = self.data.index(b"\0", self.at)
        text = self.data[self.at:end]
        self.at = end + 1
        return text.decode("utf-8", "replace")


class StateDecoder:
    def __init__(self, data):
        self.r = Reader(data)
        self.refs = 0

    def value(self):
        r = self.r
        kind_word = r.take("<I")
        kind = kind_word & 0xFFFFFF
        out = {"kind": kind}
        if kind_word != kind:
            out["kind_word"] = kind_word
        if kind in (0, 13):
            out["value"] = r.take("<d")
        elif kind == 1:
            out["value"] = r.string()
        elif kind == 2:
            out.update(self.array())
        elif kind in (3, 10):
            out["value"] = r.take("<Q")
        elif kind == 7:
            out["value"] = r.take("<i")
        elif kind in (5, 12):
            pass
        elif kind == 6:
            out.update(self.object())
        elif kind == 15:
            out["value"] = r.take("<i")
        return out

    def reference(self):
        kind = self.r.take("<B")
        if kind in (0, 1, 3):
            return kind, self.r.take("<i")
        if kind == 2:
            return kind, None
        raise ValueError("bad reference kind %d" % kind)

    def array(self):
        kind, ref = self.reference()
        if kind == 3:
            return {"ref": "nobody"}
        if kind == 1:
            return {"ref": "existing", "id": ref}
        if kind == 2:
            return {"ref": "root"}
        if ref != self.refs:
            raise ValueError("reference ids out of order")
        self.refs += 1
        length = self.r.take("<i")
        return {"ref": "new", "id": ref, "elements": [self.value() for _ in range(length)]}

    def variables(self):
        count = self.r.take("<i")
        out = []
        for _ in range(count):
            name = self.r.string()
            out.append([name, self.value()])
        return out

    def channel(self):
        r = self.r
        name = r.string()
        ctype, iterations, count = r.take("<3i")
        points = [list(r.take("<6f")) for _ in range(count)]
        return {"name": name, "type": ctype, "iterations": iterations, "points": points}

    def object(self):
        r = self.r
        if r.take("<i") != 0:
            return {"null": True}
        okind = r.take("<i")
        out = {"object_kind": okind}
        if okind == 1:
            out["id"], out["object"] = r.take("<2i")
            return out
        kind, ref = self.reference()
        if kind == 1:
            out.update(ref="existing", id=ref)
            return out
        if kind == 2:
            out["ref"] = "root"
            return out
        if ref != self.refs:
            raise ValueError("reference ids out of order")
        self.refs += 1
        out.update(ref="new", id=ref)
        if okind == 3:
            out["function"] = r.take("<i")
            if r.take("<i") != 0:
                out["self"] = self.value()
        elif okind == 11:
            out["name"] = r.string()
            count, from_data = r.take("<2i")
            out["from_data"] = from_data
            out["channels"] = [self.channel() for _ in range(count)]
        elif okind == 12:
            out["channel"] = self.channel()
        elif okind == 13:
            out["point"] = list(r.take("<6f"))
        out["variables"] = self.variables()
        return out

    def instance(self):
        r = self.r
        start = r.at
        rec = {}
        rec["flags"], rec["object"], rec["sprite"] = r.take("<Iii")
        names = ["sequence_pos", "last_sequence_pos", "sequence_dir", "image_index", "image_speed",
                 "image_xscale", "image_yscale", "image_angle", "image_alpha"]
        rec.update(zip(names, r.take("<9f")))
        rec["image_blend"], rec["mask"] = r.take("<Ii")
        rec["depth"] = r.take("<f")
        names = ["x", "y", "xstart", "ystart", "xprevious", "yprevious", "direction", "speed", "friction",
                 "gravity_direction", "gravity", "hspeed", "vspeed", "bbox_left", "bbox_right", "bbox_top",
                 "bbox_bottom"]
        rec.update(zip(names, r.take("<17f")))
        rec["persistent"] = r.take("<i")
        rec["alarms"] = list(r.take("<12i"))
        if r.take("<i") != 0:
            p = r.take("<i5fi2fi3f")
            rec["path"] = list(p)
        rec["mouse_over"] = r.take("<h")
        rec["last_image_number"] = r.take("<f")
        rec["fixed_bytes"] = r.at - start + 4
        rec["variables"] = self.variables()
        return rec

    def state(self, input_bytes):
        r = self.r
        out = {"frame": r.take("<Q"), "room": r.take("<i")}
        count = r.take("<i")
        out["instances"] = [self.instance() for _ in range(count)]
        out["inputs"] = r.data[r.at:r.at + input_bytes].hex()
        r.at += input_bytes
        out["random_words"] = list(r.take("<16I"))
        out["random_index"], out["random_seed"] = r.take("<2i")
        out["left"] = len(r.data) - r.at
        return out


def width(key):
    if key in (32775, 32776):
        return 8
    if 32785 <= key <= 32788:
        return 9
    if key in (40960, 40961):
        return 32
    if key in (40962, 40963):
        return 14
    return 1


def sample(key, dev):
    pad = dev.get("pad")
    if 1 <= key <= 5:
        return int(key in dev.get("mouse", []))
    if key in (32775, 32776):
        if pad is None:
            return 0
        return max(0, min(250, int(pad["triggers"].get(str(key), 0.0) * 250)))
    if 32785 <= key <= 32788:
        if pad is None:
            return 0
        return max(0, min(500, int((pad["axes"].get(str(key), 0.0) + 1) * 500 * 0.5)))
    if 32769 <= key <= 32784:
        return int(pad is not None and bool(pad["buttons"].get(str(key), False)))
    if key == 40960:
        return dev.get("room_x", 0) & 0xFFFFFFFF
    if key == 40961:
        return dev.get("room_y", 0) & 0xFFFFFFFF
    if key == 40962:
        return dev.get("window_x", 0) & 0x3FFF
    if key == 40963:
        return dev.get("window_y", 0) & 0x3FFF
    if key == 40964:
        return int(dev.get("wheel_up", False))
    if key == 40965:
        return int(dev.get("wheel_down", False))
    return int(key in dev.get("keys", []))


def pack(request):
    entries = sorted(request["definition"], key=lambda e: e[1])
    dev = request["devices"]
    total = sum(width(key) for _, key in entries)
    out = bytearray((total + 7) // 8)
    pos = 0
    for _, key in entries:
        w = width(key)
        value = sample(key, dev)
        for b in range(w):
            if (value >> (w - 1 - b)) & 1:
                out[(pos + b) // 8] |= 1 << ((pos + b) % 8)
        pos += w
    return out.hex()


def wrap32(x):
    return x & 0xFFFFFFFF


def signed32(x):
    x &= 0xFFFFFFFF
    return x - (1 << 32) if x & 0x80000000 else x


def checksum(data):
    a, b = 0xFFFF, 0xFFFF
    words = len(data) // 2
    at = 0
    while words > 0:
        block = min(words, 360)
        words -= block
        for _ in range(block):
            (w,) = struct.unpack_from("<h", data, at)
            at += 2
            a = wrap32(a + w)
            b = wrap32(b + a)
        a = wrap32((a & 0xFFFF) + (signed32(a) >> 16))
        b = wrap32((b & 0xFFFF) + (signed32(b) >> 16))
    if len(data) % 2:
        a = wrap32(a + data[-1])
        b = wrap32(b + a)
    return wrap32((b & 0xFFFF0000) + (b << 16)) | wrap32((signed32(a) >> 16) + (a & 0xFFFF))


LOG_LINE = re.compile(r"^(\d+)\.(\d{3}) : (.*)$")
SAVED = re.compile(r"^=== Saved frame info (-?\d+) \(size: (\d+)  checksum: ([0-9a-f]{8})\)\.$")
LOADED = re.compile(r"^=== Loading frame info (-?\d+) \(size: (\d+)  checksum: ([0-9a-f]{8})\)\.$")


def parse_log(text):
    out = {"saved": [], "loaded": [], "other": []}
    for line in text.split("\n"):
        if line == "":
            continue
        m = LOG_LINE.match(line)
        if not m:
            raise ValueError("not a log line: %r" % line)
        message = m.group(3)
        for key, pattern in (("saved", SAVED), ("loaded", LOADED)):
            found = pattern.match(message)
            if found:
                out[key].append([int(found.group(1)), int(found.group(2)), found.group(3)])
                break
        else:
            out["other"].append(message)
    return out


def main():
    if sys.argv[1] == "decode":
        with open(sys.argv[2], "rb") as f:
            data = f.read()
        print(json.dumps(StateDecoder(data).state(int(sys.argv[3])), sort_keys=True))
    elif sys.argv[1] == "checksum":
        for text in sys.argv[2:]:
            print("%08x" % checksum(bytes.fromhex(text)))
    elif sys.argv[1] == "log":
        with open(sys.argv[2], "r") as f:
            print(json.dumps(parse_log(f.read())))
    elif sys.argv[1] == "pack":
        print(pack(json.loads(sys.argv[2])))


if __name__ == "__main__":
    main()
