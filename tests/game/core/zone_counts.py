"""What the rooms of the content tables place, counted as the room scans
count it: a block descends from BLOCK, an enemy from ENEMY (the parent object
itself placed counts as neither), a combo feeder is a block, an enemy or an
obj_onion_triggered; the zone scan counts obj_game and obj_race_finish as
game carts, the whole-room scan obj_game only, and onions: obj_onion and
obj_onion_triggered one each, obj_onion_stack 500.

  zone_counts.py <content folder> <room name>...

Reads objects.json (names and parents) and each room's file and map
(rooms/<name>.json and its .txt, whose legend places objects by character,
and its listed instances); prints per room:
  <room> blocks <n> enemies <n> feeders <n> zone_carts <n> room_carts <n> onions <n>
"""

import json
import os
import sys


def ancestors(objects, name):
    parents = {o["name"]: o.get("parent") for o in objects}
    seen, out = set(), []
    parent = parents.get(name)
    while parent is not None and parent not in seen:
        seen.add(parent)
        out.append(parent)
        parent = parents.get(parent)
    return out


def placed(folder, room):
    with open(os.path.join(folder, "rooms", room + ".json"), encoding="utf-8") as f:
        spec = json.load(f)
    names = [i["object"] for i in spec.get("instances", [])]
    legend = spec.get("legend", {})
    map_file = os.path.join(folder, "rooms", spec.get("map", room + ".txt"))
    with open(map_file, encoding="utf-8") as f:
        for line in f.read().splitlines():
            for ch in line:
                entry = legend.get(ch)
                if isinstance(entry, dict) and "object" in entry:
                    names.append(entry["object"])
    return names


def main():
    folder = sys.argv[1]
    with open(os.path.join(folder, "objects.json"), encoding="utf-8") as f:
        objects = json.load(f)["objects"]
    for room in sys.argv[2:]:
        counts = dict(blocks=0, enemies=0, feeders=0, zone_carts=0, room_carts=0, onions=0)
        for name in placed(folder, room):
            up = ancestors(objects, name)
            block, enemy = "BLOCK" in up, "ENEMY" in up
            counts["blocks"] += block
            counts["enemies"] += enemy
            counts["feeders"] += block or enemy or name == "obj_onion_triggered"
            counts["zone_carts"] += (name == "obj_game") + (name == "obj_race_finish")
            counts["room_carts"] += name == "obj_game"
            counts["onions"] += (name in ("obj_onion", "obj_onion_triggered")) + 500 * (name == "obj_onion_stack")
        print(room, " ".join("%s %d" % (k, v) for k, v in counts.items()))


if __name__ == "__main__":
    main()
