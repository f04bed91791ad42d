#!/usr/bin/env python3
"""An independent model of the text library's layout of left-to-right text:
glyph rows (whitespace, breaks, kerning, scale runs, the layout tags), words,
lines with wrapping, splitting and fitting, pages, and glyph positions.

Input (a JSON file named by the first argument): {"font": {...}, "cases": [...]}
  font.glyphs: {code: [x, y, w, h, font_height, separation, left_offset, scale]}
  font.kerning: {"first,second": amount}   (amount added to the first glyph)
  font.halign_offsets, font.valign_offsets: the font's offsets by alignment
  case: text, max_width, max_height, wrap (bool), fit (bool), max_scale,
        spacing (number or "N%"), line_min, line_max
Output (JSON on stdout), per case: glyphs [[code, x, y]], lines
[[glyph_start, glyph_end]], pages [[glyph_start, glyph_end]], bounds
[min_x, min_y, max_x, max_y], size [w, h], fit_scale.
"""
import json
import math
import sys

TAGS_ALIGN = {"fa_left": 0, "fa_center": 1, "fa_centre": 1, "fa_right": 2, "pin_left": 3,
              "pin_center": 4, "pin_centre": 4, "pin_right": 5, "fa_justify": 6}


def glyph_rows(text, font):
    g = font["glyphs"]
    kern = font["kerning"]
    space = g[32]
    sw, fh, s_scale = space[5], space[4], space[7]
    rows = []   # dicts: code, bidi, x, y, w, h, fh, sep, lo, scale, cc
    controls = [("halign", 0), ("colour", None), ("font", None)]
    st = {"scale": 1.0, "run": 0, "halign": 0, "offsets": [], "last": 0}

    def close_run():
        if st["scale"] != 1:
            for r in rows[st["run"]:]:
                for k in ("x", "y", "w", "h", "fh", "sep", "lo", "scale"):
                    r[k] *= st["scale"]
        st["run"] = len(rows)

    def layout_row(code, bidi, w, sep):
        rows.append(dict(code=code, bidi=bidi, x=0.0, y=0.0, w=w, h=fh, fh=fh, sep=sep, lo=0.0,
                         scale=s_scale, cc=len(controls)))
        st["last"] = code

    def font_row(code):
        src = g.get(code, g.get(63))
        x, y, w, h, gfh, sep, lo, sc = src
        x += font["halign_offsets"][st["halign"]]
        y += font["valign_offsets"][0]
        r = dict(code=code if code in g else 63, bidi=4, x=x, y=y, w=w, h=h, fh=gfh, sep=sep, lo=lo,
                 scale=sc, cc=len(controls))
        k = kern.get("%d,%d" % (st["last"], code))
        if k is not None and rows:
            rows[-1]["sep"] += k * rows[-1]["scale"]
        rows.append(r)
        st["last"] = code

    def tag(pieces):
        name = pieces[0]
        if name in ("scale", "scaleStack"):
            close_run()
            f = float(pieces[1])
            st["scale"] = f if name == "scale" else st["scale"] * f
        elif name in ("/scale", "/s"):
            close_run()
            st["scale"] = 1.0
        elif name in TAGS_ALIGN:
            a = TAGS_ALIGN[name]
            if a != st["halign"]:
                st["halign"] = a
                controls.append(("halign", a))
                if rows:
                    if st["last"] not in (0, 10):
                        layout_row(10, 2, 0.0, 0.0)
                    else:
                        rows[-1]["cc"] += 1
        elif name in ("nbsp", "&nbsp", "nbsp;", "&nbsp;"):
            n = int(float(pieces[1])) if len(pieces) == 2 else 1
            for _ in range(n):
                layout_row(160, 1, sw, sw)
        elif name == "zwsp":
            layout_row(8203, 0, 0.0, 0.0)
        elif name == "/page":
            layout_row(0, 2, 0.0, 0.0)
        elif name == "indent":
            controls.append(("indent", None))
        elif name == "/indent":
            controls.append(("unindent", None))
        elif name == "offset":
            ox = float(pieces[1]) if len(pieces) > 1 else 0.0
            oy = float(pieces[2]) if len(pieces) > 2 else 0.0
            st["offsets"].append((len(rows), ox, oy))
        elif name == "offsetPop":
            if rows and st["offsets"]:
                start, ox, oy = st["offsets"].pop()
                for r in rows[start:]:
                    r["x"] += ox
                    r["y"] += oy
        else:
            raise ValueError("tag outside the model: " + name)

    i = 0
    while i < len(text):
        ch = text[i]
        if ch == "[":
            end = text.index("]", i)
            tag(text[i + 1:end].split(","))
            i = end + 1
            continue
        c = ord(ch)
        if c == 10:
            layout_row(10, 2, 0.0, 0.0)
        elif c == 9:
            layout_row(9, 0, 4 * sw, 4 * sw)
        elif c == 32:
            layout_row(32, 0, sw, sw)
        elif c > 32:
            font_row(c)
        i += 1
    close_run()
    for start, ox, oy in reversed(st["offsets"]):
        for r in rows[start:]:
            r["x"] += ox
            r["y"] += oy
    rows.append(dict(code=0, bidi=4, x=0.0, y=0.0, w=0.0, h=0.0, fh=0.0, sep=0.0, lo=0.0, scale=1.0,
                     cc=len(controls)))
    return rows, controls


