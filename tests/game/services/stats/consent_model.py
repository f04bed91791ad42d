#!/usr/bin/env python3
"""An independent model of the consent question's layout and splat.

layout <measures.json>: the file holds the GUI size, the language list and,
for every language and scale, the text measures the game's text library gave
(widths and heights of the texts), plus the layouts the game built for each
language. The model fits the scales and places both forms from the measures
alone, then prints one line per value that differs ("ok" when none does).

splat <n>: the splat's size factor for frames 1 to n, one per line.
"""

import json
import math
import sys


def base_scale(w):
    return max(1, math.floor(w / 256))


def page_height(m, s, b):
    return (12 * b + (2 * m["rh"] + 2 * s) + 10 * s + m["th"] + 10 * s + m["rh"] + 10 * b + m["uh"] + 5 * b)


def menu_fit(d, code):
    w, h = d["w"], d["h"]
    b = base_scale(w)
    s = b
    while True:
        m = d["menu"][code][str(s)]
        bw = m["cw"] + 28 * s
        bh = 12 * s + m["ch"] + 8 * s
        if s <= 1 or (bh <= h - 8 * s and bw <= w - 8 * s):
            return s, bw, bh
        s -= 1


def page_fit(d):
    w, h = d["w"], d["h"]
    b = base_scale(w)
    bw, bh = math.floor(w * 0.9), math.floor(h * 0.88)
    limit = bw - 28 * b
    fit = {"bw": bw, "bh": bh, "sc": {}, "band": 0, "rh": 0, "aw": 0, "uh": 0}
    for code in d["codes"]:
        s = b
        while True:
            m = d["page"][code][str(s)]
            if s <= 1 or (page_height(m, s, b) <= bh and m["cw"] <= limit):
                break
            s -= 1
        fit["sc"][code] = s
        fit["band"] = max(fit["band"], 2 * m["rh"] + 2 * s)
        fit["rh"] = max(fit["rh"], m["rh"])
        fit["aw"] = max(fit["aw"], m["aw"])
        fit["uh"] = max(fit["uh"], m["uh"])
    return fit


def menu_layout(d, code):
    w, h = d["w"], d["h"]
    s, bw, bh = menu_fit(d, code)
    m = d["menu"][code][str(s)]
    bx, by, cx = math.floor((w - bw) / 2), math.floor((h - bh) / 2), w / 2
    rh = m["rh"]
    out = {"sc": s, "bs": s, "bx": bx, "by": by, "bw": bw, "bh": bh, "cx": cx, "rh": rh}
    bind_y = by + 12 * s
    S = bind_y + rh + 16 * s
    TW, TH = m["tw_w"], m["tw_h"]
    R = max(TH, 16 * s)
    cb_x = cx - (24 * s + TW) / 2
    out.update({
        "bind_y": bind_y, "cb_x": cb_x, "t_x": cb_x + 24 * s + TW / 2, "t_y": S + (R - TH) / 2, "te_h": TH,
        "u_y": S + R + 6 * s, "pr_y": by + bh - 6 * s - 8 * s,
        "ids": ["binds", "share"],
        "rect": [[bx + 6 * s, bind_y, bx + bw - 6 * s, bind_y + rh], [bx + 6 * s, S, bx + bw - 6 * s, S + R]],
    })
    return out


def page_layout(d, fit, code):
    w, h = d["w"], d["h"]
    b = base_scale(w)
    s = fit["sc"].get(code, 1)
    m = d["page"][code][str(s)]
    bw, bh = fit["bw"], fit["bh"]
    bx, by, cx = math.floor((w - bw) / 2), math.floor((h - bh) / 2), w / 2
    rh = m["rh"]
    A, N, F, U = fit["aw"], fit["band"], fit["rh"], fit["uh"]
    y0 = by + 12 * b
    lab_y = y0 + (N - (2 * rh + 2 * s)) / 2
    Q = by + bh - 5 * b - U - 10 * b - F
    yes_x, no_x = cx - bw / 6, cx + bw / 6
    m1, m2 = max(m["yw"] / 2, 30 * b), max(m["nw"] / 2, 30 * b)
    y2 = y0 + N
    return {
        "sc": s, "bs": b, "bx": bx, "by": by, "bw": bw, "bh": bh, "cx": cx, "rh": rh,
        "lab_y": lab_y, "ln_y": lab_y + rh + 2 * s, "ar_y": y0 + N / 2, "aw": A,
        "yn_y": Q + (F - rh) / 2, "yes_x": yes_x, "no_x": no_x,
        "t_y": y2 + math.floor((Q - y2 - m["th"]) / 2), "u_y": by + bh - 5 * b - m["uh"],
        "ids": ["lang", "yes", "no"],
        "rect": [[cx - A - 12 * b, y0, cx + A + 12 * b, y0 + N], [yes_x - m1, Q, yes_x + m1, Q + F],
                 [no_x - m2, Q, no_x + m2, Q + F]],
    }


def same(a, b):
    if isinstance(a, list):
        return isinstance(b, list) and len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    if isinstance(a, str):
        return a == b
    return isinstance(b, (int, float)) and abs(a - b) < 1e-9


def compare(where, want, got, out):
    for key, value in want.items():
        if key not in got:
            out.append(f"{where}: {key} missing")
        elif not same(value, got[key]):
            out.append(f"{where}: {key} {got[key]} != {value}")


def layout(path):
    with open(path, encoding="utf-8") as f:
        d = json.load(f)
    out = []
    fit = page_fit(d)
    for code in d["codes"]:
        compare(f"page {code}", page_layout(d, fit, code), d["got_page"][code], out)
        compare(f"menu {code}", menu_layout(d, code), d["got_menu"][code], out)
    print("\n".join(out) if out else "ok")


def splat(n):
    for t in range(1, n + 1):
        k = t / 5 if t < 5 else 1 + 0.5 * math.exp(-0.3 * (t - 5)) * math.cos(1.1 * (t - 5))
        print(repr(k))


if __name__ == "__main__":
    if sys.argv[1] == "layout":
        layout(sys.argv[2])
    else:
        splat(int(sys.argv[2]))
