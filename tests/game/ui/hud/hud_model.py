"""A model of the gameplay HUD, written from its rules: the markup each
element's text function returns, each element's triggers, and the widths
the layout gives. Reads one JSON object from its argument and prints one
line for each element: its name, a tab, and the text, the two triggers as
"1"/"0" or the number.

  texts STATE     STATE: combo_font, small_font, combo_word, failure,
                  prefix, suffix, combo, combo_lost, onions, time (in
                  microseconds), lives, place (null without a
                  rival), carts (any JSON value), total_carts, icon_width.
                  Prints the text of each element by name.
  triggers STATE  STATE: show_hud, combo, combo_lost, fade_pct, place (null
                  without a rival), tumbo (null without a player, else
                  {"death_state", "collecting"}), room. Prints [in, out] of
                  each element by name.
  widths SIZES    SIZES: template, second, lives_text, icon_width, racing,
                  carts_text_h. Prints the width (and the heights that the
                  layout sets) of each element by name.

Numbers go into text as the script's string() writes them: a whole number as
its digits, any other with two decimals. Script numbers compare within
0.00001.
"""

import json
import os
import sys

# The time text is the time model's (tests/game/core).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "core"))
# It prints the times its command line names as it loads: give it none.
_argv, sys.argv = sys.argv, sys.argv[:1]
from time_text import text_of as time_text  # noqa: E402
sys.argv = _argv

EPS = 0.00001
EXCLUDED_ROOM = 3


def num(v):
    if isinstance(v, bool):
        return "1" if v else "0"
    if isinstance(v, str):
        return v
    if abs(v - round(v)) < 1e-9:
        return "%d" % round(v)
    return "%.2f" % v


def fmt(pattern, *values):
    out = pattern
    for i, v in enumerate(values):
        out = out.replace("{%d}" % i, num(v))
    return out


def eq(a, b):
    return abs(a - b) <= EPS


def texts(s):
    pre, suf = s["prefix"], s["suffix"]
    if s["combo_lost"] is True:
        combo = fmt("[{0}][c_red][fa_right][wobble][wave][blink]{1} {2}{3}{4}", s["combo_font"], s["combo_word"],
                    pre, s["failure"], suf)
    else:
        combo = fmt("[{0}][fa_right][rainbow][wobble][wave]{1} {2}{3}{4}!", s["combo_font"], s["combo_word"], pre,
                    s["combo"], suf)
    onion = fmt("[fnt_shadow][wobble][wave][offset, 4, 0][offset, 0, 2][c_black][alpha, 0.5][spr_onion_hud][/c][/a]"
                "[offsetPop][offset, -18][spr_onion_hud]{0}{1}{2}", pre, s["onions"], suf)
    place = s["place"] if s["place"] is not None else 0
    race = "[fnt_shadow][c_yellow][wobble][wave]1st" if eq(place, 1) else "[fnt_shadow][wobble][wave]2nd"
    w = s["icon_width"] * 0.4
    lives = ("[scale,0.4][offset, 0, 12][c_black][alpha, 0.5][tumbo_level_title, 1][/s][/c][/a][offsetPop]" +
             fmt("[offset, {0}, 10][scale, 0.4][tumbo_lives, 0][/s][wobble][wave]{1}{2}{3}", -w - 2, pre, s["lives"],
                 suf))
    sc, dx, dy = 0.8, 4, -4
    timer = (fmt("[{0}]", s["small_font"]) + "[c_black][alpha, 0.5]" + fmt("[offset, {0}, {1}]", dx, dy + 2) +
             fmt("[scale, {0}]", sc) + "[spr_stopwatch]" + "[/s]" + "[offsetPop][/c][/a]" +
             fmt("[offset, {0}, {1}]", dx - 14, dy) + fmt("[scale, {0}]", sc) + "[spr_stopwatch]" + "[/s]" +
             "[offsetPop]" + "[offset, -14]" + time_text(str(s["time"])))
    count = len(s["carts"]) if isinstance(s["carts"], list) else 0
    carts = fmt("[fnt_shadow][tumbo_level_cartridge_sheet][wobble][wave]{0}/{1}", count, s["total_carts"])
    return {"combo": combo, "onion_hud": onion, "race_place": race, "player_lives": lives, "timer": timer,
            "carts": carts}


def triggers(s):
    show, combo, lost = s["show_hud"], s["combo"], s["combo_lost"]
    fade = eq(s["fade_pct"], 1)
    rival = s["place"] is not None
    place = s["place"] if rival else 0
    t = s["tumbo"]
    out = {
        "combo": [show and not eq(combo, 0), (not show) or (eq(combo, 0) and not lost)],
        "onion_hud": [fade and show, not show],
        "race_place": [show and rival and not eq(place, 0), (not show) or (not rival) or eq(place, 0)],
        "timer": [show and fade, not show],
    }
    if t is None:
        out["player_lives"] = [False, False]
        out["carts"] = [False, False]
    else:
        dying, alive = eq(t["death_state"], 1), eq(t["death_state"], 0)
        excluded = s["room"] == EXCLUDED_ROOM
        out["player_lives"] = [show and dying, (not show) or (fade and alive)]
        out["carts"] = [show and t["collecting"] and not excluded,
                        (not show) or (not t["collecting"]) or excluded]
    return out


def widths(s):
    lives = s["lives_text"] - (s["icon_width"] * 0.4 + 2)
    race = s["second"] + 2 if s["racing"] else 0
    m1 = m2 = 36
    if s["racing"]:
        m1 = (72 - race + lives) / 2
        m2 = (72 - race - lives) / 2
    return {"combo": 8, "onion_hud": s["template"], "margin_1": m1, "race_place": race, "player_lives": lives,
            "margin_2": m2, "timer": s["template"], "timer_height": 24, "carts_height": s["carts_text_h"] + 8}


if __name__ == "__main__":
    mode, state = sys.argv[1], json.loads(sys.argv[2])
    for name, value in {"texts": texts, "triggers": triggers, "widths": widths}[mode](state).items():
        if isinstance(value, list):
            value = " ".join("1" if v else "0" for v in value)
        elif not isinstance(value, str):
            value = "%.6f" % value
        print("%s\t%s" % (name, value))
