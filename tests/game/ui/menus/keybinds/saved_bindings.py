"""Reads a save file with Python's json module and prints what the
key-binding menu keeps there: the keyboard's jump bindings, the gamepad's
left and jump bindings, and whether the flipped scheme is on.

  saved_bindings.py <file>
"""

import json
import sys


def text(binding):
    if isinstance(binding, float) and binding.is_integer():
        return str(int(binding))
    return str(binding)


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        doc = json.load(f)
    print("kb jump " + ",".join(text(b) for b in doc["kb_bindings"]["jump"]))
    print("gp left " + ",".join(text(b) for b in doc["gp_bindings"]["left"]))
    print("gp jump " + ",".join(text(b) for b in doc["gp_bindings"]["jump"]))
    print("flipped " + str(doc["reverse_binds_enabled"]))


if __name__ == "__main__":
    main()
