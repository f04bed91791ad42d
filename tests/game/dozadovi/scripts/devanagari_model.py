#!/usr/bin/env python3
"""An independent model of the text library's Devanagari step: the glyph
rows the parser leaves for a text, then the five passes over them (quotes
and nukta letters, vowel sign I, reph, substitution, glyph look-up), done as
the step describes them, in place, one row move at a time.

Input (a JSON file named on the command line):
  {"seed": n, "count": n, "start_font": name,
   "fonts": {name: {"codes": [every code the font has a glyph for]}}}
Output (stdout): a JSON list, one entry per random text:
  {"text": the text, "rows": [[code, control count], ...] (the end row last),
   "warnings": the look-ahead warnings the glyph look-up traces,
   "missing": the codes traced as missing from their font, in order}

Where the step would misbehave, the model does what the library does
instead: RA and virama at the end of the text stay (their cluster would be
the end row); a page break (code 0) enters a substitution key as 0xFFFF, so
no key reaches across it; the vowel sign I's backward scan stops at row 0;
a row whose font has neither its glyph nor "?" is removed, as the parser
writes no row for such a character.
"""

import json
import random
import sys

OFFSET = 65535
LOOK_AHEAD = 65535
NUKTA, SIGN_I, VIRAMA, RA = 0x093C, 0x093F, 0x094D, 0x0930
NUKTA_LETTERS = {0x0929: 0x0928, 0x0931: 0x0930, 0x0958: 0x0915, 0x0959: 0x0916, 0x095A: 0x0917,
                 0x095B: 0x091C, 0x095C: 0x0921, 0x095D: 0x0922, 0x095E: 0x092B, 0x095F: 0x092F}
MATRAS = {0x003A, 0x0901, 0x0902, 0x093E, 0x093F, 0x0940, 0x0941, 0x0942, 0x0943, 0x0945, 0x0947,
          0x0948, 0x094B, 0x094C}

