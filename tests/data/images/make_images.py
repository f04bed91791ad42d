#!/usr/bin/python3
"""Writes the image decoders' test corpus and its reference pixels.

Each image <name>.<ext> gets <name>.rgba: little-endian u32 width and
height, then width x height pixels as red, green, blue, alpha bytes. PNG,
GIF and JPEG references are Pillow's decoding (16-bit channels reduced to
their high byte, as the engine's PNG reader strips them); the engine's
compressed format ("fioq", "2zoq") is decoded by the small decoder below,
written from the format's operation table. Run from anywhere:
    /usr/bin/python3 tests/data/images/make_images.py (Debian's python3-pil)
"""
import bz2
import io
import os
import random
import struct
import zlib

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
W, H = 13, 7


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def write_reference(name, width, height, rgba):
    assert len(rgba) == width * height * 4
    write(name + ".rgba", struct.pack("<II", width, height) + bytes(rgba))


# ---- PNG: our own writer, so every colour type, depth and interlacing appears ----

def png_chunk(tag, body):
    return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body))


def pack_row(samples, depth):
    if depth == 8:
        return bytes(samples)
    if depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    out, acc, bits = bytearray(), 0, 0
    for s in samples:
        acc = (acc << depth) | s
        bits += depth
        if bits == 8:
            out.append(acc)
            acc, bits = 0, 0
    if bits:
        out.append(acc << (8 - bits))
    return bytes(out)


ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def make_png(width, height, colour_type, depth, pixels, palette=None, trns=None, interlace=False):
    """pixels[y][x] is a tuple of samples."""
    raw = bytearray()
    passes = ADAM7 if interlace else [(0, 0, 1, 1)]
    for (x0, y0, dx, dy) in passes:
        xs = list(range(x0, width, dx))
        if not xs:
            continue
        for y in range(y0, height, dy):
            raw.append(0)
            raw += pack_row([s for x in xs for s in pixels[y][x]], depth)
    body = png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 1 if interlace else 0))
    if palette is not None:
        body += png_chunk(b"PLTE", bytes(c for entry in palette for c in entry))
    if trns is not None:
        body += png_chunk(b"tRNS", trns)
    body += png_chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    body += png_chunk(b"IEND", b"")
    return b"\x89PNG\r\n\x1a\n" + body


def pillow_rgba(data):
    image = Image.open(io.BytesIO(data))
    image.load()
    if image.mode in ("I", "I;16", "I;16B"):
        grey = [v >> 8 for v in image.getdata()]
        return image.size, [c for v in grey for c in (v, v, v, 255)]
    return image.size, list(image.convert("RGBA").tobytes())


