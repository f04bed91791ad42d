#!/usr/bin/env python3
"""The trash spawners' choice, frame by frame. In each frame the spawner
numbered 0 reads the statuses the signal system stored in the frame
before: if trash is requested it visits the spawners in order, passes over
those not ready without counting them, takes the first ready one whose
number equals the timer (plus one for each ready one passed) modulo the
number of spawners, and stops; the chosen one's cooldown becomes 180.
Then the signal system evaluates every test: "can_spawn" answers whether
the cooldown is at most 0 and lowers it by one; "trash_requested" is
always true. Statuses start false.

Argument: a JSON object with order (the spawners' numbers in the visiting
order), timers (the timer reading of each frame) and requested (whether the
followed bus asks for trash). Prints, for each frame, the number of the
spawner that made a bag, or -1.
"""

import json
import sys


def main():
    c = json.loads(sys.argv[1])
    order = c["order"]
    n = len(order)
    cooldown = {u: 0 for u in order}
    ready = {u: False for u in order}
    requested = False
    for timer in c["timers"]:
        chosen = -1
        if requested and 0 in order:
            t = timer
            for u in order:
                if not ready[u]:
                    continue
                if u == t % n:
                    chosen = u
                    cooldown[u] = 180
                    break
                t += 1
        print(chosen)
        for u in order:
            ready[u] = cooldown[u] <= 0
            cooldown[u] -= 1
        requested = bool(c["requested"])


if __name__ == "__main__":
    main()