# Unicode sequence -> Krutidev codes.
TABLE = [
    ([0x2018], [0x5E]), ([0x2019], [0x2A]), ([0x201C], [0xDE]), ([0x201D], [0xDF]), ([0x28], [0xBC]),
    ([0x29], [0xBD]), ([0x7B], [0xBF]), ([0x7D], [0xC0]), ([0x3D], [0xBE]), ([0x964], [0x41]),
    ([0x3F], [0x5C]), ([0x2D], [0x26]), ([0xB5], [0x26]), ([0x970], [0x152]), ([0x2C], [0x5D]),
    ([0x2E], [0x2D]), ([0x966], [0xE5]), ([0x967], [0x192]), ([0x968], [0x201E]), ([0x969], [0x2026]),
    ([0x96A], [0x2020]), ([0x96B], [0x2021]), ([0x96C], [0x2C6]), ([0x96D], [0x2030]), ([0x96E], [0x160]),
    ([0x96F], [0x2039]), ([0x78], [0xDB]), ([0x92B, 0x93C, 0x94D], [0xB6]), ([0x915, 0x93C], [0x64]),
    ([0x916, 0x93C], [0x5B, 0x6B]), ([0x917, 0x93C], [0x78]), ([0x91C, 0x93C, 0x94D], [0x54]),
    ([0x91C, 0x93C], [0x74]), ([0x921, 0x93C], [0x4D, 0x2B]), ([0x922, 0x93C], [0x3C, 0x2B]),
    ([0x92B, 0x93C], [0x51]), ([0x92F, 0x93C], [0x3B]), ([0x931], [0x6A]), ([0x929], [0x75]),
    ([0x924, 0x94D, 0x924, 0x94D], [0xD9]), ([0x924, 0x94D, 0x924], [0xD9, 0x6B]),
    ([0x915, 0x94D, 0x924], [0x44, 0x72]), ([0x926, 0x943], [0x2013]), ([0x915, 0x943], [0x2014]),
    ([0x939, 0x94D, 0x928], [0xE0]), ([0x939, 0x94D, 0x92F], [0xE1]), ([0x939, 0x943], [0xE2]),
    ([0x939, 0x94D, 0x92E], [0xE3]), ([0x939, 0x94D, 0x930], [0xBA, 0x7A]), ([0x939, 0x94D], [0xBA]),
    ([0x926, 0x94D, 0x926], [0xED]), ([0x915, 0x94D, 0x937, 0x94D], [0x7B]),
    ([0x915, 0x94D, 0x937], [0x7B, 0x6B]), ([0x924, 0x94D, 0x930, 0x94D], [0xAB]),
    ([0x924, 0x94D, 0x930], [0x3D]), ([0x91C, 0x94D, 0x91E], [0x4B]), ([0x91B, 0x94D, 0x92F], [0x4E, 0xEE]),
    ([0x91F, 0x94D, 0x92F], [0x56, 0xEE]), ([0x920, 0x94D, 0x92F], [0x42, 0xEE]),
    ([0x921, 0x94D, 0x92F], [0x4D, 0xEE]), ([0x922, 0x94D, 0x92F], [0x3C, 0xEE]),
    ([0x926, 0x94D, 0x92F], [0x7C]), ([0x926, 0x94D, 0x935], [0x7D]), ([0x936, 0x94D, 0x930], [0x4A]),
    ([0x91F, 0x94D, 0x930], [0x56, 0xAA]), ([0x921, 0x94D, 0x930], [0x4D, 0xAA]),
    ([0x922, 0x94D, 0x930], [0x3C, 0xAA, 0xAA]), ([0x91B, 0x94D, 0x930], [0x4E, 0xAA]),
    ([0x915, 0x94D, 0x930], [0xD8]), ([0x92B, 0x94D, 0x930], [0xDD]), ([0x926, 0x94D, 0x930], [0xE6]),
    ([0x92A, 0x94D, 0x930], [0xE7]), ([0x917, 0x94D, 0x930], [0x78, 0x7A]), ([0x930, 0x941], [0x23]),
    ([0x930, 0x942], [0x3A]), ([0x94D, 0x930], [0x7A]), ([0x913], [0x76, 0x6B, 0x73]),
    ([0x914], [0x76, 0x6B, 0x53]), ([0x906], [0x76, 0x6B]), ([0x905], [0x76]), ([0x908], [0x62, 0x5A]),
    ([0x907], [0x62]), ([0x909], [0x6D]), ([0x90A], [0xC5]), ([0x910], [0x2C, 0x73]), ([0x90F], [0x2C]),
    ([0x90B], [0x5F]), ([0x915, 0x94D], [0x44]), ([0x915], [0x64]), ([0x915, 0x94D, 0x915], [0xF4]),
    ([0x916, 0x94D], [0x5B]), ([0x916], [0x5B, 0x6B]), ([0x917, 0x94D], [0x58]), ([0x917], [0x78]),
    ([0x918, 0x94D], [0x3F]), ([0x918], [0x3F, 0x6B]), ([0x919], [0xB3]), ([0x91A, 0x948], [0x70, 0x6B, 0x53]),
    ([0x91A, 0x94D], [0x50]), ([0x91A], [0x70]), ([0x91B], [0x4E]), ([0x91C, 0x94D], [0x54]), ([0x91C], [0x74]),
    ([0x91D, 0x94D], [0xF7]), ([0x91D], [0x3E]), ([0x91E], [0xA5]), ([0x91F, 0x94D, 0x91F], [0xEA]),
    ([0x91F, 0x94D, 0x920], [0xEB]), ([0x91F], [0x56]), ([0x920], [0x42]), ([0x921, 0x94D, 0x921], [0xEC]),
    ([0x921, 0x94D, 0x922], [0xEF]), ([0x921], [0x4D]), ([0x922], [0x3C]), ([0x923, 0x94D], [0x2E]),
    ([0x923], [0x2E, 0x6B]), ([0x924, 0x94D], [0x52]), ([0x924], [0x72]), ([0x925, 0x94D], [0x46]),
    ([0x925], [0x46, 0x6B]), ([0x926, 0x94D, 0x927], [0x29]), ([0x926], [0x6E]), ([0x927, 0x94D], [0x2F]),
    ([0x927], [0x2F, 0x6B]), ([0x928, 0x94D], [0x55]), ([0x928], [0x75]),
    ([0x92E, 0x94D, 0x92E, 0x94D], [0x45, 0x65, 0x7E]), ([0x92A, 0x94D], [0x49]), ([0x92A], [0x69]),
    ([0x92B, 0x94D], [0xB6]), ([0x92B], [0x51]), ([0x92C, 0x94D], [0x43]), ([0x92C], [0x63]),
    ([0x92D, 0x94D], [0x48]), ([0x92D], [0x48, 0x6B]), ([0x92E, 0x94D], [0x45]), ([0x92E], [0x65]),
    ([0x92F, 0x94D], [0xB8]), ([0x92F], [0x3B]), ([0x930], [0x6A]), ([0x932, 0x94D], [0x59]), ([0x932], [0x79]),
    ([0x933], [0x47]), ([0x935, 0x94D], [0x4F]), ([0x935], [0x6F]), ([0x936, 0x94D], [0x27]),
    ([0x936], [0x27, 0x6B]), ([0x937, 0x94D], [0x22]), ([0x937], [0x22, 0x6B]), ([0x938, 0x94D], [0x4C]),
    ([0x938], [0x6C]), ([0x939], [0x67]), ([0x911], [0x76, 0x201A]), ([0x949], [0x201A]),
    ([0x94B], [0x6B, 0x73]), ([0x94C], [0x6B, 0x53]), ([0x93E], [0x6B]), ([0x940], [0x68]), ([0x941], [0x71]),
    ([0x942], [0x77]), ([0x943], [0x60]), ([0x947], [0x73]), ([0x948], [0x53]), ([0x902], [0x61]),
    ([0x901], [0xA1]), ([0x903], [0x25]), ([0x945], [0x57]), ([0x93D], [0xB7]), ([0x94D], [0x7E]),
]
LOOKUP = {tuple(seq): codes for seq, codes in TABLE}
assert len(TABLE) == 169 and len(LOOKUP) == 169


