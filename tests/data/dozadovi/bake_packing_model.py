# The peer of the text library's font bake: where each glyph's cell lands on
# the bake surface and what the new font's glyph grid holds afterwards.
#
# Input (a file): a first line "size border left top right bottom advance L
# T R B" (the texture size, the border, the four pads, the advance delta and
# the baked sprite's texture region), then one line a glyph, in grid order:
# "has_texture w h p3 p4 p5 p6 p7 p8 p12 p13 p14 p15" (the source's values).
#
# Cells are laid out in rows from the top-left corner: a cell is its glyph's
# width and height plus the border and the pads; a cell that reaches the
# surface's right edge starts a new row below the tallest cell of the row
# before; a cell that then reaches the bottom (or is wider than the surface)
# leaves no room. The new font's glyph is the source's with its quad moved
# and widened by the pads, its advance changed by the delta, and its texture
# coordinates those of its cell without the border, mapped onto the sprite's
# region: u = L + (x / size) * (R - L), v = T + (y / height) * (B - T). The
# page is the texture size wide; its height is the fewest rows of a power of
# two that hold the cells' band with an effect's reach (the border, the pads
# and two) both below it and above its top, and never more than the size.
#
# Output: one line a glyph, "p3 p4 p5 p6 p7 p8 p12 p13 p14 p15", or the one
# line "no space".
import sys

lines = open(sys.argv[1]).read().split("\n")
size, border, left, top, right, bottom, advance, L, T, R, B = (float(v) for v in lines[0].split())
x = y = row = 0.0
out = []
for line in lines[1:]:
    if not line:
        continue
    f = [float(v) for v in line.split()]
    has_texture, w, h = f[0], f[1], f[2]
    p3, p4, p5, p6, p7, p8, u0, u1, v0, v1 = f[3:13]
    if has_texture:
        cell_w = w + border + left + right
        cell_h = h + border + top + bottom
        if x + cell_w >= size:
            x, y, row = 0.0, y + row, 0.0
        if y + cell_h >= size or x + cell_w >= size:
            print("no space")
            sys.exit(0)
        u0, v0 = x, y
        u1, v1 = x + w + left + right, y + h + top + bottom
        x += cell_w
        row = max(row, cell_h)
    out.append([p3 - left, p4 - top, p5 + left + right, p6 + top + bottom, p7 + top + bottom, p8 + advance,
                u0, u1, v0, v1])
reach = border + left + top + right + bottom + 2
height = 1.0
while height < size and y + row + reach * 2 >= height:
    height *= 2
height = min(height, size)
for row_values in out:
    u0, u1, v0, v1 = row_values[6:]
    row_values[6:] = [u0 * (1 / size) * (R - L) + L, u1 * (1 / size) * (R - L) + L,
                      v0 * (1 / height) * (B - T) + T, v1 * (1 / height) * (B - T) + T]
    print(" ".join(repr(v) for v in row_values))
