"""Values of a JSON file, read with Python's json module: for each dotted
path after the file's name ("slot1.level_data.rm_w1_l1.completed", a list
element by its number), one line of json.dumps(value, sort_keys=True), or
"<absent>". Whole numbers are written as integers, however the file wrote
them (the game writes its reals as 4.0).
"""

import json
import sys


def whole(value):
    if isinstance(value, float) and value.is_integer():
        return int(value)
    if isinstance(value, list):
        return [whole(v) for v in value]
    if isinstance(value, dict):
        return {k: whole(v) for k, v in value.items()}
    return value


with open(sys.argv[1], encoding="utf-8") as f:
    document = json.load(f)
for path in sys.argv[2:]:
    value = document
    for part in path.split("."):
        if isinstance(value, list) and part.isdigit() and int(part) < len(value):
            value = value[int(part)]
        elif isinstance(value, dict) and part in value:
            value = value[part]
        else:
            value = "<absent>"
            break
    print(value if value == "<absent>" else json.dumps(whole(value), sort_keys=True, ensure_ascii=False))