def png_cases():
    rnd = random.Random(29)
    def grid(fn):
        return [[fn(x, y) for x in range(W)] for y in range(H)]
    cases = []
    for depth in (1, 2, 4, 8, 16):
        top = (1 << depth) - 1
        cases.append(("png_grey%d" % depth, 0, depth, grid(lambda x, y: (rnd.randint(0, top),)), {}))
    for depth in (8, 16):
        top = (1 << depth) - 1
        cases.append(("png_greyalpha%d" % depth, 4, depth, grid(lambda x, y: (rnd.randint(0, top), rnd.randint(0, top))), {}))
        cases.append(("png_rgb%d" % depth, 2, depth, grid(lambda x, y: tuple(rnd.randint(0, top) for _ in range(3))), {}))
        cases.append(("png_rgba%d" % depth, 6, depth, grid(lambda x, y: tuple(rnd.randint(0, top) for _ in range(4))), {}))
    for depth in (1, 2, 4, 8):
        n = 1 << depth
        palette = [(rnd.randint(0, 255), rnd.randint(0, 255), rnd.randint(0, 255)) for _ in range(n)]
        pixels = grid(lambda x, y: (rnd.randint(0, n - 1),))
        cases.append(("png_palette%d" % depth, 3, depth, pixels, {"palette": palette}))
        trns = bytes(rnd.randint(0, 255) for _ in range(max(1, n // 2)))
        cases.append(("png_palette%d_trns" % depth, 3, depth, pixels, {"palette": palette, "trns": trns}))
    cases.append(("png_rgb8_interlaced", 2, 8, grid(lambda x, y: (x * 19, y * 36, (x * y) % 256)), {"interlace": True}))
    cases.append(("png_greyalpha8_interlaced", 4, 8, grid(lambda x, y: (x * 19, y * 36)), {"interlace": True}))
    for name, colour_type, depth, pixels, extra in cases:
        data = make_png(W, H, colour_type, depth, pixels, **extra)
        write(name + ".png", data)
        size, rgba = pillow_rgba(data)
        write_reference(name, size[0], size[1], rgba)


# ---- GIF: Pillow's writer, then byte surgery for local colour maps and broken maps ----

def gif_base(transparency=None):
    rnd = random.Random(31)
    image = Image.new("P", (W, H))
    image.putpalette([rnd.randint(0, 255) for _ in range(16 * 3)])
    image.putdata([rnd.randint(0, 15) for _ in range(W * H)])
    out = io.BytesIO()
    if transparency is None:
        image.save(out, "GIF", optimize=False)
    else:
        image.save(out, "GIF", optimize=False, transparency=transparency)
    return bytearray(out.getvalue())


def global_table(gif):
    flags = gif[10]
    assert flags & 0x80
    return 13, 3 * (2 << (flags & 7))


def image_descriptor(gif):
    at = 13 + (global_table(gif)[1] if gif[10] & 0x80 else 0)
    while gif[at] == 0x21:  # extensions: introducer, label, sub-blocks
        at += 2
        while gif[at]:
            at += gif[at] + 1
        at += 1
    assert gif[at] == 0x2C
    return at


def gif_with_local_map(gif):
    """The global table moves into the first image, and a grey global table replaces it."""
    start, length = global_table(gif)
    table = gif[start:start + length]
    descriptor = image_descriptor(gif)
    out = bytearray(gif)
    out[descriptor + 9] = (out[descriptor + 9] & 0x78) | 0x80 | (gif[10] & 7)
    out[descriptor + 10:descriptor + 10] = table
    out[start:start + length] = bytes([128] * length)
    return out


def gif_cases():
    plain = gif_base()
    write("gif_plain.gif", plain)
    write_reference("gif_plain", *pillow_gif(plain))
    transparent = gif_base(transparency=5)
    write("gif_transparent.gif", transparent)
    write_reference("gif_transparent", *pillow_gif(transparent))
    local = gif_with_local_map(transparent)
    write("gif_local_map.gif", local)
    write_reference("gif_local_map", *pillow_gif(local))
    # A map of 4 colours while the raster uses 16: refused.
    broken = bytearray(plain)
    start, length = global_table(broken)
    del broken[start + 12:start + length]
    broken[10] = (broken[10] & 0xF8) | 1
    write("gif_index_past_map.gif", broken)


def pillow_gif(data):
    size, rgba = pillow_rgba(bytes(data))
    return size[0], size[1], rgba


# ---- JPEG: Pillow's writer and reader (both libjpeg) ----

def jpeg_segments(data):
    """(marker, whole segment bytes) from SOI up to the scan's start."""
    at, out = 2, []
    while True:
        marker = data[at + 1]
        length = struct.unpack(">H", data[at + 2:at + 4])[0]
        out.append((marker, data[at:at + 2 + length]))
        if marker == 0xDA:
            return out, at
        at += 2 + length


def jpeg_cases():
    rnd = random.Random(37)
    rgb = Image.new("RGB", (W * 2, H * 2))
    rgb.putdata([(x * 9, y * 17, rnd.randint(0, 255)) for y in range(H * 2) for x in range(W * 2)])
    grey = rgb.convert("L")
    for name, image, options in (("jpeg_rgb", rgb, {}), ("jpeg_grey", grey, {}),
                                 ("jpeg_progressive", rgb, {"progressive": True})):
        out = io.BytesIO()
        image.save(out, "JPEG", quality=85, **options)
        data = out.getvalue()
        write(name + ".jpg", data)
        write_reference(name, *pillow_gif(data))
    # The same image as a stream of tables alone followed by the image without them.
    data = open(os.path.join(HERE, "jpeg_rgb.jpg"), "rb").read()
    segments, scan = jpeg_segments(data)
    tables = b"".join(s for m, s in segments if m in (0xDB, 0xC4))
    rest = b"".join(s for m, s in segments if m not in (0xDB, 0xC4, 0xDA))
    abbreviated = b"\xff\xd8" + rest + data[scan:]
    write("jpeg_tables_first.jpg", b"\xff\xd8" + tables + b"\xff\xd9" + abbreviated)
    write_reference("jpeg_tables_first", *pillow_gif(data))


# ---- the engine's compressed texture format ----

def signed(value, bits):
    return value - (1 << bits) if value & (1 << (bits - 1)) else value


def decode_fioq(data):
    """Decoder written from the operation table."""
    if data[:4] == b"2zoq":
        plain_size = struct.unpack("<I", data[8:12])[0]
        data = bz2.decompress(data[12:])
        assert len(data) == plain_size and data[:4] == b"fioq"
    width, height = struct.unpack("<HH", data[4:8])
    p = [0, 0, 0, 255]
    table = [[0, 0, 0, 0] for _ in range(64)]
    out = []
    at = 12
    while len(out) < width * height:
        tag = data[at]
        at += 1
        repeat = 1
        if tag >> 6 == 0:
            p = list(table[tag & 63])
        elif tag >> 5 == 2:
            repeat = (tag & 31) + 1
        elif tag >> 5 == 3:
            repeat = ((tag & 31) * 256 + data[at]) + 32 + 1
            at += 1
        else:
            if tag >> 6 == 2:
                deltas = [signed((tag >> 4) & 3, 2), signed((tag >> 2) & 3, 2), signed(tag & 3, 2), 0]
            elif tag >> 5 == 6:
                gb = data[at]
                at += 1
                deltas = [signed(tag & 31, 5), signed(gb >> 4, 4), signed(gb & 15, 4), 0]
            elif tag >> 4 == 14:
                v = ((tag & 15) << 16) | (data[at] << 8) | data[at + 1]
                at += 2
                deltas = [signed((v >> (15 - 5 * c)) & 31, 5) for c in range(4)]
            else:
                deltas = None
                for c, bit in enumerate((8, 4, 2, 1)):
                    if tag & bit:
                        p[c] = data[at]
                        at += 1
            if deltas is not None:
                p = [(p[c] + deltas[c]) % 256 for c in range(4)]
            table[(p[0] ^ p[1] ^ p[2] ^ p[3]) & 63] = list(p)
        out.extend([list(p)] * repeat)
    return width, height, [c for px in out for c in px]


def fioq_stream(width, height, rnd):
    """A random stream using every operation, exactly width x height pixels long."""
    ops, left = bytearray(), width * height
    while left > 0:
        kind = rnd.randrange(8)
        if kind == 0:
            ops.append(rnd.randrange(64)); left -= 1
        elif kind == 1 and left >= 1:
            n = rnd.randint(1, min(32, left)); ops.append(0x40 | (n - 1)); left -= n
        elif kind == 2 and left >= 33:
            n = rnd.randint(33, min(8224, left)); v = n - 33
            ops += bytes([0x60 | (v >> 8), v & 255]); left -= n
        elif kind == 3:
            ops.append(0x80 | rnd.randrange(64)); left -= 1
        elif kind == 4:
            ops += bytes([0xC0 | rnd.randrange(32), rnd.randrange(256)]); left -= 1
        elif kind == 5:
            ops += bytes([0xE0 | rnd.randrange(16), rnd.randrange(256), rnd.randrange(256)]); left -= 1
        elif kind == 6:
            flags = rnd.randrange(16)
            ops.append(0xF0 | flags)
            ops += bytes(rnd.randrange(256) for _ in range(bin(flags).count("1"))); left -= 1
    return bytes(ops)


def qoi_cases():
    rnd = random.Random(41)
    for name, (w, h) in (("qoi_small", (W, H)), ("qoi_runs", (97, 101))):
        plain = b"fioq" + struct.pack("<HHI", w, h, 0) + fioq_stream(w, h, rnd)
        write(name + ".fioq", plain)
        write_reference(name, *decode_fioq(plain))
        packed = b"2zoq" + struct.pack("<HHI", w, h, len(plain)) + bz2.compress(plain)
        write(name + "_packed.2zoq", packed)
        assert decode_fioq(packed) == decode_fioq(plain)


if __name__ == "__main__":
    png_cases()
    gif_cases()
    jpeg_cases()
    qoi_cases()
