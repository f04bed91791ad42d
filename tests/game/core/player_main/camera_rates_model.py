"""An independent model of the player's camera follow rates, written from
their description: the basic rate on each axis is the movement over its
divisor (48 across; 48 down, or 64 in a room tagged as a vertical level),
never below 0.1; the two digging states move the camera at 0.07 on both
axes and the dig state at 0.5; the normal state is the basic rate, except
that a floating player who moves down is followed vertically at 0.04; any
other state, or a value that names no function of the table, is basic.

Input (a JSON file, the last argument): a list of cases, each with the name
of the state function the follower is given, dx, dy, the player's floating
and vspd, and whether the room is a vertical level.
Output: one line per case, "x y" with six decimals.
"""

import json
import sys


def basic(dx, dy, vertical):
    return max(dx / 48.0, 0.1), max(dy / (64.0 if vertical else 48.0), 0.1)


def rates(case):
    name = case["state"]
    if name in ("tumbo_state_autodig", "tumbo_state_exit_dig"):
        return 0.07, 0.07
    if name == "actor_state_dig":
        return 0.5, 0.5
    rx, ry = basic(case["dx"], case["dy"], case["vertical"])
    if name == "actor_state_normal" and case["floating"] and case["vspd"] > 0:
        ry = 0.04
    return rx, ry


def main():
    with open(sys.argv[-1]) as f:
        cases = json.load(f)
    for case in cases:
        rx, ry = rates(case)
        print("%.6f %.6f" % (rx, ry))


main()
