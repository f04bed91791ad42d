"""The shipped localisation table against its languages' scripts and the
fonts its texts are drawn in.

Every row must have the header's 16 cells and no cell may be empty. Each
language column must be written in its own script: the letters of a Latin
language are Latin, of Russian Cyrillic, of Korean Hangul, of Chinese Han
ideographs (the simplified column without the traditional form of a
character whose two forms differ, the traditional column without the
simplified one), of Japanese Han ideographs and kana, with kana somewhere in
the column. Digits, punctuation, symbols and spaces belong to every script.

Each language is shown in the three fonts the language switch names for it
(small, combo, big), each a bake of one of the game's font assets, and the
punching minigame draws its multiplier word in every language in the bake of
fnt_jellostone. A font asset holds the characters of its span (first..last)
and of the texts its "texts" names: whole columns by their codes, some rows
of some columns as {"languages", "rows"} (content/fonts.json; the builder
fails when the font files lack one of those): every cell must lie within
the fonts it is drawn in.
Prints "ok", or one line per problem.

Arguments: the content folder.
"""

import csv
import json
import sys
import unicodedata

CODES = ["en", "de", "es_sp", "br_pt", "ru", "sch", "tch", "ko", "jp", "tu", "it", "du", "es_latin", "pl", "fr"]

# The font assets behind the small, combo and big font of each language.
JAPANESE = ("fnt_japanese", "fnt_japanese", "fnt_japanese_pixel")
KOREAN = ("fnt_japanese", "fnt_japanese", "fnt_big_korean")
CHINESE = ("fnt_chinese", "fnt_japanese", "fnt_chinese")
CYRILLIC = ("fnt_russian", "fnt_russian", "fnt_russian")
LATIN = ("fnt_small", "fnt_wacky_small", "fnt_pixel")
FONTS_OF = {"jp": JAPANESE, "ko": KOREAN, "tch": CHINESE, "sch": CHINESE, "ru": CYRILLIC, "tu": CYRILLIC,
            "pl": CYRILLIC}
# Rows drawn in every language in a font of their own, whatever the
# language's fonts: the minigame's multiplier word.
EVERY_LANGUAGE = {"fnt_jellostone": ("ui_multi",)}

# Characters whose simplified and traditional forms differ, as pairs.
SIMPLIFIED_TRADITIONAL = (
    "败敗 软軟 滩灘 码碼 头頭 虫蟲 铁鐵 纹紋 顶頂 奖獎 励勵 乐樂 动動 跃躍 确確 换換 键鍵 设設 连連 击擊 数數 断斷 "
    "开開 带帶 纪紀 录錄 关關 块塊 时時 间間 葱蔥 无無 伤傷 义義 评評 级級 鲁魯 鳄鱷 鱼魚 师師 猪豬 维維 获獲 "
    "胜勝 赛賽 择擇 选選 单單 暂暫 简簡 体體 语語 戏戲 发發 报報 帮幫 们們 复復 吗嗎 统統 计計 据據 这這 谢謝 隐隱 "
    "面麵 项項 细細 页頁 图圖 读讀 说說 记記 问問 线線 机機 国國 门門 马馬 东東 车車 会會 对對 过過 还還 后後"
).split()
SIMPLIFIED_ONLY = {pair[0] for pair in SIMPLIFIED_TRADITIONAL}
TRADITIONAL_ONLY = {pair[1] for pair in SIMPLIFIED_TRADITIONAL}


def script(c):
    """The script of a letter (None for what every script shares)."""
    if not unicodedata.category(c).startswith("L"):
        return None
    name = unicodedata.name(c, "")
    for prefix, kind in (("LATIN", "latin"), ("CYRILLIC", "cyrillic"), ("HANGUL", "hangul"),
                         ("CJK UNIFIED IDEOGRAPH", "han"), ("HIRAGANA", "kana"), ("KATAKANA", "kana")):
        if name.startswith(prefix):
            return kind
    return "other:" + name


ALLOWED = {"ru": {"cyrillic"}, "ko": {"hangul"}, "sch": {"han"}, "tch": {"han"}, "jp": {"han", "kana"}}


def script_problems(code, key, text):
    allowed = ALLOWED.get(code, {"latin"})
    problems = []
    foreign = sorted({c for c in text if script(c) is not None and script(c) not in allowed})
    if foreign:
        problems.append("%s/%s: %s not in the language's script" % (key, code, "".join(foreign)))
    other_form = SIMPLIFIED_ONLY if code == "tch" else TRADITIONAL_ONLY if code == "sch" else set()
    wrong = sorted(set(text) & other_form)
    if wrong:
        problems.append("%s/%s: %s is the %s form" % (key, code, "".join(wrong),
                                                      "simplified" if code == "tch" else "traditional"))
    return problems


def holds(font, code, key):
    """Whether the font's "texts" take the language's text of the row."""
    for entry in font.get("texts", []):
        if entry == code or (isinstance(entry, dict) and code in entry["languages"] and key in entry["rows"]):
            return True
    return False


def main():
    folder = sys.argv[1]
    with open(folder + "/fonts.json", encoding="utf-8") as f:
        fonts = {font["name"]: font for font in json.load(f)["fonts"]}
    with open(folder + "/localization.csv", encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f))
    problems = []
    if rows[0] != ["key"] + CODES:
        problems.append("header " + ",".join(rows[0]))
    kana = False
    for row in rows[1:]:
        if len(row) != 16:
            problems.append("%s: %d cells" % (row[0], len(row)))
            continue
        for code, text in zip(CODES, row[1:]):
            if text == "":
                problems.append("%s/%s: empty" % (row[0], code))
            problems += script_problems(code, row[0], text)
            kana = kana or (code == "jp" and any(script(c) == "kana" for c in text))
            drawn_in = FONTS_OF.get(code, LATIN) + tuple(n for n, keys in EVERY_LANGUAGE.items() if row[0] in keys)
            for name in drawn_in:
                font = fonts[name]
                if holds(font, code, row[0]):
                    continue
                outside = sorted({c for c in text if not font.get("first", 32) <= ord(c) <= font.get("last", 127)})
                if outside:
                    problems.append("%s/%s: %s not in %s" % (row[0], code, "".join(outside), name))
    if not kana:
        problems.append("jp: no kana in the column")
    print("\n".join(problems) if problems else "ok")


if __name__ == "__main__":
    main()