# ---- the parser's rows --------------------------------------------------------------------

def parse(text, start_font, fonts):
    """Rows [code, control count] and control rows [type, data] of a text
    made of characters and the tags [/c], [/page], [/font] and [font]."""
    controls = [("halign", None), ("colour", None), ("font", start_font)]
    rows = []
    missing = []
    font = start_font
    has_devanagari = fonts[font]["krutidev"]
    i = 0
    while i < len(text):
        ch = text[i]
        if ch == "[":
            end = text.index("]", i)
            tag = text[i + 1:end]
            i = end + 1
            if tag == "/c":
                controls.append(("colour", None))
            elif tag == "/page":
                rows.append([0, len(controls)])
            elif tag == "/font":
                if font != start_font:
                    font = start_font
                    controls.append(("font", font))
                    has_devanagari = has_devanagari or fonts[font]["krutidev"]
            else:
                font = tag
                controls.append(("font", font))
                has_devanagari = has_devanagari or fonts[font]["krutidev"]
            continue
        i += 1
        code = ord(ch)
        if code == 32:
            rows.append([32, len(controls)])
        elif 0x900 <= code <= 0x97F:
            has_devanagari = True
            rows.append([code, len(controls)])
        elif code in fonts[font]["codes"]:
            rows.append([code, len(controls)])
        elif 63 in fonts[font]["codes"]:
            missing.append(code)
            rows.append([63, len(controls)])
        else:
            missing.append(code)  # neither the glyph nor "?": no row
    return rows, controls, has_devanagari, missing


# ---- the step -----------------------------------------------------------------------------

def insert_after(rows, r, row):
    rows.insert(r + 1, row)


