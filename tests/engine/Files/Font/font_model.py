#!/usr/bin/python3
"""An independent model of the engine's FreeType fonts, for the font tests.

    font_model.py glyphs FILE SIZE    (and: layout FILE SIZE CASES, below)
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


# ---- text layout ----------------------------------------------------------------------------------
#
# font_model.py layout FILE SIZE CASES
#     CASES holds one case a line, the text as hex UTF-8 bytes last:
#       split WRAP HEX
#       layout FRAMEW FRAMEH ALIGN WRAP MODE LETTER LINE PARAGRAPH HEX
#     Each gives one line: for split "count width height" then " |HEX" per
#     line (its code points as UTF-8); for layout "widest total" then
#     " |x y width gap last words HEX" per line.

CR, LF, SPACE = 13, 10, 32
NO_WRAP = 10000000
WHITE = {0, 9, 10, 11, 12, 13, 32, 0x85, 0x1680, 0x180E, 0x2028, 0x2029, 0x205F, 0x3000}
WHITE |= set(range(0x2000, 0x2007)) | set(range(0x2008, 0x200E))


def decode(data):
    """Characters start at every byte that is not a continuation byte; a
    character that is not one well-formed code point is U+FFFD."""
    out, i = [], 0
    while i < len(data):
        j = i + 1
        while j < len(data) and (data[j] & 0xC0) == 0x80:
            j += 1
        try:
            s = data[i:j].decode("utf-8")
            out.append(ord(s) if len(s) == 1 else 0xFFFD)
        except UnicodeDecodeError:
            out.append(0xFFFD)
        i = j
    return out


class Font:
    def __init__(self, path, size):
        face = freetype.Face(path)
        face.set_char_size(int(size * 64), 0, 96, 96)
        face.select_charmap(freetype.FT_ENCODING_UNICODE)
        mapped = [(c, g) for c, g in face.get_chars() if c < 0x10000 and g != 0]
        chars_of = {}
        for c, g in mapped:
            chars_of.setdefault(g, []).append(c)
        by_right = {}
        for left, right, value in kern_pairs(path):
            by_right.setdefault(right, []).append((left, value))
        self.shift, self.kern = {}, {}
        for c, g in mapped:
            face.load_glyph(g, freetype.FT_LOAD_DEFAULT)
            self.shift[c] = ceil26(face.glyph.metrics.horiAdvance)
            pairs = {}
            for left, value in by_right.get(g, []):
                for l in chars_of.get(left, []):
                    pairs.setdefault(l, (mulfix(value, face.size.x_scale) + 32) >> 6)
            self.kern[c] = pairs
        self.line = ceil26(face.size.height)

    def glyph(self, c):
        if c <= 0xFFFF and c in self.shift:
            return c
        return 0x25AF if 0x25AF in self.shift else None

    def advance(self, prev, c):
        g = self.glyph(c)
        if g is None:
            return 0
        return self.shift[g] + self.kern[g].get(prev, 0)

    def text_width(self, cps, spacing):
        w, prev = 0, -1
        for i, c in enumerate(cps):
            r = self.advance(prev, c) + w
            prev = c
            if i == len(cps) - 1:
                return int(r)
            w = int(int(r) + spacing)
        return 0

    def width_range(self, cps, spacing, more_after):
        w, prev = 0.0, -1
        for i, c in enumerate(cps):
            w += self.advance(prev, c)
            prev = c
            if i + 1 < len(cps) or more_after:
                w += spacing
        return w


def upto0(buf, i):
    j = i
    while buf[j] != 0:
        j += 1
    return buf[i:j]


def split(font, cps, wrap_width):
    wrap = wrap_width >= 0 and wrap_width != NO_WRAP
    W = NO_WRAP if wrap_width < 0 else wrap_width
    n = len(cps)
    buf = cps + [0]
    lines = []
    start, B = 0, (buf[0] if n else 0)
    while start < n:
        pos, measured = start, False
        if not wrap:
            while pos < n and buf[pos] not in (CR, LF):
                pos += 1
            if pos > start:
                B, measured = buf[pos], True
        else:
            width, prev = 0, -1
            while pos < n and width < W and buf[pos] == SPACE:
                width += font.advance(prev, SPACE)
                prev, pos, measured = SPACE, pos + 1, True
            prev = -1
            while pos < n and width < W and buf[pos] not in (CR, LF):
                width += font.advance(prev, buf[pos])
                if buf[pos] != SPACE:
                    prev = buf[pos]
                pos += 1
                B, measured = buf[pos], True
            if width > W:
                pos -= 1
        if not measured and pos < n and buf[pos] in (CR, LF) and B in (CR, LF) and buf[pos] != B:
            start += 1
            continue
        if pos < n and buf[pos] in (CR, LF):
            brk = buf[pos]
            buf[pos] = 0
            lines.append(start)
            if not wrap:
                B = brk
            start = pos + 1
            continue
        if not wrap:
            lines.append(start)
            start = pos + 1
            continue
        if pos == start:
            break  # nothing fits: the lines so far stand
        if pos < n and buf[pos] not in WHITE:
            q = pos - 1
            while q > start and buf[q] not in WHITE:
                q -= 1
            if q > start:
                pos = q
            else:
                while pos < n and buf[pos] not in WHITE:
                    pos += 1
        end = pos
        while end > start and buf[end - 1] in WHITE:
            end -= 1
        for k in range(end, pos):
            buf[k] = 0
        buf[pos] = 0
        lines.append(start)
        start = pos + 1
    return [upto0(buf, s) for s in lines]


def layout(font, cps, F, H, align, wrap, mode, letter, line_spacing, para_spacing):
    n = len(cps)
    buf = cps + [0] * (n + 1)
    total_cps = n
    paras, pstart, i = [], 0, 0
    while i < n:
        if buf[i] in (CR, LF):
            paras.append([pstart, i - pstart])
            other = LF if buf[i] == CR else CR
            buf[i] = 0
            if i + 1 < n and buf[i + 1] == other:
                buf[i + 1] = 0
                i += 1
            pstart = i + 1
        i += 1
    if pstart < n and buf[pstart] != 0:
        paras.append([pstart, n - pstart])
    L = float(font.line)
    S = font.advance(-1, SPACE) + letter
    out = []  # [start, x, y, width, gap, last, words]
    state = {"y": 0.0}

    def add(at, width, words):
        out.append([at, 0.0, state["y"], width, 0.0, False, words])
        state["y"] += L + line_spacing
        return out[-1]

    def rng(at, count):
        return font.width_range(buf[at:at + count], letter, buf[at + count] != 0 if count else False)

    for k in range(len(paras)):
        if not wrap:
            s, ln = paras[k]
            w = float(font.text_width(upto0(buf, s), letter))
            line = add(s, w, 0)
            if k + 1 == len(paras):
                line[5] = True
                state["y"] += para_spacing
            continue
        p = paras[k][0]
        end = p + paras[k][1]
        while p < end and buf[p] == SPACE:
            p += 1
        if p == end:
            state["y"] += L + line_spacing + para_spacing
            continue
        last = None
        line_start, last_word_end, lw, words = p, p, 0.0, 0
        while p < end:
            ws = p
            while p < end and buf[p] != SPACE:
                p += 1
            we = p
            ww = rng(ws, we - ws)
            cand = ww + lw + (S - letter if words > 0 else 0.0)
            if cand <= F:
                if words == 0:
                    line_start = ws
                lw += ww + (S if words > 0 else 0.0)
                words += 1
            elif ww <= F or mode != 1:
                if words == 0:
                    buf[we] = 0
                    last = add(ws, ww, 1)
                    lw = 0.0
                else:
                    buf[last_word_end] = 0
                    last = add(line_start, lw, words)
                    line_start, lw, words = ws, ww, 1
            else:
                if words > 0:
                    buf[last_word_end] = 0
                    last = add(line_start, lw, words)
                    words, lw = 0, 0.0
                q = ws
                while True:
                    width, kk, prev = 0.0, q, -1
                    while kk < we:
                        adv = font.advance(prev, buf[kk]) + int(letter)
                        if kk > q and width + adv > F:
                            break
                        width += adv
                        prev = buf[kk]
                        kk += 1
                    if kk < we:
                        buf[kk + 1:total_cps + 2] = buf[kk:total_cps + 1]
                        buf[kk] = 0
                        total_cps += 1
                        for later in paras[k + 1:]:
                            later[0] += 1
                        we += 1
                        end += 1
                        p += 1
                        last = add(q, width, 1)
                        q = kk + 1
                        continue
                    line_start, lw, words = q, rng(q, we - q), 1
                    break
            last_word_end = we
            if p < end and buf[p] == SPACE:
                r = 0
                while p + r < end and buf[p + r] == SPACE:
                    r += 1
                if r > 1:
                    buf[p + 1:end - (r - 1)] = buf[p + r:end]
                    for kk in range(end - (r - 1), end):
                        buf[kk] = 0
                    end -= r - 1
                p += 1
        if words > 0:
            buf[last_word_end] = 0
            last = add(line_start, rng(line_start, last_word_end - line_start), words)
        if last is not None:
            last[5] = True
        state["y"] += para_spacing
    total = state["y"] - line_spacing - para_spacing
    widest = max([l[3] for l in out], default=0.0)
    vertical = align >> 8
    if wrap and vertical in (1, 2):
        shift = (H - total) * (0.5 if vertical == 1 else 1.0)
        for l in out:
            l[2] += shift
    horizontal = align & 0xFF
    R = F if wrap else widest
    for l in out:
        if horizontal == 1:
            l[1] = (R - l[3]) * 0.5
        elif horizontal == 2:
            l[1] = R - l[3]
        elif horizontal == 3 and not l[5] and l[6] > 1:
            l[4] = (R - l[3]) / (l[6] - 1)
    return widest, total, [(upto0(buf, l[0]), l[1], l[2], l[3], l[4], l[5], l[6]) for l in out]


def hexof(cps):
    return "".join(chr(c) for c in cps).encode("utf-8", "surrogatepass").hex() or "-"


def run_layout(path, size, cases_file):
    font = Font(path, size)
    for raw in open(cases_file):
        f = raw.split()
        if not f:
            continue
        text = decode(bytes.fromhex(f[-1]) if f[-1] != "-" else b"")
        if f[0] == "split":
            wrap = int(f[1])
            lines = split(font, text, wrap)
            width = max([font.text_width(l, 0) for l in lines], default=0)
            height = 0 if not lines else font.line + font.line * (len(lines) - 1)
            print("%d %d %d" % (len(lines), width, height) + "".join(" |" + hexof(l) for l in lines))
        else:
            fw, fh, align, wrap, mode = (int(x) for x in f[1:6])
            letter, ls, ps = (float(x) for x in f[6:9])
            widest, total, lines = layout(font, text, float(fw), float(fh), align, wrap != 0, mode, letter, ls, ps)
            print("%g %g" % (widest, total) + "".join(
                " |%g %g %g %g %d %d %s" % (x, y, w, g, last, words, hexof(t)) for t, x, y, w, g, last, words in lines))


if __name__ == "__main__":
    if sys.argv[1] == "layout":
        run_layout(sys.argv[2], float(sys.argv[3]), sys.argv[4])
    else:
        main()
