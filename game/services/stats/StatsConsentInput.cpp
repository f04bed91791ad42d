// The consent question's input and flow (functions of scr_stats): one step
// of input as an answer of either form, the first-run page that holds the
// game's start until it is answered, and the settings menu's box, which can
// change the answer later and hands over to the key-binding menu.

#include "game/input/InputConstants.h"
#include "game/services/stats/ConsentNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace stats_consent::input_flow {

// The sound of a selection moved by a verb or the pointer.
void MoveSound()
{
    PlatterPlay("punch"_s, false, 0.6);
}

// The sound of an answer, of opening the box and of leaving it.
void CoinSound()
{
    PlatterPlay(snd_coin, false, 0.5);
}

// A verb's press as 1 or 0.
double PressedOf(double verb)
{
    return InputPressed(verb).Truth() ? 1 : 0;
}

} // namespace stats_consent::input_flow

// stats_box_input(layout): this step's answer of either form, "" for none.
kit::Value Script_stats_box_input(kit::Args args)
{
    using namespace stats_consent;
    using namespace stats_consent::input_flow;
    using namespace input;
    const Value form = args[0];
    const Value boxes = form[rect], names = form[ids];
    const bool in_box = Value(form[menu]).Truth();
    const int32_t n = names.ArrayLength();
    line(1);
    stats_sel = clamp_of(stats_sel, 0, n - 1);
    line(2);
    const Value mx = InputMouseGuiX(), my = InputMouseGuiY();
    line(3);
    // Of overlapping rectangles the last one wins.
    int32_t h = -1;
    for (int32_t i = 0; i < n; ++i) {
        const Value r = boxes[i];
        if (point_in_rectangle(mx, my, r[0], r[1], r[2], r[3]).Truth()) h = i;
    }
    line(4);
    const double dy = PressedOf(INPUT_VERB::DOWN) - PressedOf(INPUT_VERB::UP);
    const double dx = PressedOf(INPUT_VERB::RIGHT) - PressedOf(INPUT_VERB::LEFT);
    line(5);
    if (dy != 0) {
        if (in_box) {
            stats_sel = (Value(stats_sel) + dy + n) % Value(n);
        } else {
            // Between the language entry and the first answer.
            stats_sel = Value(stats_sel) == Value(0) ? 1 : 0;
        }
        MoveSound();
    } else if (dx != 0) {
        if (names[stats_sel].get() == Value("lang"_s)) {
            stats_lang(dx);
        } else if (!in_box) {
            // Between the two answers.
            stats_sel = Value(stats_sel) == Value(n - 1) ? n - 2 : n - 1;
            MoveSound();
        }
    }
    line(6);
    if (h != -1 && Value(h) != Value(stats_sel) && InputMouseMoved().Truth()) {
        stats_sel = h;
        MoveSound();
    }
    line(7);
    if (h != -1 && InputMousePressed(1).Truth()) {
        stats_sel = h;
        if (names[h].get() == Value("lang"_s)) {
            stats_lang(mx < Value(form[cx]) ? -1 : 1);
            return ""_s;
        }
        return names[h];
    }
    line(8);
    if (in_box && InputMousePressed(1).Truth()) {
        const Value prompts = stats_prompts(form);
        const Value a = prompts[0][box], b = prompts[1][box];
        if (point_in_rectangle(mx, my, a[0], a[1], a[2], a[3]).Truth()) return names[stats_sel];
        if (point_in_rectangle(mx, my, b[0], b[1], b[2], b[3]).Truth()) return "back"_s;
    }
    line(9);
    if (InputPressedMany(Array(INPUT_VERB::ACCEPT, INPUT_VERB::ACTION)).Truth() &&
        names[stats_sel].get() != Value("lang"_s)) {
        return names[stats_sel];
    }
    line(10);
    if (InputPressedMany(Array(INPUT_VERB::CANCEL, INPUT_VERB::PAUSE)).Truth() || InputMousePressed(2).Truth()) {
        return "back"_s;
    }
    line(11);
    return ""_s;
}

// stats_page_step(): one step of the first-run page; every verb is taken.
kit::Value Script_stats_page_step(kit::Args)
{
    using namespace stats_consent;
    using namespace stats_consent::input_flow;
    line(1);
    if (!Value(stats_shown).Truth()) {
        stats_shown = true;
        show_debug_message("stats prompt up"_s);
    }
    line(2);
    crash_hold_intro();
    line(3);
    Value answer = stats_box_input(stats_layout(false));
    if (answer == Value("back"_s)) answer = "no"_s;
    line(4);
    if (answer != Value(""_s)) {
        stats_set(answer == Value("yes"_s));
        static_get(SaveFile)[Save]();
        show_debug_message("stats prompt done "_s + answer);
        stats_page = false;
        stats_sel = 0;
        CoinSound();
        crash_page_release();
    }
    line(5);
    InputVerbConsumeAll();
    return Value();
}

// stats_more_open(): the settings menu opens the box on its first row.
kit::Value Script_stats_more_open(kit::Args)
{
    using namespace stats_consent;
    using namespace stats_consent::input_flow;
    line(1);
    stats_menu = true;
    stats_hold = false;
    stats_sel = 0;
    CoinSound();
    return Value();
}

// stats_menu_hook(): one step of the box; true while it is open, when the
// settings menu leaves its own input alone.
kit::Value Script_stats_menu_hook(kit::Args)
{
    using namespace stats_consent;
    using namespace stats_consent::input_flow;
    line(1);
    if (!Value(stats_menu).Truth()) return false;
    line(2);
    stats_prompt_on = true;
    line(3);
    if (Value(stats_hold).Truth()) {
        InputVerbConsumeAll();
        return true;
    }
    line(4);
    const Value answer = stats_box_input(stats_layout(true));
    if (answer == Value("share"_s)) {
        // A toggle: accepted becomes declined, declined or unasked accepted.
        stats_set(Value(stats_consent::stats_consent) != Value(1));
        stats_splat_kick = true;
    } else if (answer == Value("binds"_s)) {
        stats_hold = true;
        stats_binds = true;
        CoinSound();
    } else if (answer == Value("back"_s)) {
        stats_menu = false;
        CoinSound();
    }
    line(5);
    InputVerbConsumeAll();
    return true;
}

} // namespace game