def build_words(rows):
    words = []   # dicts raw, start, end, width, height
    cur = None
    for i, r in enumerate(rows):
        c = r["bidi"]
        split = cur is None
        if cur is not None:
            w = cur["raw"]
            if c in (0, 2):
                split = True
            elif c == 1:
                split = w in (0, 2)
            elif w == 1:
                cur["raw"] = c
            elif w != c:
                split = True
        if split:
            cur = dict(raw=c, start=i, end=i, run=0.0)
            words.append(cur)
        r["x"] += cur["run"]
        cur["run"] += r["sep"]
        cur["end"] = i
    for w in words:
        w["width"] = abs(w["run"])
        w["height"] = max(rows[k]["fh"] for k in range(w["start"], w["end"] + 1))
    return words


def even(x):
    return x / 2 == int(math.trunc(x)) // 2 if x >= 0 else x / 2 == -(int(-math.trunc(x)) // 2)


def build_lines(rows, words, controls, case, fit_scale, line_min, line_max, add, mult):
    max_w = case["max_width"] if case["wrap"] and case["max_width"] >= 0 else math.inf
    max_h = case["max_height"] if case["wrap"] and case["max_height"] >= 0 else math.inf
    ww = max_w / fit_scale
    wh = max_h / fit_scale
    words = [dict(w) for w in words]
    base = [dict(r) for r in rows]
    rows = [dict(r) for r in base]
    lines = []
    S = dict(x=0.0, y=0.0, indent=0.0, halign=0, ci=0, text_h=0.0, para=True, ls=0, overflow=False, ww=0.0)

    def begin(widen=True):
        lines.append(dict(x=S["indent"], ws=S["ls"], halign=S["halign"], forced=False, pb=False,
                          para=S["para"]))
        S["para"] = False
        if widen and S["ls"] < len(words):
            w = words[S["ls"]]
            lo = rows[w["start"]]["lo"]
            if lo > 0:
                w["width"] += lo
                S["ww"] += lo
        S["x"] = S["indent"]

    def end(le):
        ln = lines[-1]
        t = max(words[k]["height"] for k in range(S["ls"], le + 1))
        if t < line_min:
            h = line_min if even(t) == even(line_min) else line_min + 1
        elif t > line_max:
            h = line_max if even(t) == even(line_max) else line_max - 1
        else:
            h = t
        ln.update(we=le, width=S["x"], height=h)
        S["text_h"] = max(S["text_h"], S["y"] + h)
        S["y"] += add + h * mult

    def controls_until(count, layout):
        while S["ci"] < count:
            kind, data = controls[S["ci"]]
            if kind == "halign":
                S["halign"] = data
            elif layout and kind == "indent":
                S["indent"] = S["x"]
            elif layout and kind == "unindent":
                S["indent"] = 0.0
            S["ci"] += 1

    controls_until(rows[0]["cc"], False)
    S["ww"] = 0.0
    S["ls"] = 0
    begin()
    i = 0
    visits = len(words)
    stopped = False
    for _ in range(visits):
        w = words[i]
        S["ww"] = w["width"]
        controls_until(rows[w["start"]]["cc"], True)
        if S["x"] + S["ww"] > ww:
            if S["ww"] >= ww:
                S["overflow"] = True
                if case["fit"]:
                    end(i)
                    stopped = True
                    break
                # split the word into pieces
                g0, g1 = w["start"], w["end"]
                if rows[g0]["lo"] > 0:
                    S["x"] += rows[g0]["lo"]
                px = S["x"]
                pstart = g0
                g = g0
                a = rows[g]["sep"]
                if S["x"] + a >= ww and i > S["ls"]:
                    end(i - 1)
                    S["ls"] = i
                    begin(False)
                    px = S["x"]
                S["x"] += a
                g += 1
                pieces = []
                while g <= g1:
                    a = rows[g]["sep"]
                    if S["x"] + a >= ww:
                        pieces.append(dict(w, start=pstart, end=g - 1, width=S["x"] - px))
                        for k in range(g, g1 + 1):
                            rows[k]["x"] -= S["x"] - px
                        words[i:i + 1] = [pieces[-1], dict(w)]
                        end(i)
                        S["ls"] = i + 1
                        begin(False)
                        px = S["x"]
                        pstart = g
                        i += 1
                    S["x"] += a
                    g += 1
                words[i] = dict(w, start=pstart, end=g1, width=S["x"] - px)
                S["ww"] = 0.0
            elif w["raw"] == 0:
                S["x"] += S["ww"]
                end(i)
                S["ls"] = i + 1
                begin()
                S["ww"] = 0.0
            else:
                end(i - 1)
                S["ls"] = i
                begin()
        else:
            c = rows[w["start"]]["code"]
            if c in (10, 0):
                end(i)
                if c == 0:
                    S["y"] = 0.0
                S["ls"] = i + 1
                S["para"] = True
                begin()
                S["ww"] = 0.0
                lines[-2]["forced"] = True
                if c == 0 and i < len(words) - 1:
                    lines[-1]["pb"] = True
        S["x"] += S["ww"]
        i += 1
    if not stopped:
        if i - 1 >= S["ls"]:
            end(i - 1)
        else:
            lines.pop()
    fits = S["text_h"] < wh and not S["overflow"]
    return dict(rows=rows, words=words, lines=lines, fits=fits, ww=ww)


