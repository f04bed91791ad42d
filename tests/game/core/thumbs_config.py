"""The thumbs-up thresholds of each level of a level table, by the rating's
rule. An entry that is missing, or an ordinary entry (no boss_name) whose
subzones are missing, not a list or empty, gets the defaults. A new set has
blocks, onions, combo 0 / 0 and time 120 s / 240 s. An ordinary level with n
subzones: blocks round(B x 0.6) / round(B x 1.1); onions round(Op x 0.5) /
round(Op x 0.75) when every subzone has onions_placed, else round(O x 0.75) /
round(O x 1.25); combo round(C / n x 0.4) / round(P x 0.65) with P the
largest potential; time max(0, 120 s - T) / max(0, 270 s - T). A missing or
null figure counts as 0. A boss level: blocks infinite, onions 50 / 120,
combo 20 / 50, time 180 s / 300 s. Then thumbs_targets, when an object: for
blocks, onions, combo, time in this order, a list of exactly two elements
replaces min, then max, each unless null. Rounding is half to even.

Reads the level table as JSON from the file named first; prints a line per
key named after it:  <key> blocks <min> <max> onions .. combo .. time ..
(or "<key> defaults"), numbers as whole digits, "inf", or Python's repr.
"""

import json
import sys

DEFAULTS = {"blocks": [60, 120], "onions": [300, 500], "combo": [150, 300], "time": [120000000, 240000000]}


def figure(zone, name):
    value = zone.get(name) if isinstance(zone, dict) else None
    return 0 if value is None else value


def thresholds(entry):
    if not isinstance(entry, dict):
        return None
    zones = entry.get("subzones")
    boss = entry.get("boss_name") is not None
    if (not isinstance(zones, list) or not zones) and not boss:
        return None
    out = {"blocks": [0, 0], "onions": [0, 0], "combo": [0, 0], "time": [120000000, 240000000]}
    if not boss:
        n = len(zones)
        b = sum(figure(z, "blocks") for z in zones)
        o = sum(figure(z, "onions") for z in zones)
        t = sum(figure(z, "time_offset") for z in zones)
        c = sum(figure(z, "combo_potential") for z in zones)
        p = max([0] + [figure(z, "combo_potential") for z in zones])
        placed = [z.get("onions_placed") if isinstance(z, dict) else None for z in zones]
        out["blocks"] = [round(b * 0.6), round(b * 1.1)]
        if all(x is not None for x in placed):
            op = sum(placed)
            out["onions"] = [round(op * 0.5), round(op * 0.75)]
        else:
            out["onions"] = [round(o * 0.75), round(o * 1.25)]
        out["combo"] = [round(c / n * 0.4), round(p * 0.65)]
        out["time"] = [max(0, 120000000 - t), max(0, 270000000 - t)]
    else:
        out["blocks"] = [float("inf"), float("inf")]
        out["onions"] = [50, 120]
        out["combo"] = [20, 50]
        out["time"] = [180000000, 300000000]
    targets = entry.get("thumbs_targets")
    if isinstance(targets, dict):
        for name in ("blocks", "onions", "combo", "time"):
            pair = targets.get(name)
            if isinstance(pair, list) and len(pair) == 2:
                if pair[0] is not None:
                    out[name][0] = pair[0]
                if pair[1] is not None:
                    out[name][1] = pair[1]
    return out


def text(x):
    if x == float("inf"):
        return "inf"
    if float(x) == int(x) and abs(x) < 1e15:
        return str(int(x))
    return repr(float(x))


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        table = json.load(f)
    for key in sys.argv[2:]:
        result = thresholds(table.get(key))
        if result is None:
            print(key, "defaults")
            continue
        parts = [key]
        for name in ("blocks", "onions", "combo", "time"):
            parts += [name, text(result[name][0]), text(result[name][1])]
        print(" ".join(parts))


if __name__ == "__main__":
    main()
