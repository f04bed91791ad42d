# The peer of the text library's font import: for a TrueType file rendered at
# a size (points at 96 dots per inch) over a range of characters, what the
# library's glyph grid and kerning map must hold, worked out with FreeType
# (python3-freetype) and the import's formulas.
#
# The game data's font page gives each glyph, as FreeType sizes it: its cell
# width (the rendered bitmap's width), its cell height (the bitmap's rows
# below the line's top: the ascender less the glyph's bearing, rounded up,
# plus its rows), its left bearing and its advance (26.6 values rounded up),
# and the kerning of each pair of the font's 'kern' table (the amount in font
# units scaled as FreeType scales it, rounded to whole pixels).
#
# The import then stores, for a font without a distance field and without an
# ascender offset: x offset = bearing, y offset = 0, width and height the
# cell's, line height = the tallest cell's height (the same for every glyph),
# advance, negated bearing; and each pair under (later character << 16) |
# earlier character.
#
# Output, one record a line:
#   G <code point> <x offset> <y offset> <width> <height> <line height> <advance> <negated bearing>
#   K <key> <amount>
import sys

import freetype

path, size, first, last = sys.argv[1], float(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])


def ceil26(v):
    return (v + 63) >> 6


def mulfix(a, b):
    sign = -1 if (a < 0) != (b < 0) else 1
    return sign * ((abs(a) * abs(b) + 0x8000) >> 16)


face = freetype.Face(path)
face.set_char_size(0, int(size * 64), 96, 96)
face.select_charmap(freetype.FT_ENCODING_UNICODE)
ascender = face.size.ascender
chars = {}
rows = []
for c in range(first, last + 1):
    index = face.get_char_index(c)
    if index == 0:
        continue
    chars[c] = index
    face.load_glyph(index, freetype.FT_LOAD_DEFAULT)
    face.glyph.render(freetype.FT_RENDER_MODE_NORMAL)
    slot = face.glyph
    shift = ceil26(slot.advance.x)
    bearing = ceil26(slot.metrics.horiBearingX)
    top = max(ceil26(ascender - slot.metrics.horiBearingY), 0)
    width = slot.bitmap.width
    height = top + slot.bitmap.rows
    rows.append((c, bearing, width, height, shift))
line_height = max(row[3] for row in rows)
for c, bearing, width, height, shift in rows:
    print("G", c, bearing, 0, width, height, line_height, shift, -bearing)

x_scale = face.size.x_scale
for right in chars:
    for left in chars:
        # get_kerning takes the characters and finds their glyphs itself.
        raw = face.get_kerning(chr(left), chr(right), freetype.FT_KERNING_UNSCALED).x
        if raw == 0:
            continue
        amount = (mulfix(raw, x_scale) + 32) >> 6
        if amount == 0:
            continue
        print("K", ((right & 0xFFFF) << 16) | (left & 0xFFFF), amount)
