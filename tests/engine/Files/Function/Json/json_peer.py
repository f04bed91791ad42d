# Reads one JSON text a line and writes each back as Python's json module
# dumps what it read (sorted keys, ASCII escapes, shortest float form), so
# that the engine can parse the texts Python writes and compare them with
# the values it stringified.
import json
import sys

with open(sys.argv[1], encoding="utf-8") as source, open(sys.argv[2], "w", encoding="utf-8") as out:
    for line in source:
        out.write(json.dumps(json.loads(line), sort_keys=True) + "\n")
