#!/usr/bin/python3
"""An independent model of the engine's FreeType fonts, for the font tests.

    font_model.py glyphs FILE SIZE
        One line per character the face maps below U+10000, in character
        order: "char w h shift offset" and then "first:amount" per kerning
        pair (sorted by first char). Sizes are 26.6 ceilings of the metrics
        at SIZE points and 96 dpi; kerning comes from the raw 'kern' table
        (horizontal, non-minimum format-0 subtables) scaled with FT_MulFix.
"""
import struct
import sys

import freetype


def ceil26(v):
    return (v + 63) >> 6


def mulfix(a, b):
    # FreeType's FT_MulFix: (a * b + 0x8000) >> 16 with the sign kept apart.
    s = -1 if (a < 0) != (b < 0) else 1
    r = (abs(a) * abs(b) + 0x8000) >> 16
    return s * r


def kern_pairs(path):
    data = open(path, "rb").read()
    num_tables = struct.unpack(">H", data[4:6])[0]
    tables = {}
    for i in range(num_tables):
        tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        tables[tag] = data[offset:offset + length]
    kern = tables.get(b"kern")
    pairs = []
    if kern is None:
        return pairs
    n = struct.unpack(">H", kern[2:4])[0]
    at = 4
    for _ in range(n):
        if len(kern) - at < 14:
            break
        length, coverage = struct.unpack(">HH", kern[at + 2:at + 6])
        if length < 6 or length > len(kern) - at:
            break
        if (coverage >> 8) == 0 and (coverage & 3) == 1 and length >= 14:
            count = min(struct.unpack(">H", kern[at + 6:at + 8])[0], (length - 14) // 6)
            for k in range(count):
                left, right, value = struct.unpack(">HHh", kern[at + 14 + 6 * k:at + 20 + 6 * k])
                pairs.append((left, right, value))
        at += length
    return pairs


def glyphs(path, size):
    face = freetype.Face(path)
    face.set_char_size(int(size * 64), 0, 96, 96)
    face.select_charmap(freetype.FT_ENCODING_UNICODE)
    # get_chars ends with the (0, 0) that marks the end of the map.
    mapped = [(c, g) for c, g in face.get_chars() if c < 0x10000 and g != 0]
    chars_of = {}
    for c, g in mapped:
        chars_of.setdefault(g, []).append(c)
    by_right = {}
    for left, right, value in kern_pairs(path):
        by_right.setdefault(right, []).append((left, value))
    x_scale = face.size.x_scale
    ascender = face.size.ascender
    out = []
    for c, g in sorted(mapped):
        face.load_glyph(g, freetype.FT_LOAD_DEFAULT)
        m = face.glyph.metrics
        line = "%d %d %d %d %d" % (c, ceil26(m.width), ceil26(ascender + m.height - m.horiBearingY),
                                   ceil26(m.horiAdvance), ceil26(m.horiBearingX))
        kerning = []
        for left, value in by_right.get(g, []):
            for l in chars_of.get(left, []):
                kerning.append((l, (mulfix(value, x_scale) + 32) >> 6))
        kerning.sort(key=lambda p: p[0])
        out.append(line + "".join(" %d:%d" % p for p in kerning))
    print("line %d" % ceil26(face.size.height))
    print("\n".join(out))


def main():
    if sys.argv[1] == "glyphs":
        glyphs(sys.argv[2], float(sys.argv[3]))


if __name__ == "__main__":
    main()
