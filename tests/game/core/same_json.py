"""Whether two JSON files hold the same value (members in any order)."""

import json
import sys

a, b = (json.load(open(p, encoding="utf-8")) for p in sys.argv[-2:])
print("same" if a == b else "different")
