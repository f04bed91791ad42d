#!/usr/bin/env python3
"""The slime pump's timeline after its hit, update by update.

Usage: slime_pump_model.py UPDATES ONIONS_UNTIL

Prints one line per update of the pump, the first being the first update
after the hit: the update's timr, the screen splats it makes, whether it
plays "splash", whether it plays "splat", whether it bursts its debris,
and whether it runs the finale. The player's
cash-out holds onions in every update whose timr is at most ONIONS_UNTIL
(0: never). The model stops after the finale's update: the pump is gone.
"""
import sys


def main():
    updates = int(sys.argv[1])
    onions_until = int(sys.argv[2])
    timr = 0
    timr2 = 0
    for _ in range(updates):
        splats = 0
        splash = splat = burst = finale = 0
        timr += 1
        timr2 += 1
        if timr == 250:
            burst = 1
        if 250 < timr < 280:
            if timr % 3 != 0:
                splash = 1
            splats += 2
        if timr > 300 and not timr <= onions_until:
            finale = 1
        # The periodic splat still comes on the finale's update.
        if timr2 > 60:
            splat = 1
            splats += 1
            timr2 = 0
        print(timr, splats, splash, splat, burst, finale)
        if finale:
            break


if __name__ == "__main__":
    main()
