#!/usr/bin/env python3
"""The punching-bag scene frame by frame: the controller's phases, the
strength meter, the lock-in, the figure's walk-on and slow-motion punch, the
bag's shake, the tally with its tick pitch, the camera width, the onion
multiplication and the exit's wait, from the first step in the room.

Within a frame the controller steps first, then the bag, then the figure
(the room's instance order).
What the scene's other actors decide is given: the frame on which "action"
is pressed, the frames on which the controller first finds the liquid's
signal on, leaves the geyser and finds the camera at rest, and the onion
counter's ease progress at the end of every frame.

usage: scene_model.py FRAMES PRESS TALLY_END FOLLOW_END RETURN_END ONIONS MULTI ITERS
  ITERS: comma-separated ease progress of the onion counter, one per frame.
One line per frame, fields separated by '|':
  frame|phase_number|t|wait|tally_cur|cam_w|combo_multi|onions|tick pitch or -|
  timeslow_factor|figure iindex|fade asked (0/1)|multiplier text|onion text
"""
import math
import sys

EPS = 0.00001


def ge(a, b):
    return a >= b - EPS


def le(a, b):
    return a <= b + EPS


def gt(a, b):
    return a > b + EPS


def lt(a, b):
    return a < b - EPS


def eq(a, b):
    return abs(a - b) < EPS


def fmt(v):
    if isinstance(v, str):
        return v
    if float(v).is_integer():
        return str(int(v))
    return repr(float(v))


def main():
    frames = int(sys.argv[1])
    press = int(sys.argv[2])
    tally_end = int(sys.argv[3])
    follow_end = int(sys.argv[4])
    return_end = int(sys.argv[5])
    onions = float(sys.argv[6])
    multi = float(sys.argv[7])
    iters = [float(v) for v in sys.argv[8].split(",")] if len(sys.argv) > 8 and sys.argv[8] else []

    # controller
    phase = "intro"
    t, direction, wait = 0.0, 1.0, None
    tally_cur, tally_max = 0.0, 1000.0
    cam_w_tar, cam_w = 256.0, 256.0
    combo = multi
    cache = onions
    fades = 0
    # figure
    xstart = 0.0
    fx = xstart - 120
    fstate = "walk"
    iindex, ispeed, slow = 0.0, 0.25, 1.0
    punch_frames = 8
    # bag
    bag_state = "idle"
    mag = 0.0
    power = 1.0

    for frame in range(1, frames + 1):
        pitch = "-"
        number = None
        # ---- the controller's step
        if phase == "intro":
            number = 0
        elif phase == "input":
            number = 1
            t += 0.025 * direction
            if ge(t, 1) or le(t, 0):
                direction = -direction
                t = min(max(t, 0.0), 1.0)
            power = t ** 3
            ispeed = 0.2 + t * 0.3
            if frame == press:
                wait = 12
                phase = "lockin"
        elif phase == "lockin":
            number = 2
            ispeed, iindex = 0.0, 0.0
            if gt(wait, 0):
                wait -= 1
            else:
                # DoPunch: the figure's Punch
                fstate = "punch"
                ispeed = 0.25
                phase = "punch"
        elif phase == "punch":
            number = 3
        elif phase == "tally":
            number = 4
            if lt(tally_cur, tally_max):
                d = tally_max - tally_cur
                if gt(d, 100):
                    tally_cur += 10
                elif gt(d, 50):
                    tally_cur += 4
                else:
                    tally_cur += 1
                tally_cur = min(tally_cur, tally_max)
                pitch = 3 - d / tally_max * 3
            cam_w_tar = 256.0
            if frame == tally_end:
                wait = 100
                phase = "follow"
        elif phase == "follow":
            number = 5
            if frame == follow_end:
                # the wait, taken at 0 after 100 counted frames, is then -1
                wait = -1
                phase = "return"
        elif phase == "return":
            number = 6
            if frame == return_end:
                wait = 1
                phase = "multiply"
        elif phase == "multiply":
            number = 7
            taken = wait
            wait -= 1
            if not gt(taken, 0):
                if gt(combo, 1) and gt(cache, 0):
                    combo -= 1
                    if combo > 0.5:
                        onions += cache
                    wait = 8
                else:
                    combo = -1
                    seen = iters[frame - 2] if frame - 2 < len(iters) else 0.0
                    if gt(seen, 0.5):
                        wait = 8
                        phase = "exit"
                        cam_w_tar = 128.0
        elif phase == "exit":
            number = 8
            taken = wait
            wait -= 1
            if eq(taken, 0):
                fades += 1
        cam_w += (cam_w_tar - cam_w) * 0.3

        # ---- the bag's step
        if bag_state == "shake":
            mag = max(mag - 0.5, 0.0)
            if eq(mag, 0):
                p = power
                tally_cur = 0.0
                tally_max = float(round(p * 1000))
                phase = "tally"
                bag_state = "spin"
                fstate = "recover"

        # ---- the figure's step
        iindex += ispeed * slow
        if ge(iindex, punch_frames) and fstate == "punch":
            iindex -= punch_frames
        if fstate == "walk":
            ispeed = 0.2
            if lt(fx, xstart):
                fx += 1.5
            else:
                fstate = "windup"
                phase = "input"
        elif fstate == "punch":
            slow = 0.5 - 0.5 * math.tanh(0.7 * iindex - 3)
            if ge(iindex, 5.5):
                iindex = 6.0
                if not eq(ispeed, 0):
                    bag_state = "shake"
                    mag = 10.0
                slow = 1.0
                ispeed = 0.0
            else:
                if ge(iindex, 4.8):
                    cam_w_tar = 128.0
                ispeed = 0.25

        shown_wait = "-" if wait is None or number == 5 else fmt(wait)
        suffix = " x" + fmt(combo) if ge(combo, 0) else ""
        multi_text = "[fnt_wack][offset, -2, -6][scale, 2, 2][spr_onion_rainbow][/s][offsetPop]Multi x" + fmt(combo)
        onion_text = "[fnt_shadow][spr_onion_hud]" + fmt(onions) + suffix
        shown_index = fmt(iindex) if fstate in ("punch",) else "-"
        print("|".join([str(frame), str(number), fmt(t), shown_wait, fmt(tally_cur), fmt(cam_w), fmt(combo),
                        fmt(onions), fmt(pitch) if pitch != "-" else "-", fmt(slow), shown_index, str(fades),
                        multi_text, onion_text]))


main()
