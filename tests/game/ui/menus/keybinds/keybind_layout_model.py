"""The key-binding menu's row layout, written from its description: labels
end 20 pixels left of the sequence origin, glyphs start 20 pixels right of
it, and both columns move right together by however far the widest label
(the flip row's left out on the keyboard) would cross half the unscaled
view less 6 pixels.

  keybind_layout_model.py '<json>'

The JSON gives "widths" (each row's label width), "tokens", "keyboard",
"view_w" (the unscaled view width), "sx" (the sequence's x) and "middles"
(each glyph's middle x, or null for a glyph without a sprite). Prints one
line per row: "<label posx> <glyph x>", and a last line "shift <E>".
"""

import json
import sys

GAP = 40
NO_SPRITE_MIDDLE = 8


def main():
    case = json.loads(sys.argv[1])
    counted = [w for w, t in zip(case["widths"], case["tokens"])
               if not (case["keyboard"] and t == "flip_scheme")]
    widest = max(counted) if counted else 0
    shift = max(0, widest + GAP / 2 - (case["view_w"] / 2 - 6))
    for w, middle in zip(case["widths"], case["middles"]):
        c = NO_SPRITE_MIDDLE if middle is None else middle
        print("%.4f %.4f" % (shift - GAP / 2 - w / 2, case["sx"] + shift + GAP / 2 - c))
    print("shift %.4f" % shift)


if __name__ == "__main__":
    main()
