#!/usr/bin/env python3
"""Writes the rival's test takes and manifest into a folder.

  make_fixtures.py OUT_DIR

take.csv          1,200 rows of a run over the rival test course: a stand,
                  a run, a jump, a grind on a torv rail, a run, a grind on a
                  plain rail, a dig underground, a run to the finish and a
                  stand there; block hits on a button, a destructible, an
                  action block and a cloud platform; "level_complete" near
                  the end. Frame numbers start at 1000.
take_crlf.csv     the same with carriage-return line ends.
take_badnum.csv   the same with row 600's y not a number.
seg1.csv, seg2.csv, seg2b.csv, seg2_gate.csv
                  short takes of the segment course (see manifest).
shadow_<room>.json
                  the manifest of the segment course, for the room named by
                  the second argument (default rm_run_rival).
holds.json        the course's hold markers.
"""

import json
import os
import sys

BASE = 1000
GROUND = 400.0
START_X = 64.0


def row(frame, x, y, hspd, vspd, state, ug=0, sprite="spr_idle", image=0, facing=1):
    return "%d,%s,%s,%s,%s,%s,0,0,0,%d,0,0,%s,%s,%s" % (
        BASE + frame, num(x), num(y), num(hspd), num(vspd), state, ug, sprite, num(image), num(facing))


def num(v):
    s = ("%.3f" % v).rstrip("0").rstrip(".")
    return s if s not in ("", "-0") else "0"


def course():
    """The 1,200 frames of the main take as (x, y, hspd, vspd, state, ug, sprite)."""
    out = []
    x, y = START_X, GROUND
    for f in range(1200):
        hspd, vspd, state, ug, sprite = 0.0, 0.0, "actor_state_normal", 0, "spr_idle"
        if f < 40:
            pass
        elif f < 300:
            hspd, sprite = 2.0, "spr_run"
        elif f < 340:
            # A jump: up and down in 40 frames, 48 px high at the top.
            t = f - 300
            hspd, sprite = 2.0, "spr_walk"
            vspd = -4.8 + 0.24 * t
        elif f < 460:
            hspd, state, sprite = 2.0, "actor_state_grind_torv", "spr_tumbo_grind"
        elif f < 560:
            hspd, sprite = 2.0, "spr_run"
        elif f < 660:
            hspd, state, sprite = 2.5, "actor_state_grind", "spr_tumbo_grind"
        elif f < 760:
            hspd, state, ug, sprite = 1.5, "actor_state_dig", 1, "spr_walk"
        elif f < 1150:
            hspd, sprite = 2.0, "spr_run"
        out.append((x, y, hspd, vspd, state, ug, sprite))
        x += hspd
        y += vspd
        if 300 <= f < 340 and f == 339:
            y = GROUND
    return out


def events(rows):
    def at(f):
        return rows[f][0], rows[f][1]
    ev = []
    for f, name, off in ((120, "obj_button", (0, 0)), (500, "obj_destructible_block", (24, 0)),
                         (820, "obj_action_block", (0, -40)), (960, "obj_cloud_platform", (0, 24))):
        px, py = at(f)
        ev.append((f, "E,%d,0,0,hit_block,%s,%s,%s" % (BASE + f, name, num(px + off[0]), num(py + off[1]))))
    ev.append((1150, "E,%d,0,0,level_complete" % (BASE + 1150)))
    return ev


def take_lines(rows, bad_row=None):
    lines = ["#lead,rm_run_rival", "#boost,1.15,1.15,1.15"]
    ev = dict()
    for f, text in events(rows):
        ev.setdefault(f, []).append(text)
    for f, r in enumerate(rows):
        x, y, hspd, vspd, state, ug, sprite = r
        facing = -1 if hspd < 0 else 1
        text = row(f, x, y, hspd, vspd, state, ug, sprite, (f // 4) % 4, facing)
        if f == bad_row:
            parts = text.split(",")
            parts[2] = "4O0"
            text = ",".join(parts)
        lines.append(text)
        for e in ev.get(f, []):
            lines.append(e)
    return lines


def short_take(path, points, state="actor_state_normal"):
    lines = []
    for f, (x, y) in enumerate(points):
        lines.append(row(f, x, y, 2, 0.5, state, 0, "spr_walk"))
    with open(path, "w", newline="\n") as fh:
        fh.write("\n".join(lines) + "\n")


def main():
    out = sys.argv[1]
    room = sys.argv[2] if len(sys.argv) > 2 else "rm_run_rival"
    os.makedirs(out, exist_ok=True)
    rows = course()
    with open(os.path.join(out, "take.csv"), "w", newline="\n") as fh:
        fh.write("\n".join(take_lines(rows)) + "\n")
    with open(os.path.join(out, "take_crlf.csv"), "w", newline="\n") as fh:
        fh.write("\r\n".join(take_lines(rows)) + "\r\n")
    with open(os.path.join(out, "take_badnum.csv"), "w", newline="\n") as fh:
        fh.write("\n".join(take_lines(rows, bad_row=600)) + "\n")

    # The segment course: segment 1 runs x 0..200 on y 300, segment 2 x
    # 200..400 beside it and its branch b below; the gate stands near x 260,
    # the portcullis at x 300, the chain-reaction block at x 120.
    short_take(os.path.join(out, "seg1.csv"), [(10 + 4 * k, 300) for k in range(60)])
    short_take(os.path.join(out, "seg2.csv"), [(200 + 4 * k, 300) for k in range(60)])
    short_take(os.path.join(out, "seg2b.csv"), [(200 + 4 * k, 296) for k in range(60)])
    short_take(os.path.join(out, "seg2_gate.csv"), [(200 + 4 * k, 304) for k in range(60)])
    manifest = {
        "segments": [
            {"seg": 2, "branch": "b", "x": 200, "y": 350, "w": 200, "h": 100, "keys": ["G1=t"],
             "clips": {"*": "seg2b.csv", "G1=t": "seg2_gate.csv"}, "vars": {"G1": "inst_G1", "P": "inst_P"},
             "wait": ["P=c", "G1=t"]},
            {"seg": 2, "x": 200, "y": 250, "w": 200, "h": 100, "rate": 1.25, "wait": ["P=c"],
             "keys": ["G1=t", ["C=b"]], "clips": {"*": "seg2.csv", "G1=t": "seg2_gate.csv"},
             "vars": {"G1": "inst_G1", "C": "inst_C", "P": "inst_P"}},
            {"seg": 1, "x": 0, "y": 250, "w": 200, "h": 100, "timed": True,
             "clips": {"*": "seg1.csv"}, "wait": "C=1", "vars": {"C": "inst_C"}},
        ],
        "rekeys": [{"seg": 2, "x": 320, "y": 250, "w": 16, "h": 100}],
        "lookup": {
            "inst_G1": {"obj": "obj_race_gate", "x": 260, "y": 280},
            "inst_P": {"obj": "obj_portcullis", "x": 300, "y": 268, "sx": 1, "sy": 2},
            "inst_C": {"obj": "obj_chain_reaction_block", "x": 120, "y": 300},
        },
    }
    with open(os.path.join(out, "shadow_%s.json" % room), "w") as fh:
        json.dump(manifest, fh, indent=1)
    holds = [
        {"x": 880, "y": 360, "w": 64, "h": 48, "leap": True, "always_ff": False, "margin": 48},
        {"x": 1600, "y": 360, "w": 48, "h": 48, "leap": False, "always_ff": True, "margin": 32},
    ]
    with open(os.path.join(out, "holds.json"), "w") as fh:
        json.dump(holds, fh, indent=1)


if __name__ == "__main__":
    main()
