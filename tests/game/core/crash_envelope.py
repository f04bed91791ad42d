"""Checks an uploaded crash envelope: the envelope header, then the event
item's header, whose "length" must be the event's length in UTF-8 bytes, the
event, then the attachment's header with the byte length of the attachment
that follows. Prints "ok", the two lengths, the event's exception value and
the number of its frames, or what is wrong.
"""

import json
import sys

data = open(sys.argv[-1], "rb").read()
at = 0


def line():
    global at
    end = data.index(b"\n", at)
    out = data[at:end]
    at = end + 1
    return out


header = json.loads(line())
item = json.loads(line())
event_bytes = data[at:at + item["length"]]
at += item["length"]
assert data[at:at + 1] == b"\n", "the event ends with a line feed"
at += 1
event = json.loads(event_bytes.decode("utf-8"))
attachment = json.loads(line())
raw = data[at:at + attachment["length"]]
assert at + attachment["length"] == len(data), "the attachment is the rest"
assert header["event_id"] == event["event_id"]
value = event["exception"]["values"][0]
print("ok", item["length"], attachment["length"], value["value"], len(value["stacktrace"]["frames"]),
      event["tags"]["config"], attachment["filename"], raw.decode("utf-8").count("\n"))
