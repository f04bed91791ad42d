"""An independent model of the slime cannon's follow step.

Written from the follow's steps: the target is the player's x clamped to the
bounds; with the player higher than the cannon by dy the base speed grows by
up to three times itself (no growth from 180 pixels up); a falling player
asks for enough speed to be under it, with a quarter to spare, within the
steps its fall takes to come down to the cannon's height (at least one); the
cannon approaches the target by that speed without passing it. Script
comparisons treat numbers within 0.00001 as equal.

Usage: slime_model.py CANNON_X CANNON_Y PLAYER_X PLAYER_Y PLAYER_VSPD FOLLOW_SPD AREA_LO AREA_HI
Prints the speed and the cannon's x after the step: "spd x".
"""

import sys

EPS = 0.00001


def approach(value, target, step):
    if value < target and abs(value - target) >= EPS:
        return min(value + step, target)
    return max(value - step, target)


def main():
    cx, cy, px, py, pv, follow, lo, hi = (float(a) for a in sys.argv[1:9])
    tx = max(lo, min(hi, px))
    dy = cy - py
    spd = follow
    if dy > EPS:
        spd = spd * (1 + 3 * max(0.0, 1 - dy / 180))
        if pv > EPS:
            spd = max(spd, abs(tx - cx) / max(dy / pv, 1) * 1.25)
    print("%.9g %.9g" % (spd, approach(cx, tx, spd)))


if __name__ == "__main__":
    main()
