#!/usr/bin/python3
"""Makes the engine's built-in default font from DejaVu Sans Mono: characters
32 to 127 rendered with FreeType at 11 points, 96 dpi, packed in rows on one
white-on-transparent PNG page, and the glyph table that goes with it, written
as a C++ include (engine/Files/Font/Font_DefaultData.inc).

Run with Debian's python3 (python3-freetype, python3-pil, fonts-dejavu-core):
    /usr/bin/python3 tools/fonts/make_default_font.py [output]
"""
import io
import sys

import freetype
from PIL import Image

FACE = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
SIZE = 11
FIRST, LAST = 32, 127
PAGE_WIDTH = 128


def ceil26(v):
    return (v + 63) >> 6


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "engine/Files/Font/Font_DefaultData.inc"
    face = freetype.Face(FACE)
    face.set_char_size(SIZE * 64, 0, 96, 96)
    ascender = face.size.ascender
    line = ceil26(face.size.height)
    glyphs = []
    for c in range(FIRST, LAST + 1):
        face.load_char(chr(c), freetype.FT_LOAD_DEFAULT | freetype.FT_LOAD_RENDER)
        slot = face.glyph
        bm = slot.bitmap
        top = max(ceil26(ascender - slot.metrics.horiBearingY), 0)
        w, h = bm.width, top + bm.rows
        pixels = bytes(bm.buffer)
        glyphs.append((c, w, h, top, bm.rows, bm.pitch, pixels,
                       ceil26(slot.advance.x), ceil26(slot.metrics.horiBearingX)))
    # Rows of glyphs, each glyph with a one-pixel transparent border so the
    # quads that reach one pixel past a glyph sample nothing of its neighbour.
    x, y, row_h = 1, 1, 0
    placed = []
    for g in glyphs:
        c, w, h = g[0], g[1], g[2]
        if x + w + 1 > PAGE_WIDTH:
            x, y, row_h = 1, y + row_h + 2, 0
        placed.append((g, x, y))
        x += w + 2
        row_h = max(row_h, h)
    height = y + row_h + 1
    page = Image.new("RGBA", (PAGE_WIDTH, height), (255, 255, 255, 0))
    for (c, w, h, top, rows, pitch, pixels, shift, offset), gx, gy in placed:
        for r in range(rows):
            for col in range(w):
                a = pixels[r * pitch + col]
                if a:
                    page.putpixel((gx + col, gy + top + r), (255, 255, 255, a))
    png = io.BytesIO()
    page.save(png, "PNG", optimize=True)
    data = png.getvalue()
    with open(out, "w") as f:
        f.write("// Made by tools/fonts/make_default_font.py from DejaVu Sans Mono; do not edit.\n")
        f.write("// Glyphs: char, x, y, w, h, shift, offset.\n")
        f.write("constexpr int32_t DefaultFont_LineHeight = %d;\n" % line)
        f.write("constexpr DefaultFontGlyph DefaultFont_Glyphs[] = {\n")
        for (c, w, h, top, rows, pitch, pixels, shift, offset), gx, gy in placed:
            f.write("    {%d, %d, %d, %d, %d, %d, %d},\n" % (c, gx, gy, w, h, shift, offset))
        f.write("};\n")
        f.write("constexpr uint8_t DefaultFont_Png[] = {\n")
        for i in range(0, len(data), 16):
            f.write("    " + ", ".join("0x%02x" % b for b in data[i:i + 16]) + ",\n")
        f.write("};\n")


if __name__ == "__main__":
    main()
