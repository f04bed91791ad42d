"""The form of a save file, read with Python's own json module: UTF-8 without
a byte-order mark or a terminating zero byte, pretty-printed (several lines,
indented), one JSON object whose keys are exactly the settings document's
(plus the extra keys named on the command line), each slot an object of the
six keys of an encoded slot, each level record an object of the ten keys of
an encoded level record, each game cart an object of subzone, x_pos, y_pos.

  save_file_form.py <file> [--version-1] [--extra KEY]... [--same-as FILE]

--version-1: the document carries no "schema_version" (written before any
load). --same-as: the two files hold equal JSON values. Prints "ok", or one
line per fault.
"""

import json
import sys

SETTINGS = {"schema_version", "slot1", "slot2", "slot3", "recent_slot_idx", "sfx_gain", "music_gain",
            "screenshake_factor", "reverse_binds_enabled", "gp_bindings", "kb_bindings", "selected_lang"}
SLOT = {"last_selected_stage", "last_selected_world", "total_game_carts", "total_thumbs_up", "game_completed",
        "level_data"}
LEVEL = {"best_thumbs_up", "level_id", "completed", "game_carts_found", "no_hit", "pacifist",
         "record_blocks_destroyed", "record_onions_collected", "record_level_time", "record_highest_combo"}
CART = {"subzone", "x_pos", "y_pos"}


def read(path, faults):
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"\xef\xbb\xbf"):
        faults.append("a byte-order mark")
    if data.endswith(b"\x00"):
        faults.append("a terminating zero byte")
    try:
        text = data.decode("utf-8", errors="strict")
    except UnicodeDecodeError as e:
        faults.append("not UTF-8: %s" % e)
        return None, ""
    try:
        return json.loads(text), text
    except ValueError as e:
        faults.append("not JSON: %s" % e)
        return None, text


def check_keys(what, value, keys, faults):
    if not isinstance(value, dict):
        faults.append("%s is not an object" % what)
        return False
    if set(value) != keys:
        faults.append("%s has keys %s, not %s" % (what, sorted(value), sorted(keys)))
    return True


def main():
    args = sys.argv[1:]
    path = args.pop(0)
    extra, version_1, same_as = set(), False, None
    while args:
        flag = args.pop(0)
        if flag == "--extra":
            extra.add(args.pop(0))
        elif flag == "--version-1":
            version_1 = True
        elif flag == "--same-as":
            same_as = args.pop(0)
    faults = []
    document, text = read(path, faults)
    if document is not None:
        if len(text.splitlines()) < 3 or "\n  " not in text:
            faults.append("not pretty-printed")
        keys = SETTINGS | extra
        if version_1:
            keys = keys - {"schema_version"}
        if check_keys("the document", document, keys, faults):
            for name in ("slot1", "slot2", "slot3"):
                slot = document.get(name)
                if version_1 and slot == {}:
                    continue
                if not check_keys(name, slot, SLOT, faults):
                    continue
                levels = slot["level_data"]
                if not isinstance(levels, dict):
                    faults.append("%s.level_data is not an object" % name)
                    continue
                for code, record in levels.items():
                    if not check_keys("%s.%s" % (name, code), record, LEVEL, faults):
                        continue
                    if record["level_id"] != code:
                        faults.append("%s.%s holds level_id %r" % (name, code, record["level_id"]))
                    for i, cart in enumerate(record["game_carts_found"]):
                        check_keys("%s.%s cart %d" % (name, code, i), cart, CART, faults)
    if same_as is not None:
        other, _ = read(same_as, faults)
        if other != document:
            faults.append("the two files differ")
    print("\n".join(faults) if faults else "ok")


if __name__ == "__main__":
    main()
