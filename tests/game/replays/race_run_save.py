"""Reads the save file a recorded race run leaves, with Python's json
module, and prints the slot's cartridge total, then each level record that
is completed or holds cartridges: its name, whether it is completed, and
its cartridges as subzone/x/y.

  race_run_save.py <file>
"""

import json
import sys


def number(value):
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    return str(value)


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        slot = json.load(f)["slot1"]
    print("total_game_carts " + number(slot["total_game_carts"]))
    for name in sorted(slot["level_data"]):
        record = slot["level_data"][name]
        carts = record["game_carts_found"]
        if not record["completed"] and not carts:
            continue
        shown = " ".join("%s/%s/%s" % (number(c["subzone"]), number(c["x_pos"]), number(c["y_pos"])) for c in carts)
        print("%s completed %s carts %s" % (name, str(record["completed"]).lower(), shown or "-"))


if __name__ == "__main__":
    main()