def devanagari(rows, controls, fonts, missing):
    n = len(rows)
    # The end row and three look-ahead rows, as rows of their own.
    end_cc = rows[-1][1] if rows else 0
    g = [list(r) for r in rows] + [[LOOK_AHEAD, end_cc] for _ in range(4)]
    code = lambda r: g[r][0]

    # Pass 1
    single_open = double_open = False
    r = 0
    visited = 0
    while visited < n:
        c = code(r)
        if c == 39:
            single_open = not single_open
            g[r][0] = (94 if single_open else 42) + OFFSET
        elif c == 34:
            double_open = not double_open
            g[r][0] = (223 if double_open else 222) + OFFSET
        elif c in NUKTA_LETTERS:
            g[r][0] = NUKTA_LETTERS[c]
            insert_after(g, r, [NUKTA, g[r][1]])
            n += 1
            r += 1
        r += 1
        visited += 1

    # Pass 2
    for i in range(1, n):
        if code(i) != SIGN_I:
            continue
        j = i - 1
        while j >= 0:
            if code(j) == VIRAMA:
                j -= 2
            elif code(j) == NUKTA:
                j -= 1
            else:
                break
        j = max(j, 0)
        moved = g[j:i]
        g[j + 1:i + 1] = moved
        g[j] = [102 + OFFSET, g[j + 1][1]]

    # Pass 3
    i = 0
    while i < n:
        if code(i) == RA and code(i + 1) == VIRAMA and i + 2 < n:
            e = i + 2
            while code(e + 1) in MATRAS:
                e += 1
            cluster = g[i + 2:e + 1]
            k = len(cluster)
            g[i:i + k] = [list(x) for x in cluster]
            g[i + k] = [90 + OFFSET, g[i + k - 1][1]]
            del g[i + k + 1]
            n -= 1
        i += 1

    # Pass 4
    low = lambda c: 0xFFFF if c == 0 else c & 0xFFFF
    i = 0
    while i < n:
        hit = None
        for m in (4, 3, 2, 1):
            key = tuple(low(code(i + k)) for k in range(m))
            if key in LOOKUP:
                hit = (m, LOOKUP[key])
                break
        if hit is None:
            i += 1
            continue
        m, K = hit
        L = len(K)
        for k in range(min(m, L)):
            g[i + k][0] = K[k] + OFFSET
        if m > L:
            del g[i + L:i + m]
        elif m < L:
            cc = g[i + m - 1][1]
            for k in range(m, L):
                g.insert(i + k, [K[k] + OFFSET, cc])
        n += L - m
        i += L

    # Pass 5
    warnings = 0
    cursor = 0
    font = None
    kept = []
    for i in range(n):
        while cursor < g[i][1]:
            kind, data = controls[cursor]
            if kind == "font":
                font = data
            cursor += 1
        c = code(i)
        if c == LOOK_AHEAD:
            warnings += 1
        elif c >= 32 and font is not None and c not in fonts[font]["codes"]:
            missing.append(c)
            if 63 in fonts[font]["codes"]:
                g[i][0] = 63
            else:
                missing.append(63)
                continue
        kept.append(g[i])

    out = kept
    out.append([0, out[-1][1] if out else 0])
    return out, warnings


def random_text(rng, font_names):
    consonants = list(range(0x915, 0x93A))
    pieces = []
    for _ in range(rng.randint(1, 24)):
        roll = rng.random()
        if roll < 0.30:
            pieces.append(chr(rng.choice(consonants)))
        elif roll < 0.40:
            pieces.append("\u094D")
        elif roll < 0.47:
            pieces.append("\u0930\u094D")
        elif roll < 0.52:
            pieces.append("\u093F")
        elif roll < 0.56:
            pieces.append("\u093C")
        elif roll < 0.62:
            pieces.append(chr(rng.choice([0x929, 0x931] + list(range(0x958, 0x960)))))
        elif roll < 0.72:
            pieces.append(chr(rng.choice(list(range(0x93E, 0x94D)) + [0x901, 0x902, 0x903])))
        elif roll < 0.78:
            pieces.append(chr(rng.choice(list(range(0x904, 0x915)) + list(range(0x960, 0x980)))))
        elif roll < 0.85:
            pieces.append(rng.choice(["'", '"', "(", ")", "?", ",", ".", "-", "x", "a", ":", "=", "{", "}"]))
        elif roll < 0.90:
            pieces.append(" ")
        elif roll < 0.93:
            pieces.append("[/c]")
        elif roll < 0.95:
            pieces.append("[/page]")
        elif roll < 0.98:
            pieces.append("[" + rng.choice(font_names) + "]")
        else:
            pieces.append("[/font]")
    return "".join(pieces)


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        spec = json.load(f)
    fonts = {name: {"codes": set(font["codes"]), "krutidev": font["krutidev"]} for name, font in spec["fonts"].items()}
    rng = random.Random(spec["seed"])
    names = sorted(fonts)
    cases = []
    for _ in range(spec["count"]):
        text = random_text(rng, names)
        rows, controls, has_devanagari, missing = parse(text, spec["start_font"], fonts)
        if has_devanagari:
            out, warnings = devanagari(rows, controls, fonts, missing)
        else:
            out, warnings = rows + [[0, len(controls)]], 0
        cases.append({"text": text, "rows": out, "warnings": warnings, "missing": missing})
    json.dump(cases, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
