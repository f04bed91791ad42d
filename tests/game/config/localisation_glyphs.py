"""The shipped localisation table against the fonts its texts are drawn in.

Each language is shown in the three fonts the language switch names for it
(small, combo, big), each a bake of one of the game's font assets; the
builder renders one contiguous range of code points per font asset
(content/fonts.json). Every cell of a language's column must lie within
the ranges of all three, be non-empty, and every row must have the header's
16 cells. Prints "ok", or one line per problem.

Arguments: the content folder.
"""

import csv
import json
import sys

CODES = ["en", "de", "es_sp", "br_pt", "ru", "sch", "tch", "ko", "jp", "tu", "it", "du", "es_latin", "pl", "fr"]

# The font assets behind the small, combo and big font of each language.
JAPANESE = ("fnt_japanese", "fnt_japanese", "fnt_japanese_pixel")
KOREAN = ("fnt_japanese", "fnt_japanese", "fnt_big_korean")
CHINESE = ("fnt_chinese", "fnt_japanese", "fnt_chinese")
CYRILLIC = ("fnt_russian", "fnt_russian", "fnt_russian")
LATIN = ("fnt_small", "fnt_wacky_small", "fnt_pixel")
FONTS_OF = {"jp": JAPANESE, "ko": KOREAN, "tch": CHINESE, "sch": CHINESE, "ru": CYRILLIC, "tu": CYRILLIC,
            "pl": CYRILLIC}


def main():
    folder = sys.argv[1]
    with open(folder + "/fonts.json", encoding="utf-8") as f:
        ranges = {font["name"]: (font["first"], font["last"]) for font in json.load(f)["fonts"]}
    with open(folder + "/localization.csv", encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f))
    problems = []
    if rows[0] != ["key"] + CODES:
        problems.append("header " + ",".join(rows[0]))
    for row in rows[1:]:
        if len(row) != 16:
            problems.append("%s: %d cells" % (row[0], len(row)))
            continue
        for code, text in zip(CODES, row[1:]):
            if text == "":
                problems.append("%s/%s: empty" % (row[0], code))
            for font in FONTS_OF.get(code, LATIN):
                first, last = ranges[font]
                outside = sorted({c for c in text if not first <= ord(c) <= last})
                if outside:
                    problems.append("%s/%s: %s not in %s" % (row[0], code, "".join(outside), font))
    print("\n".join(problems) if problems else "ok")


if __name__ == "__main__":
    main()
