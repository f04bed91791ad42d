#!/usr/bin/env python3
"""A model of the race rival's playback step in single-run mode.

  playback_model.py SCENARIO.json

The scenario names the take file and the stage around the rival, step by
step: the camera view, the player's position, the hold markers' boxes and
settings, the finish line's box, the start line (its go step) and the step
from which the level is complete. The stage has no ground, wall or rail near
the take's rows, so a row's fit is decided by the row alone: an underground
row fits, a standing or running row of the body sprites has no ground under
it ("air"), a grinding row has no rail ("rail"), any other row fits. A fall
that starts ends at once, on the next step, leaving the playback as it was.

Prints one line per step after the step: x y i due hst lp done won, where won
is -1 while undefined.
"""

import json
import math
import sys

BODY = "spr_idle"
SECOND = "spr_run"


def load_take(path):
    """rows, fin of the take as the loader gives them."""
    rows = []
    fin = -1.0
    base = None
    with open(path, "rb") as fh:
        text = fh.read().decode("utf-8")
    for piece in text.split("\n"):
        line = piece.strip()
        if len(line) < 3 or line[0] == "#":
            continue
        f = line.split(",")
        if f[0] == "E":
            if len(f) > 4 and f[4] == "level_complete":
                fin = float(f[1])
            continue
        if len(f) < 6:
            continue
        sprite = f[12] if len(f) > 13 else BODY
        if base is None:
            base = float(f[0])
        ug = float(f[9]) if len(f) > 9 else 0.0
        rows.append([float(f[1]), float(f[2]), float(f[3]), f[5], sprite, ug, float(f[4])])
    if base is None:
        base = 0.0
    if fin >= 0:
        fin -= base
    last = len(rows) - 1
    return rows, int(min(fin, last) if fin >= 0 else last)


def kind_of(row):
    x, y, hspd, state, sprite, ug, vspd = row
    if ug > 0.5:
        return ""
    if state == "actor_state_normal" and vspd == 0 and sprite in (BODY, SECOND):
        return "air"
    if state.startswith("actor_state_grind"):
        return "rail"
    return ""


def lerp(a, b, t):
    return a + (b - a) * t


def clamp(v, lo, hi):
    return max(lo, min(hi, v))


def in_box(px, py, b):
    return b[0] <= px <= b[2] and b[1] <= py <= b[3]


def sign(v):
    return (v > 0) - (v < 0)


def piecewise(table, step):
    """The entry in force at step; a camera entry may carry a speed in x."""
    cur = table[0]
    for entry in table:
        if entry[0] <= step:
            cur = entry
    out = list(cur[1:])
    if len(out) == 5:
        out = [out[0] + out[4] * (step - cur[0])] + out[1:4]
    return out


