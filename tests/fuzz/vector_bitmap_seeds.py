"""Writes seeds of image_fuzz's vector-bitmap step into a folder: one file per
bitmap kind, laid out as the target splits its input (byte 0 the kind,
16-bit width and height, 16-bit sizes of the alpha, palette and tables
blocks, those blocks, then the image block).

Usage: vector_bitmap_seeds.py FOLDER
"""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
IMAGES = os.path.join(HERE, "..", "data", "images")


def seed(kind, width, height, image, alpha=b"", palette=b"", tables=b""):
    return (struct.pack("<BHHHHH", kind, width, height, len(alpha), len(palette), len(tables))
            + alpha + palette + tables + image)


def split_tables(jpeg):
    """The quantisation and Huffman tables as a stream of their own, and the image without them."""
    tables, image, at = b"\xff\xd8", b"\xff\xd8", 2
    while True:
        marker = jpeg[at + 1]
        length = struct.unpack(">H", jpeg[at + 2:at + 4])[0]
        if marker == 0xDA:
            return tables + b"\xff\xd9", image + jpeg[at:]
        segment = jpeg[at:at + 2 + length]
        if marker in (0xDB, 0xC4):
            tables += segment
        else:
            image += segment
        at += 2 + length


def main(folder):
    os.makedirs(folder, exist_ok=True)
    jpeg = open(os.path.join(IMAGES, "jpeg_rgb.jpg"), "rb").read()
    png = open(os.path.join(IMAGES, "png_rgba8.png"), "rb").read()
    gif = open(os.path.join(IMAGES, "gif_plain.gif"), "rb").read()
    tables, abbreviated = split_tables(jpeg)
    palette = bytes([0, 0, 255, 255, 0, 255, 0, 128, 255, 0, 0, 0])
    seeds = {
        "vbitmap_0": seed(0, 0, 0, abbreviated, tables=tables),
        "vbitmap_1": seed(1, 0, 0, jpeg),
        "vbitmap_2": seed(2, 0, 0, jpeg, alpha=zlib.compress(bytes(range(256)) * 64)),
        "vbitmap_3": seed(3, 0, 0, png),
        "vbitmap_4": seed(4, 0, 0, gif),
        "vbitmap_5": seed(5, 3, 2, bytes([0, 1, 2, 0, 2, 1, 0, 0]), palette=palette),
        "vbitmap_6": seed(6, 2, 2, bytes(range(16))),
    }
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main(sys.argv[1])
