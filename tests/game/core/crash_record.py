"""Takes a crash record apart as its readers do: each line is a key, a comma
and a value (split at the first comma only). Prints JSON: the keys in file
order (each once), the values of "stack" and "trail" lines in order, and the
last value of every other key; and whether a carriage return lies inside a
line.
"""

import json
import sys

keys, stack, trail, values = [], [], [], {}
with open(sys.argv[-1], encoding="utf-8", newline="") as f:
    text = f.read()
inner_cr = False
for line in text.split("\n"):
    # The text writer ends its lines with the platform's line break.
    if line.endswith("\r"):
        line = line[:-1]
    inner_cr = inner_cr or "\r" in line
    if line == "":
        continue
    key, _, value = line.partition(",")
    if key not in keys:
        keys.append(key)
    if key == "stack":
        stack.append(value)
    elif key == "trail":
        trail.append(value)
    else:
        values[key] = value
print(json.dumps({"keys": keys, "stack": stack, "trail": trail, "values": values, "cr": inner_cr}))
