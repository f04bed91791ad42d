"""Reads the analytics queue file "stats_q.json" with Python's json module
and prints, per event record, its category, its event id (or "-") and
whether it carries the common members with their fixed values.
"""

import json
import sys

records = json.load(open(sys.argv[-1], encoding="utf-8"))
fixed = {"v": 2, "sdk_version": "rest api v2", "manufacturer": "unknown", "platform": "windows"}
for r in records:
    common = all(r.get(k) == v for k, v in fixed.items()) and len(r.get("session_id", "")) == 36 and \
        r.get("session_num") == 1 and len(r.get("user_id", "")) == 36 and isinstance(r.get("client_ts"), int)
    print(r["category"], r.get("event_id", "-"), "common" if common else "missing: " + json.dumps(r, sort_keys=True))