def layout(case, font):
    rows, controls = glyph_rows(case["text"], font)
    words = build_words(rows)
    line_min = case["line_min"] if case["line_min"] >= 0 else 1
    line_max = case["line_max"] if case["line_max"] >= 0 else math.inf
    sp = case["spacing"]
    if isinstance(sp, str):
        add, mult = 0.0, float(sp[:-1]) / 100
    else:
        add, mult = float(sp), 0.0
    fit_scale = 1.0
    max_scale = case.get("max_scale", 1)
    if not case["fit"]:
        L = build_lines(rows, words, controls, case, 1.0, line_min, line_max, add, mult)
    else:
        lower = upper = None
        for n in range(1, 8):
            L = build_lines(rows, words, controls, case, fit_scale, line_min, line_max, add, mult)
            if L["fits"]:
                if fit_scale >= max_scale:
                    break
                lower = fit_scale
            else:
                upper = fit_scale
            if n >= 6:
                if lower is not None and fit_scale == lower:
                    break
                fit_scale = lower if lower is not None else upper
            elif lower is None:
                fit_scale *= 0.5
            elif upper is None:
                fit_scale = min(max_scale, 2 * fit_scale)
            else:
                fit_scale = lower + 0.5 * (upper - lower)
    rows, words, lines = L["rows"], L["words"], L["lines"]
    lines[-1]["forced"] = True
    for ln in lines:
        w = words[ln["ws"]]
        lo = rows[w["start"]]["lo"]
        if lo > 0:
            for k in range(w["start"], w["end"] + 1):
                rows[k]["x"] += lo
    if case["wrap"] and case["max_width"] >= 0:
        for ln in lines:
            e = words[ln["we"]]
            if e["raw"] == 0 and ln["width"] > L["ww"]:
                d = L["ww"] - ln["width"]
                ln["width"] = L["ww"]
                e["width"] += d
                rows[e["start"]]["w"] += d
                rows[e["start"]]["sep"] += d
    model_width = max(ln["width"] for ln in lines)

    # pages
    limit = math.inf if (case["fit"] or not case["wrap"] or case["max_height"] < 0) else case["max_height"] / fit_scale
    pages = []
    y = 0.0
    ph = 0.0
    first = 0
    cur = dict(ls=0)
    for i, ln in enumerate(lines):
        h = ln["height"]
        if ln["pb"] or (not (y + h < limit - 0.00001) and first < i):
            cur.update(le=i - 1, h=ph)
            pages.append(cur)
            cur = dict(ls=i)
            first = i
            ln["y"] = 0.0
            ph = h
            y = h * mult + add
        else:
            ln["y"] = y
            ph = y + h
            y += h * mult + add
    cur.update(le=len(lines) - 1, h=ph)
    pages.append(cur)

    # positions
    W = (case["max_width"] if case["wrap"] and case["max_width"] >= 0 else model_width) / fit_scale
    min_x, max_x = math.inf, -math.inf
    for p in pages:
        for j in range(p["ls"], p["le"] + 1):
            ln = lines[j]
            s, e = ln["ws"], ln["we"]
            for k in range(words[s]["start"], words[e]["end"] + 1):
                rows[k]["y"] += ln["y"] + ln["height"] * 0.5 - rows[k]["fh"] * 0.5
            a = ln["halign"]
            if a == 6 and ln["forced"]:
                a = 3
            gap = 0.0
            w = ln["width"]
            if a not in (0, 3) and e >= 1 and words[e]["raw"] == 0 and words[e - 1]["raw"] != 0:
                w -= words[e]["width"]
                words[e]["width"] = 0.0
            x = ln["x"]
            half = lambda v: float(int(math.trunc(v)) // 2 if v >= 0 else -(int(-math.trunc(v)) // 2))
            if a == 1:
                x += -half(w)
            elif a == 2:
                x += -w
            elif a == 4:
                x += half(W - w)
            elif a == 5:
                x += W - w
            elif a == 6 and j != p["le"] and e - s + 1 > 1:
                gap = (W - w) / (e - s)
            min_x = min(min_x, x)
            max_x = max(max_x, x + w)
            for k in range(s, e + 1):
                for gi in range(words[k]["start"], words[k]["end"] + 1):
                    rows[gi]["x"] += x
                x += words[k]["width"] + gap
    min_y = min(0.0 for p in pages)
    max_y = max(p["h"] for p in pages)
    if min_x == math.inf:
        min_x = 0.0
    max_x = max(min_x, max_x)
    return dict(glyphs=[[r["code"], r["x"], r["y"]] for r in rows],
                lines=[[words[ln["ws"]]["start"], words[ln["we"]]["end"]] for ln in lines],
                pages=[[words[lines[p["ls"]]["ws"]]["start"], words[lines[p["le"]]["we"]]["end"]] for p in pages],
                bounds=[min_x, min_y, max_x, max_y],
                size=[1 + max_x - min_x, 1 + max_y - min_y],
                fit_scale=fit_scale)


def main():
    data = json.load(open(sys.argv[1]))
    font = data["font"]
    font["glyphs"] = {int(k): v for k, v in font["glyphs"].items()}
    json.dump([layout(c, font) for c in data["cases"]], sys.stdout)


main()
