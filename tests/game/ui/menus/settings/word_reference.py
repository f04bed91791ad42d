"""A word drawn by FreeType as the game's font asset holds it: the asset's
file and size from content/fonts.json, 96 dots an inch, grey levels; each
glyph at the pen plus its bearing rounded up, its top at the ascender less
its bearing rounded up, the pen moving by the advance rounded up.

Arguments: the content folder, the font asset's name, the word (UTF-8).
Prints the width and height, then one line of hex coverage bytes a row.
"""

import json
import math
import sys

import freetype


def main():
    folder, name, word = sys.argv[1], sys.argv[2], sys.argv[3]
    with open(folder + "/fonts.json", encoding="utf-8") as f:
        font = next(font for font in json.load(f)["fonts"] if font["name"] == name)
    face = freetype.Face(font["file"])
    face.set_char_size(0, int(font["size"] * 64), 96, 96)
    ascender = face.size.ascender
    placed = []
    pen = 0
    for c in word:
        face.load_char(c, freetype.FT_LOAD_DEFAULT | freetype.FT_LOAD_RENDER)
        g = face.glyph
        bitmap = g.bitmap
        left = pen + math.ceil(g.metrics.horiBearingX / 64)
        top = math.ceil((ascender - g.metrics.horiBearingY) / 64)
        placed.append((left, top, bitmap.width, bitmap.rows, bitmap.pitch, bytes(bitmap.buffer)))
        pen += math.ceil(g.advance.x / 64)
    width = max(left + w for left, _, w, _, _, _ in placed)
    height = max(top + rows for _, top, _, rows, _, _ in placed)
    image = [[0] * width for _ in range(height)]
    for left, top, w, rows, pitch, buffer in placed:
        for y in range(rows):
            for x in range(w):
                image[top + y][left + x] = max(image[top + y][left + x], buffer[y * pitch + x])
    print(width, height)
    for row in image:
        print("".join("%02x" % v for v in row))


if __name__ == "__main__":
    main()
