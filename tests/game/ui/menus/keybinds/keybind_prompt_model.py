"""The key-binding menu's prompt bar, written from its description: the
unscaled view's frame centred in the camera, the bar line above its bottom
edge by 3 pixels and half the tallest of the two icons and 16, the accept
prompt (text, then icon) 16 pixels from the frame's left edge, the back
prompt (text, then icon) 16 pixels from its right edge, and the hit
rectangles around them.

  keybind_prompt_model.py '<json>'

The JSON gives the camera ("cam_x", "cam_y", "cam_w", "cam_h"), the unscaled
view ("view_w", "view_h"), the texts' widths ("wb" back, "wa" accept) and
each icon as null (no sprite) or [width, height] ("back_icon",
"accept_icon"). Prints "<name> <value>" lines: py, tb, ta, bx, ax, then the
back and accept rectangles as four values each.
"""

import json
import sys


def main():
    c = json.loads(sys.argv[1])
    w = c["view_w"]
    cx = c["cam_x"] + (c["cam_w"] - w) / 2
    cy = c["cam_y"] + (c["cam_h"] - c["view_h"]) / 2 + c["view_h"]
    back, accept = c["back_icon"], c["accept_icon"]
    hb = back[1] if back else 16
    ha = accept[1] if accept else 16
    py = cy - 3 - max(hb, ha, 16) / 2
    bx = cx + w - 16 - (back[0] / 2 if back else 0)
    tb = bx - (back[0] / 2 + 4 if back else 0) - c["wb"] / 2
    ta = cx + 16 + c["wa"] / 2
    ax = cx + 16 + c["wa"] + 4 + (accept[0] / 2 if accept else 0)
    for name, v in (("py", py), ("tb", tb), ("ta", ta), ("bx", bx), ("ax", ax)):
        print("%s %.4f" % (name, v))
    print("back %.4f %.4f %.4f %.4f" % (tb - c["wb"] / 2 - 4, py - 11, cx + w, py + 11))
    print("accept %.4f %.4f %.4f %.4f" % (cx, py - 11, ax + 12, py + 11))


if __name__ == "__main__":
    main()