def main():
    sc = json.load(open(sys.argv[1]))
    rows, fin = load_take(sc["take"])
    steps = sc["steps"]
    rate = sc["rate"]
    smin, smax = sc["sched_min"], sc["sched_max"]
    rail_rate = sc["rail_rate"]
    dash_t = sc["dash_t"]
    holds = sc["holds"]
    finish = sc["finish"]
    start = sc.get("start")
    complete = sc["complete_step"]

    s = dict(x=sc["rival"][0], y=sc["rival"][1], i=0.0, due=0.0, rt=rate, started=False, done=False,
             won=None, kt=0, kx=0.0, ky=0.0, dsh=0, dx0=0.0, dy0=0.0, hst=0, hold=None, h_end=0, timr=0,
             lp=0, lr0=0, lr1=0, lx0=0.0, ly0=0.0, hl=0, hk="", held=[])

    for step in range(steps):
        cx, cy, cw, ch = piecewise(sc["cams"], step)
        player = piecewise(sc["player"], step)

        def off(qx, qy, m=16):
            return not (cx - m <= qx <= cx + cw + m and cy - m <= qy <= cy + ch + m)

        # Start.
        go = start is None or step >= start["go_step"]
        if not s["started"] and go:
            s["started"] = True
            s["i"] = 0.0
            if start is None:
                s["x"], s["y"] = rows[0][0], rows[0][1]
            # Joining row 0: a fading offset within 24 px, else a dash when
            # either end is seen.
            r = rows[0]
            d = math.hypot(s["x"] - r[0], s["y"] - r[1])
            if d <= 24:
                s["kx"], s["ky"], s["kt"] = s["x"] - r[0], s["y"] - r[1], 12
            elif d > 4 and not (off(s["x"], s["y"]) and off(r[0], r[1])):
                s["dsh"] = max(1, round(dash_t))
                s["dx0"], s["dy0"] = s["x"], s["y"]
            s["due"] = s["i"]
        # Timers.
        if s["kt"] > 0 and not (s["done"] and s["won"] is True):
            s["kt"] -= 1
        # Motion.
        if s["started"] and not s["done"]:
            i0 = math.floor(s["i"])
            if s["hl"] > 0:
                s["hl"] = 0
            elif s["lp"] > 0:
                s["lp"] -= 1
                if s["lp"] == 0:
                    i0 = s["lr0"]
                    s["i"] = float(s["lr1"])
            elif s["dsh"] > 0:
                s["dsh"] -= 1
            elif s["hst"] == 1:
                s["timr"] += 1
                h = holds[s["hold"]]
                if off(s["x"], s["y"], h["margin"]):
                    s["hst"] = 2
                    s["timr"] = 0
            else:
                if s["hst"] == 2:
                    r = holds[s["hold"]]["ff_rate"]
                elif off(s["x"], s["y"]):
                    r = s["rt"] * clamp(1 + (s["due"] - s["i"]) / 30, smin, smax)
                elif rows[i0][3].startswith("actor_state_grind"):
                    r = rail_rate
                else:
                    r = s["rt"]
                n = s["i"] + r
                if s["hst"] == 0:
                    for j in range(i0 + 1, min(math.floor(n), fin) + 1):
                        hit = None
                        for k, h in enumerate(holds):
                            if k not in s["held"] and in_box(rows[j][0], rows[j][1], h["box"]):
                                hit = k
                                break
                        if hit is None:
                            continue
                        h = holds[hit]
                        s["held"].append(hit)
                        k = j
                        while k < fin and in_box(rows[k + 1][0], rows[k + 1][1], h["box"]):
                            k += 1
                        if off(s["x"], s["y"], h["margin"]):
                            if h["always_ff"]:
                                s["hold"], s["hst"], s["h_end"] = hit, 2, k
                        else:
                            e = min(k + 1, fin)
                            d = sign(rows[e][0] - rows[j][0])
                            if h["leap"] and d != 0 and (player[0] - s["x"]) * d < 0:
                                s["lp"], s["lr0"], s["lr1"] = 40, i0, e
                                s["lx0"], s["ly0"] = s["x"], s["y"]
                                n = s["i"]
                            else:
                                s["hold"], s["hst"], s["h_end"] = hit, 1, k
                                n = max(s["i"], j - 1)
                                s["timr"] = 0
                        break
                s["i"] = n
                if s["hst"] == 2 and math.floor(s["i"]) > s["h_end"]:
                    s["hst"] = 0
                    s["hold"] = None
            s["due"] += s["rt"]
            s["i"] = min(s["i"], fin)
            for j in range(i0, math.floor(s["i"]) + 1):
                if in_box(rows[j][0], rows[j][1], finish):
                    fin = j
            s["i"] = min(s["i"], fin)
            if s["i"] >= fin and s["hl"] == 0 and s["lp"] == 0:
                s["i"] = float(fin)
                s["done"] = True
                s["hst"] = 0
                s["hold"] = None
                s["dsh"] = 0
                s["timr"] = 0
            # Bad-row watch.
            if (not s["done"] and s["hl"] == 0 and s["lp"] == 0 and s["dsh"] == 0 and s["kt"] == 0
                    and s["hst"] == 0):
                f = math.floor(s["i"])
                b = kind_of(rows[f])
                if b != s["hk"]:
                    s["hk"] = b
                    if b not in ("", "solid") and not off(s["x"], s["y"]):
                        s["hl"] = 1
        # Placement.
        if s["started"] and s["hl"] == 0:
            f = math.floor(s["i"])
            r, q = rows[f], rows[min(f + 1, fin)]
            c = (s["kt"] / 12) ** 2
            if s["lp"] > 0:
                t = 1 - s["lp"] / 40
                e = rows[s["lr1"]]
                h = 2 * (min(s["ly0"], e[1]) - 32) - (s["ly0"] + e[1]) / 2
                s["x"] = lerp(s["lx0"], e[0], t)
                s["y"] = (1 - t) ** 2 * s["ly0"] + 2 * t * (1 - t) * h + t * t * e[1]
            else:
                fr = s["i"] - math.floor(s["i"])
                px = lerp(r[0], q[0], fr) + s["kx"] * c
                py = lerp(r[1], q[1], fr) + s["ky"] * c
                if s["dsh"] > 0:
                    u = 1 - s["dsh"] / max(1, round(dash_t))
                    e = u * u * (3 - 2 * u)
                    s["x"], s["y"] = lerp(s["dx0"], px, e), lerp(s["dy0"], py, e)
                else:
                    s["dx0"] = s["dy0"] = 0.0
                    s["x"], s["y"] = px, py
        # Result.
        if step >= complete and s["won"] is None:
            s["won"] = not s["done"]
        won = -1 if s["won"] is None else int(s["won"])
        print("%.6f %.6f %.6f %.6f %d %d %d %d" % (s["x"], s["y"], s["i"], s["due"], s["hst"], s["lp"],
                                                  int(s["done"]), won))


if __name__ == "__main__":
    main()
