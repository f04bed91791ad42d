#!/usr/bin/env python3
"""A falling boulder of the shrewy fight, frame by frame.

Arguments: mega (0 or 1), the view's top edge, the floor's top edge, the
boulder's half height.

The boulder is made on the view's top edge, lifted by half its height, and
slides down a pixel a frame until it reaches the edge again; the line for
that frame is "enter". From the next frame on its state runs once a frame:
a warning of fall_delay_frames + 1 frames ("warn <spawn_timer>", with
"rock" on the frame the loose rock falls), then the fall: gravity 0.08 a
frame up to the top speed, a move by the speed and, out of the solid it
was made in (none here), a second move by it; a floor contact reflects the
speed times -1.2 and starts the rest. Resting, the countdown of 120 frames
runs from the landing frame; its last 30 flicker and on the 121st the
boulder is killed. Fall lines: "fall <y - start> <vspd>"; the landing
"land"; rest lines "rest <dying_time> <flicker>"; the last "kill".
"""
import sys


def main():
    mega = sys.argv[1] == "1"
    cam_y = float(sys.argv[2])
    floor = float(sys.argv[3])
    half = float(sys.argv[4])
    out = []
    y = cam_y - half
    while True:
        y += 1
        if y >= cam_y:
            out.append("enter")
            break
        out.append("wait")
    start = y
    delay = 30 * 1.6 if mega else 30
    top = 1.4 if mega else 2
    timer = 0
    while True:
        line = "warn %d" % timer
        if timer == 26:
            line += " rock"
        out.append(line)
        before = timer
        timer += 1
        if before >= delay:
            break
    vspd = 0.0
    while True:
        vspd = min(vspd + 0.08, top)
        if y + half + vspd >= floor:
            out.append("land")
            break
        y += vspd
        y += vspd
        out.append("fall %s %s" % (fmt(y - start), fmt(vspd)))
    dying = 120
    # The landing frame counts as the first frame of the rest.
    dying -= 1
    while True:
        before = dying
        dying -= 1
        if before <= 0:
            out.append("kill")
            break
        out.append("rest %d %d" % (dying, 1 if dying < 30 else 0))
    print("\n".join(out))


def fmt(v):
    r = round(v, 4)
    if r == 0:
        r = 0.0
    return ("%.4f" % r).rstrip("0").rstrip(".")


if __name__ == "__main__":
    main()
