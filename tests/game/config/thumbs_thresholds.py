"""The thumbs-up thresholds a level's subzone records give, by the rating's
rule: with n records, the blocks total gives the blocks thresholds (0.6 and
1.1 of it), the placed-onions total the onions thresholds (0.5 and 0.75;
0.75 and 1.25 of the onions total when a record lacks onions_placed), the
combo total over n and the largest combo the combo thresholds (0.4 and
0.65), and the time offsets' total is taken off 120 and 270 seconds (in
microseconds, never below 0). Whole numbers are rounded half to even.

Reads {level key: [record, ...]} as JSON from the file named first and
prints one line per level, keys sorted:
  <key> blocks <min> <max> onions <min> <max> combo <min> <max> time <min> <max>
"""

import json
import sys


def thresholds(records):
    n = len(records)
    blocks = sum(r.get("blocks", 0) for r in records)
    onions = sum(r.get("onions", 0) for r in records)
    combo_total = sum(r.get("combo_potential", 0) for r in records)
    combo_max = max([0] + [r.get("combo_potential", 0) for r in records])
    time_total = sum(r.get("time_offset", 0) for r in records)
    if all("onions_placed" in r for r in records):
        placed = sum(r["onions_placed"] for r in records)
        onion_min, onion_max = round(placed * 0.5), round(placed * 0.75)
    else:
        onion_min, onion_max = round(onions * 0.75), round(onions * 1.25)
    return [
        ("blocks", round(blocks * 0.6), round(blocks * 1.1)),
        ("onions", onion_min, onion_max),
        ("combo", round(combo_total / n * 0.4), round(combo_max * 0.65)),
        ("time", max(0, 120000000 - time_total), max(0, 270000000 - time_total)),
    ]


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        levels = json.load(f)
    for key in sorted(levels):
        parts = [key]
        for name, low, high in thresholds(levels[key]):
            parts += [name, str(int(low)), str(int(high))]
        print(" ".join(parts))


if __name__ == "__main__":
    main()
