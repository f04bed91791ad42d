#!/usr/bin/env python3
"""The Brimble boss's main state over a run of frames: the zoom, the ring's
turn, the laser trigger, the path up and down or the flight from the
player, and the attacker timer, with the shield count the always-update
keeps. While the boss is in its align state (no gap ever faces forward in
this run) only the ring's search turn moves.

Arguments (name=value):
  frames=N            frames to run
  start=Y             the boss's ystart (it starts there, moving down)
  tile=T              the tile width (move_dist = 6 tiles)
  cam=W,H             the view's size before the first frame
  player=Y            the player's y, level all run
  event=F:PIECES:BROKEN:HITS:ANGLE
                      before frame F: the ring has PIECES slots, BROKEN of
                      them broken, HITS landed hits, and the ring stands at
                      ANGLE (omitted: unchanged)

One line per frame: frame, state ("main" or "align"), cam_w, cam_h,
shield_angle, y, moving_dir, timr, count, spawned (1 when an attacker was
sent this frame).
"""

import math
import sys

EPS = 0.00001


def approach(v, target, step):
    if v < target:
        return min(v + step, target)
    return max(v - step, target)


def sign(v):
    return -1 if v < 0 else (1 if v > 0 else 0)


def main():
    args = {}
    events = {}
    for a in sys.argv[1:]:
        k, v = a.split("=", 1)
        if k == "event":
            f, pieces, broken, hits, angle = (v.split(":") + [""])[:5]
            events[int(f)] = (float(pieces), float(broken), float(hits), None if angle == "" else float(angle))
        else:
            args[k] = v
    frames = int(args["frames"])
    ystart = float(args["start"])
    move_dist = 6 * float(args["tile"])
    cam_w, cam_h = (float(s) for s in args["cam"].split(","))
    player_y = float(args["player"])

    y = ystart
    moving_dir = 1
    shield_angle = 0.0
    shield_pieces = 2.0
    broken = 0.0
    hits = 0.0
    timr = 0
    state = "main"
    out = []
    for f in range(1, frames + 1):
        if f in events:
            shield_pieces, broken, hits, angle = events[f]
            if angle is not None:
                shield_angle = angle
        # The always-update recounts the standing pieces.
        count = shield_pieces - broken
        spawned = 0
        if state == "main":
            ratio = cam_h / cam_w
            cam_w = approach(cam_w, 384, 3)
            cam_h = approach(cam_h, 216, 3 * ratio)
            shield_angle += 4 + (shield_pieces - count) * 0.75
            if count > 0 and abs(count - shield_pieces) > EPS:
                turns = math.trunc(shield_angle / 360)
                if turns > 2 + count + EPS:
                    shield_angle = math.fmod(shield_angle, 360)
                    state = "align"
            spd = 0.5 + (shield_pieces - count) * 0.25
            if count <= 0:
                spd = 1.6
                d = sign(y - player_y)
                if d == 0:
                    d = moving_dir
                moving_dir = d
            y += spd * moving_dir
            if moving_dir > 0:
                over = (y - ystart) - move_dist
                turn = over > -1
            else:
                over = y - ystart
                turn = over < 1
            if turn:
                y -= over
                moving_dir = -moving_dir
            timr += 1
            if timr > 90 - (shield_pieces - count) * 5 + EPS:
                spawned = 1
                timr = 0
        else:
            # The align state's frame with no gap forward: the search turn.
            shield_angle += 2
        out.append("%d %s %.6f %.6f %.6f %.6f %d %d %g %d" % (
            f, state,
            cam_w, cam_h, shield_angle, y, moving_dir, timr, count, spawned))
    print("\n".join(out))


if __name__ == "__main__":
    main()
