"""Reads the save file the recorded key-binding run leaves, with Python's
json module, and prints the keyboard bindings of jump, accept and action,
the language chosen and the music volume.

  keybind_run_save.py <file>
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
    for verb in ("jump", "accept", "action"):
        print(verb + " " + ",".join(text(b) for b in doc["kb_bindings"][verb]))
    print("language " + str(doc["selected_lang"]))
    print("music %.2f" % doc["music_gain"])


if __name__ == "__main__":
    main()
